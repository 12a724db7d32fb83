/*
 * Builds a merchant's detail page as one long scrolling content widget. Stacked blocks show info,
 * the address with a call button, a foldable introduction, the current offer, member benefits, an
 * activity list and a package table, and a share, follow and pay bar stays fixed beneath the page.
 * viewWillAppear requests the details on each appearance. detailDone fills the labels, rebuilds
 * the activity block, creates the package block for the first non-empty list and calls
 * placeBlocks, which stacks the blocks and grows the content to reach the last one. m_attantion
 * holds the follow state, with "0" meaning following, and it gates paying, joining activities and
 * buying packages. A follow tap changes the button and the count at once; a failure undoes the tap
 * unless a later tap has come since.
 */
#include "BusinessDetailViewController.h"

#include "BuinessMangessViewController.h"
#include "BusinessMapViewController.h"
#include "BusinessModel.h"
#include "CommerceViews.h"
#include "PackageCell.h"
#include "PackageDetailViewController.h"
#include "RootViewController.h"
#include "TransferPaymentViewController.h"
#include "app/BaseInfo.h"
#include "app/Pictures.h"
#include "app/ShareView.h"
#include "app/Views.h"
#include "app/ZTString.h"
#include "home/ActivityDetailController.h"
#include "net/BBExtensions.h"
#include "net/Envelope.h"
#include "platform/AlertView.h"
#include "platform/CurrentMember.h"
#include "platform/Device.h"
#include "platform/ImageView.h"
#include "platform/LooseValue.h"
#include "platform/NavigationController.h"
#include "platform/Preferences.h"
#include "platform/PullToRefresh.h"
#include "platform/ScrollView.h"
#include "platform/StateButton.h"
#include "platform/TelephonePrompt.h"

#include <QLabel>
#include <QScrollBar>

namespace {

// Fixed tops of the first three blocks. placeBlocks places every block below the introduction.
constexpr double kInfoTop = 190;
constexpr double kAddressTop = 256;
constexpr double kIntroTop = 336;
constexpr double kIntroHeight = 82;
constexpr double kOfferHeight = 121;
constexpr double kMemberHeight = 79;
constexpr double kActivityHeader = 29;
constexpr double kActivityRow = 56;
// Height of the activity block while it is folded.
constexpr double kCollapsedActivity = 85;
// Height of the package block when its table has the default three-row height. packageBlockHeight
// adds only the table's extra height to this value.
constexpr double kPackageBlock = 334;
constexpr int kPackageTableTop = 60;
// Three rows' worth; a longer list makes the table as tall as its rows.
constexpr int kPackageTableHeight = 201;
// Height of the package block when there are no packages.
constexpr double kEmptyPackageBlock = 133;
// Height bound used when measuring the expanded introduction.
constexpr double kProfileMaxHeight = 400;
const QColor kGrey(128, 128, 128);
const QColor kPackageGrey = QColor::fromRgbF(0.94, 0.94, 0.94);

// Follower count line shown right after a follow tap, before any answer arrives.
QString countText(int count)
{
    return QStringLiteral("关注人数：%1人").arg(count);
}

} // namespace

BusinessDetailViewController::BusinessDetailViewController(QObject *parent) : BVBaseViewController(parent)
{
    setTitle(QStringLiteral("商家详情"));
}

// The package table is a child of the page, not of this controller. Detaching it here stops it
// from calling back into a destroyed object.
BusinessDetailViewController::~BusinessDetailViewController()
{
    if (m_packageTable) {
        m_packageTable->setDataSource(nullptr);
        m_packageTable->setDelegate(nullptr);
    }
}

// Building -----------------------------------------------------------------

void BusinessDetailViewController::viewDidLoad()
{
    BVBaseViewController::viewDidLoad();
    tabBar()->hide();
    // Read before any request, because viewWillAppear and the follow button both send it.
    m_userID = CurrentMember::id();
    m_packageArr.clear();

    StateButton *scan = CommerceViews::barImageButton(QStringLiteral("scan"), QString(), QSize(43, 43),
                                                      QMargins(20, 10, 0, 10), QStringLiteral("scanButton"),
                                                      QStringLiteral("扫一扫"));
    // The scan button opens a new RootViewController.
    connect(scan, &QPushButton::clicked, this, [this] { rightNavItemClick(); });
    setRightBarButton(scan);
    buildBlocks();
}

void BusinessDetailViewController::buildBlocks()
{
    const int W = Device::screenWidth();
    const int H = Device::screenHeight();
    ScrollView *content = contentView();
    // Starting content height only; placeBlocks raises it so it reaches the last block.
    content->setContentSize(QSize(W, 1385));
    // The page is long: a finger drags it, as on the phone.
    PullToRefresh::ensure(content);
    QWidget *plane = content->contentWidget();
    // Created first, so every block made after it on the same plane lies above it.
    Views::icon(plane, QRectF(0, 0, W, 1183), QStringLiteral("p01_shouye_beijing"));

    // Information
    QWidget *info = Views::panel(plane, QRectF(0, kInfoTop, W, 56));
    Views::icon(info, QRectF(10, 13, 14, 11), QStringLiteral("shop"));
    m_nameLabel = Views::label(info, QRectF(26, 10, W - 36, 15), QString(), 15, Qt::black, 0,
                               QStringLiteral("businessName"));
    Views::icon(info, QRectF(10, 35, 14, 13), QStringLiteral("people_b"));
    m_followerLabel = Views::label(info, QRectF(26, 35, 110, 12), QStringLiteral("关注人数: "), 12, kGrey, 0,
                                   QStringLiteral("followerCount"));
    Views::icon(info, QRectF(133, 35, 12, 12), QStringLiteral("time"));
    m_hoursLabel =
        Views::label(info, QRectF(155, 35, 140, 12), QString(), 12, kGrey, 0, QStringLiteral("openingHours"));

    // Address, with the call button on top
    auto *address = new StateButton(plane);
    // The whole address block is one button, and a click on it opens the map through backClick.
    address->setObjectName(QStringLiteral("addressBlock"));
    address->setAccessibleName(QStringLiteral("商家地址"));
    address->setGeometry(0, int(kAddressTop), W, 70);
    address->setBackgroundColor(Qt::white);
    connect(address, &QPushButton::clicked, this, [this] { backClick(); });
    Views::icon(address, QRectF(10, 20, 15, 19), QStringLiteral("location_b"));
    m_addressLabel = Views::label(address, QRectF(39, 9, 200, 32), QString(), 13, Qt::black, 0,
                                  QStringLiteral("businessAddress"));
    m_addressLabel->setWordWrap(true);
    m_phoneLabel = Views::label(address, QRectF(39, 47, 206, 12), QStringLiteral("电话:"), 12, Qt::black, 0,
                                QStringLiteral("businessPhone"));
    Views::icon(address, QRectF(W - 78, 30, 9, 12), QStringLiteral("redRight"));
    Views::line(address, QRectF(W - 68, 20, 1, 30), CommerceViews::lineGrey());
    // The labels let clicks pass through, so a tap on the address text still reaches the block.
    for (QLabel *l : address->findChildren<QLabel *>())
        l->setAttribute(Qt::WA_TransparentForMouseEvents);
    StateButton *call = CommerceViews::barImageButton(QStringLiteral("dphone"), QString(), QSize(48, 47),
                                                      QMargins(12, 12, 12, 12), QStringLiteral("phoneButton"),
                                                      QStringLiteral("拨打电话"));
    // As a child of the address button, the call button takes its own clicks: a tap on it dials
    // and does not open the map.
    call->setParent(address);
    call->move(W - 58, 13);
    call->show();
    connect(call, &QPushButton::clicked, this, [this] { phoneBtnClick(); });

    // Introduction, with its toggle over the whole block
    m_introBlock = Views::panel(plane, QRectF(0, kIntroTop, W, kIntroHeight), Qt::white,
                                QStringLiteral("introductionBlock"));
    Views::line(m_introBlock, QRectF(10, 30, W - 20, 1), CommerceViews::lineGrey());
    Views::icon(m_introBlock, QRectF(10, 9, 13, 12), QStringLiteral("introduce"));
    Views::label(m_introBlock, QRectF(27, 8, 120, 14), QStringLiteral("店铺介绍"), 13, Qt::black);
    m_profileLabel = Views::label(m_introBlock, QRectF(10, 35, W - 20, 30), QString(), 13, Qt::black, 0,
                                  QStringLiteral("profileLabel"));
    m_profileLabel->setWordWrap(true);
    m_profileLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Made after the block's labels, so the toggle lies over them and takes every click on the
    // block.
    m_introToggle = new StateButton(m_introBlock);
    m_introToggle->setObjectName(QStringLiteral("introductionToggle"));
    m_introToggle->setAccessibleName(QStringLiteral("展开店铺介绍"));
    // placeBlocks resizes the toggle together with the block when the introduction opens.
    m_introToggle->setGeometry(0, 0, W, int(kIntroHeight));
    connect(m_introToggle, &QPushButton::clicked, this, [this] { dropClick(); });
    m_introArrow =
        Views::icon(m_introToggle, QRectF(W - 25, kIntroHeight - 18, 15, 8), QStringLiteral("list_drop"));
    m_introToggle->show();

    // Offer
    m_offerBlock = new StateButton(plane);
    m_offerBlock->setObjectName(QStringLiteral("offerBlock"));
    m_offerBlock->setAccessibleName(QStringLiteral("商家优惠信息"));
    // The block is a button, so a click anywhere on the offer opens the message list through
    // huiClick.
    static_cast<StateButton *>(m_offerBlock)->setBackgroundColor(Qt::white);
    connect(static_cast<StateButton *>(m_offerBlock), &QPushButton::clicked, this, [this] { huiClick(); });
    Views::icon(m_offerBlock, QRectF(W - 19, 9, 9, 12), QStringLiteral("redRight"));
    Views::line(m_offerBlock, QRectF(10, 30, W - 20, 1), CommerceViews::lineGrey());
    Views::icon(m_offerBlock, QRectF(10, 9, 13, 12), QStringLiteral("hui"));
    Views::label(m_offerBlock, QRectF(27, 8, 30, 14), QStringLiteral("惠："), 13, Qt::black);
    m_offerPicture = new ImageView(m_offerBlock);
    m_offerPicture->setObjectName(QStringLiteral("offerPicture"));
    m_offerPicture->setGeometry(10, 40, 110, 72);
    m_offerPicture->setContentMode(ImageView::ContentMode::AspectFill);
    m_offerPicture->setStyleSheet(QStringLiteral("background: rgb(211,211,211);"));
    m_offerPicture->setImage(Pictures::pixmap(QStringLiteral("shangjia"), QSize(110, 72)).toImage());
    m_offerTitle = Views::label(m_offerBlock, QRectF(125, 40, W - 135, 20), QStringLiteral("商家名称"), 13,
                                Qt::black, 0, QStringLiteral("offerTitle"));
    m_offerText = Views::label(m_offerBlock, QRectF(125, 65, W - 135, 45), QString(), 12, kGrey, 0,
                               QStringLiteral("offerText"));
    m_offerText->setWordWrap(true);
    m_offerText->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    for (QLabel *l : m_offerBlock->findChildren<QLabel *>())
        l->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_offerBlock->show();

    // Member benefit
    m_memberBlock =
        Views::panel(plane, QRectF(0, 0, W, kMemberHeight), Qt::white, QStringLiteral("memberBlock"));
    // The block is made at y 0; placeBlocks later sets its real top.
    Views::line(m_memberBlock, QRectF(10, 30, W - 20, 1), CommerceViews::lineGrey());
    Views::icon(m_memberBlock, QRectF(10, 9, 13, 12), QStringLiteral("vip"));
    Views::label(m_memberBlock, QRectF(27, 8, 120, 14), QStringLiteral("Korvel会员专享："), 13, Qt::black);
    m_discountLabel = Views::label(m_memberBlock, QRectF(10, 38, W - 20, 12), QString(), 12, kGrey, 0,
                                   QStringLiteral("discountLabel"));
    m_informationLabel = Views::label(m_memberBlock, QRectF(10, 56, W - 20, 12), QString(), 11, kGrey, 0,
                                      QStringLiteral("informationLabel"));
    // Creates an empty activity block, holding only its header, so placeBlocks has a block to
    // place before any answer comes.
    initActivity({});
    placeBlocks(fullActivityHeight(), 1385);

    // Bottom bar, fixed on the screen's own view
    QWidget *bar =
        Views::panel(view(), QRectF(0, H - 108, W, 44), CommerceViews::green(), QStringLiteral("bottomBar"));
    // The bar is a child of the screen's view, not of the scrolled content, so it stays put while
    // the page moves. Its three equal buttons have 10-point gaps: on a 320-point screen each is
    // 93.33 wide, at x 10, 113.33 and 216.67, and the last ends 10 points from the edge.
    const double bw = (W - 40) / 3.0;
    const QStringList titles{QStringLiteral("分享"), QStringLiteral("关注"), QStringLiteral("付款")};
    const QStringList pictures{QStringLiteral("share_b"), QStringLiteral("collect_normal"),
                               QStringLiteral("pay")};
    const QStringList names{QStringLiteral("shareButton"), QStringLiteral("followButton"),
                            QStringLiteral("payButton")};
    for (int i = 0; i < 3; ++i) {
        StateButton *b = BaseInfo::buttonWithFrame(
            QRectF(10 + i * (bw + 10), 4, bw, 35), 14, Qt::white, titles.at(i),
            Pictures::pixmap(pictures.at(i), QSize(16, 16)), QPixmap(),
            Pictures::pixmap(QStringLiteral("smallBtn"), QSize(int(bw), 35)), QColor());
        b->setParent(bar);
        b->setObjectName(names.at(i));
        b->setProperty("tag", kFirstBarTag + i);
        b->show();
        // Each click passes the button's index, 0 to 2, to tabBtnClick.
        connect(b, &QPushButton::clicked, this, [this, i] { tabBtnClick(i); });
        // Only the follow button gets a selected look, and selected means the member follows.
        if (i == 1) {
            b->setTitle(QStringLiteral("取消关注"), StateButton::State::Selected);
            b->setImage(Pictures::pixmap(QStringLiteral("collect_select"), QSize(16, 16)),
                        StateButton::State::Selected);
            m_followButton = b;
        }
    }

    // Covers the whole screen and stays hidden until share is tapped.
    m_shareView = new ShareView(QRect(0, 0, W, H), view());
    m_shareView->hide();
}

void BusinessDetailViewController::makeCarousel()
{
    // The old carousel is scheduled for deletion, and a new one is built from the current
    // m_businessDic.
    if (m_carousel)
        m_carousel->deleteLater();
    QStringList pictures;
    // Photos one to three feed the carousel; the fourth is used as the share picture.
    for (const QString &key : {BusinessModel::Photo1, BusinessModel::Photo2, BusinessModel::Photo3})
        pictures.append(BusinessModel::describe(m_businessDic.value(key)));
    m_carousel = new EScrollerView(QRect(0, 0, 320, 180), pictures, {}, contentView()->contentWidget());
    m_carousel->setDelegate(this);
    m_carousel->show();
}

double BusinessDetailViewController::fullActivityHeight() const
{
    // The height is the header plus one row per activity: three activities give 3 × 56 + 29 = 197.
    return m_activityNum * kActivityRow + kActivityHeader;
}

int BusinessDetailViewController::packageTableHeight() const
{
    // Up to three rows keep the default height. More rows make the table as tall as all its rows,
    // so it never needs to scroll.
    const qint64 rows = m_packageArr.size();
    if (rows <= 3)
        return kPackageTableHeight;
    // No answer makes a frame taller than a widget can be.
    return int(qMin<qint64>(rows * PackageCell::kHeight, QWIDGETSIZE_MAX / 2));
}

double BusinessDetailViewController::packageBlockHeight() const
{
    // With a 201-point table the block is 334 tall, and each point the table grows adds one point
    // to the block.
    return m_packageArr.isEmpty() ? kEmptyPackageBlock
                                  : kPackageBlock + packageTableHeight() - kPackageTableHeight;
}

// Stacks the blocks below the fixed ones with 10-point gaps. Example with a closed introduction
// and three activities: the offer starts at 336 + 82 + 10 = 428, the members at 559, the
// activities at 648 and the packages at 845. A 334-point package block then ends at 1179, so the
// content is at least 1189 tall. contentHeight only sets a floor.
void BusinessDetailViewController::placeBlocks(double activityHeight, double contentHeight)
{
    const int W = Device::screenWidth();
    // m_kHeight is how much the introduction grows when opened; it is 0 when closed.
    const double introHeight = kIntroHeight + m_kHeight;
    m_introBlock->setGeometry(0, int(kIntroTop), W, int(introHeight));
    // The toggle and its arrow follow the block, so the whole opened block stays clickable and the
    // arrow stays at its foot.
    m_introToggle->setGeometry(0, 0, W, int(introHeight));
    m_introArrow->move(W - 25, int(introHeight - 18));
    const double offerTop = kIntroTop + introHeight + 10;
    m_offerBlock->setGeometry(0, int(offerTop), W, int(kOfferHeight));
    const double memberTop = offerTop + kOfferHeight + 10;
    m_memberBlock->setGeometry(0, int(memberTop), W, int(kMemberHeight));
    const double activityTop = memberTop + kMemberHeight + 10;
    double bottom = activityTop;
    // Either of these blocks may not exist yet, and a missing block takes no room.
    if (m_activityBlock) {
        m_activityBlock->setGeometry(0, int(activityTop), W, int(activityHeight));
        bottom = activityTop + activityHeight;
    }
    if (m_packageBlock) {
        m_packageBlock->setGeometry(0, int(bottom), W, int(packageBlockHeight()));
        // The table does not scroll: every row of it lies on the page, which does.
        m_packageTable->setGeometry(0, kPackageTableTop, W, packageTableHeight());
        bottom += packageBlockHeight();
    }
    // The page's own heights leave long activity lists or pages cut off;
    // the content always reaches the last block.
    contentView()->setContentSize(QSize(W, int(qMax(contentHeight, bottom + 10))));
}

// Requests -------------------------------------------------------------------------

void BusinessDetailViewController::viewWillAppear(bool animated)
{
    BVBaseViewController::viewWillAppear(animated);
    // Requested on every appearance, so coming back to this screen shows the current follow state
    // and lists. m_idString must be set before the screen first appears.
    requestBusinessDetailWithID(m_idString, m_userID);
}

void BusinessDetailViewController::requestBusinessDetailWithID(const QString &businessId,
                                                               const QString &memberId)
{
    // A failed request is ignored, and the page keeps what it already shows.
    BVNetwokAPI::buinessXiangQingwithID(
        businessId, memberId, reply(&BusinessDetailViewController::detailDone), ignoreFailure(), true);
}

void BusinessDetailViewController::detailDone(const QVariant &answer)
{
    const Envelope envelope(answer);
    // A failed envelope leaves the whole page as it was.
    if (!envelope.ok())
        return;
    const QVariantMap d = envelope.dataMap();
    const QVariant activities = d.value(QStringLiteral("activity"));
    // A missing or non-list value counts as no activities.
    m_gameArray = activities.typeId() == QMetaType::QVariantList ? activities.toList() : QVariantList();

    m_attantion = d.value(QStringLiteral("attention"));
    // A value of 0 selects the follow button and 1 clears it; any other value leaves the button as
    // it was.
    const qint64 attention = LooseValue::integer(m_attantion);
    if (attention == 0)
        m_followButton->setSelected(true);
    else if (attention == 1)
        m_followButton->setSelected(false);

    const QVariant business = d.value(QStringLiteral("business"));
    if (business.typeId() == QMetaType::QVariantMap) {
        // The labels are updated before m_businessDic is replaced. makeCarousel must come after
        // the replacement, because it reads the photos from m_businessDic.
        updateSubviewsWithData(business.toMap());
        m_businessDic = business.toMap();
        makeCarousel();
    }
    // Without an offer map only the text changes; the picture and title keep what they showed.
    const QVariant offer = d.value(QStringLiteral("message"));
    if (offer.typeId() == QMetaType::QVariantMap)
        updatePreferentialWithDic(offer.toMap());
    else
        m_offerText->setText(QStringLiteral("暂无优惠活动"));

    // m_activityNum is set after initActivity and must be set before fullActivityHeight is read
    // below.
    initActivity(m_gameArray);
    m_activityNum = int(m_gameArray.size());

    const QVariant packages = d.value(QStringLiteral("list"));
    m_packageArr = packages.typeId() == QMetaType::QVariantList ? packages.toList() : QVariantList();
    if (!m_packageArr.isEmpty()) {
        // m_isFirst, which initPackage sets, keeps this to a single package block; later answers
        // only reload its table.
        if (!m_isFirst)
            initPackage();
        // 1071 and 926 are floors; placeBlocks grows the content past them when the blocks reach
        // further.
        placeBlocks(fullActivityHeight(), 1071);
    } else {
        placeBlocks(fullActivityHeight(), 926);
    }
    if (m_packageTable)
        m_packageTable->reloadData();
}

void BusinessDetailViewController::updateSubviewsWithData(const QVariantMap &business)
{
    // A blank value leaves the label's previous text, so placeholders or earlier data stay on
    // screen.
    auto value = [&business](const QString &key) { return business.value(key); };
    if (!BusinessModel::isBlank(value(BusinessModel::Name)))
        m_nameLabel->setText(BusinessModel::describe(value(BusinessModel::Name)));
    const QVariant members = value(BusinessModel::MemberNum);
    // m_selectNum is the base for the count shown after follow taps, and it changes only for a
    // non-blank count.
    if (!BusinessModel::isBlank(members))
        m_selectNum = int(LooseValue::integer(members));
    // The follower line is set even when the count is blank, and followerText receives whatever
    // value arrived.
    m_followerLabel->setText(BusinessModel::followerText(members));
    if (!BusinessModel::isBlank(value(BusinessModel::HoursDate)))
        m_hoursLabel->setText(
            QStringLiteral("营业时间：%1").arg(BusinessModel::describe(value(BusinessModel::HoursDate))));
    if (!BusinessModel::isBlank(value(BusinessModel::Address)))
        m_addressLabel->setText(BusinessModel::describe(value(BusinessModel::Address)));
    if (!BusinessModel::isBlank(value(BusinessModel::Phone))) {
        // The number is kept for phoneBtnClick; a blank value leaves the previous number in place.
        m_phoneStr = BusinessModel::describe(value(BusinessModel::Phone));
        m_phoneLabel->setText(QStringLiteral("电话：%1").arg(m_phoneStr));
    }
    if (!BusinessModel::isBlank(value(BusinessModel::Profile))) {
        // Kept so that dropClick can measure the opened introduction.
        m_profileString = BusinessModel::describe(value(BusinessModel::Profile));
        m_profileLabel->setText(m_profileString);
    }
    m_discountLabel->setText(BusinessModel::discountText(value(BusinessModel::Discount)));
    if (!BusinessModel::isBlank(value(BusinessModel::Information)))
        m_informationLabel->setText(BusinessModel::describe(value(BusinessModel::Information)));
    // Stored as the raw value, even when blank; it is turned into text only where it is used.
    m_businessId = value(BusinessModel::Id);
}

void BusinessDetailViewController::updatePreferentialWithDic(const QVariantMap &offer)
{
    const int W = Device::screenWidth();
    m_offerPicture->setImageWithURL(BusinessModel::describe(offer.value(QStringLiteral("img"))),
                                    Pictures::pixmap(QStringLiteral("shangjia"), QSize(110, 72)).toImage());
    m_offerTitle->setText(BusinessModel::describe(offer.value(QStringLiteral("title"))));
    const QString text = BusinessModel::describe(offer.value(QStringLiteral("text")));
    m_offerText->setText(text);
    // Measured at the label's width with a 50-point bound, then rounded up and capped at 50: a
    // measured 30.4 gives a 31-point label.
    const double h = heightWithFont(text, BaseInfo::systemFontOfSize(12), QSizeF(W - 135, 50), Qt::ElideNone);
    m_offerText->setGeometry(125, 65, W - 135, int(qMin(50.0, std::ceil(h))));
}

// Builds a fresh activity block for the given list and swaps it in for the old one; placeBlocks
// sets its geometry next. m_activityStates is refilled in row order, so its index i matches entry
// i of m_gameArray, as detailDone passes it.
void BusinessDetailViewController::initActivity(const QVariantList &activities)
{
    const int W = Device::screenWidth();
    m_activityStates.clear();
    const double height = activities.size() * kActivityRow + kActivityHeader;
    QWidget *block = Views::panel(contentView()->contentWidget(), QRectF(0, 0, W, height), Qt::white,
                                  QStringLiteral("activityBlock"));
    Views::line(block, QRectF(10, 30, W - 20, 1), CommerceViews::lineGrey());
    Views::icon(block, QRectF(10, 9, 13, 12), QStringLiteral("gift"));
    Views::label(block, QRectF(27, 8, 120, 14), QStringLiteral("活动火爆进行中:"), 13, Qt::black);
    for (int i = 0; i < activities.size(); ++i) {
        const QVariantMap entry = dictionaryIngoreNullWithDictionary(activities.at(i));
        auto *row = new StateButton(block);
        row->setObjectName(QStringLiteral("activityRow%1").arg(i));
        row->setProperty("tag", kFirstActivityTag + i);
        // Rows start just under the header line at 30, so row 2 sits at 31 + 2 × 56 = 143.
        row->setGeometry(0, int(31 + kActivityRow * i), W, int(kActivityRow));
        // The click passes the row's tag, and backBtnClick turns it back into an index.
        connect(row, &QPushButton::clicked, this, [this, i] { backBtnClick(kFirstActivityTag + i); });
        Views::line(row, QRectF(0, 55, W, 1), CommerceViews::lineGrey());
        Views::line(row, QRectF(W - 67, 13, 1, 30), CommerceViews::lineGrey());
        Views::label(row, QRectF(10, 8, 200, 13),
                     BusinessModel::describe(entry.value(QStringLiteral("name"))), 13, kGrey);
        Views::label(row, QRectF(10, 34, 239, 10),
                     BusinessModel::activityTimeText(entry.value(QStringLiteral("start_time")),
                                                     entry.value(QStringLiteral("end_time"))),
                     10, kGrey);
        // An absent key counts as not empty.
        const bool running =
            entry.value(QStringLiteral("activitying"), QStringLiteral("x")).toString() != QString("");
        const bool attended =
            entry.value(QStringLiteral("attend"), QStringLiteral("x")).toString() != QString("");
        // Only a running activity that the member has not attended shows the join text; every
        // other case shows the details text.
        const QString state = !running
                                  ? QStringLiteral("查看详情")
                                  : (!attended ? QStringLiteral("立即参加") : QStringLiteral("查看详情"));
        QLabel *stateLabel = Views::label(row, QRectF(W - 60, 17, 50, 22), state, 12, Qt::red, 1,
                                          QStringLiteral("activityState"));
        m_activityStates.append(stateLabel);
        for (QLabel *l : row->findChildren<QLabel *>())
            l->setAttribute(Qt::WA_TransparentForMouseEvents);
        row->setAccessibleName(entry.value(QStringLiteral("name")).toString());
        row->show();
    }
    // The new block takes the old one's place among the page's views: over
    // the page's background picture, which would hide it whole.
    if (m_activityBlock) {
        block->stackUnder(m_activityBlock);
        m_activityBlock->deleteLater();
    }
    // On the first call there is no old block, and the new block already lies above the background
    // because it was made after it.
    m_activityBlock = block;
}

void BusinessDetailViewController::initPackage()
{
    const int W = Device::screenWidth();
    // Set first, so detailDone never builds a second package block.
    m_isFirst = true;
    QWidget *block = Views::panel(contentView()->contentWidget(), QRectF(0, 0, W, kPackageBlock),
                                  kPackageGrey, QStringLiteral("packageBlock"));
    // The top 60 points hold the toggle that folds or opens the activity list through
    // dropBtnClick.
    m_activityToggle = BaseInfo::buttonWithFrame(QRectF(0, 0, W, 60), 13, Qt::black, QString(),
                                                 Pictures::pixmap(QStringLiteral("down_b"), QSize(16, 9)),
                                                 Pictures::pixmap(QStringLiteral("up_b"), QSize(16, 9)),
                                                 QPixmap(), kPackageGrey);
    m_activityToggle->setParent(block);
    m_activityToggle->setObjectName(QStringLiteral("activityToggle"));
    m_activityToggle->setAccessibleName(QStringLiteral("展开活动"));
    m_activityToggle->show();
    connect(m_activityToggle, &QPushButton::clicked, this, [this] { dropBtnClick(); });
    // Made at the default three-row height; placeBlocks then sets its height from the row count.
    m_packageTable =
        new TableView(QRect(0, kPackageTableTop, W, kPackageTableHeight), TableView::Style::Plain, block);
    m_packageTable->setObjectName(QStringLiteral("packageTable"));
    m_packageTable->setRowHeight(PackageCell::kHeight);
    m_packageTable->setShowsVerticalScrollIndicator(false);
    m_packageTable->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The table does not scroll: it grows with its rows (placeBlocks), and a
    // finger or the wheel on it moves the page.
    m_packageTable->verticalScrollBar()->setEnabled(false);
    m_packageTable->setDataSource(this);
    m_packageTable->setDelegate(this);
    m_packageTable->show();
    // Only from here on does placeBlocks place the package block and dropBtnClick act.
    m_packageBlock = block;
}

// Toggles ----------------------------------------------------------------------

void BusinessDetailViewController::dropClick()
{
    const int W = Device::screenWidth();
    // The toggle's selection is the open state, and each tap flips it.
    const bool expand = !m_introToggle->isSelected();
    m_introToggle->setSelected(expand);
    if (expand) {
        // Opening measures the whole introduction at the label's width, up to 400 points. A
        // measured 120.3 makes the label 121 tall and m_kHeight 86, so the block grows from 82 to
        // 168.
        const double h = heightWithFont(m_profileString, BaseInfo::systemFontOfSize(13),
                                        QSizeF(W - 20, kProfileMaxHeight), Qt::ElideNone);
        m_profileLabel->setGeometry(10, 35, W - 20, int(std::ceil(h)));
        m_kHeight = std::ceil(h) - 35;
    } else {
        m_kHeight = 0;
        // Closing returns the label to 30 points and the block to 82.
        m_profileLabel->setGeometry(10, 35, W - 20, 30);
    }
    // The content floor is 870 or 1071 plus the introduction's growth, and the activity block is
    // given its folded height.
    placeBlocks(kCollapsedActivity, m_kHeight + (m_packageArr.isEmpty() ? 870 : 1071));
}

void BusinessDetailViewController::dropBtnClick()
{
    // Does nothing until initPackage has made the toggle.
    if (!m_activityToggle)
        return;
    const bool full = !m_activityToggle->isSelected();
    m_activityToggle->setSelected(full);
    // Selected means opened, which shows all rows; otherwise the block takes its 85-point folded
    // height.
    placeBlocks(full ? fullActivityHeight() : kCollapsedActivity,
                m_kHeight + (m_packageArr.isEmpty() ? 982 : 1183));
}

// Bottom bar -----------------------------------------------------------------------

bool BusinessDetailViewController::follows() const
{
    // "0" means following, as detailDone and attentionDone use it; anything else counts as not
    // following.
    return LooseValue::integer(m_attantion) == 0;
}

bool BusinessDetailViewController::gateOpen(const QString &refusal)
{
    // Members who follow pass. Others get an alert with the given text, and the caller stops.
    if (follows())
        return true;
    AlertView::show(QStringLiteral("温馨提示"), refusal, QStringLiteral("OK"));
    return false;
}

QString BusinessDetailViewController::nameLineText() const
{
    // Gives empty text when the label is gone.
    return m_nameLabel ? m_nameLabel->text() : QString();
}

void BusinessDetailViewController::tabBtnClick(int index)
{
    switch (index) {
    case 0: {
        // The share view is shown above the page, then filled with the merchant's fourth photo,
        // the name and the share text.
        m_shareView->setHidden(false);
        m_shareView->raise();
        m_shareView->setTaskType(m_taskType);
        m_shareView->setImage(BusinessModel::describe(m_businessDic.value(BusinessModel::Photo4)));
        m_shareView->setShareTittle(BusinessModel::describe(m_businessDic.value(BusinessModel::Name)));
        m_shareView->setShareContent(kShareContent);
        Preferences &prefs = Preferences::standardUserDefaults();
        // The stored TASKID mirrors m_task: it is removed when m_task is null, so no earlier value
        // is left behind.
        if (m_task.isNull())
            prefs.removeObjectForKey(QStringLiteral("TASKID"));
        else
            prefs.setObject(m_task, QStringLiteral("TASKID"));
        prefs.synchronize();
        break;
    }
    case 1: {
        // The state and count from before the tap are kept so the tap can be undone. m_followTaps
        // numbers the taps, so a failure undoes only the latest one.
        m_beforeTapSelected = m_followButton->isSelected();
        m_beforeTapCount = m_followerLabel->text();
        ++m_followTaps;
        // The button and count change at once, before any answer: with m_selectNum at 12,
        // following shows 13 and unfollowing shows 12.
        m_followButton->setSelected(!m_beforeTapSelected);
        if (!m_beforeTapSelected) {
            requestAttentionmember(m_userID, m_idString);
            m_followerLabel->setText(countText(m_selectNum + 1));
        } else {
            requestunAttentionBuiness(m_userID, m_idString);
            m_followerLabel->setText(countText(m_selectNum));
        }
        break;
    }
    case 2: {
        // Paying requires following the merchant.
        if (!gateOpen(QStringLiteral("您未关注该商家，请关注后再进行支付！")))
            return;
        auto *transfer = new TransferPaymentViewController;
        transfer->setBusinessName(nameLineText());
        transfer->setBusinessId(m_businessId);
        navigationController()->pushViewController(transfer, true);
        break;
    }
    default:
        break;
    }
}

void BusinessDetailViewController::requestAttentionmember(const QString &memberId, const QString &businessId)
{
    // Answered, the button unfollows and is the member's again; the second
    // tap of a double tap does not undo the first.
    const OneTap tap = OneTap::take(m_followButton, OneTap::AfterAccepted::GivenBack);
    // The tap number and the earlier selection and count travel with the request, so the callbacks
    // can undo exactly this tap.
    BVNetwokAPI::attentionBuinessNumber(memberId, businessId,
                                        reply(tap, &BusinessDetailViewController::attentionDone, m_followTaps,
                                              m_beforeTapSelected, m_beforeTapCount),
                                        onFailure(tap, &BusinessDetailViewController::followFailed,
                                                  m_followTaps, m_beforeTapSelected, m_beforeTapCount),
                                        true);
}

void BusinessDetailViewController::requestunAttentionBuiness(const QString &memberId,
                                                             const QString &businessId)
{
    const OneTap tap = OneTap::take(m_followButton, OneTap::AfterAccepted::GivenBack);
    // Binds the same values as the follow request, with the unfollow callbacks.
    BVNetwokAPI::unAttentionBuinessNumber(memberId, businessId,
                                          reply(tap, &BusinessDetailViewController::unAttentionDone,
                                                m_followTaps, m_beforeTapSelected, m_beforeTapCount),
                                          onFailure(tap, &BusinessDetailViewController::followFailed,
                                                    m_followTaps, m_beforeTapSelected, m_beforeTapCount),
                                          true);
}

void BusinessDetailViewController::attentionDone(const QVariant &answer, int tap, bool wasSelected,
                                                 const QString &countText)
{
    // A reply that is not ok is handled as a failure and undoes the tap.
    if (!Envelope(answer).ok()) {
        followFailed(tap, wasSelected, countText);
        return;
    }
    // Keeps follows() in step for the pay, activity and package gates without a new fetch.
    m_attantion = QStringLiteral("0");
    showHUDWithString(QStringLiteral("关注商家成功"));
}

void BusinessDetailViewController::unAttentionDone(const QVariant &answer, int tap, bool wasSelected,
                                                   const QString &countText)
{
    if (!Envelope(answer).ok()) {
        followFailed(tap, wasSelected, countText);
        return;
    }
    // "1" makes follows() return false, which closes those gates again.
    m_attantion = QStringLiteral("1");
    showHUDWithString(QStringLiteral("取消关注商家成功"));
}

void BusinessDetailViewController::followFailed(int tap, bool wasSelected, const QString &countText)
{
    // The button and the count go back to what they showed before the tap,
    // unless a later tap has moved them on meanwhile.
    if (tap != m_followTaps || !m_followButton)
        return;
    m_followButton->setSelected(wasSelected);
    m_followerLabel->setText(countText);
}

// Rows and blocks ------------------------------------------------------------------

void BusinessDetailViewController::backBtnClick(int tag)
{
    // Joining or viewing an activity requires following the merchant.
    if (!gateOpen(QStringLiteral("您未关注该商家，请关注后再参加活动！")))
        return;
    const int index = tag - kFirstActivityTag;
    // An index outside m_gameArray is ignored.
    if (index < 0 || index >= m_gameArray.size())
        return;
    const QVariantMap entry = m_gameArray.at(index).toMap();
    auto *detail = new ActivityDetailController;
    detail->setActivityId(BusinessModel::describe(entry.value(QStringLiteral("id"))));
    detail->setActivityDetail(entry);
    // The row's state text is passed on as the attend value.
    if (index < m_activityStates.size())
        detail->setIsAttend(m_activityStates.at(index)->text());
    navigationController()->pushViewController(detail, true);
}

void BusinessDetailViewController::backClick()
{
    // Only a merchant with a position has a place to show.
    if (!BusinessModel::hasPosition(m_businessDic))
        return;
    auto *map = new BusinessMapViewController;
    map->setBusinessName(BusinessModel::describe(m_businessDic.value(BusinessModel::Name)));
    map->setPt(BusinessModel::position(m_businessDic));
    navigationController()->pushViewController(map, true);
}

void BusinessDetailViewController::phoneBtnClick()
{
    // A blank number does nothing.
    if (BaseInfo::isBlankString(m_phoneStr))
        return;
    // The number goes into the address as a number, never as address syntax.
    TelephonePrompt::open(TelephonePrompt::promptUrl(m_phoneStr));
}

void BusinessDetailViewController::huiClick()
{
    // m_businessId is the raw value from the details; describe turns it into the id text the
    // message list requests with.
    auto *messages = new BuinessMangessViewController;
    messages->setBusinessId(BusinessModel::describe(m_businessId));
    messages->setTitleStr(nameLineText());
    navigationController()->pushViewController(messages, true);
}

void BusinessDetailViewController::rightNavItemClick()
{
    // A new RootViewController is pushed on each tap.
    navigationController()->pushViewController(new RootViewController, true);
}

// Package table ---------------------------------------------------------------------

int BusinessDetailViewController::tableViewNumberOfRowsInSection(TableView *, int)
{
    return int(m_packageArr.size());
}

TableViewCell *BusinessDetailViewController::tableViewCellForRowAtIndexPath(TableView *tableView,
                                                                            const IndexPath &indexPath)
{
    static const QString kIdentifier = QStringLiteral("cellID");
    auto *cell = qobject_cast<PackageCell *>(tableView->dequeueReusableCellWithIdentifier(kIdentifier));
    if (!cell)
        cell = new PackageCell(kIdentifier);
    // An entry that is no package shows an empty row, not the last one the cell showed.
    const QVariant entry = m_packageArr.value(indexPath.row);
    cell->updateWithData(entry.typeId() == QMetaType::QVariantMap ? entry.toMap() : QVariantMap());
    return cell;
}

void BusinessDetailViewController::tableViewDidSelectRowAtIndexPath(TableView *, const IndexPath &indexPath)
{
    // Buying a package requires following the merchant, and an entry that is not a map opens
    // nothing.
    if (!gateOpen(QStringLiteral("您未关注该商家，请关注后再购买套餐！")))
        return;
    const QVariant entry = m_packageArr.value(indexPath.row);
    if (entry.typeId() != QMetaType::QVariantMap)
        return;
    auto *detail = new PackageDetailViewController;
    detail->setDic(entry.toMap());
    detail->setBusinessName(nameLineText());
    navigationController()->pushViewController(detail, true);
}
