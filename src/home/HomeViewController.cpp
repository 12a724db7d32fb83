/*
 * Builds the scrolling home screen and keeps its two live panels filled from the back end.
 * viewDidLoad lays out the fixed panels (category buttons and four feature tiles). It then adds
 * the hot-activity panel, whose three tiles updateWithArr fills from merchant lists, and the
 * honour-roll panel, whose table shows up to kRollRows rows of the roll chosen by m_type. Merchant
 * requests carry a rising serial and roll requests carry their roll index, so late answers are
 * dropped. Location and city notifications start new merchant requests. Taps push list, detail,
 * ranking or member screens.
 */
#include "HomeViewController.h"

#include "ExerciseViewController.h"
#include "HomeViews.h"
#include "HonourRoll.h"
#include "LoveWeekListCell.h"
#include "MoreRankingViewController.h"
#include "TaskCenterViewController.h"
#include "account/IndifyFileViewController.h"
#include "account/LookFileViewController.h"
#include "app/BaseInfo.h"
#include "app/DataHander.h"
#include "app/Pictures.h"
#include "app/Views.h"
#include "commerce/BusinessDetailViewController.h"
#include "commerce/BusinessListViewController.h"
#include "commerce/FllowViewController.h"
#include "net/BBExtensions.h"
#include "net/Envelope.h"
#include "platform/Device.h"
#include "platform/ImageView.h"
#include "platform/LooseValue.h"
#include "platform/NavigationController.h"
#include "platform/NotificationCenter.h"
#include "platform/Preferences.h"
#include "platform/PullToRefresh.h"
#include "platform/ScrollView.h"

#include <QLabel>
#include <QPushButton>

using namespace HomeViews;

namespace {

// One top category: its caption, the picture name of its icon, and the code passed to the merchant
// list as its btype.
struct Category
{
    const char *title;
    const char *icon;
    const char *code;
};

// Eight entries, read by index 0 to 7 in initTop and topBtnClick. The order fixes each button's
// place, four to a row.
const Category kCategories[] = {
    {"美食", "food", "1"}, {"电影", "movie", "2"},   {"酒店", "hotels", "3"}, {"娱乐", "amusement", "4"},
    {"生活", "life", "5"}, {"购物", "shoping", "6"}, {"丽人", "beauty", "7"}, {"其他", "other", "8"},
};

// One feature tile: its caption, its icon picture, and the background picture that fills the tile.
struct Tile
{
    const char *title;
    const char *icon;
    const char *background;
};

// Indexed 0 to 3 by initSwastikaGrid. swastikaBtnClick ties each index to its action, so
// reordering the entries changes which action a tile runs.
const Tile kTiles[] = {
    {"任务赚Vek币", "swastika1", "home_vek"},
    {"Vek币支付", "swastika2", "home_zf"},
    {"附近商家", "swastika3", "home_near"},
    {"官方活动场", "swastika4", "home_lianxi"},
};

// Picture shown on a merchant tile before its photo loads, and whenever the tile is cleared.
const QString kMerchantPlaceholder = QStringLiteral("shangjia");

// Makes a borderless, transparent button without focus, placed at frame inside parent. name
// becomes its accessible name; any visible caption comes from child views. The button is shown at
// once because its parent may already be visible.
QPushButton *plainButton(QWidget *parent, const QRect &frame, const QString &objectName, const QString &name)
{
    auto *button = new QPushButton(parent);
    button->setObjectName(objectName);
    button->setAccessibleName(name);
    button->setFlat(true);
    button->setFocusPolicy(Qt::NoFocus);
    button->setStyleSheet(QStringLiteral("QPushButton{border:none;background:transparent;}"));
    button->setGeometry(frame);
    button->show();
    return button;
}

// Pictures and labels inside a button only show: the button takes the touch.
template <typename W> W *passive(W *widget)
{
    widget->setAttribute(Qt::WA_TransparentForMouseEvents);
    return widget;
}

// The position as the preferences hold it (text at start-up, a number once located).
double storedCoordinate(const QString &key)
{
    return Preferences::standardUserDefaults().doubleForKey(key);
}

// Writes the filter a merchant list reads when it is built: a type caption under "type" and a
// filter index under "index". Both are flushed at once so the list sees them.
void storeListFilter(const QString &type, const QString &index)
{
    Preferences &prefs = Preferences::standardUserDefaults();
    prefs.setObject(type, QStringLiteral("type"));
    prefs.setObject(index, QStringLiteral("index"));
    prefs.synchronize();
}

} // namespace

HomeViewController::HomeViewController(QObject *parent) : BVBaseViewController(parent) {}

void HomeViewController::viewDidLoad()
{
    BVBaseViewController::viewDidLoad();
    view()->setAttribute(Qt::WA_NoSystemBackground, false);
    setTitle(QStringLiteral("Korvel"));
    leftButton()->hide();
    setLeftBarButton(nullptr);
    const int w = Device::screenWidth();
    ScrollView *content = contentView();
    // The base height; layoutHonorRoll later adds one row height for each roll row shown.
    content->setContentSize(QSize(w, kContentHeight));
    content->setBackgroundColor(Qt::white);
    // The panels reach below the screen: a finger drag scrolls them, as on the phone.
    PullToRefresh::ensure(content);
    auto *background =
        Views::pictureView(nullptr, QRect(0, 0, w, kBackgroundHeight), QStringLiteral("p01_shouye_beijing"),
                           QStringLiteral("homeBackground"));
    background->setContentMode(ImageView::ContentMode::ScaleToFill);
    addSubview(background);

    // The honour roll starts on roll 0 with no rows. Roll 0 is also the roll requested just below,
    // so its answer is kept while m_type stays 0.
    m_type = 0;
    m_arr.clear();
    initTop();
    initSwastikaGrid();
    initBusinessActivities();
    requserLovewithNumber(QStringLiteral("1"), QStringLiteral("10"));
    initHonorRoll();
    reloadBusinessList();
    observeLocation();
}

void HomeViewController::observeLocation()
{
    NotificationCenter &center = NotificationCenter::defaultCenter();
    // A location fix re-reads the stored city and coordinates. A chosen city is sent as given,
    // without the suffix that reloadBusinessList adds.
    center.addObserver(this, QStringLiteral("KLocataionSuccess"),
                       [this](const QVariant &) { reloadBusinessList(); });
    center.addObserver(this, QStringLiteral("selectCity"),
                       [this](const QVariant &city) { updateList(city); });
}

void HomeViewController::viewDidAppear(bool animated)
{
    BVBaseViewController::viewDidAppear(animated);
    // Until the profile is complete, every return to the home screen asks for it again.
    if (Preferences::standardUserDefaults().integerForKey("wanshan") == 0)
        if (NavigationController *nav = navigationController())
            nav->pushViewController(new IndifyFileViewController, true);
}

// Panels ----------------------------------------------------------------------

void HomeViewController::initTop()
{
    const int w = Device::screenWidth();
    QWidget *top = Views::panel(nullptr, QRect(0, 0, w, 176), Qt::white, QStringLiteral("categoryPanel"));
    addSubview(top);
    // Places four 40-point icons across the width with 20-point margins. At width 375 the gap is
    // (375 - 40 - 160) / 3 = 58.33, so the second column starts at 20 + 98.33, which rounds to
    // 118.
    const double gap = (w - 40 - 4 * 40) / 3.0;
    for (int i = 0; i < 8; ++i) {
        const Category &c = kCategories[i];
        const QString title = QString::fromUtf8(c.title);
        const int x = qRound(20 + (i % 4) * (40 + gap));
        // Indices 0 to 3 form the first row and 4 to 7 the second.
        const int y = i < 4 ? 16 : 97;
        QPushButton *button =
            plainButton(top, QRect(x, y, 40, 64), QStringLiteral("category%1").arg(i), title);
        // The tag is stored on the button, but the click handler captures i and rebuilds the same
        // tag itself.
        button->setProperty("tag", kCategoryTag + i);
        passive(Views::pictureView(button, QRect(0, 0, 40, 40), QString::fromLatin1(c.icon)));
        passive(Views::label(button, QRectF(-10, 44, 60, 20), title, 12.5f, kGrey, 1));
        connect(button, &QPushButton::clicked, this, [this, i] { topBtnClick(kCategoryTag + i); });
    }
}

void HomeViewController::initSwastikaGrid()
{
    const int w = Device::screenWidth();
    QWidget *grid =
        Views::panel(nullptr, QRect(0, 186, w, 99), QColor(kLineGrey), QStringLiteral("tilePanel"));
    addSubview(grid);
    const double tileWidth = (w - 2) / 2.0;
    for (int i = 0; i < 4; ++i) {
        const Tile &t = kTiles[i];
        const QString title = QString::fromUtf8(t.title);
        // i % 2 picks the column, whose right half starts at (w - 1) / 2, and i < 2 picks the row,
        // at 0 or 49.
        const QRectF frame((i % 2) ? (w - 1) / 2.0 : 0.0, i < 2 ? 0 : 49, tileWidth, 50);
        QPushButton *tile = plainButton(grid, frame.toAlignedRect(), QStringLiteral("tile%1").arg(i), title);
        tile->setProperty("tag", kTileTag + i);
        auto *bg = passive(
            Views::pictureView(tile, QRect(QPoint(0, 0), tile->size()), QString::fromLatin1(t.background)));
        bg->setContentMode(ImageView::ContentMode::ScaleToFill);
        // The icon is 25 points high, as wide as its picture's proportions want.
        const QSizeF natural = Pictures::pixmap(QString::fromLatin1(t.icon)).deviceIndependentSize();
        // An icon 50 wide and 40 high gives 25 * 50 / 40 = 31.25, so 31. A picture with no height
        // falls back to a 25-point square.
        const int iconWidth = natural.height() > 0 ? qRound(25.0 * natural.width() / natural.height()) : 25;
        passive(Views::pictureView(tile, QRect(25, 12, iconWidth, 25), QString::fromLatin1(t.icon)));
        // Tile 2's caption sits 5 points from its icon instead of 10. The caption takes the rest
        // of the tile's width.
        const int titleX = 25 + iconWidth + (i == 2 ? 5 : 10);
        passive(Views::label(tile, QRectF(titleX, 0, tile->width() - titleX, 50), title, 16, kGrey));
        connect(tile, &QPushButton::clicked, this, [this, i] { swastikaBtnClick(kTileTag + i); });
    }
}

void HomeViewController::initBusinessActivities()
{
    const int w = Device::screenWidth();
    QWidget *hot = Views::panel(nullptr, QRect(0, 296, w, 152), Qt::white, QStringLiteral("activityPanel"));
    addSubview(hot);

    // The whole header row is one button, so the title, the more caption and the arrow all open
    // the full activity list.
    QPushButton *header =
        plainButton(hot, QRect(0, 0, w, 27), QStringLiteral("moreBtn"), QStringLiteral("更多"));
    passive(Views::pictureView(header, QRect(10, 6, 15, 15), QStringLiteral("ballon")));
    passive(Views::label(header, QRectF(30, 0, 120, 27), QStringLiteral("热门活动商家"), 13, Qt::black));
    passive(Views::label(header, QRectF(w - 60, 0, 35, 27), QStringLiteral("更多"), 10.5f, kGrey, 2));
    passive(Views::pictureView(header, QRect(w - 20, 9, 6, 10), QStringLiteral("rightArrow")));
    connect(header, &QPushButton::clicked, this, [this] { moreBtnClick(); });
    Views::line(hot, QRectF(0, 27, w, 0.5), kLineGrey);

    Views::pictureView(hot, QRect(10, 36, 16, 16), QStringLiteral("broadcast"));
    Views::label(hot, QRectF(30, 32, w - 40, 24), QStringLiteral("参加活动即得8000Vek币，更有幸运好礼相送！"),
                 10.5f, kLightGrey, 0, QStringLiteral("activityNotice"));

    // Three 75-point pictures span the width between 15-point margins. At width 375 the step is
    // (375 - 105) / 2 = 135, which places the pictures at 15, 150 and 285.
    const double step = (w - 30 - 75) / 2.0;
    for (int i = 0; i < 3; ++i) {
        const int x = qRound(15 + i * step);
        // The tile is as wide as its captions, which reach 5 points past the
        // picture on each side: a narrower tile would cut both their ends.
        QPushButton *tile =
            plainButton(hot, QRect(x - 5, 62, 85, 80), QStringLiteral("activity%1").arg(i), QString());
        tile->setProperty("tag", kActivityTag + i);
        ImageView *picture = passive(Views::pictureView(tile, QRect(5, 0, 76, 46), kMerchantPlaceholder,
                                                        QStringLiteral("activityPicture")));
        picture->setContentMode(ImageView::ContentMode::AspectFill);
        // The three lists grow in the same order, so index i in each refers to the same tile.
        // updateWithArr and resetActivityTile rely on this.
        m_imagepArr.append(picture);
        m_textArr.append(passive(Views::label(tile, QRectF(0, 48, 85, 16), QString(), 11.5f, Qt::black, 1,
                                              QStringLiteral("activityName"))));
        m_detailArr.append(passive(Views::label(tile, QRectF(0, 64, 85, 14), QString(), 10, kGrey, 1,
                                                QStringLiteral("activityText"))));
        connect(tile, &QPushButton::clicked, this, [this, i] { activitiesBtnClick(kActivityTag + i); });
        // Draws a divider halfway between one picture's end and the next picture's start. At width
        // 375 the first divider sits at 15 + 75 + 30 = 120.
        if (i < 2)
            Views::line(hot, QRectF(x + 75 + (step - 75) / 2.0, 66, 1, 72), kLineGrey);
    }
}

void HomeViewController::initHonorRoll()
{
    const int w = Device::screenWidth();
    QWidget *honor = Views::panel(nullptr, QRect(0, kHonorPanelTop, w, kHonorPanelBase), Qt::white,
                                  QStringLiteral("hbackView"));
    m_hbackView = honor;
    addSubview(honor);

    Views::pictureView(honor, QRect(10, 6, 15, 15), QStringLiteral("flag"));
    Views::label(honor, QRectF(30, 0, 100, 27), QStringLiteral("光荣榜"), 13, Qt::black, 0,
                 QStringLiteral("honorTitle"));
    Views::line(honor, QRectF(0, 27, w, 0.5), kLineGrey);

    // Four roll buttons across the width with 10-point margins and 1-point gaps; each button after
    // the first gets a divider before it.
    const double width = (w - 24) / 4.0;
    for (int k = 0; k < HonourRoll::kCount; ++k) {
        const QRectF frame(10 + k * (width + 1), 28, width, 40);
        const QString title = HonourRoll::title(k);
        QPushButton *button =
            plainButton(honor, frame.toAlignedRect(), QStringLiteral("honorButton%1").arg(k), title);
        button->setText(title);
        button->setFont(BaseInfo::systemFontOfSize(13));
        button->setStyleSheet(QStringLiteral("QPushButton{border:none;background:transparent;color:black;}"));
        button->setProperty("tag", kHonorTag + k);
        connect(button, &QPushButton::clicked, this, [this, k] { honorBtnClick(kHonorTag + k); });
        if (k > 0)
            Views::line(honor, QRectF(10 + k * (width + 1) - 1, 36, 1, 24), kLineGrey);
    }
    Views::line(honor, QRectF(10, 68, w - 20, 1), kLineGrey);
    // Green marker under the selected roll's button; honorBtnClick moves it.
    m_greenLine = Views::panel(honor, QRect(10, 68, 72, 1), kGreen, QStringLiteral("greenLine"));

    // The table starts with no height; layoutHonorRoll sizes it to the rows shown.
    auto *table = new TableView(QRect(0, kHonorListTop, w, 0), TableView::Style::Plain, honor);
    table->setObjectName(QStringLiteral("honorTable"));
    table->setDataSource(this);
    table->setDelegate(this);
    table->setRowHeight(kRowHeight);
    table->setShowsVerticalScrollIndicator(false);
    table->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_tableview = table;

    // Sits right below the table; layoutHonorRoll moves it as the row count changes.
    QPushButton *more = plainButton(honor, QRect(0, kHonorListTop, w, kRowHeight), QStringLiteral("hmoreBtn"),
                                    QStringLiteral("更多排名"));
    passive(Views::label(more, QRectF(0, 0, w - 25, kRowHeight), QStringLiteral("更多排名"), 10, kGrey, 2));
    passive(Views::pictureView(more, QRect(w - 20, 22, 6, 10), QStringLiteral("rightArrow")));
    connect(more, &QPushButton::clicked, this, [this] { bottomMoreBtnClick(); });
    m_hmoreBtn = more;
    // With no rows yet, the panel shows only its header and the more button.
    layoutHonorRoll(0);
}

// Hot-activity merchants --------------------------------------------------------

void HomeViewController::reloadBusinessList()
{
    QString city = Preferences::standardUserDefaults().stringForKey(QStringLiteral("city"));
    // A stored city without the city suffix gets it, so "北京" is sent as "北京市" while "北京市" is sent
    // unchanged.
    if (!city.endsWith(QStringLiteral("市")))
        city += QStringLiteral("市");
    requestListWithBtype(QStringLiteral("1"), storedCoordinate(QStringLiteral("latitude")),
                         storedCoordinate(QStringLiteral("longitude")), city);
}

void HomeViewController::updateList(const QVariant &city)
{
    requestListWithBtype(QStringLiteral("1"), storedCoordinate(QStringLiteral("latitude")),
                         storedCoordinate(QStringLiteral("longitude")), LooseValue::text(city));
}

void HomeViewController::requestListWithBtype(const QString &btype, double latitude, double longitude,
                                              const QString &city)
{
    DataHander::sharedDataHander()->showHUDToView(view());
    // The merchants shown stay tappable until a good answer replaces them.
    const int serial = ++m_activityRequests;
    // Coordinates are sent with six decimals; for example, 31.2 becomes "31.200000".
    BVNetwokAPI::buinessListWithType(btype, QString::asprintf("%f", latitude),
                                     QString::asprintf("%f", longitude), city,
                                     reply(&HomeViewController::businessListDone, serial),
                                     onFailure(&HomeViewController::businessListFailed), false);
}

void HomeViewController::businessListDone(const QVariant &answer, int serial)
{
    const Envelope envelope(answer);
    // Requests overlap (start-up, a location fix, a chosen city): an answer
    // overtaken by a later request is not shown. Only a list of merchants
    // replaces the ones shown.
    const QVariant list = envelope.dataMap().value(QStringLiteral("list"));
    if (envelope.ok() && serial == m_activityRequests && list.typeId() == QMetaType::QVariantList) {
        updateWithArr(list.toList());
        // The tap targets change together with the pictures, so tapping a tile opens the merchant
        // it now shows.
        m_activityArr = list.toList();
    }
    // The HUD is hidden for every answer, including overtaken or refused ones, because each
    // request showed it.
    DataHander::sharedDataHander()->hideDlg();
}

void HomeViewController::businessListFailed()
{
    DataHander::sharedDataHander()->hideDlg();
}

// Resets a tile to the placeholder picture with no name; the given text fills the activity line.
void HomeViewController::resetActivityTile(int index, const QString &activityText)
{
    m_imagepArr.at(index)->setImageWithURL(
        QString(), Views::picture(kMerchantPlaceholder, m_imagepArr.at(index)->size()));
    m_textArr.at(index)->clear();
    m_detailArr.at(index)->setText(activityText);
}

void HomeViewController::updateWithArr(const QVariantList &list)
{
    for (int i = 0; i < m_imagepArr.size(); ++i) {
        // An empty list puts the no-activity text on every tile. m_activityArr then stays empty,
        // so taps on these tiles do nothing.
        if (list.isEmpty()) {
            resetActivityTile(i, QStringLiteral("暂无活动"));
            continue;
        }
        if (i >= list.size()) {
            // Fewer merchants than tiles: the rest are empty, and inert.
            resetActivityTile(i, QString());
            continue;
        }
        const QVariantMap merchant = dictionaryIngoreNullWithDictionary(list.at(i));
        m_imagepArr.at(i)->setImageWithURL(LooseValue::text(merchant.value(QStringLiteral("smallPhoto"))),
                                           Views::picture(kMerchantPlaceholder, m_imagepArr.at(i)->size()));
        m_textArr.at(i)->setText(LooseValue::text(merchant.value(QStringLiteral("name"))));
        m_detailArr.at(i)->setText(LooseValue::text(merchant.value(QStringLiteral("activityName"))));
    }
}

// Actions ---------------------------------------------------------------------

void HomeViewController::topBtnClick(int tag)
{
    // Tags outside the eight categories are ignored; for example, a tag below kCategoryTag gives a
    // negative position.
    const int position = tag - kCategoryTag;
    if (position < 0 || position >= 8)
        return;
    const Category &c = kCategories[position];
    auto *list = new BusinessListViewController;
    list->setTitleStr(QString::fromUtf8(c.title));
    list->setBtype(QString::fromLatin1(c.code));
    list->setTypeStr(QStringLiteral("list"));
    // The list reads its filter from these when it is built.
    storeListFilter(QString::fromUtf8(c.title), QStringLiteral("0"));
    if (NavigationController *nav = navigationController())
        nav->pushViewController(list, true);
    else
        list->dispose();
}

void HomeViewController::swastikaBtnClick(int tag)
{
    NavigationController *nav = navigationController();
    // The tile index picks the action. Cases 1 and 3 create their screen only when a navigation
    // controller exists to push it onto.
    switch (tag - kTileTag) {
    case 0:
        // The task screen's tab bar highlights the tab named by "index".
        Preferences::standardUserDefaults().setObject(QStringLiteral("3"), QStringLiteral("index"));
        Preferences::standardUserDefaults().synchronize();
        postTabbar(new TaskCenterViewController);
        break;
    case 1:
        if (nav)
            nav->pushViewController(new FllowViewController, true);
        break;
    case 2: {
        auto *list = new BusinessListViewController;
        list->setTypeStr(QStringLiteral("near"));
        list->setTitleStr(QString(""));
        storeListFilter(QString(""), QStringLiteral("3"));
        if (nav)
            nav->pushViewController(list, true);
        else
            list->dispose();
        break;
    }
    case 3:
        if (nav)
            nav->pushViewController(new ExerciseViewController, true);
        break;
    default:
        break;
    }
}

void HomeViewController::moreBtnClick()
{
    auto *list = new BusinessListViewController;
    list->setTitleStr(QStringLiteral("热门活动商家"));
    list->setTypeStr(QStringLiteral("activity"));
    storeListFilter(QStringLiteral("正在活动"), QStringLiteral("2"));
    if (NavigationController *nav = navigationController())
        nav->pushViewController(list, true);
    else
        list->dispose();
}

void HomeViewController::activitiesBtnClick(int tag)
{
    const int index = tag - kActivityTag;
    // Taps on tiles beyond the last accepted merchant list, or on any tile before the first
    // answer, do nothing.
    if (index < 0 || index >= m_activityArr.size())
        return;
    auto *detail = new BusinessDetailViewController;
    detail->setIdString(LooseValue::text(m_activityArr.at(index).toMap().value(QStringLiteral("id"))));
    if (NavigationController *nav = navigationController())
        nav->pushViewController(detail, true);
    else
        detail->dispose();
}

// Honour rolls ------------------------------------------------------------------

void HomeViewController::requserLovewithNumber(const QString &pageNo, const QString &pageSize)
{
    // Among the rolls, only roll 0's request shows the HUD, and rollDone and rollFailed hide it
    // only for roll 0, so each show is paired with a hide.
    DataHander::sharedDataHander()->showHUDToView(view());
    BVNetwokAPI::lovehoresWithPage(pageNo, pageSize, reply(&HomeViewController::rollDone, 0),
                                   onFailure(&HomeViewController::rollFailed, 0), false);
}

void HomeViewController::requestGiftWithPage(const QString &pageNo, const QString &pageSize)
{
    BVNetwokAPI::giftMonthHoresWithPage(pageNo, pageSize, reply(&HomeViewController::rollDone, 1),
                                        onFailure(&HomeViewController::rollFailed, 1), true);
}

void HomeViewController::requestRichmanwithPage(const QString &pageNo, const QString &pageSize)
{
    BVNetwokAPI::richManHoresWithPage(pageNo, pageSize, reply(&HomeViewController::rollDone, 2),
                                      onFailure(&HomeViewController::rollFailed, 2), true);
}

void HomeViewController::requestNewsWithPage(const QString &pageNo, const QString &pageSize)
{
    BVNetwokAPI::newsPeopleHoresWithPage(pageNo, pageSize, reply(&HomeViewController::rollDone, 3),
                                         onFailure(&HomeViewController::rollFailed, 3), true);
}

// Every roll switch asks for the first page of kRollRows rows; the start-up request for roll 0
// asks for 10 rows instead.
void HomeViewController::requestRoll(int roll)
{
    const QString page = QStringLiteral("1");
    const QString size = QString::number(kRollRows);
    switch (roll) {
    case 0:
        requserLovewithNumber(page, size);
        break;
    case 1:
        requestGiftWithPage(page, size);
        break;
    case 2:
        requestRichmanwithPage(page, size);
        break;
    case 3:
        requestNewsWithPage(page, size);
        break;
    default:
        break;
    }
}

void HomeViewController::rollDone(const QVariant &answer, int roll)
{
    const Envelope envelope(answer);
    // The member may have switched rolls meanwhile: another roll's rows are not shown.
    if (envelope.ok() && roll == m_type) {
        // The answer's list replaces the rows entirely, and the panel is then sized to them; for
        // example, 3 rows give a table 3 row heights tall.
        m_arr = envelope.dataList();
        layoutHonorRoll(int(m_arr.size()));
        m_tableview->reloadData();
    }
    if (roll == 0)
        DataHander::sharedDataHander()->hideDlg();
}

void HomeViewController::rollFailed(int roll)
{
    if (roll == 0)
        DataHander::sharedDataHander()->hideDlg();
}

void HomeViewController::layoutHonorRoll(int rows)
{
    // The panel is as tall as the rows it shows.
    const int shown = qMin(rows, kRollRows);
    const int w = Device::screenWidth();
    // Everything below the table shifts with it: the panel height, the more button's position and
    // the scroll content all change by one row height per row shown.
    m_tableview->setGeometry(0, kHonorListTop, w, kRowHeight * shown);
    m_hbackView->resize(w, kHonorPanelBase + kRowHeight * shown);
    m_hmoreBtn->move(0, kHonorListTop + kRowHeight * shown);
    contentView()->setContentSize(QSize(w, kContentHeight + kRowHeight * shown));
}

void HomeViewController::honorBtnClick(int tag)
{
    const int k = tag - kHonorTag;
    // Only tags that name one of the rolls are acted on.
    if (!HonourRoll::isRoll(k))
        return;
    // The marker moves 75 points per roll index.
    m_greenLine->move(10 + 75 * k, m_greenLine->y());
    m_type = k;
    // The old roll's rows are dropped and the table is reloaded at once, so the table is empty
    // until the new roll's answer arrives.
    m_arr.clear();
    requestRoll(k);
    m_tableview->reloadData();
}

int HomeViewController::tableViewNumberOfRowsInSection(TableView *, int)
{
    // The table never shows more than kRollRows rows, even when the answer holds more; the more
    // screen receives the full list.
    return int(qMin<qsizetype>(kRollRows, m_arr.size()));
}

double HomeViewController::tableViewHeightForRowAtIndexPath(TableView *, const IndexPath &)
{
    return kRowHeight;
}

TableViewCell *HomeViewController::tableViewCellForRowAtIndexPath(TableView *tableView,
                                                                  const IndexPath &indexPath)
{
    const int i = indexPath.row;
    // Cells are reused under one identifier, and a reused cell keeps the head button added when it
    // was first made.
    auto *cell = qobject_cast<LoveWeekListCell *>(tableView->dequeueReusableCellWithIdentifier("cellID"));
    if (!cell)
        cell = new LoveWeekListCell(QStringLiteral("cellID"));
    auto *head = cell->findChild<QPushButton *>(QStringLiteral("headButton"));
    if (!head) {
        head = plainButton(cell, QRect(42, 10, 34, 35), QStringLiteral("headButton"),
                           QStringLiteral("查看资料"));
        // The member of the row the cell shows when tapped, as the list says.
        connect(head, &QPushButton::clicked, this, [this, cell] { headBtnClick(cell->indexPath().row); });
    }
    HonourRoll::present(cell, i, m_type);
    // A record that is no member shows an empty row, not the one the cell showed before.
    cell->updateCellWithData(m_arr.value(i).toMap(), m_type);
    // Raised after the cell is filled so the head button stays above the cell's other children.
    head->raise();
    return cell;
}

void HomeViewController::headBtnClick(int row)
{
    // The row comes from the cell at tap time, and a roll switch may have cleared m_arr, so rows
    // out of range are ignored.
    if (row < 0 || row >= m_arr.size())
        return;
    if (NavigationController *nav = navigationController())
        nav->pushViewController(HonourRoll::memberPage(m_arr.at(row).toMap()), true);
}

void HomeViewController::bottomMoreBtnClick()
{
    auto *more = new MoreRankingViewController;
    // The ranking screen gets the current roll's title, the roll index as text, and every row of
    // its list, not only the rows shown.
    more->setTitleStr(HonourRoll::title(m_type));
    more->setType(QString::number(m_type));
    more->setArr(m_arr);
    if (NavigationController *nav = navigationController())
        nav->pushViewController(more, true);
    else
        more->dispose();
}
