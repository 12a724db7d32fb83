/*
 * Builds and runs the older post screen from the row map given by setDic. viewDidLoad lays out a
 * scrolling column of panels, each placed below the one before, then a hidden report overlay and a
 * bar fixed to the bottom of the screen. Each time the screen appears it fetches the post detail
 * again, and that answer's reply list feeds the embedded table through the data-source methods.
 * The heart, brick, report and appointment actions each send one BVNetwokAPI request; its answer,
 * unwrapped by Envelope, updates a counter label or shows a message. The picture, givers, replies
 * and bar buttons open a photo browser, pushed screens or overlays.
 */
#include "PelmoTextViewController.h"

#include "PelmoTextCell.h"
#include "RepleylistViewController.h"
#include "account/PhotoBrowser.h"
#include "app/BaseInfo.h"
#include "app/Pictures.h"
#include "app/ShareView.h"
#include "app/Views.h"
#include "feed/FeedCount.h"
#include "feed/FeedDate.h"
#include "feed/FeedPictures.h"
#include "feed/FeedText.h"
#include "feed/FeedViews.h"
#include "feed/GiftsDetailViewController.h"
#include "feed/GiftsView.h"
#include "feed/ScreenOverlays.h"
#include "feed/WriteCommentViewController.h"
#include "net/BBExtensions.h"
#include "net/Envelope.h"
#include "platform/AlertView.h"
#include "platform/CurrentMember.h"
#include "platform/Device.h"
#include "platform/ImageView.h"
#include "platform/LooseValue.h"
#include "platform/NavigationController.h"
#include "platform/PullToRefresh.h"
#include "platform/Window.h"

#include <QPushButton>
#include <QScrollBar>

namespace {

const QColor kGreen(29, 194, 117);
const QColor kGrey(128, 128, 128);
const QColor kLightGrey(170, 170, 170);
// Tag set on the brick confirm alert, so alertViewWithTag can tell its answer from any other
// alert's.
constexpr int kBrickAlert = 1;

QLabel *addLabel(QWidget *parent, const QRectF &frame, const QString &text, float font, const QColor &color,
                 int alignment, const QString &name)
{
    return Views::label(parent, frame, text, font, color, alignment, name, Views::TapThrough);
}

// Bottom edge in the parent's coordinates. The panels stack by starting each one a fixed gap below
// the bottom of the one built before it.
int bottomOf(const QWidget *w)
{
    return w->y() + w->height();
}

} // namespace

PelmoTextViewController::PelmoTextViewController(QObject *parent) : BVBaseViewController(parent)
{
    setTitle(QStringLiteral("Pelmo正文"));
}

// Reads one key of the post row given by setDic as text through LooseValue. A Latin-1 key is
// converted to the QString key used by the map.
QString PelmoTextViewController::field(const char *key) const
{
    return LooseValue::text(m_dic.value(QString::fromLatin1(key)));
}

QString PelmoTextViewController::postId() const
{
    return field("id");
}

void PelmoTextViewController::viewDidLoad()
{
    BVBaseViewController::viewDidLoad();
    tabBar()->hide();
    m_overlays = new ScreenOverlays(this);
    const int w = Device::screenWidth();
    // The scroll height starts fixed at 819; detailDone shortens it to 579 when the post has no
    // replies.
    contentView()->setContentSize(QSize(w, 819));
    // The post reaches below the screen: a finger drag scrolls it, as on the phone.
    PullToRefresh::ensure(contentView());
    auto *background = new ImageView;
    background->setObjectName(QStringLiteral("backgroundImage"));
    // The background is 996 tall, taller than the 819 content, so it still fills the area when
    // scrolled to the end.
    background->setGeometry(0, 0, w, 996);
    FeedPictures::show(background, QStringLiteral("p01_shouye_beijing"));
    addSubview(background);
    // The order matters: initReceiveGifts, initReceiveLoves and initCommentList each place their
    // panel from bottomOf the one built just before it. The head panel must therefore be built,
    // and resized for pictures, first.
    initNavRightBtn();
    initPelmoText();
    initReceiveGifts();
    initReceiveLoves();
    initCommentList();
    initBottom();
    // The report overlay covers the whole screen and starts hidden; the report button shows and
    // hides it. It is registered with m_overlays, as the photo browser and gift picker are later.
    m_report = new ReportView(QRect(QPoint(0, 0), Device::screenSize()));
    m_report->setDelegate(this);
    Window::shared().addOverlay(m_report);
    m_report->hide();
    m_overlays->add(m_report);
}

void PelmoTextViewController::viewWillAppear(bool animated)
{
    BVBaseViewController::viewWillAppear(animated);
    // Fetched on every appearance, so coming back from the comment or replies screen shows the
    // current replies.
    requestFroumTextViewWithFroumID(postId());
}

void PelmoTextViewController::initNavRightBtn()
{
    QPushButton *button = FeedViews::reportButton();
    connect(button, &QPushButton::clicked, this, [this] { rightNavItemClick(); });
    setRightBarButton(button);
}

void PelmoTextViewController::initPelmoText()
{
    const int w = Device::screenWidth();
    // 215 tall, which holds the head, the counters and the text; it grows only when there are
    // pictures.
    m_headPanel = Views::panel(nullptr, QRect(0, 0, w, 215), Qt::white, QStringLiteral("headPanel"));
    addSubview(m_headPanel);
    QWidget *panel = m_headPanel;

    auto *avatar = new ImageView(panel);
    avatar->setObjectName(QStringLiteral("headImage"));
    avatar->setGeometry(20, 10, 40, 40);
    avatar->setContentMode(ImageView::ContentMode::AspectFill);
    avatar->setCornerRadius(5);
    FeedPictures::load(avatar, field("headimg"), QStringLiteral("webwxgetmsgimg.jpg"));
    avatar->show();

    const QString nickname = field("nickname");
    // The nickname label is as wide as its text, capped at 100, so the gender icon can sit 10 past
    // its right edge.
    m_nickLabel = addLabel(panel, QRectF(70, 15, FeedText::lineWidth(nickname, 13, 100), 14), nickname, 13,
                           Qt::black, 0, QStringLiteral("nickLabel"));
    auto *gender = new ImageView(panel);
    gender->setObjectName(QStringLiteral("genderIcon"));
    gender->setGeometry(m_nickLabel->x() + m_nickLabel->width() + 10, 18, 14, 15);
    gender->setContentMode(ImageView::ContentMode::AspectFit);
    // A nonzero gender value shows the woman icon; any other value shows the man icon.
    FeedPictures::show(gender, LooseValue::integer(m_dic.value(QStringLiteral("gender"))) != 0
                                   ? QStringLiteral("woman")
                                   : QStringLiteral("man"));
    gender->show();
    // The date takes the last 90 of the row and is right-aligned (alignment 2).
    addLabel(panel, QRectF(w - 90, 14, 80, 13),
             FeedDate::text(m_dic.value(QStringLiteral("create_date")), FeedDate::kDayAndClock), 12,
             kLightGrey, 2, QStringLiteral("dateLabel"));

    struct Counter
    {
        int x;
        QString icon;
        QString caption;
        QString count;
        QString button;
        QString background;
        int tag;
        QString name;
    };
    // Both counters share one layout inside a 110-wide box: icon at 0, caption at 15, count at 40
    // and button at 72, with the boxes at x 70 and 175. The tag decides which member keeps the
    // count label. For the heart it also keeps the button that OneTap later locks.
    const QList<Counter> counters{
        {70, QStringLiteral("love_r"), QStringLiteral("爱心:"), field("love"), QStringLiteral("赠送爱心"),
         QStringLiteral("sendLoveButton"), kHeartTag, QStringLiteral("love")},
        {175, QStringLiteral("tile_b"), QStringLiteral("板砖:"), field("tread"), QStringLiteral("给TA板砖"),
         QStringLiteral("thredButton"), kBrickTag, QStringLiteral("thread")}};
    for (const Counter &c : counters) {
        auto *box = new QWidget(panel);
        box->setObjectName(c.name + QStringLiteral("Counter"));
        box->setGeometry(c.x, 34, 110, 25);
        auto *icon = new ImageView(box);
        icon->setGeometry(0, 5, 14, 14);
        FeedPictures::show(icon, c.icon);
        addLabel(box, QRectF(15, 5, 26, 15), c.caption, 11, kGrey, 0, c.name + QStringLiteral("Caption"));
        QLabel *count = addLabel(box, QRectF(40, 5, 30, 15), c.count, 11, kLightGrey, 1,
                                 c.name + QStringLiteral("Count"));
        if (c.tag == kHeartTag)
            m_loveLabel = count;
        else
            m_threadlebel = count;
        auto *button = new QPushButton(c.button, box);
        button->setObjectName(c.tag == kHeartTag ? QStringLiteral("sendLoveButton")
                                                 : QStringLiteral("sendThredButton"));
        button->setFocusPolicy(Qt::NoFocus);
        button->setGeometry(72, 3, 38, 18);
        button->setStyleSheet(
            QStringLiteral("QPushButton{border-image:url(%1);color:white;font-size:8px;padding:0px;}")
                .arg(Pictures::path(c.background)));
        // Copied into a plain int so the lambda holds the tag value itself.
        const int tag = c.tag;
        connect(button, &QPushButton::clicked, this, [this, tag] { thredBtnClick(tag); });
        if (tag == kHeartTag)
            m_sendLoveButton = button;
        box->show();
    }

    const QString content = field("content");
    // The label is as wide as the text on one line, capped at 280, and as tall as the text wrapped
    // at 280, but at least 30. For example, a short text 120 wide gets a 120 by 30 box. It starts
    // at y 70: the avatar's top of 10, plus its height of 40, plus 20. The width of at least 1
    // covers empty content.
    const qreal textWidth = qMin<qreal>(280, FeedText::lineWidth(content, 12, 1e6));
    const qreal textHeight = qMax<qreal>(30, FeedText::wrappedSize(content, 12, 280).height());
    QLabel *text = addLabel(panel, QRectF(20, 10 + 40 + 20, qMax<qreal>(textWidth, 1), textHeight), content,
                            12, kGrey, 0, QStringLiteral("contentLabel"));
    text->setWordWrap(true);
    text->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    const int textBottom = bottomOf(text);

    // Picture URLs come from the row's imgs value when that key exists; otherwise
    // PQModel::pictures gets an empty string.
    m_imageArray = PQModel::pictures(m_dic.contains(QStringLiteral("imgs")) ? field("imgs") : QString());
    for (int i = 0; i < m_imageArray.size(); ++i) {
        auto *button = new QPushButton(panel);
        button->setObjectName(QStringLiteral("pictureButton%1").arg(i));
        button->setAccessibleName(QStringLiteral("图片%1").arg(i + 1));
        button->setFocusPolicy(Qt::NoFocus);
        // Pictures are 60 square on a 70 step. Indexes 0 to 2 form a row 10 below the text, at x
        // 20, 90 and 160. From index 3 on, a second row starts 80 below the text, at x 20 plus 70
        // for each index past 3.
        const QPoint at =
            i < 3 ? QPoint(20 + 70 * i, textBottom + 10) : QPoint(20 + 70 * (i - 3), textBottom + 80);
        button->setGeometry(QRect(at, QSize(60, 60)));
        button->setStyleSheet(QStringLiteral("QPushButton{border:none;background:transparent;}"));
        auto *picture = new ImageView(button);
        picture->setObjectName(QStringLiteral("picture%1").arg(i));
        picture->setGeometry(0, 0, 60, 60);
        picture->setContentMode(ImageView::ContentMode::AspectFill);
        picture->setCornerRadius(5);
        picture->setImageWithURL(m_imageArray.at(i));
        // The tag is kFirstPictureTag plus the index, so scaleClick can tell which picture opened
        // the browser.
        const int tag = kFirstPictureTag + i;
        connect(button, &QPushButton::clicked, this, [this, tag] { scaleClick(tag); });
        button->show();
    }
    // With pictures, the panel grows to end 80 below the text for one row, or 150 for two. For
    // example, text ending at 120 with four pictures gives a panel 270 tall. Without pictures it
    // stays 215.
    if (!m_imageArray.isEmpty())
        m_headPanel->resize(w, textBottom + (m_imageArray.size() > 3 ? 150 : 80));
}

void PelmoTextViewController::initReceiveGifts()
{
    const int w = Device::screenWidth();
    // Placed 10 below the head panel, so this must run after initPelmoText and its resize.
    m_giftPanel = Views::panel(nullptr, QRect(0, bottomOf(m_headPanel) + 10, w, 180), Qt::white,
                               QStringLiteral("giftPanel"));
    addSubview(m_giftPanel);
    addLabel(m_giftPanel, QRectF(10, 0, 150, 44), QStringLiteral("TA收到的礼物"), 14, kGrey, 0,
             QStringLiteral("giftCaption"));
    auto *look = new QPushButton(QStringLiteral("看看谁送的"), m_giftPanel);
    look->setObjectName(QStringLiteral("lookBtn"));
    look->setFocusPolicy(Qt::NoFocus);
    look->setGeometry(w - 100, 0, 100, 44);
    look->setStyleSheet(
        QStringLiteral("QPushButton{border:none;background:transparent;color:%1;font-size:12px;}")
            .arg(kGreen.name()));
    connect(look, &QPushButton::clicked, this, [this] { lookBtnClick(); });
    look->show();
}

void PelmoTextViewController::initReceiveLoves()
{
    const int w = Device::screenWidth();
    // The whole row is one button: the 210 right padding pushes its text left, and the heart at
    // 105 and the arrow near the right edge are child images.
    auto *row = new QPushButton(
        QStringLiteral("TA已收到%1颗").arg(LooseValue::integer(m_dic.value(QStringLiteral("love")))));
    row->setObjectName(QStringLiteral("lovesRow"));
    row->setFocusPolicy(Qt::NoFocus);
    row->setGeometry(0, bottomOf(m_giftPanel) + 10, w, 40);
    row->setStyleSheet(QStringLiteral(
        "QPushButton{border:none;background:white;color:gray;font-size:14px;padding-right:210px;}"));
    auto *heart = new ImageView(row);
    heart->setGeometry(105, 12, 16, 15);
    FeedPictures::show(heart, QStringLiteral("love_red"));
    auto *arrow = new ImageView(row);
    arrow->setGeometry(w - 19 - 10, 12, 10, 16);
    FeedPictures::show(arrow, QStringLiteral("redRight"));
    connect(row, &QPushButton::clicked, this, [this] { loveBtnClick(); });
    addSubview(row);
    // Kept so initCommentList can place the table 15 below this row.
    m_lovesRow = row;
}

void PelmoTextViewController::initCommentList()
{
    const int w = Device::screenWidth();
    // Fixed at 240 tall, room for four 60-high rows. The scroll bar is hidden and disabled, so
    // only the rows that fit are seen.
    m_replyTable = new TableView(QRect(0, bottomOf(m_lovesRow) + 15, w, 240), TableView::Style::Plain);
    m_replyTable->setObjectName(QStringLiteral("replyTable"));
    m_replyTable->setRowHeight(PelmoTextCell::kHeight);
    m_replyTable->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QPalette grey = m_replyTable->widget()->palette();
    grey.setColor(QPalette::Window, QColor::fromRgbF(0.94f, 0.94f, 0.94f));
    m_replyTable->widget()->setPalette(grey);
    // The table's rows come from m_replyList, so it shows nothing until detailDone reloads it.
    m_replyTable->setDataSource(this);
    m_replyTable->setDelegate(this);
    // The list does not scroll: the rest of the replies are behind "更多".
    m_replyTable->verticalScrollBar()->setEnabled(false);
    auto *footer = new QWidget;
    footer->resize(w, 44);
    auto *more = new QPushButton(QStringLiteral("更多"), footer);
    more->setObjectName(QStringLiteral("moreButton"));
    more->setFocusPolicy(Qt::NoFocus);
    more->setGeometry(0, 0, w, 44);
    more->setStyleSheet(QStringLiteral(
        "QPushButton{border:none;background:transparent;color:black;font-size:12px;padding-left:200px;}"));
    connect(more, &QPushButton::clicked, this, [this] { buttonClick(); });
    m_replyTable->setTableFooterView(footer);
    addSubview(m_replyTable);
}

void PelmoTextViewController::initBottom()
{
    const int w = Device::screenWidth();
    // Made a direct child of view(), unlike the panels added with addSubview. It sits at screen
    // height minus 108 and is raised above its siblings at the end.
    auto *bar = new QWidget(view());
    bar->setObjectName(QStringLiteral("actionBar"));
    bar->setGeometry(0, Device::screenHeight() - 108, w, 44);
    bar->setAutoFillBackground(true);
    QPalette green = bar->palette();
    green.setColor(QPalette::Window, kGreen);
    bar->setPalette(green);
    const QStringList titles{QStringLiteral("评论"), QStringLiteral("礼物"), QStringLiteral("分享")};
    const QStringList images{QStringLiteral("comment"), QStringLiteral("gift_w"), QStringLiteral("share_b")};
    const QStringList names{QStringLiteral("commentButton"), QStringLiteral("giftButton"),
                            QStringLiteral("shareButton")};
    // Three equal buttons with 10 gaps and margins. On a 375-wide screen, third is about 111.67,
    // which gives x positions of 10, 131.67 and 253.33; the last ends at 365.
    const qreal third = (w - 40) / 3.0;
    for (int i = 0; i < 3; ++i) {
        auto *button = new QPushButton(titles.at(i), bar);
        button->setObjectName(names.at(i));
        button->setFocusPolicy(Qt::NoFocus);
        button->setGeometry(QRectF(10 + i * (third + 10), 4, third, 35).toAlignedRect());
        button->setIcon(Pictures::icon(images.at(i)));
        button->setIconSize(QSize(14, 14));
        button->setStyleSheet(
            QStringLiteral("QPushButton{border-image:url(%1);color:white;font-size:14px;padding-left:10px;}")
                .arg(Pictures::path(QStringLiteral("smallBtn"))));
        // Tags 160, 161 and 162; tabBtnClick maps them back with the remainder.
        const int tag = kFirstTabTag + i;
        connect(button, &QPushButton::clicked, this, [this, tag] { tabBtnClick(tag); });
    }
    bar->show();
    bar->raise();
}

// ---- Loading the replies

void PelmoTextViewController::requestFroumTextViewWithFroumID(const QString &fromuId)
{
    BVNetwokAPI::fromuContentWithFomouID(fromuId, reply(&PelmoTextViewController::detailDone),
                                         ignoreFailure(), true);
}

void PelmoTextViewController::detailDone(const QVariant &answer)
{
    const Envelope envelope(answer);
    // A failed answer leaves the reply list, the table and the scroll height as they were.
    if (!envelope.ok())
        return;
    const QVariantMap data = envelope.dataMap();
    m_appointList = data.value(QStringLiteral("appointments"));
    const QVariant replies = data.value(QStringLiteral("replyList"));
    // Anything other than a list under replyList counts as no replies.
    m_replyList = replies.typeId() == QMetaType::QVariantList ? replies.toList() : QVariantList();
    if (m_replyList.isEmpty())
        contentView()->setContentSize(QSize(Device::screenWidth(), 579));
    // The guarded pointer is null if the table has been destroyed; then only the list is stored.
    if (m_replyTable)
        m_replyTable->reloadData();
}

int PelmoTextViewController::tableViewNumberOfRowsInSection(TableView *, int)
{
    return int(m_replyList.size());
}

TableViewCell *PelmoTextViewController::tableViewCellForRowAtIndexPath(TableView *tableView,
                                                                       const IndexPath &indexPath)
{
    static const QString kCellId = QStringLiteral("cellID");
    // Cells are reused under the one identifier; a new cell is made only when none is free.
    auto *cell = qobject_cast<PelmoTextCell *>(tableView->dequeueReusableCellWithIdentifier(kCellId));
    if (!cell)
        cell = new PelmoTextCell(kCellId);
    // For a row past the end, value returns an empty QVariant, and the cell receives it as it is.
    cell->updateWithDiction(m_replyList.value(indexPath.row));
    return cell;
}

// ---- Heart and brick

void PelmoTextViewController::thredBtnClick(int tag)
{
    const QString me = CurrentMember::id();
    if (tag == kHeartTag) {
        requestSendLovewithUserid(me, postId());
    } else if (tag == kBrickTag) {
        // A brick costs coins: the member confirms first.
        const QString nickname = field("nickname");
        // The nickname appears in the question and is also passed as a separate argument, together
        // with the row's member value. The brick is sent only after alertViewWithTag receives the
        // answer.
        auto *alert = new PresentAlert(
            QStringLiteral("提示"), QStringLiteral("您确定要花5000Vek币砸给%1一块板砖吗?").arg(nickname),
            nickname, this, QStringLiteral("取消"), QStringLiteral("确定"), m_dic.value("member"));
        alert->setObjectName(QStringLiteral("confirmAlert"));
        alert->setTag(kBrickAlert);
        alert->showAlertView();
    }
}

void PelmoTextViewController::alertViewWithTag(int tag, int buttonClick)
{
    // Only the brick alert's tag together with button 2 sends the brick. Any other button, or any
    // other alert, does nothing.
    if (tag == kBrickAlert && buttonClick == 2)
        requestgetThreadWith(CurrentMember::id(), postId());
}

void PelmoTextViewController::giveHeartBtnClick()
{
    // Sends the same request as the heart counter's button: the current member gives a heart to
    // this post.
    requestSendLovewithUserid(CurrentMember::id(), postId());
}

void PelmoTextViewController::requestSendLovewithUserid(const QString &userId, const QString &fromuId)
{
    // The heart goes without a confirm here, so the button itself makes one tap
    // one heart; it comes back once the answer is in, for the member to give another.
    const OneTap tap = OneTap::take(m_sendLoveButton, OneTap::AfterAccepted::GivenBack);
    BVNetwokAPI::sendLoveWithMember(userId, fromuId, reply(tap, &PelmoTextViewController::loveDone),
                                    ignoreFailure(tap), true);
}

void PelmoTextViewController::loveDone(const QVariant &answer)
{
    const Envelope envelope(answer);
    if (!envelope.ok()) {
        showHUDWithString(kHeartRefused);
        return;
    }
    // The count the back end now holds, however many hearts came meanwhile; an
    // answer that states none leaves the shown one.
    const std::optional<qint64> loves =
        FeedCount::stated(envelope.dataMap().value(QStringLiteral("loveNum")));
    if (m_loveLabel && loves) {
        m_loveLabel->setText(QString::number(*loves));
        // Resets the label to the frame it was built with.
        m_loveLabel->setGeometry(40, 5, 30, 15);
    }
    showHUDWithString(envelope.msg());
}

void PelmoTextViewController::requestgetThreadWith(const QString &userId, const QString &fromuId)
{
    BVNetwokAPI::giveThredWithUserID(userId, fromuId, reply(&PelmoTextViewController::thredDone),
                                     ignoreFailure(), true);
}

void PelmoTextViewController::thredDone(const QVariant &answer)
{
    const Envelope envelope(answer);
    // A failed answer counts as stating no count, so the label keeps its value, but the answer's
    // message is still shown.
    const std::optional<qint64> bricks =
        envelope.ok() ? FeedCount::stated(envelope.dataMap().value(QStringLiteral("treadNum")))
                      : std::nullopt;
    if (bricks && m_threadlebel) {
        m_threadlebel->setText(QString::number(*bricks));
        // Widened from 30 to 35 to fit the new count.
        m_threadlebel->setGeometry(40, 5, 35, 15);
    }
    showHUDWithString(envelope.msg());
}

// ---- Report

void PelmoTextViewController::rightNavItemClick()
{
    // The pointer is null before viewDidLoad or after the overlay is destroyed; then the button
    // does nothing.
    if (!m_report)
        return;
    if (m_report->isVisible()) {
        m_report->hide();
    } else {
        m_report->show();
        m_report->raise();
    }
}

void PelmoTextViewController::reportisClick(const QString &reason)
{
    BVNetwokAPI::addFromuOperateWithMemberId(QStringLiteral(""), postId(), reason,
                                             reply(&PelmoTextViewController::reportDone), ignoreFailure(),
                                             false);
}

void PelmoTextViewController::reportDone(const QVariant &answer)
{
    const Envelope envelope(answer);
    // Every answer ends in an alert: a fixed thank-you on success, otherwise the server's message.
    AlertView::show(QStringLiteral("温馨提示"),
                    envelope.ok() ? QStringLiteral("您的举报已提交,我们会尽快处理。谢谢您的支持。")
                                  : envelope.msg(),
                    QStringLiteral("OK"));
}

// ---- Pictures, givers, replies and the bar

void PelmoTextViewController::scaleClick(int tag)
{
    // The index is the tag minus kFirstPictureTag. The browser is kept in a guarded pointer, so
    // tapClick finds nothing once it is gone. It is added to m_overlays only when open returns
    // one.
    PhotoBrowser *browser = PhotoBrowser::open(m_imageArray, tag - kFirstPictureTag);
    m_scroll = browser;
    if (browser)
        m_overlays->add(browser);
}

void PelmoTextViewController::tapClick()
{
    if (auto *browser = qobject_cast<PhotoBrowser *>(m_scroll.data()))
        browser->close();
}

void PelmoTextViewController::push(ViewController *screen, bool animated)
{
    // Without a navigation controller, the new screen is disposed instead of shown, so every
    // caller can simply create a screen and hand it over.
    if (NavigationController *nav = navigationController())
        nav->pushViewController(screen, animated);
    else
        screen->dispose();
}

void PelmoTextViewController::lookBtnClick()
{
    auto *givers = new GiftsDetailViewController;
    givers->setTextString(QStringLiteral("给您送了礼物"));
    givers->setType(QStringLiteral("liwu"));
    givers->setShowid(postId());
    // No user type: the rows' texts carry no prefix.
    givers->setUserType(-1);
    push(givers);
}

void PelmoTextViewController::loveBtnClick()
{
    // The same givers screen as lookBtnClick, listing hearts instead of gifts.
    auto *givers = new GiftsDetailViewController;
    givers->setTextString(QStringLiteral("给您献了爱心"));
    givers->setType(QStringLiteral("aixin"));
    givers->setShowid(postId());
    givers->setUserType(-1);
    push(givers);
}

void PelmoTextViewController::buttonClick()
{
    auto *replies = new RepleylistViewController;
    // The replies screen sends its request from its own viewDidLoad, so the post id must be set
    // before the push.
    replies->setFromuId(postId());
    push(replies);
}

void PelmoTextViewController::tabBtnClick(int tag)
{
    // The remainder by 160 gives 0 for comment, 1 for the gift picker and 2 for share; any other
    // value does nothing.
    switch (tag % kFirstTabTag) {
    case 0: {
        auto *comment = new WriteCommentViewController;
        comment->setShowID(postId());
        push(comment, false);
        break;
    }
    case 1: {
        // A picker to look at: this screen takes no pick, so nothing is given from here.
        auto *picker = new GiftsView(QRect(QPoint(0, 0), Device::screenSize()));
        picker->setMydelegate(this);
        picker->setShowID(postId());
        Window::shared().addOverlay(picker);
        m_overlays->add(picker);
        break;
    }
    case 2: {
        auto *share = new ShareView(QRect(QPoint(0, 0), Device::screenSize()), view());
        // The share view gets whatever task type was given through setTaskType.
        share->setTaskType(m_taskType);
        share->show();
        share->raise();
        break;
    }
    default:
        break;
    }
}

// ---- Appointments

void PelmoTextViewController::appointmentBtnClick(QAbstractButton *button)
{
    if (!button)
        return;
    // The button's selected property flips before any answer, and the new state picks the request:
    // becoming selected adds the appointment, and clearing it deletes the appointment.
    const bool join = !button->property("selected").toBool();
    button->setProperty("selected", join);
    if (join)
        requestAddApption(CurrentMember::id(), postId());
    else
        requestDeletaApption(CurrentMember::id(), postId());
}

void PelmoTextViewController::requestAddApption(const QString &userId, const QString &showId)
{
    BVNetwokAPI::addAppintinmentsWith(userId, showId, reply(&PelmoTextViewController::appointmentDone),
                                      ignoreFailure(), true);
}

void PelmoTextViewController::requestDeletaApption(const QString &userId, const QString &showId)
{
    BVNetwokAPI::deleteAppintinmentsWith(userId, showId, reply(&PelmoTextViewController::appointmentDone),
                                         ignoreFailure(), true);
}

void PelmoTextViewController::appointmentDone(const QVariant &answer)
{
    // Both appointment requests end here; only the answer's message is shown, whatever its status.
    showHUDWithString(Envelope(answer).msg());
}
