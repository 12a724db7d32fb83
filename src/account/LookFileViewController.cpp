/*
 * Shows a member's profile page: a green strip of up to four pictures, a name, sex, age and number
 * row, the latest-post row, a ten-row detail block, a gift grid and, for other members, a bottom
 * bar of actions. viewDidLoad lays out the fixed parts and asks for the member detail, for the
 * logged-in member when userType is "myself" or for the page's id when it is "usertype".
 * requestDetailDone then builds the identity block, gift section and bottom bar and fills them.
 * m_type starts as the caller set it and is replaced by the answer's relation, which decides
 * titles, the gift button and the bottom buttons. Follow, black list, friend request and gift
 * sending each start from a button and report through a HUD or hint.
 */
#include "LookFileViewController.h"

#include "AccountLog.h"
#include "InfefyPersonalViewController.h"
#include "MemberRelation.h"
#include "PhotoBrowser.h"
#include "ProfilePanels.h"
#include "StarSign.h"
#include "app/BaseInfo.h"
#include "app/HUD.h"
#include "app/Hairline.h"
#include "app/Pictures.h"
#include "app/Views.h"
#include "app/ZTString.h"
#include "chat/ChatViewController.h"
#include "feed/GiftCatalog.h"
#include "feed/GiftsView.h"
#include "feed/MyPQViewController.h"
#include "kits/Kits.h"
#include "net/BBExtensions.h"
#include "net/BVNetwokAPI.h"
#include "net/Envelope.h"
#include "platform/AlertView.h"
#include "platform/CurrentMember.h"
#include "platform/Device.h"
#include "platform/ImageView.h"
#include "platform/LabelFit.h"
#include "platform/LooseValue.h"
#include "platform/MainQueue.h"
#include "platform/NavigationController.h"
#include "platform/ScrollView.h"
#include "platform/Window.h"

#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QtMath>

namespace {

const QColor kGreen(29, 194, 117);
const QColor kRed(236, 77, 62);
const QColor kLineGrey = QColor::fromRgbF(0.89f, 0.89f, 0.89f);
const QColor kLightGrey = QColor::fromRgbF(0.667f, 0.667f, 0.667f);

constexpr int kContentHeight = 923;
constexpr int kBackgroundHeight = 953;
// Top of the gift panel and its hairline; the detail table above runs from 215 to 215 + 370 = 585,
// where its own hairline is drawn.
constexpr int kGiftSectionY = 595;
// Photo buttons carry 5000 + index and bar buttons 100 + index in their "tag" property;
// changeImageSize subtracts and tabBtnClick takes the remainder to get the index back.
constexpr int kPhotoTagBase = 5000;
constexpr int kBarTagBase = 100;

// Row i of the detail block shows title i beside value label i, and fillMember lists its values in
// this same order.
const QStringList &detailTitles()
{
    static const QStringList titles{"生日", "签名", "星座",     "职业",     "情感",
                                    "家乡", "兴趣", "常出没地", "个人说明", "注册时间"};
    return titles;
}

QLabel *label(QWidget *parent, const QRectF &frame, const QString &text, float font, const QColor &color,
              const QString &objectName, int alignment = 0)
{
    QLabel *l = BaseInfo::lableWithFrame(frame, text, font, color, alignment, QColor());
    l->setObjectName(objectName);
    l->setParent(parent);
    return l;
}

// One of our pictures as a view, fitted into the frame.
ImageView *pictureView(QWidget *parent, const QRect &frame, const QString &name)
{
    auto *view = new ImageView(parent);
    view->setGeometry(frame);
    view->setContentMode(ImageView::ContentMode::AspectFit);
    view->setImage(Pictures::pixmap(name, frame.size()).toImage());
    return view;
}

// For small picture-backed buttons: the picture is stretched as border image and the text of a
// pressed button turns half transparent.
QString smallButtonStyle(const QString &background, int fontSize, int leftInset)
{
    return QStringLiteral("QPushButton{border-image:url(%1);color:white;font-size:%2px;padding-left:%3px;}"
                          "QPushButton:pressed{color:rgba(255,255,255,128);}")
        .arg(Pictures::path(background))
        .arg(fontSize)
        .arg(leftInset);
}

} // namespace

LookFileViewController::LookFileViewController(QObject *parent) : BVBaseViewController(parent)
{
    // A gift's type number is an index into this list of icon names.
    m_imageArrayGift = GiftCatalog::iconNames();
}

LookFileViewController::~LookFileViewController()
{
    // The overlays live in the window, not in the page; they go with it.
    if (m_giftsView)
        m_giftsView->removeFromSuperview();
    if (m_photoViewer)
        m_photoViewer->close();
}

// Every use of the page's id as text goes through here.
QString LookFileViewController::idText() const
{
    return LooseValue::text(m_idStr);
}

bool LookFileViewController::isOwnPage() const
{
    return CurrentMember::is(idText());
}

bool LookFileViewController::hasRelationNumber(int low, int high) const
{
    // Both bounds are inclusive: hasRelationNumber(1, 3) accepts relations 1, 2 and 3.
    const qint64 code = LooseValue::integer(m_type);
    return code >= low && code <= high;
}

void LookFileViewController::viewDidLoad()
{
    BVBaseViewController::viewDidLoad();
    setTitle(m_name);
    tabBar()->hide();
    const int w = Device::screenWidth();
    ScrollView *content = contentView();
    content->setContentSize(QSize(w, kContentHeight));
    content->setBackgroundColor(Qt::white);
    // Without the tab bar the content reaches the bottom of the page.
    view()->installEventFilter(this);
    content->setGeometry(view()->rect());

    // Added first, so the panels and rows added after it sit above it.
    auto *background = pictureView(nullptr, QRect(0, 0, w, kBackgroundHeight), "p01_shouye_beijing");
    background->setContentMode(ImageView::ContentMode::ScaleToFill);
    addSubview(background);

    m_bgView = Views::panel(nullptr, QRect(0, 80, w, 68), Qt::white, "bgView");
    addSubview(m_bgView);
    buildPostsRow();
    m_fourView = Views::panel(nullptr, QRect(0, kGiftSectionY, w, 300), Qt::white, "fourView");
    addSubview(m_fourView);
    buildDetailBlock();

    // Judged on m_type as the caller set it, before any answer replaces it: every value but
    // "haoyou" gets the edit button.
    if (m_type != QLatin1String("haoyou")) {
        auto *edit = new QPushButton;
        edit->setObjectName("rightButton");
        edit->setAccessibleName(QStringLiteral("编辑资料"));
        edit->setFlat(true);
        edit->setFixedSize(30, 20);
        edit->setIcon(QIcon(Pictures::pixmap("psd_indefyImage", QSize(60, 40))));
        edit->setIconSize(QSize(30, 20));
        edit->setStyleSheet("QPushButton{border:none;background:transparent;}");
        connect(edit, &QPushButton::clicked, this, [this] { rightButton(); });
        setRightBarButton(edit);
    }

    const QString me = CurrentMember::id();
    // Any other userType sends no request, leaving only the fixed parts on the page.
    if (m_userType == QLatin1String("myself"))
        requestDetailFileWithID(me, me);
    else if (m_userType == QLatin1String("usertype"))
        requestDetailFileWithID(idText(), me);

    // The green strip is added last so it sits above the background; fillPictures later puts the
    // photos into it.
    m_topView = Views::panel(nullptr, QRect(0, 0, w, 80), kGreen, "topView");
    addSubview(m_topView);
}

bool LookFileViewController::eventFilter(QObject *watched, QEvent *event)
{
    // On resize the content is stretched over the whole view again and the bottom bar raised above
    // it; returning false lets the view handle the event as usual.
    if (isViewLoaded() && watched == view() && event->type() == QEvent::Resize) {
        contentView()->setGeometry(view()->rect());
        if (m_bottomBar)
            m_bottomBar->raise();
        return false;
    }
    return BVBaseViewController::eventFilter(watched, event);
}

void LookFileViewController::buildPostsRow()
{
    const int w = Device::screenWidth();
    m_sconedButton = new QPushButton;
    m_sconedButton->setObjectName("sconedButton");
    m_sconedButton->setGeometry(0, 160, w, 55);
    m_sconedButton->setStyleSheet("QPushButton#sconedButton{background:white;border:none;}"
                                  "QPushButton#sconedButton:pressed{background:#f2f2f2;}");
    connect(m_sconedButton, &QPushButton::clicked, this, [this] { sconedButton(); });
    addSubview(m_sconedButton);

    m_leftlabel = label(m_sconedButton, QRectF(10, 9, 100, 20),
                        isOwnPage() ? QStringLiteral("我的Pelmo") : QStringLiteral("TA的Pelmo"), 12,
                        Qt::black, "leftlabel");
    m_numberLabel =
        label(m_sconedButton, QRectF(10, 30, 100, 20), QStringLiteral("0"), 17, Qt::black, "numberLabel");
    // The post sits right of the title; a title wider in this font than the
    // row was laid out for pushes the post along instead of being covered.
    const int titleRight = qCeil(10 + size_With_Font(m_leftlabel->text(), m_leftlabel->font()).width() + 4);
    // The post picture normally starts at 70: a title measuring 60 gives titleRight 74 and a shift
    // of 4, moving picture and texts 4 to the right, while any title measuring 56 or less gives no
    // shift.
    const int shift = qMax(0, titleRight - 70);
    m_hedaImage2 = new ImageView(m_sconedButton);
    m_hedaImage2->setObjectName("hedaImage2");
    m_hedaImage2->setGeometry(70 + shift, 8, 40, 40);
    m_hedaImage2->setContentMode(ImageView::ContentMode::AspectFill);
    m_hedaImage2->setCornerRadius(3);
    m_contentLabel =
        label(m_sconedButton, QRectF(115 + shift, 10, 150, 20), QString(), 11, Qt::black, "contentLabel");
    m_timeLabel =
        label(m_sconedButton, QRectF(115 + shift, 28, 130, 20), QString(), 11, kLightGrey, "timeLabel");
    pictureView(m_sconedButton, QRect(w - 20, 20, 10, 14), "psd_redRight");

    // The upper hairline is drawn at 60% opacity, the lower one fully.
    addSubview(new Hairline(QRectF(0, 160, w, 0.5), QColor::fromRgbF(0.89f, 0.89f, 0.89f, 0.6f), nullptr));
    addSubview(new Hairline(QRectF(0, 214, w, 0.5), kLineGrey, nullptr));
}

void LookFileViewController::buildDetailBlock()
{
    const int w = Device::screenWidth();
    // A grouped table of ten tall rows in a block too short to scroll: only
    // its first cell is ever on screen, and that cell carries all ten details.
    QWidget *table =
        Views::panel(nullptr, QRect(0, 215, w, 370), QColor::fromRgbF(0.94f, 0.94f, 0.94f), "detailTable");
    QWidget *cell = Views::panel(nullptr, QRect(0, 10, w, 400), Qt::white, "detailCell");
    cell->setParent(table);
    for (int i = 0; i < detailTitles().size(); ++i) {
        label(cell, QRectF(16, 10 + 35 * i, 150, 20), detailTitles().at(i), 12, kLightGrey,
              QStringLiteral("detailTitle%1").arg(i));
        QLabel *value = label(cell, QRectF(100, 10 + 35 * i, 200, 25), QString(), 12, Qt::black,
                              QStringLiteral("detailValue%1").arg(i));
        value->setAutoFillBackground(true);
        QPalette palette = value->palette();
        palette.setColor(QPalette::Window, Qt::white);
        value->setPalette(palette);
        m_textArray.append(value);
    }
    for (int k = 0; k < 9; ++k)
        new Hairline(QRectF(100, 33 + 36 * k, 200, 0.5), kLineGrey, cell);
    addSubview(table);
    addSubview(new Hairline(QRectF(0, 585, w, 0.5), kLineGrey, nullptr));
}

void LookFileViewController::requestDetailFileWithID(const QString &memberId, const QString &thisId)
{
    // Failures are ignored: the page keeps its fixed parts and shows no message.
    BVNetwokAPI::memberDetailWithMember(memberId, thisId, reply(&LookFileViewController::requestDetailDone),
                                        ignoreFailure(), true);
}

void LookFileViewController::requestDetailDone(const QVariant &answer)
{
    const Envelope envelope(answer);
    // The answer carries another member's phone number and balance: the log
    // gets its outcome only.
    Log::line(lcAccount(), QStringLiteral("用户详情的接口===status %1")
                               .arg(LooseValue::textForKey(envelope.dictionary(), "status")));
    // An answer that is not ok, or one arriving once the view is no longer loaded, changes
    // nothing.
    if (!envelope.ok() || !isViewLoaded())
        return;
    const QVariantMap data = dictionaryIngoreNullWithDictionary(envelope.data());

    const QVariant post = data.value("msg");
    // Only a dictionary fills the post row; otherwise it keeps "0" and empty texts.
    if (post.typeId() == QMetaType::QVariantMap)
        fillLatestPost(post.toMap());

    const QVariant memberValue = data.value("member");
    const bool hasMember = memberValue.typeId() == QMetaType::QVariantMap;
    const QVariantMap member = dictionaryIngoreNullWithDictionary(memberValue);
    // relation and imgisnum replace m_type and m_selectHeadImg only when the member is a
    // dictionary.
    if (hasMember) {
        m_type = LooseValue::textForKey(member, "relation");
        m_selectHeadImg = LooseValue::textForKey(member, "imgisnum");
    }

    const QVariant giftValue = data.value("list");
    const QVariantList gifts =
        giftValue.typeId() == QMetaType::QVariantList ? giftValue.toList() : QVariantList();

    // buildIdentityBlock must come before fillMember, which writes into the labels it creates;
    // buildGiftSection and initBottom read the m_type updated above.
    if (hasMember)
        buildIdentityBlock();
    buildGiftSection(hasMember);
    // Without a member there is nobody to follow, write to or befriend.
    if (hasMember) {
        initBottom();
        fillMember(member);
    }
    if (gifts.isEmpty())
        m_fourView->setGeometry(0, kGiftSectionY, Device::screenWidth(), 50);
    for (int row = 0; row < gifts.size(); ++row)
        addGiftEntry(row, dictionaryIngoreNullWithDictionary(gifts.at(row)));
}

void LookFileViewController::fillLatestPost(const QVariantMap &post)
{
    m_numberLabel->setText(LooseValue::text(post.value("number")));
    // Only the first comma-separated picture address is shown.
    const QString first = LooseValue::text(post.value("imgs")).split(QLatin1Char(',')).value(0);
    m_hedaImage2->setImageWithURL(first, Views::picture("headImage", m_hedaImage2->size(), 2));
    m_timeLabel->setText(transforMillisecondToDateWith(LooseValue::integer(post.value("create_date"))));
    m_contentLabel->setText(LooseValue::text(post.value("content")));
}

void LookFileViewController::buildIdentityBlock()
{
    const int w = Device::screenWidth();
    // Name, sex icon and age start without text or size; fillMember sets the name and places the
    // other two after it.
    m_nameLabel = label(m_bgView, QRectF(10, 8, 0, 20), QString(), 12, Qt::black, "nameLabel", 1);
    m_genderIcon = BaseInfo::imageIVWithFrame(QRectF(), QPixmap(), false, QColor());
    m_genderIcon->setObjectName("genderIcon");
    m_genderIcon->setParent(m_bgView);
    m_ageLabel = label(m_bgView, QRectF(), QString(), 12, Qt::black, "ageLabel");
    m_distanceIcon = pictureView(m_bgView, QRect(w - 50, 12, 8, 13), "psd_deance");
    label(m_bgView, QRectF(w - 40, 10, 40, 20), QStringLiteral("10KM"), 10, Qt::black, "distanceLabel");
    new Hairline(QRectF(10, 34, w - 20, 0.5), kLineGrey, m_bgView);
    // The title takes the room its text needs, up to where the number starts.
    const QString numberTitle = QStringLiteral(" Korvel号:");
    const qreal numberTitleWidth = size_With_Font(numberTitle, BaseInfo::systemFontOfSize(12)).width() + 1;
    // The title is kept between 50 and 60 wide whatever the font measures; the number value starts
    // at 70.
    label(m_bgView, QRectF(10, 38, qBound<qreal>(50, numberTitleWidth, 60), 20), numberTitle, 12, Qt::black,
          "numberTitleLabel");
    m_numberValueLabel = label(m_bgView, QRectF(70, 38, 100, 20), QString(), 12, kRed, "vekNumberLabel");
    pictureView(m_bgView, QRect(w - 60, 43, 15, 12), "psd_myself");

    QString relation = MemberRelation::relationText(m_type);
    // Relation 3 on one's own page reads 自己 instead of its usual text, but only when relationText
    // gave some text.
    if (!relation.isEmpty() && LooseValue::integer(m_type) == 3 && isOwnPage())
        relation = QStringLiteral("自己");
    label(m_bgView, QRectF(w - 40, 38, 40, 20), relation, 10, kRed, "relationLabel");
    // The panel is already shown, so each child created here needs its own show().
    for (QWidget *child : m_bgView->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        child->show();

    addSubview(new Hairline(QRectF(0, 148, w, 0.5), kLineGrey, nullptr));
}

void LookFileViewController::buildGiftSection(bool hasMember)
{
    const int w = Device::screenWidth();
    // Gifts are possible for relations 0 to 3 unless m_type is "ziji"; the title reads TA的礼物 only
    // then and only off one's own page.
    const bool relationAllows = hasRelationNumber(0, 3) && m_type != QLatin1String("ziji");
    const QString title =
        relationAllows && !isOwnPage() ? QStringLiteral("TA的礼物") : QStringLiteral("我的礼物");
    label(m_fourView, QRectF(10, 10, 100, 20), title, 12, kLightGrey, "giftTitleLabel")->show();
    // A gift needs someone to receive it: an answer without a member offers none.
    if (relationAllows && hasMember) {
        auto *give = new QPushButton(QStringLiteral("送礼物"), m_fourView);
        give->setObjectName("giftButton");
        give->setGeometry(w - 90, 8, 78, 30);
        give->setStyleSheet(smallButtonStyle("psd_greenButton", 12, 0));
        connect(give, &QPushButton::clicked, this, [this] { giftButton(); });
        give->show();
    }
    addSubview(new Hairline(QRectF(0, kGiftSectionY, w, 0.5), kLineGrey, nullptr));
}

void LookFileViewController::addGiftEntry(int row, const QVariantMap &gift)
{
    // Four gifts per row, 76 apart across and 66 down: entry 5 sits in column 1 of row 1, centred
    // at (1 × 76 + 66, 1 × 66 + 56) = (142, 122).
    const QPointF centre((row % 4) * 76 + 66, (row / 4) * 66 + 56);
    QLabel *count = label(m_fourView, QRectF(centre.x() - 15, centre.y() - 11, 30, 22),
                          QStringLiteral("X%1").arg(LooseValue::textForKey(gift, "num")), 14, kLightGrey,
                          QStringLiteral("giftCount%1").arg(row));
    count->show();
    // A gift type we do not know gets its count but no icon.
    const qint64 type = LooseValue::integer(gift.value("TYPE"));
    // Types outside the icon list, negative ones included, return here.
    if (type < 0 || type >= m_imageArrayGift.size())
        return;
    // The 18×22 icon ends 16 left of the centre, just before the count label, which starts 15 left
    // of it.
    const QRect iconFrame = QRectF(centre.x() - 25 - 9, centre.y() - 11, 18, 22).toAlignedRect();
    ImageView *icon = pictureView(m_fourView, iconFrame, m_imageArrayGift.at(int(type)));
    icon->setObjectName(QStringLiteral("giftIcon%1").arg(row));
    icon->setProperty("pictureName", m_imageArrayGift.at(int(type)));
    icon->show();
}

void LookFileViewController::fillMember(const QVariantMap &member)
{
    m_name = LooseValue::textForKey(member, "name");
    setTitle(m_name);
    m_memberId = LooseValue::textForKey(member, "id");

    // A long name stops where the sex icon and the age still fit before the
    // distance.
    const qreal ageWidth = 50;
    m_nameLabel->setText(m_name);
    const qreal nameWidth =
        LabelFit::stopBefore(m_nameLabel, m_distanceIcon, 5 + ageWidth + 7 + 15 + 5, {.hug = true});
    const qreal iconX = 10 + nameWidth + 5;
    m_genderIcon->setGeometry(QRectF(iconX, 11, 14, 15).toAlignedRect());
    const QString gender = LooseValue::textForKey(member, "gender");
    // Gender "0" shows man, "1" woman, anything else, empty included, psd_sheet.
    const QString genderPicture = gender == QLatin1String("0")   ? QStringLiteral("man")
                                  : gender == QLatin1String("1") ? QStringLiteral("woman")
                                                                 : QStringLiteral("psd_sheet");
    m_genderIcon->setScaledContents(false);
    m_genderIcon->setAlignment(Qt::AlignCenter);
    m_genderIcon->setPixmap(Pictures::pixmap(genderPicture, QSize(14, 15)));
    m_genderIcon->setProperty("pictureName", genderPicture);
    // The age starts 22 right of the icon's x: a name 100 wide puts the icon at 115 and the age at
    // 137.
    m_ageLabel->setGeometry(QRectF(iconX + 7 + 15, 5, ageWidth, 30).toAlignedRect());

    m_object = UserDetail::initWithNSDistionary(member);
    m_numberValueLabel->setText(m_object.vekNumber());
    m_ageLabel->setText(QStringLiteral("%1岁").arg(m_object.age()));

    // m_constell changes only for a real date, so an impossible one leaves the previous value in
    // the list below.
    getAstroWithMonth(int(LooseValue::integer(m_object.constellatoryMonth())),
                      int(LooseValue::integer(m_object.constellatoryDay())));
    m_detailArray = {m_object.brithday(),  m_object.signature(),     m_constell,
                     m_object.jobDetail(), m_object.emotional(),     m_object.homeAddress(),
                     m_object.instrest(),  m_object.visitsAddress(), m_object.personalExplian(),
                     m_object.creatData()};
    for (int i = 0; i < m_textArray.size() && i < m_detailArray.size(); ++i) {
        const QString value = m_detailArray.at(i);
        // Blank values show as empty; entries beyond the shorter of the two lists are not touched.
        m_textArray.at(i)->setText(BaseInfo::isBlankString(value) ? QString() : value);
    }

    m_array.clear();
    // Empty and blank picture fields are skipped, so m_array has no gaps: with img2 blank, img3
    // lands at index 1, matching the photo button indexes.
    for (const char *key : {"img1", "img2", "img3", "img4"}) {
        const QString address = LooseValue::textForKey(member, key);
        if (!address.isEmpty() && !BaseInfo::isBlankString(address))
            m_array.append(address);
    }
    fillPictures();
}

void LookFileViewController::fillPictures()
{
    for (int i = 0; i < m_array.size(); ++i) {
        auto *picture = new ImageView(m_topView);
        picture->setObjectName(QStringLiteral("photo%1").arg(i));
        // Photos are 60 wide at x 15, 90, 165 and 240; the button over each takes the same frame.
        picture->setGeometry(15 + 75 * i, 10, 60, 60);
        picture->setContentMode(ImageView::ContentMode::AspectFill);
        picture->setCornerRadius(5);
        picture->setImageWithURL(m_array.at(i));
        picture->show();
        auto *button = new QPushButton(m_topView);
        button->setObjectName(QStringLiteral("photoButton%1").arg(i));
        button->setAccessibleName(QStringLiteral("照片%1").arg(i + 1));
        button->setProperty("tag", kPhotoTagBase + i);
        button->setGeometry(15 + 75 * i, 10, 60, 60);
        button->setFlat(true);
        button->setStyleSheet("QPushButton{border:none;background:transparent;}");
        connect(button, &QPushButton::clicked, this, [this, button] { changeImageSize(button); });
        button->show();
    }
}

QString LookFileViewController::transforMillisecondToDateWith(qint64 milliseconds)
{
    return UserDetail::transforMillisecondToDateWith(milliseconds);
}

QString LookFileViewController::getAstroWithMonth(int month, int day)
{
    bool isSign = false;
    const QString sign = StarSign::getAstroWithMonth(month, day, &isSign);
    if (isSign)
        m_constell = sign;
    return sign;
}

void LookFileViewController::changeImageSize(QAbstractButton *button)
{
    // One viewer at a time: a tap while one is open does nothing, and closed clears the pointer so
    // the next tap opens again.
    if (m_photoViewer)
        return;
    // The tag minus 5000 is the index into m_array; a null button opens at the first picture.
    m_photoViewer = PhotoBrowser::open(m_array, button ? button->property("tag").toInt() - kPhotoTagBase : 0);
    if (m_photoViewer)
        connect(m_photoViewer, &PhotoBrowser::closed, this, [this] { m_photoViewer = nullptr; });
}

void LookFileViewController::tapClick()
{
    if (m_photoViewer)
        m_photoViewer->close();
    m_photoViewer = nullptr;
}

void LookFileViewController::addResavelTitle(const QVariant &object)
{
    Log::line(lcAccount(), object.toString());
}

// ---- Actions

void LookFileViewController::rightButton()
{
    auto *editor = new InfefyPersonalViewController;
    // The editor gets the gap-free picture list and the imgisnum position of the last answer.
    editor->setPushImageArray(m_array);
    editor->setSelectedHeadImg(m_selectHeadImg);
    if (NavigationController *nav = navigationController())
        nav->pushViewController(editor, true);
    else
        editor->dispose();
}

void LookFileViewController::sconedButton()
{
    auto *posts = new MyPQViewController;
    posts->setUserID(idText());
    posts->setPushTitle(m_leftlabel->text());
    if (NavigationController *nav = navigationController())
        nav->pushViewController(posts, true);
    else
        posts->dispose();
}

void LookFileViewController::initBottom()
{
    const int w = Device::screenWidth();
    QStringList titles;
    // Own page gets no buttons. Otherwise a null m_type offers follow, message and black list,
    // relations 1 to 3 offer follow, message and befriend, and any other relation, empty text
    // included, gets none.
    if (!isOwnPage()) {
        if (m_type.isNull())
            titles = {"关注此人", "发送消息", "加入黑名单"};
        else if (!m_type.trimmed().isEmpty() && hasRelationNumber(1, 3))
            titles = {"关注此人", "发送消息", "加为好友"};
    }
    // Parented to the page view rather than the scrolling content, so it stays 108 above the
    // screen bottom while the content scrolls.
    m_bottomBar = Views::panel(nullptr, QRect(0, Device::screenHeight() - 108, w, 44), kGreen, "bottomBar");
    m_bottomBar->setParent(view());
    // Three equal buttons with 10 between: on a 375-wide screen each is 111 wide at x 10, 131 and
    // 252.
    const int buttonWidth = (w - 40) / 3;
    for (int i = 0; i < titles.size(); ++i) {
        auto *button = new QPushButton(titles.at(i), m_bottomBar);
        button->setObjectName(QStringLiteral("bottomButton%1").arg(i));
        button->setProperty("tag", kBarTagBase + i);
        button->setGeometry(10 + i * (buttonWidth + 10), 4, buttonWidth, 35);
        button->setStyleSheet(smallButtonStyle("smallBtn", 12, 10));
        if (i == 1) {
            // The middle button lights its picture while held.
            const QIcon lit(Pictures::pixmap("collect_select", QSize(28, 28)));
            button->setIconSize(QSize(14, 14));
            connect(button, &QPushButton::pressed, button, [button, lit] { button->setIcon(lit); });
            connect(button, &QPushButton::released, button, [button] { button->setIcon(QIcon()); });
        }
        connect(button, &QPushButton::clicked, this, [this, button] { tabBtnClick(button); });
    }
    // With no titles the bar still exists, hidden, so eventFilter can raise it all the same.
    m_bottomBar->setVisible(!titles.isEmpty());
    m_bottomBar->raise();
}

void LookFileViewController::tabBtnClick(QAbstractButton *button)
{
    Log::line(lcAccount(), QStringLiteral("buddy = %1").arg(m_buddyName));
    if (!button)
        return;
    // tag % 100 gives the button's index back; index 2 means befriend or black list, told apart by
    // its title.
    switch (button->property("tag").toInt() % kBarTagBase) {
    case 0:
        attention();
        break;
    case 1: {
        // Openers that give no messaging name (the black list) still chat with the member.
        const QString chatter =
            m_buddyName.isEmpty() ? QStringLiteral("korvel%1").arg(idText()) : m_buddyName;
        auto *chat = new ChatViewController(chatter, false);
        chat->setTitle(m_name);
        if (NavigationController *nav = navigationController())
            nav->pushViewController(chat, true);
        else
            chat->dispose();
        break;
    }
    case 2:
        if (button->text() == QStringLiteral("加为好友"))
            showMessageAlertView();
        else
            addToBackList();
        break;
    default:
        break;
    }
}

QPushButton *LookFileViewController::bottomButton(int i) const
{
    // Found by object name, so null before initBottom runs or for a button that was not created.
    return m_bottomBar ? m_bottomBar->findChild<QPushButton *>(QStringLiteral("bottomButton%1").arg(i))
                       : nullptr;
}

void LookFileViewController::attention()
{
    // Followed, the member is not followed again from this page.
    const OneTap tap = OneTap::take(bottomButton(0));
    BVNetwokAPI::attentionMemberWithmMyId(CurrentMember::id(), idText(),
                                          reply(tap, &LookFileViewController::attentionDone),
                                          onFailure(tap, &LookFileViewController::attentionFailed), true);
}

void LookFileViewController::attentionDone(const QVariant &answer)
{
    const Envelope envelope(answer);
    // A not-ok answer shows the same message as a network failure.
    if (!envelope.ok()) {
        attentionFailed();
        return;
    }
    const QString message = envelope.msg();
    if (!message.isEmpty())
        showHUDWithString(message);
}

void LookFileViewController::attentionFailed()
{
    showHUDWithString(QStringLiteral("关注此人失败"));
}

void LookFileViewController::showMessageAlertView()
{
    auto *alert = new AlertView(QString(), QStringLiteral("说点啥子吧"), QStringLiteral("取消"),
                                {QStringLiteral("确定")},
                                [this, hold = keepAlive()](AlertView *a, int index) { alertView(a, index); });
    alert->setObjectName("friendRequestAlert");
    alert->setAlertViewStyle(AlertView::Style::PlainTextInput);
    alert->show();
}

void LookFileViewController::alertView(AlertView *alert, int buttonIndex)
{
    // Cancel does nothing; any other button sends the request.
    if (!alert || buttonIndex == alert->cancelButtonIndex())
        return;
    const QString me = Kits::messaging().loginInfo().value("username").toString();
    QLineEdit *field = alert->textFieldAtIndex(0);
    const QString typed = field ? field->text() : QString();
    const QString message =
        typed.isEmpty() ? QStringLiteral("%1 邀请你为好友").arg(me) : QStringLiteral("%1：%2").arg(me, typed);
    // The messaging name is "korvel" followed by the page id, the same form the message button
    // falls back to.
    sendFriendApplyAtIndexPath(QStringLiteral("korvel%1").arg(idText()), message);
}

void LookFileViewController::sendFriendApplyAtIndexPath(const QString &userName, const QString &message)
{
    if (userName.isEmpty())
        return;
    showHudInView(this, view(), QStringLiteral("正在发送申请..."));
    // The messaging client answers on the spot; asking on the next turn lets
    // the indicator reach the screen first.
    MainQueue::async([this, hold = keepAlive(), userName, message] {
        const QString error = Kits::messaging().addBuddy(userName, message);
        hideHud(this);
        // Only a null error counts as success; an empty but non-null text still counts as a
        // failure.
        if (!error.isNull()) {
            Log::line(lcAccount(), QStringLiteral("发送申请失败的原因==%1").arg(error));
            showHint(this, QStringLiteral("发送申请失败，请重新操作"));
            return;
        }
        showHint(this, QStringLiteral("发送申请成功"));
        NavigationController *nav = navigationController();
        // The page pops itself only while it is on top, so a page already left is not popped from
        // under another.
        if (nav && nav->topViewController() == this)
            nav->popViewControllerAnimated(true);
    });
}

void LookFileViewController::addToBackList()
{
    const OneTap tap = OneTap::take(bottomButton(2));
    BVNetwokAPI::addBackListWithBacklistMember(idText(), CurrentMember::id(),
                                               reply(tap, &LookFileViewController::addToBackListDone),
                                               ignoreFailure(tap), true);
}

void LookFileViewController::addToBackListDone(const QVariant &answer)
{
    const Envelope envelope(answer);
    if (envelope.ok()) {
        showHUDWithString(QStringLiteral("加入黑名单成功"));
        return;
    }
    const QString message = envelope.msg();
    if (!message.isEmpty())
        showHUDWithString(message);
}

void LookFileViewController::giftButton()
{
    // Gifting oneself is refused with a notice instead of opening the picker.
    if (CurrentMember::isByNumber(m_memberId)) {
        auto *notice = new PresentAlert(QStringLiteral("提示"), QStringLiteral("你不能给自己赠送礼物!"),
                                        QStringLiteral("自己"), this, QString(), QStringLiteral("确定"));
        notice->setObjectName("selfGiftAlert");
        notice->setTag(4);
        notice->showAlertView();
        return;
    }
    giveGiftToSomebody();
}

void LookFileViewController::giveGiftToSomebody()
{
    Log::line(lcAccount(), QStringLiteral("送礼物"));
    // A gift picked in an earlier picker must not ride along with this one.
    m_presentObj.reset();
    if (m_giftsView)
        m_giftsView->removeFromSuperview();
    // Any picker still open is removed first, so at most one is open.
    m_giftsView = ProfilePanels::openGiftPicker(this, m_name, m_memberId);
}

void LookFileViewController::giveGiftToSomebody(const PresentObj &gift)
{
    // Stores the picked gift; alertViewWithTag reads it when the confirmation is accepted.
    m_presentObj = gift;
}

void LookFileViewController::showAlertView(const QString &message, const QString &userName, int buttonCount,
                                           const QString &memberId, int alertTag)
{
    ProfilePanels::showGiftConfirm(this, message, userName, buttonCount, memberId, alertTag);
}

void LookFileViewController::alertViewWithTag(int tag, int buttonClick)
{
    // Only alert tag 2 with button 2 goes on; every other alert and button is ignored here.
    if (tag != 2 || buttonClick != 2)
        return;
    // Only a gift the member picked in this picker is ever sent, never a
    // request without a gift type.
    if (!m_presentObj || m_presentObj->type().isEmpty())
        return;
    // The post id goes out empty.
    requestSendGiftWith(CurrentMember::id(), m_presentObj->price(), m_presentObj->type(), QStringLiteral(""),
                        m_memberId);
}

void LookFileViewController::requestSendGiftWith(const QString &giverId, const QString &money,
                                                 const QString &type, const QString &postId,
                                                 const QString &receiverId)
{
    BVNetwokAPI::addGiftWith(giverId, money, type, postId, receiverId,
                             reply(&LookFileViewController::sendGiftDone), ignoreFailure(), true);
}

void LookFileViewController::sendGiftDone(const QVariant &answer)
{
    // The answer's message is shown whether it reports success or not; network failures show
    // nothing.
    const QString message = Envelope(answer).msg();
    if (!message.isEmpty())
        showHUDWithString(message, {});
}
