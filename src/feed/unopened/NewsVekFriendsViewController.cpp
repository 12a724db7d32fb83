/*
 * Builds the find-friends page: a green search bar above a three-section menu table. The rows come
 * from two parallel lists of icon names and titles. Row counts are fixed by section (four, one,
 * one), and the lists set in viewDidLoad must match them. Each cell is made by makeMenuCell and
 * refilled through its named children. A tap either pushes another page or, for the WeChat and QQ
 * rows, sends a fixed invitation link through the sharing kit.
 */
#include "NewsVekFriendsViewController.h"

#include "FollowYuanViewController.h"
#include "NewsFindViewController.h"
#include "app/BaseInfo.h"
#include "app/Hairline.h"
#include "app/Pictures.h"
#include "chat/unopened/AddressBookViewController.h"
#include "commerce/FllowViewController.h"
#include "feed/FeedLog.h"
#include "feed/FeedPictures.h"
#include "kits/Kits.h"
#include "kits/SharingKit.h"
#include "platform/Device.h"
#include "platform/ImageView.h"
#include "platform/NavigationController.h"
#include "platform/Settings.h"
#include "platform/TableViewCell.h"

#include <QLabel>
#include <QPushButton>

namespace {

const QColor kGreen(29, 194, 117);
const QColor kLine = QColor::fromRgbF(0.86f, 0.86f, 0.86f, 0.5f);
constexpr int kBarHeight = 40;
constexpr int kRowHeight = 40;

// A menu row: its icon, its title and the arrow, between two thin lines.
TableViewCell *makeMenuCell()
{
    // This "menuCell" id is the same one tableViewCellForRowAtIndexPath dequeues with; changing
    // only one of them would make a new cell for every row.
    auto *cell = new TableViewCell(QStringLiteral("menuCell"));
    cell->setSelectionStyle(TableViewCell::SelectionStyle::None);
    const int w = Device::screenWidth();
    cell->resize(w, kRowHeight);
    cell->textLabel()->hide();
    // The icon and title carry object names because tableViewCellForRowAtIndexPath finds them by
    // name; renaming either one breaks the refill.
    auto *icon = new ImageView(cell);
    icon->setObjectName(QStringLiteral("menuIcon"));
    icon->setGeometry(15, 10, 20, 20);
    icon->setContentMode(ImageView::ContentMode::AspectFit);
    QLabel *title =
        BaseInfo::lableWithFrame(QRectF(45, 0, w - 90, kRowHeight), QString(), 15, Qt::black, 0, QColor());
    title->setParent(cell);
    title->setObjectName(QStringLiteral("menuTitle"));
    // Clicks pass through the title so that a tap anywhere on the row reaches the table's
    // selection.
    title->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto *arrow = new ImageView(cell);
    arrow->setGeometry(w - 25, 12, 10, 16);
    // The arrow is the same in every row, so it is set once here and not on each refill.
    FeedPictures::show(arrow, QStringLiteral("psd_redRight"));
    (new Hairline(QRectF(0, 0, w, 0.5), kLine, cell))->show();
    (new Hairline(QRectF(0, kRowHeight - 0.5, w, 0.5), kLine, cell))->show();
    return cell;
}

} // namespace

NewsVekFriendsViewController::NewsVekFriendsViewController(QObject *parent) : BVBaseViewController(parent)
{
    setTitle(QStringLiteral("寻找新Vek友"));
}

void NewsVekFriendsViewController::viewDidLoad()
{
    BVBaseViewController::viewDidLoad();
    tabBar()->hide();
    createSearchBar();
    creatTableViews();
    // The lists are filled after creatTableViews, so the reloadData below is what first shows the
    // rows.
    m_imageArray = {{QStringLiteral("psd_tongxunlu"), QStringLiteral("psd_weixin"), QStringLiteral("psd_QQ"),
                     QStringLiteral("psd_needs")},
                    {QStringLiteral("psd_star")},
                    {QStringLiteral("psd_addimage")}};
    // Titles and icons are matched by [section][row] to the counts from
    // numberOfSectionsInTableView and tableViewNumberOfRowsInSection.
    m_titleArray = {{QStringLiteral("添加通讯录好友"), QStringLiteral("添加微信好友"),
                     QStringLiteral("添加QQ好友"), QStringLiteral("附近的人")},
                    {QStringLiteral("随缘")},
                    {QStringLiteral("添加商户")}};
    m_tableView->reloadData();
}

void NewsVekFriendsViewController::createSearchBar()
{
    const int w = Device::screenWidth();
    // The bar is made without a parent and handed to addSubview; it sits at the top, and the table
    // starts just below it at y = 40.
    auto *bar = new QWidget;
    bar->setObjectName(QStringLiteral("searchBar"));
    bar->setGeometry(0, 0, w, kBarHeight);
    bar->setAutoFillBackground(true);
    QPalette green = bar->palette();
    green.setColor(QPalette::Window, kGreen);
    bar->setPalette(green);
    auto *field = new QLabel(bar);
    field->setGeometry(10, 6, 250, 28);
    // The field's background is a 250 × 28 picture. The magnifier and the text field are laid over
    // it, with the field starting at x = 38 to clear the icon.
    field->setPixmap(Pictures::pixmap(QStringLiteral("psd_serachBgimage"), QSize(250, 28)));
    auto *magnifier = new ImageView(bar);
    magnifier->setGeometry(18, 13, 14, 14);
    FeedPictures::show(magnifier, QStringLiteral("psd_seratch"));
    m_textFiled = BaseInfo::textFieldWithFrame(QRectF(38, 6, 218, 28), 15, Qt::black, 0,
                                               QStringLiteral("请输入手机号/Korvel号"), QColor());
    m_textFiled->setParent(bar);
    m_textFiled->setObjectName(QStringLiteral("searchField"));
    auto *search = new QPushButton(QStringLiteral("搜索"), bar);
    search->setObjectName(QStringLiteral("searchButton"));
    search->setFocusPolicy(Qt::NoFocus);
    search->setGeometry(w - 55, 5, 50, 30);
    search->setStyleSheet(
        QStringLiteral("QPushButton{border:none;background:transparent;color:white;font-size:15px;}"));
    // searchButton has an empty body, so text typed into the field is never read.
    connect(search, &QPushButton::clicked, this, [this] { searchButton(); });
    addSubview(bar);
}

void NewsVekFriendsViewController::creatTableViews()
{
    const int w = Device::screenWidth();
    // The table fills the height below the 40-point bar, less a further 64 points.
    m_tableView = new TableView(QRect(0, kBarHeight, w, Device::screenHeight() - 64 - kBarHeight),
                                TableView::Style::Plain, view());
    m_tableView->setObjectName(QStringLiteral("tableView"));
    m_tableView->setRowHeight(kRowHeight);
    m_tableView->setDataSource(this);
    m_tableView->setDelegate(this);
    m_tableView->show();
}

void NewsVekFriendsViewController::searchButton() {}

int NewsVekFriendsViewController::numberOfSectionsInTableView(TableView *)
{
    return 3;
}

int NewsVekFriendsViewController::tableViewNumberOfRowsInSection(TableView *, int section)
{
    // Section 0 holds the four contact rows, and sections 1 and 2 hold one row each. If the lists
    // disagree with these counts, value() returns empty text.
    return section == 0 ? 4 : 1;
}

TableViewCell *NewsVekFriendsViewController::tableViewCellForRowAtIndexPath(TableView *tableView,
                                                                            const IndexPath &indexPath)
{
    TableViewCell *cell = tableView->dequeueReusableCellWithIdentifier(QStringLiteral("menuCell"));
    if (!cell)
        cell = makeMenuCell();
    // The icon and title are looked up by section, then row; a cell without a child named
    // "menuTitle" keeps whatever text it had.
    FeedPictures::show(cell->findChild<ImageView *>(QStringLiteral("menuIcon")),
                       m_imageArray.value(indexPath.section).value(indexPath.row));
    if (auto *title = cell->findChild<QLabel *>(QStringLiteral("menuTitle")))
        title->setText(m_titleArray.value(indexPath.section).value(indexPath.row));
    return cell;
}

double NewsVekFriendsViewController::tableViewHeightForHeaderInSection(TableView *, int section)
{
    // Section 0 has no header, so its first row sits against the search bar; the other sections
    // get an 11-point grey gap.
    return section == 0 ? 0 : 11;
}

QWidget *NewsVekFriendsViewController::tableViewViewForHeaderInSection(TableView *, int)
{
    // A new widget is built on each call, and the section argument is not used.
    auto *gap = new QWidget;
    gap->setAutoFillBackground(true);
    QPalette grey = gap->palette();
    grey.setColor(QPalette::Window, QColor::fromRgbF(0.94f, 0.94f, 0.94f));
    gap->setPalette(grey);
    return gap;
}

void NewsVekFriendsViewController::tableViewDidSelectRowAtIndexPath(TableView *, const IndexPath &indexPath)
{
    ViewController *next = nullptr;
    if (indexPath.section == 0) {
        // Rows 1 and 2 send an invitation and return at once without pushing a page; rows 0 and 3
        // push a page; any other row does nothing.
        switch (indexPath.row) {
        case 0:
            next = new AddressBookViewController;
            break;
        case 1:
            shareToWeixinSession();
            return;
        case 2:
            shareQQ();
            return;
        case 3:
            next = new NewsFindViewController;
            break;
        default:
            return;
        }
    } else if (indexPath.section == 1) {
        next = new FollowYuanViewController;
    } else if (indexPath.section == 2) {
        next = new FllowViewController;
    }
    // A section past 2 leaves next null, and the tap is ignored.
    if (!next)
        return;
    // Without a navigation controller the new page is disposed instead of shown.
    if (NavigationController *nav = navigationController())
        nav->pushViewController(next, true);
    else
        next->dispose();
}

void NewsVekFriendsViewController::shareToWeixinSession()
{
    invite(SharingKit::WeChatSession);
}

void NewsVekFriendsViewController::shareQQ()
{
    invite(SharingKit::QQ);
}

void NewsVekFriendsViewController::invite(int platform)
{
    // The invitation's fixed content; its link is the app's registration page.
    ShareContent content;
    content.text = QStringLiteral("分享内容");
    content.defaultText = QStringLiteral("测试一下");
    content.description = QStringLiteral("这是一条测试信息");
    content.title = QStringLiteral("Korvel邀请你一起玩");
    // The link is the stored base URL followed by the registration path with type=1; an empty base
    // URL leaves only the path.
    content.url =
        Settings::instance().string(QStringLiteral("baseUrl")) + QStringLiteral("/app/toRegiest.html?type=1");
    content.mediaType = ShareContent::kLinkWithPicture;
    // The int is cast back to SharingKit::Platform, so callers must pass that enum's values.
    Kits::sharing().share(SharingKit::Platform(platform), content, std::nullopt, true,
                          [](const SharingKit::Result &result) {
                              // The result is only written down; nothing is shown or reported.
                              if (result.state == SharingKit::Success)
                                  Log::line(lcFeed(), QStringLiteral("分享成功"));
                              else if (result.state == SharingKit::Failure)
                                  Log::line(lcFeed(), QStringLiteral("分享失败,错误码:%1,错误描述:%2")
                                                          .arg(result.errorCode)
                                                          .arg(result.errorDescription));
                          });
}
