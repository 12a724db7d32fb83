/*
 * Lays out a fixed sample "chance" page. A table kListWidth wide sits at the left with three
 * sections: a "人气Vek友" header with no rows, then sports and entertainment groups whose rows come
 * from m_titAry. At the right are eight sample face tiles and a "缘分再起" button. m_stateAry holds
 * one open flag per group. A fold button flips its group's flag and reloads the table, which
 * rebuilds headers and row counts from the flags. viewDidLoad must fill both lists before
 * creatLeftSubViews, because that method reloads the table at once.
 */
#include "FollowYuanViewController.h"

#include "account/LookFileViewController.h"
#include "app/BaseInfo.h"
#include "app/Pictures.h"
#include "feed/FeedPictures.h"
#include "platform/Device.h"
#include "platform/ImageView.h"
#include "platform/NavigationController.h"
#include "platform/TableViewCell.h"

#include <QLabel>
#include <QPushButton>

namespace {

// Tiles are 90 by 100 with an 8 px gap, starting at x 122, just right of the 106 px list.
constexpr int kRowHeight = 45;
constexpr int kHeaderHeight = 50;
constexpr int kTileWidth = 90;
constexpr int kTileHeight = 100;
constexpr int kTileGap = 8;
const QString kSampleName = QStringLiteral("Vek友");

// Returns a parentless widget filled with the color through its palette; callers set its parent or
// add it as a subview.
QWidget *groundOf(const QColor &color)
{
    auto *w = new QWidget;
    w->setAutoFillBackground(true);
    QPalette palette = w->palette();
    palette.setColor(QPalette::Window, color);
    w->setPalette(palette);
    return w;
}

} // namespace

FollowYuanViewController::FollowYuanViewController(QObject *parent) : BVBaseViewController(parent)
{
    setTitle(QStringLiteral("随缘"));
}

void FollowYuanViewController::viewDidLoad()
{
    BVBaseViewController::viewDidLoad();
    tabBar()->hide();
    // The content area is the screen height minus 64 px.
    contentView()->setContentSize(QSize(Device::screenWidth(), Device::screenHeight() - 64));
    contentView()->setBackgroundColor(Qt::white);
    m_titAry = {
        {QStringLiteral("所有"), QStringLiteral("足球"), QStringLiteral("篮球"), QStringLiteral("网球")},
        {QStringLiteral("所有"), QStringLiteral("音乐"), QStringLiteral("游戏"), QStringLiteral("小说")}};
    // Sports starts open and entertainment starts folded.
    m_stateAry = {true, false};
    creatLeftSubViews();
    initRightUILayout();
}

void FollowYuanViewController::creatLeftSubViews()
{
    m_tableView =
        new TableView(QRect(0, 0, kListWidth, Device::screenHeight() - 64), TableView::Style::Plain);
    m_tableView->setObjectName(QStringLiteral("tableView"));
    m_tableView->setShowsVerticalScrollIndicator(false);
    m_tableView->setRowHeight(kRowHeight);
    QPalette grey = m_tableView->widget()->palette();
    grey.setColor(QPalette::Window, QColor::fromRgbF(0.95f, 0.95f, 0.95f));
    m_tableView->widget()->setPalette(grey);
    m_tableView->setDataSource(this);
    m_tableView->setDelegate(this);
    addSubview(m_tableView);
    m_tableView->reloadData();
}

void FollowYuanViewController::initRightUILayout()
{
    // i is the row (0 to 3) and j the column (0 or 1), with tag 100 + 2i + j. For example, i = 2,
    // j = 1 gives x 220, y 226 and tag 105, so the tags run 100 to 107.
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 2; ++j)
            buildImageViewWithRect(QRect(122 + j * (kTileWidth + kTileGap), 10 + i * (kTileHeight + kTileGap),
                                         kTileWidth, kTileHeight),
                                   100 + 2 * i + j);
    auto *again = new QPushButton(QStringLiteral("缘分再起"));
    again->setObjectName(QStringLiteral("yuanFenButton"));
    again->setFocusPolicy(Qt::NoFocus);
    // The button sits under the fourth row at y 10 + 4 * 108 = 442 and spans both columns: 2 * 90
    // + 8 = 188 px.
    again->setGeometry(122, 10 + 4 * (kTileHeight + kTileGap), 2 * kTileWidth + kTileGap, 36);
    again->setIcon(Pictures::icon(QStringLiteral("psd_redeYuanFen")));
    again->setIconSize(QSize(18, 18));
    // The picture stands right of the title.
    again->setLayoutDirection(Qt::RightToLeft);
    again->setStyleSheet(
        QStringLiteral("QPushButton{border:none;background:transparent;font-size:14px;color:%1;}")
            .arg(QColor::fromRgbF(0.21f, 0.79f, 0.53f).name()));
    connect(again, &QPushButton::clicked, this, [this] { refreshData(); });
    addSubview(again);
}

void FollowYuanViewController::buildImageViewWithRect(const QRect &frame, int tag)
{
    QWidget *tile = groundOf(Qt::white);
    tile->setObjectName(QStringLiteral("face%1").arg(tag));
    tile->setProperty("tag", tag);
    tile->setGeometry(frame);
    auto *face = new ImageView(tile);
    face->setObjectName(QStringLiteral("facePicture"));
    // Tags 200, 201 and 202 tell a tile's picture, name and gender children apart inside it.
    face->setProperty("tag", 200);
    // The 51 px face is centred in the 90 px tile: (90 - 51) / 2 = 19.
    face->setGeometry((kTileWidth - 51) / 2, 8, 51, 51);
    face->setCornerRadius(5);
    face->setAutoFillBackground(true);
    QPalette palette = face->palette();
    palette.setColor(QPalette::Window, QColor(230, 230, 230));
    face->setPalette(palette);
    QLabel *name = BaseInfo::lableWithFrame(QRectF(10, 64, 52, 24), kSampleName, 14, Qt::black, 1, QColor());
    name->setParent(tile);
    name->setObjectName(QStringLiteral("faceName"));
    name->setProperty("tag", 201);
    auto *gender = new ImageView(tile);
    gender->setObjectName(QStringLiteral("faceGender"));
    gender->setProperty("tag", 202);
    gender->setGeometry(64, 68, 14, 15);
    FeedPictures::show(gender, QStringLiteral("man"));
    addSubview(tile);
}

void FollowYuanViewController::sectionButtonClick(int tag)
{
    // Tag 101 maps to group 0 and 102 to group 1. Any other tag is ignored, so the index into
    // m_stateAry stays in range.
    const int group = tag - kFirstFoldTag;
    if (group < 0 || group >= m_stateAry.size())
        return;
    m_stateAry[group] = !m_stateAry.at(group);
    if (m_tableView)
        m_tableView->reloadData();
}

void FollowYuanViewController::headButton()
{
    // Without a navigation controller nothing would take the page, so it is released through
    // dispose.
    auto *page = new LookFileViewController;
    page->setType(QStringLiteral("suiyuan"));
    if (NavigationController *nav = navigationController())
        nav->pushViewController(page, true);
    else
        page->dispose();
}

int FollowYuanViewController::numberOfSectionsInTableView(TableView *)
{
    // The section count is fixed: section 0 is the popular header, and sections 1 and 2 are the
    // groups.
    return 3;
}

int FollowYuanViewController::tableViewNumberOfRowsInSection(TableView *, int section)
{
    // Section 0 has no rows. Section s maps to group s - 1 and lists its titles only while that
    // group is open. For example, section 2 with m_stateAry[1] false gives 0 rows.
    if (section == 0)
        return 0;
    const int group = section - 1;
    return group < m_stateAry.size() && m_stateAry.at(group) ? int(m_titAry.at(group).size()) : 0;
}

TableViewCell *FollowYuanViewController::tableViewCellForRowAtIndexPath(TableView *tableView,
                                                                        const IndexPath &indexPath)
{
    // Only newly made cells are styled; a reused cell already carries its alignment and font.
    TableViewCell *cell = tableView->dequeueReusableCellWithIdentifier(QStringLiteral("interestCell"));
    if (!cell) {
        cell = new TableViewCell(QStringLiteral("interestCell"));
        cell->setSelectionStyle(TableViewCell::SelectionStyle::None);
        cell->textLabel()->setAlignment(Qt::AlignCenter);
        cell->textLabel()->setFont(BaseInfo::systemFontOfSize(15));
    }
    // value() yields an empty string for an out-of-range section or row instead of failing.
    cell->textLabel()->setText(m_titAry.value(indexPath.section - 1).value(indexPath.row));
    return cell;
}

double FollowYuanViewController::tableViewHeightForHeaderInSection(TableView *, int)
{
    return kHeaderHeight;
}

QWidget *FollowYuanViewController::tableViewViewForHeaderInSection(TableView *, int section)
{
    if (section == 0) {
        QWidget *header = groundOf(Qt::white);
        header->setObjectName(QStringLiteral("popularHeader"));
        auto *icon = new ImageView(header);
        icon->setGeometry(6, 17, 16, 16);
        FeedPictures::show(icon, QStringLiteral("psd_Header"));
        QLabel *title = BaseInfo::lableWithFrame(QRectF(20, 0, kListWidth - 20, kHeaderHeight),
                                                 QStringLiteral("人气Vek友"), 16, Qt::black, 1, QColor());
        title->setParent(header);
        return header;
    }
    const int group = section - 1;
    QWidget *header = groundOf(QColor::fromRgbF(0.85f, 0.85f, 0.85f));
    header->setObjectName(QStringLiteral("groupHeader%1").arg(section));
    auto *icon = new ImageView(header);
    icon->setGeometry(8, 17, 16, 16);
    // Group 0 is sports and group 1 is entertainment; the icon, title and accessible name all
    // follow this split.
    FeedPictures::show(icon, group == 0 ? QStringLiteral("psd_golob") : QStringLiteral("psd_hottea"));
    QLabel *title = BaseInfo::lableWithFrame(QRectF(28, 0, 50, kHeaderHeight),
                                             group == 0 ? QStringLiteral("体育") : QStringLiteral("娱乐"), 15,
                                             Qt::black, 0, QColor());
    title->setParent(header);
    auto *fold = new QPushButton(header);
    // The tag is kFirstFoldTag + group, which sectionButtonClick subtracts back to find the group.
    const int tag = kFirstFoldTag + group;
    fold->setObjectName(QStringLiteral("foldButton%1").arg(tag));
    fold->setAccessibleName(group == 0 ? QStringLiteral("展开体育") : QStringLiteral("展开娱乐"));
    fold->setProperty("tag", tag);
    fold->setFocusPolicy(Qt::NoFocus);
    fold->setGeometry(kListWidth - 30, 10, 30, 30);
    // An open group shows the down arrow and a folded one the grey right arrow. The chosen
    // picture's name is also kept in the "pictureName" property.
    const bool open = m_stateAry.value(group);
    const QString picture = open ? QStringLiteral("psd_downImage") : QStringLiteral("psd_greyRight");
    fold->setIcon(Pictures::icon(picture));
    fold->setIconSize(QSize(14, 14));
    fold->setProperty("pictureName", picture);
    fold->setStyleSheet(QStringLiteral("QPushButton{border:none;background:transparent;}"));
    connect(fold, &QPushButton::clicked, this, [this, tag] { sectionButtonClick(tag); });
    return header;
}
