/*
 * Builds the personal centre page: a grouped two-section table with a member header on top, a
 * log-out button, a hidden hearts explanation panel and a hidden friend code overlay. viewDidLoad
 * builds these once, and must run before anything else here. Each viewWillAppear requests the
 * member's record. requestPersonalCenterDone fills the header and keeps the answer's fields
 * (balance, hearts, photos, head image choice), then reloads the table. The cell builders and the
 * pages pushed on taps read those fields, so before the first answer they show empty text and zero
 * hearts.
 */
#include "PersonalViewController.h"

#include "AboutVekMoneyViewController.h"
#include "BlackListViewController.h"
#include "ExplianViews.h"
#include "HelpCenterViewController.h"
#include "InfefyPersonalViewController.h"
#include "MemberRecord.h"
#include "SettingViewController.h"
#include "UserInfoController.h"
#include "app/BaseInfo.h"
#include "app/Pictures.h"
#include "app/VekCurrency.h"
#include "app/Views.h"
#include "commerce/CardCenterViewController.h"
#include "commerce/MyMoneydeileViewController.h"
#include "commerce/MyShiwuViewController.h"
#include "commerce/ZbarVIew.h"
#include "feed/MyPQViewController.h"
#include "net/BBExtensions.h"
#include "net/BVNetwokAPI.h"
#include "net/Envelope.h"
#include "platform/CurrentMember.h"
#include "platform/Device.h"
#include "platform/ImageView.h"
#include "platform/LabelFit.h"
#include "platform/NavigationController.h"
#include "platform/Preferences.h"
#include "platform/TableViewCell.h"

#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QtMath>

namespace {
// One table row: the text it shows, the picture name of its left icon, and the object name its
// cell is given.
struct Row
{
    const char *title;
    const char *icon;
    const char *name;
};

// Indexed as [section][row], and the order must match the cases in
// tableViewDidSelectRowAtIndexPath. The null entry in the second section is never read, because
// kRowCounts stops that section at four rows.
const Row kRows[2][5] = {
    {{"我的爱心", "psd_myLove", "loveRow"},
     {"我的Vek币", "psd_moery", "moneyRow"},
     {"我的实物", "psd_shwu", "goodsRow"},
     {"我的Pelmo", "psd_show", "pelmoRow"},
     {"Vek币明细", "psd_detail", "ledgerRow"}},
    {{"系统设置", "psd_set", "settingRow"},
     {"黑名单", "psd_black", "blackListRow"},
     {"帮助中心", "psd_help", "helpRow"},
     {"关于Korvel", "psd_about", "aboutRow"},
     {nullptr, nullptr, nullptr}},
};
// Must stay in step with kRows and never exceed its five columns, since cells index kRows
// directly.
const int kRowCounts[2] = {5, 4};

// Stretches the picture over the button's border box as its background and draws white 13px text
// over it.
QString imageButtonStyle(const QString &background)
{
    return QStringLiteral("QPushButton{border-image:url(%1);color:white;font-size:13px;}")
        .arg(Pictures::path(background));
}

// Hands the new page to the caller's navigation stack, animated. With no navigation controller the
// page is scheduled for deletion instead, so either way it gets an owner.
void push(ViewController *from, ViewController *to)
{
    if (NavigationController *nav = from->navigationController())
        nav->pushViewController(to, true);
    else
        to->deleteLater();
}
} // namespace

PersonalViewController::PersonalViewController(QObject *parent) : BVBaseViewController(parent)
{
    setTitle(QStringLiteral("个人中心"));
}

void PersonalViewController::viewDidLoad()
{
    BVBaseViewController::viewDidLoad();
    // The page is the root of its tab, so it gets no back button.
    leftButton()->hide();
    setLeftBarButton(nullptr);
    const int w = Device::screenWidth();
    // Empty but not null, so the balance row shows nothing until an answer arrives.
    m_money = QStringLiteral("");

    ScrollView *content = contentView();
    // The content height is fixed at 729 whatever the screen height; the table and the log-out
    // button are placed inside it.
    content->setContentSize(QSize(w, kContentHeight));
    content->setBackgroundColor(QColor::fromRgbF(0.94, 0.94, 0.94));

    auto *qr = new QPushButton;
    qr->setObjectName("rightButton");
    qr->setAccessibleName(QStringLiteral("我的二维码"));
    qr->setFixedSize(20, 20);
    qr->setFlat(true);
    qr->setIcon(Pictures::icon("psd_erwei"));
    qr->setIconSize(QSize(20, 20));
    qr->setStyleSheet("QPushButton{border:none;background:transparent;}");
    connect(qr, &QPushButton::clicked, this, [this, qr] { rightButton(qr); });
    setRightBarButton(qr);

    m_tableView = new TableView(QRect(0, 0, w, kContentHeight), TableView::Style::Grouped);
    m_tableView->setObjectName("personalTable");
    m_tableView->setRowHeight(40);
    // The table never scrolls by itself; the surrounding content view does all the scrolling.
    m_tableView->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_tableView->verticalScrollBar()->setEnabled(false);
    m_tableView->setDataSource(this);
    m_tableView->setDelegate(this);
    addSubview(m_tableView);
    // buildHeader ends by installing the header on m_tableView, so the table must exist first.
    buildHeader();
    m_tableView->reloadData();

    auto *exit = new QPushButton(QStringLiteral("注销"));
    exit->setObjectName("exitButton");
    // The button sits 200 above the end of the content, so its top is at 729 - 200 = 529.
    exit->setGeometry(10, kContentHeight - 200, w - 20, 44);
    exit->setStyleSheet(imageButtonStyle("psd_buttonBgimage"));
    connect(exit, &QPushButton::clicked, this, [this, exit] { exitButotn(exit); });
    addSubview(exit);

    // Hidden until the hearts row's arrow button is checked.
    m_explianView = new ExplianViews(QRect(100, 100, 170, 110));
    addSubview(m_explianView);
    m_explianView->hide();

    // Covers the page's view; rightButton shows it and hides it again.
    m_zbarView = new ZbarVIew(view()->rect(), view());
    m_zbarView->setAutoFillBackground(true);
    QPalette p = m_zbarView->palette();
    p.setColor(QPalette::Window, Qt::white);
    m_zbarView->setPalette(p);
    m_zbarView->hide();
}

void PersonalViewController::buildHeader()
{
    const int w = Device::screenWidth();
    auto *header = new QWidget;
    header->setObjectName("personalHeader");
    // Starts at 105 high. requestPersonalCenterDone later resizes it to 85 or 100, depending on
    // whether the hint strip shows.
    header->resize(w, 105);
    header->setAutoFillBackground(true);
    QPalette p = header->palette();
    p.setColor(QPalette::Window, Qt::white);
    header->setPalette(p);
    m_headerView = header;

    m_headImage = new ImageView(header);
    m_headImage->setObjectName("headImage");
    m_headImage->setGeometry(10, 13, 58, 58);
    m_headImage->setCornerRadius(5);
    m_headImage->setContentMode(ImageView::ContentMode::AspectFill);
    m_headImage->setAutoFillBackground(true);
    QPalette grey = m_headImage->palette();
    grey.setColor(QPalette::Window, Qt::gray);
    m_headImage->setPalette(grey);
    // A placeholder head picture, shown until the answer's headImg address loads.
    m_headImage->setImage(Pictures::pixmap("headImage", QSize(116, 116)).toImage());

    // The name label starts 30 wide, and layoutNickname refits it once a name is set.
    m_nameLabel = Views::label(header, QRectF(80, 20, 30, 30), QString(), 13, Qt::black);
    m_nameLabel->setObjectName("nameLabel");
    m_sexIcon = Views::icon(header, QRectF(115, 28, 14, 15), QString());
    m_sexIcon->setObjectName("sexIcon");
    // The caption ends where the number starts, so it is drawn smaller rather than under it.
    Views::label(header, QRectF(80, 45, 50, 30), QStringLiteral("Korvel号:"), 12, Qt::lightGray);
    m_numberLabel = Views::label(header, QRectF(130, 45, 100, 30), QString(), 13, Qt::red);
    m_numberLabel->setObjectName("numberLabel");

    auto *file = new QPushButton(QStringLiteral("详细资料"), header);
    m_fileButton = file;
    file->setObjectName("fileButton");
    file->setGeometry(w - 90, 25, 80, 30);
    file->setStyleSheet(imageButtonStyle("psd_fileButton"));
    connect(file, &QPushButton::clicked, this, [this] { fileButtonClick(); });

    // A grey strip across the bottom of the header that opens the profile editor. It is hidden
    // once the member's complementTaskOver is nonzero.
    m_grayView = new QPushButton(header);
    m_grayView->setObjectName("grayViewButton");
    m_grayView->setAccessibleName(QStringLiteral("完善资料"));
    m_grayView->setGeometry(0, 80, w, 25);
    m_grayView->setStyleSheet("QPushButton{border:none;background:rgb(139,139,139);}");
    connect(m_grayView, &QPushButton::clicked, this, [this] { grayViewButton(); });
    Views::icon(m_grayView, QRectF(20, 5, 15, 15), "psd_wring");
    QLabel *hint =
        Views::label(m_grayView, QRectF(40, 1, w - 100, 25),
                     QStringLiteral("个人资料完善度低于40%，完善资料可以获得Vek币!"), 11, Qt::white);
    // Shrunk to fit: the font steps down until the text fits the width.
    QFont f = hint->font();
    // Steps down one pixel at a time but never below 6. For example, at 11px a text wider than the
    // label tries 10, then 9, and so on. At 6 it stops even if the text still overflows.
    while (f.pixelSize() > 6 && QFontMetrics(f).horizontalAdvance(hint->text()) > hint->width())
        f.setPixelSize(f.pixelSize() - 1);
    hint->setFont(f);
    Views::icon(m_grayView, QRectF(w - 23, 6, 13, 13), "psd_grayRight");

    m_tableView->setTableHeaderView(header);
}

// The nickname is as wide as its text (at least 30) and the sex icon follows
// it; a long nickname stops short of the details button with the icon still
// beside it.
void PersonalViewController::layoutNickname()
{
    // The limit leaves a 5px gap before the details button, then room for the icon and another 5px
    // gap. With the button at x 285 and a 14-wide icon, the name may reach 285 - 5 - 14 - 5 = 261.
    LabelFit::stopBefore(m_nameLabel, m_fileButton->x() - 5 - m_sexIcon->width() - 5,
                         {.hug = true, .least = 30});
    // right() is x + width - 1, so the +1 reaches the label's end and the +5 is the gap. The y of
    // 28 is the one buildHeader used.
    m_sexIcon->move(m_nameLabel->geometry().right() + 1 + 5, 28);
}

void PersonalViewController::viewWillAppear(bool animated)
{
    BVBaseViewController::viewWillAppear(animated);
    // Asks again on every appearance, so the balance, hearts and photos refresh after returning
    // from a pushed page.
    requestPersonalCenterWith(CurrentMember::id());
}

int PersonalViewController::numberOfSectionsInTableView(TableView *)
{
    return 2;
}

int PersonalViewController::tableViewNumberOfRowsInSection(TableView *, int section)
{
    // Any section outside 0 and 1 gets no rows.
    return section >= 0 && section < 2 ? kRowCounts[section] : 0;
}

double PersonalViewController::tableViewHeightForHeaderInSection(TableView *, int section)
{
    // 15px of space above the first section and 1px above the second.
    return section == 0 ? 15 : 1;
}

TableViewCell *PersonalViewController::tableViewCellForRowAtIndexPath(TableView *, const IndexPath &indexPath)
{
    const int w = Device::screenWidth();
    // The index path indexes kRows with no check, so it must stay within kRowCounts. Every call
    // builds a new cell.
    const Row &row = kRows[indexPath.section][indexPath.row];
    auto *cell = new TableViewCell;
    cell->setObjectName(row.name);
    cell->setSelectionStyle(TableViewCell::SelectionStyle::None);
    cell->textLabel()->hide();
    Views::icon(cell, QRectF(15, 13, 13, 18), row.icon);
    Views::label(cell, QRectF(40, 8, 100, 30), QString::fromUtf8(row.title), 13, Qt::black);

    if (indexPath.section == 0 && indexPath.row == 0) {
        // The first m_starCount of five hearts are filled, 22px apart from w - 150. With 3, hearts
        // 0 to 2 are red and 3 to 4 are empty. A count of 0 or less fills none, and 5 or more
        // fills all.
        for (int k = 0; k < 5; ++k) {
            QLabel *heart = Views::icon(cell, QRectF(w - 150 + 22 * k, 13, 15, 14),
                                        k < m_starCount ? "love_red" : "kongLoveRed");
            heart->setObjectName(QStringLiteral("heart%1").arg(k));
            heart->setProperty("filled", k < m_starCount);
        }
        // The button belongs to the row: its state is the screen's, so a row
        // built again shows it as it was.
        auto *love = new QPushButton(cell);
        love->setObjectName("loveButton");
        love->setAccessibleName(QStringLiteral("爱心说明"));
        love->setCheckable(true);
        // Restores the state kept on the controller, since the old cell and its button are gone.
        love->setChecked(m_loveSelected);
        love->setGeometry(w - 40, 0, 40, 40);
        love->setIcon(Pictures::icon("psd_loveRight"));
        love->setIconSize(QSize(40, 40));
        love->setStyleSheet("QPushButton{border:none;background:transparent;}");
        connect(love, &QPushButton::clicked, this, [this, love] { button(love); });
    } else if (indexPath.section == 0 && indexPath.row == 1) {
        // Shows the formatted balance, which stays empty until requestPersonalCenterDone sets
        // m_money.
        QLabel *money = Views::label(cell, QRectF(w - 200, 5, 150, 30), m_money, 13, QColor(213, 80, 63), 2);
        money->setObjectName("moneyLabel");
        Views::label(cell, QRectF(w - 40, 10, 50, 20), QStringLiteral("充值"), 13, QColor(106, 214, 156));
    } else {
        // Every other row just gets a right arrow.
        Views::icon(cell, QRectF(w - 20, 10, 8, 20), "psd_redRight");
    }
    return cell;
}

void PersonalViewController::tableViewDidSelectRowAtIndexPath(TableView *, const IndexPath &indexPath)
{
    // Any row tap hides the hearts explanation panel.
    m_explianView->hide();
    if (indexPath.section == 0) {
        switch (indexPath.row) {
        case 1: {
            auto *card = new CardCenterViewController;
            // The recharge page gets the balance text as it is shown in the row.
            card->setVekMoney(m_money);
            push(this, card);
            break;
        }
        case 2:
            push(this, new MyShiwuViewController);
            break;
        case 3: {
            auto *posts = new MyPQViewController;
            posts->setUserID(CurrentMember::id());
            // Titled with the member's name from the last answer; the title is empty before one
            // arrives.
            posts->setPushTitle(m_memberDic.value("name").toString());
            push(this, posts);
            break;
        }
        case 4:
            push(this, new MyMoneydeileViewController);
            break;
        default:
            // Row 0, the hearts row, opens no page.
            break;
        }
        return;
    }
    switch (indexPath.row) {
    case 0:
        push(this, new SettingViewController);
        break;
    case 1:
        push(this, new BlackListViewController);
        break;
    case 2:
        push(this, new HelpCenterViewController);
        break;
    case 3:
        push(this, new AboutVekMoneyViewController);
        break;
    default:
        break;
    }
}

void PersonalViewController::requestPersonalCenterWith(const QString &memberId)
{
    // The answer is routed to requestPersonalCenterDone, and failures are ignored, so the page
    // keeps what it last showed.
    BVNetwokAPI::personalCenterWithMemberID(
        memberId, reply(&PersonalViewController::requestPersonalCenterDone), ignoreFailure(), true);
}

void PersonalViewController::requestPersonalCenterDone(const QVariant &answer)
{
    const Envelope envelope(answer);
    // An answer that is not ok changes nothing.
    if (!envelope.ok())
        return;
    const QVariantMap data = dictionaryIngoreNullWithDictionary(envelope.data());
    // Kept whole, because the detail pages and the posts title read fields from it later.
    m_memberDic = dictionaryIngoreNullWithDictionary(data.value("member"));
    const QVariantMap &member = m_memberDic;
    // The head image choice, handed to the profile editor by grayViewButton.
    m_selectHeadImg = member.value("imgisnum").toString();

    m_userDetail = UserDetail::initWithNSDistionary(member);
    m_nameLabel->setText(m_userDetail.name());
    m_numberLabel->setText(m_userDetail.vekNumber());
    // Runs after the text is set, because the label's width follows its text.
    layoutNickname();

    m_headImage->setImageWithURL(member.value("headImg").toString(),
                                 Pictures::pixmap("headImage", QSize(116, 116)).toImage());

    Preferences &prefs = Preferences::standardUserDefaults();
    const auto stored = [&member](const char *key) {
        // A key that is present is stored as its text; a missing key gives a null QVariant.
        return member.contains(key) ? QVariant(member.value(key).toString()) : QVariant();
    };
    // Only a balance the answer states replaces the one we know.
    VekCurrency::store(member.value("vek_currency"));
    prefs.setObject(stored("complementTaskOver"), "complementTaskOver");
    prefs.synchronize();

    // The balance text read by the balance row and handed to the recharge page.
    m_money = separatedDigitStringWithStr(member.value("vek_currency").toString());
    // A member without a balance still hands the recharge centre a text, not nothing.
    if (m_money.isNull())
        m_money = QStringLiteral("");

    const int gender = integerForKey(member, QStringLiteral("gender"));
    // Only 0 and 1 pick an icon. Any other value leaves the current one as it is.
    if (gender == 0 || gender == 1)
        m_sexIcon->setPixmap(Pictures::pixmap(gender == 0 ? "man" : "woman", QSize(14, 15)));

    const bool complete = integerForKey(member, QStringLiteral("complementTaskOver")) != 0;
    m_grayView->setHidden(complete);
    // The header is set on the table again after the resize, so the table lays out the new height
    // (85 without the strip, 100 with it).
    m_headerView->resize(m_headerView->width(), complete ? 85 : 100);
    m_tableView->setTableHeaderView(m_headerView);

    // Collects img1 to img4 in order, skipping missing or blank ones, so the list holds zero to
    // four addresses. It is handed to the profile editor.
    m_array.clear();
    for (const char *key : {"img1", "img2", "img3", "img4"}) {
        if (member.contains(key) && !BaseInfo::isBlankString(member.value(key)))
            m_array.append(member.value(key).toString());
    }

    m_starCount = integerForKey(member, QStringLiteral("loveNum"));
    // Rebuilds every cell, so the hearts row picks up the new count and the balance row the new
    // text.
    m_tableView->reloadData();
}

void PersonalViewController::rightButton(QAbstractButton *)
{
    // A second tap on the bar button hides the overlay.
    if (!m_zbarView->isHidden()) {
        m_zbarView->hide();
        return;
    }
    // The page's view takes its final size only once it is on screen.
    m_zbarView->setGeometry(view()->rect());
    // The overlay is raised so it sits above the table and the log-out button.
    m_zbarView->show();
    m_zbarView->raise();
}

void PersonalViewController::fileButtonClick()
{
    auto *info = new UserInfoController;
    info->setTitleStr(m_memberDic.value("name").toString());
    // Both values come from the last answer, and both are empty before one arrives.
    info->setUserID(m_memberDic.value("id").toString());
    push(this, info);
}

void PersonalViewController::grayViewButton()
{
    auto *editor = new InfefyPersonalViewController;
    // The editor starts from the photos and head image choice of the last answer.
    editor->setPushImageArray(m_array);
    editor->setSelectedHeadImg(m_selectHeadImg);
    push(this, editor);
}

void PersonalViewController::button(QAbstractButton *sender)
{
    // The button flips its own check state before it reports the tap.
    m_loveSelected = sender->isChecked();
    if (m_loveSelected) {
        // Raised so the panel draws above the table it overlaps.
        m_explianView->show();
        m_explianView->raise();
    } else {
        m_explianView->hide();
    }
}

void PersonalViewController::exitButotn(QAbstractButton *)
{
    MemberRecord::logOut(false);
}
