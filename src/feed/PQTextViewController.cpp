/*
 * Runs the post detail screen. viewDidLoad drops the base content view and adds the green action
 * bar and the hidden report overlay. Every viewWillAppear requests the detail again, and
 * detailDone stores it and builds or reloads the table. The table has sections head, gifts, a 44
 * px row and replies, with the replies section present only when there are replies. Heart, brick
 * and gift go through a confirmation alert whose tag picks the request, and their answers update
 * the model and rebuild the head row.
 */
#include "PQTextViewController.h"

#include "FeedCount.h"
#include "FeedText.h"
#include "FeedViews.h"
#include "GiftView.h"
#include "GiftsDetailViewController.h"
#include "GiftsView.h"
#include "PQCell.h"
#include "PQHeadView.h"
#include "ReplyView.h"
#include "ReportView.h"
#include "ScreenOverlays.h"
#include "WriteCommentViewController.h"
#include "account/UserInfoController.h"
#include "app/Pictures.h"
#include "app/ShareView.h"
#include "net/Envelope.h"
#include "net/NetworkError.h"
#include "platform/AlertView.h"
#include "platform/CurrentMember.h"
#include "platform/Device.h"
#include "platform/NavigationController.h"
#include "platform/PullToRefresh.h"
#include "platform/Window.h"

#include <QLabel>
#include <QPushButton>

namespace {

// The table ends 108 px above the screen bottom, which is also where the 44 px action bar starts.
constexpr int kBottomSpace = 108;
// The comment, gift and share buttons carry tags 160, 161 and 162; tabBtnClick subtracts the base
// again.
constexpr int kFirstTabTag = 160;
const QColor kGreen(29, 194, 117);
const QString kShareContent =
    QStringLiteral("分享你喜欢的Pelmo，快来Korvel为它送上爱心，收到的爱心还能变成Vek币哦！");

} // namespace

PQTextViewController::PQTextViewController(QObject *parent) : BVBaseViewController(parent)
{
    setTitle(QStringLiteral("Pelmo正文"));
}

PQTextViewController::~PQTextViewController() = default;

void PQTextViewController::viewDidLoad()
{
    BVBaseViewController::viewDidLoad();
    tabBar()->hide();
    // The table and the bar sit straight on the screen.
    if (ScrollView *content = contentView()) {
        content->hide();
        content->setParent(nullptr);
        content->deleteLater();
        setContentView(nullptr);
    }
    // reportView and the gift picker register with m_overlays, so it must exist before they are
    // created.
    m_overlays = new ScreenOverlays(this);
    // The report button compares m_pqItem's member id, so m_pqItem must be set before the view
    // loads.
    initNavRightBtn();
    addTabBar();
    reportView();
}

void PQTextViewController::viewWillAppear(bool animated)
{
    BVBaseViewController::viewWillAppear(animated);
    // The detail is requested on every appearance, which refreshes the screen after returning from
    // a page this screen opened.
    requestPQText(m_pqId);
}

void PQTextViewController::initNavRightBtn()
{
    // Nobody reports their own post.
    if (m_pqItem.memberId() == CurrentMember::id())
        return;
    QPushButton *button = FeedViews::reportButton();
    connect(button, &QPushButton::clicked, this, [this] { rightNavItemClick(); });
    setRightBarButton(button);
}

void PQTextViewController::addTabBar()
{
    const int w = Device::screenWidth();
    m_actionBar = new QWidget(view());
    m_actionBar->setObjectName(QStringLiteral("actionBar"));
    m_actionBar->setGeometry(0, Device::screenHeight() - kBottomSpace, w, 44);
    m_actionBar->setAutoFillBackground(true);
    QPalette palette = m_actionBar->palette();
    palette.setColor(QPalette::Window, kGreen);
    m_actionBar->setPalette(palette);
    const QStringList titles{QStringLiteral("评论"), QStringLiteral("礼物"), QStringLiteral("分享")};
    const QStringList images{QStringLiteral("comment"), QStringLiteral("gift_w"), QStringLiteral("share_b")};
    const QStringList names{QStringLiteral("commentButton"), QStringLiteral("giftButton"),
                            QStringLiteral("shareButton")};
    // Three equal buttons with 10 px margins and gaps: a 375 px screen gives buttons 111.67 wide
    // at x 10, 131.67 and 253.33.
    const qreal third = (w - 40) / 3.0;
    for (int i = 0; i < 3; ++i) {
        auto *button = new QPushButton(titles.at(i), m_actionBar);
        button->setObjectName(names.at(i));
        button->setFocusPolicy(Qt::NoFocus);
        button->setProperty("tag", kFirstTabTag + i);
        button->setGeometry(QRectF(10 + i * (third + 10), 4, third, 35).toAlignedRect());
        button->setIcon(Pictures::icon(images.at(i)));
        button->setIconSize(QSize(14, 14));
        button->setStyleSheet(
            QStringLiteral("QPushButton{border-image:url(%1);color:white;font-size:14px;padding-left:10px;}")
                .arg(Pictures::path(QStringLiteral("smallBtn"))));
        // Only the gift button swaps its icon while pressed, and both icons are captured by value.
        if (i == 1) {
            const QIcon normal = button->icon();
            const QIcon lit = Pictures::icon(QStringLiteral("collect_select"));
            connect(button, &QPushButton::pressed, button, [button, lit] { button->setIcon(lit); });
            connect(button, &QPushButton::released, button, [button, normal] { button->setIcon(normal); });
        }
        const int tag = kFirstTabTag + i;
        connect(button, &QPushButton::clicked, this, [this, tag] { tabBtnClick(tag); });
    }
    m_actionBar->show();
    m_actionBar->raise();
}

void PQTextViewController::reportView()
{
    // The report view spans the full screen as a window overlay and stays hidden until the right
    // nav button toggles it.
    m_report = new ReportView(QRect(QPoint(0, 0), Device::screenSize()));
    m_report->setDelegate(this);
    Window::shared().addOverlay(m_report);
    m_report->hide();
    m_overlays->add(m_report);
}

void PQTextViewController::rightNavItemClick()
{
    if (!m_report)
        return;
    if (m_report->isVisible()) {
        m_report->hide();
    } else {
        m_report->show();
        m_report->raise();
    }
}

void PQTextViewController::tabBtnClick(int tag)
{
    switch (tag - kFirstTabTag) {
    case 0:
        writeComment();
        break;
    case 1:
        giveGiftToSomebody();
        break;
    case 2:
        shareClick();
        break;
    default:
        break;
    }
}

void PQTextViewController::writeComment()
{
    auto *comment = new WriteCommentViewController;
    comment->setShowID(m_pqItem.pqId());
    // The comment screen comes in from the top instead of the usual slide.
    push(comment, false);
}

void PQTextViewController::shareClick()
{
    // The old share view is scheduled for deletion, so only the newest one remains.
    if (m_shareView)
        m_shareView->deleteLater();
    m_shareView = new ShareView(QRect(QPoint(0, 0), Device::screenSize()), view());
    m_shareView->setTaskType(QStringLiteral("97"));
    m_shareView->setShareTittle(m_pqItem.nickname());
    m_shareView->setShareContent(kShareContent);
    m_shareView->setImage(m_pqItem.headimg());
    m_shareView->show();
    m_shareView->raise();
}

// ---- Loading the post

void PQTextViewController::requestPQText(const QString &pqId)
{
    BVNetwokAPI::fromuContentWithFomouID(pqId, reply(&PQTextViewController::detailDone), ignoreFailure(),
                                         true);
}

void PQTextViewController::detailDone(const QVariant &answer)
{
    const Envelope envelope(answer);
    // A refused detail leaves the screen as it was.
    if (!envelope.ok())
        return;
    m_detailModel = PQDetailModel::detailPQ(envelope.data());
    // The model is kept even before the view loads; the table is built only once the view exists.
    if (isViewLoaded())
        createTableView();
}

void PQTextViewController::createTableView()
{
    // Later answers reload the existing table instead of stacking a new one.
    if (m_tableView) {
        m_tableView->reloadData();
        return;
    }
    m_tableView = new TableView(QRect(0, 0, Device::screenWidth(), Device::screenHeight() - kBottomSpace),
                                TableView::Style::Plain, view());
    m_tableView->setObjectName(QStringLiteral("tableView"));
    m_tableView->setShowsVerticalScrollIndicator(false);
    m_tableView->setStyleSheet(QStringLiteral("QScrollArea{background:transparent;border:none;}"));
    m_tableView->setDataSource(this);
    m_tableView->setDelegate(this);
    // The post and its replies reach below the screen: a finger drag scrolls them, as on the phone.
    PullToRefresh::ensure(m_tableView);
    m_tableView->reloadData();
    m_tableView->show();
    // The table is created after the action bar and share view as a sibling, so they are raised
    // back above it.
    if (m_actionBar)
        m_actionBar->raise();
    if (m_shareView)
        m_shareView->raise();
}

// ---- Table

int PQTextViewController::numberOfSectionsInTableView(TableView *)
{
    // m_detailModel is optional: there are three sections before the answer or without replies,
    // and a fourth for the replies.
    return m_detailModel && !m_detailModel->replyList().isEmpty() ? 4 : 3;
}

int PQTextViewController::tableViewNumberOfRowsInSection(TableView *, int section)
{
    // Sections 0 to 2 always have exactly one row each.
    if (section == 3)
        return m_detailModel ? int(m_detailModel->replyList().size()) : 0;
    return 1;
}

double PQTextViewController::headRowHeight(const PQModel &item)
{
    // Text height at width 240 is capped: above 50 the block counts as 115, otherwise as h + 65.
    // More than three pictures means two rows. For example, h = 30 with 2 pictures gives 95 + 70.4
    // + 45 = 210.4.
    const qreal h = item.content().isNull() ? 0 : FeedText::height(item.content(), 12, 240);
    const qreal b = h > 50 ? 115 : h + 65;
    const qreal p = item.pictures().size() > 3 ? 150.8 : 70.4;
    return b + p + 45;
}

double PQTextViewController::giftRowHeight(int giftCount)
{
    // Gift rows grow 40 px per four gifts and stop at 205. For example, 6 gifts give 125 and 20
    // gifts give 205.
    if (giftCount == 0)
        return 44;
    if (giftCount <= 4)
        return 85;
    if (giftCount <= 8)
        return 125;
    if (giftCount <= 12)
        return 165;
    return 205;
}

double PQTextViewController::replyRowHeight(const ReplayModel &reply)
{
    return FeedText::height(reply.content(), 12, 200) + 43;
}

double PQTextViewController::tableViewHeightForRowAtIndexPath(TableView *, const IndexPath &indexPath)
{
    // Before any answer a default model is used, which has no gifts and no replies.
    const PQDetailModel detail = m_detailModel.value_or(PQDetailModel());
    switch (indexPath.section) {
    case 0:
        return headRowHeight(m_pqItem);
    case 1:
        return giftRowHeight(int(detail.giftArray().size()));
    case 2:
        return 44;
    case 3: {
        const QList<ReplayModel> replies = detail.replyList();
        // A row past the reply list gets height 0.
        return indexPath.row < replies.size() ? replyRowHeight(replies.at(indexPath.row)) : 0;
    }
    default:
        return 0;
    }
}

TableViewCell *PQTextViewController::tableViewCellForRowAtIndexPath(TableView *tableView,
                                                                    const IndexPath &indexPath)
{
    PQCell *cell = PQCell::registCell(tableView);
    cell->setPQCellContents(m_pqItem, m_detailModel.value_or(PQDetailModel()), indexPath);
    cell->setDelegate(this);
    // Each sub-view gets this screen as its delegate only when the cell shows the matching
    // section.
    if (PQHeadView *head = cell->headView(); head && indexPath.section == 0)
        head->setMydelegate(this);
    if (GiftView *gifts = cell->giftView(); gifts && indexPath.section == 1)
        gifts->setMydelegate(this);
    if (ReplyView *replyView = cell->replyView(); replyView && indexPath.section == 3)
        replyView->setMydelegate(this);
    return cell;
}

PQHeadView *PQTextViewController::headView() const
{
    // This is null while the table does not exist or row (0, 0) has no built cell.
    auto *cell = m_tableView ? qobject_cast<PQCell *>(m_tableView->cellForRowAtIndexPath({0, 0})) : nullptr;
    return cell ? cell->headView() : nullptr;
}

// The head shows the counts of the model: no view of it is kept here, since
// its cell may show another row by the time an answer comes. Built again,
// it shows the new count with its counter row laid out for it; a head not
// built is built from the model when it comes back into view.
void PQTextViewController::showHeadAgain()
{
    // The check keeps the reload away from a table that has no head row yet.
    if (m_tableView && m_tableView->numberOfSections() > 0 && m_tableView->numberOfRowsInSection(0) > 0)
        m_tableView->reloadRowsAtIndexPaths({{0, 0}});
}

void PQTextViewController::tableViewDidSelectRowAtIndexPath(TableView *, const IndexPath &indexPath)
{
    if (indexPath.section != 2 || !m_detailModel)
        return;
    // The 44 px row opens the heart givers, and only when the heart count is not zero.
    if (PQDetailModel::integerValue(m_detailModel->love()) != 0)
        giftViewDidSelectedGiftDetail(false);
}

// ---- Pages this screen opens

void PQTextViewController::push(ViewController *screen, bool animated)
{
    // Without a navigation controller the new screen is disposed, not left orphaned.
    if (NavigationController *nav = navigationController())
        nav->pushViewController(screen, animated);
    else
        screen->dispose();
}

int PQTextViewController::getPQTitle(const PQModel &item)
{
    // 0 for the member's own post; otherwise 1 when the author's gender is 0 and 2 for anything
    // else.
    if (item.memberId() == CurrentMember::id())
        return 0;
    return PQDetailModel::integerValue(item.gender()) == 0 ? 1 : 2;
}

void PQTextViewController::giftViewDidSelectedGiftDetail(bool gifts)
{
    // true lists gifts with type "liwu"; false lists hearts with type "aixin".
    m_giftType = gifts ? QStringLiteral("liwu") : QStringLiteral("aixin");
    auto *givers = new GiftsDetailViewController;
    givers->setShowid(m_pqItem.pqId());
    givers->setType(m_giftType);
    givers->setUserType(getPQTitle(m_pqItem));
    givers->setTextString(gifts ? QStringLiteral("礼物详情") : QStringLiteral("爱心详情"));
    push(givers);
}

void PQTextViewController::headImageSelect()
{
    auto *page = new UserInfoController;
    page->setTitleStr(m_pqItem.nickname());
    page->setUserID(m_pqItem.memberId());
    push(page);
}

void PQTextViewController::headViewClick(int row)
{
    goToPersionalCenter(row);
}

void PQTextViewController::goToPersionalCenter(int row)
{
    if (!m_detailModel)
        return;
    const QList<ReplayModel> replies = m_detailModel->replyList();
    // A row outside the current reply list is ignored.
    if (row < 0 || row >= replies.size())
        return;
    auto *page = new UserInfoController;
    page->setTitleStr(replies.at(row).name());
    page->setUserID(replies.at(row).memberId());
    push(page);
}

void PQTextViewController::pqHeadViewOpenedPager(PQHeadView *, QWidget *pager)
{
    // Registering the pager lets the screen close it when the screen goes.
    if (m_overlays)
        m_overlays->add(pager);
}

// ---- Heart and brick

void PQTextViewController::pqHeadViewGiveSomebodyLove(PQHeadView *, QLabel *)
{
    const QString nickname = m_pqItem.nickname();
    // Two buttons give the alert a cancel button; HeartAlert makes alertViewWithTag send the
    // heart.
    showAlertView(QStringLiteral("您确定要赠送给%1一颗爱心吗? 对方将收获1000Vek币哦！").arg(nickname),
                  nickname, 2, m_pqItem.memberId(), HeartAlert);
}

void PQTextViewController::pqHeadViewGiveSomebodyThred(PQHeadView *, QLabel *)
{
    const QString nickname = m_pqItem.nickname();
    showAlertView(QStringLiteral("您确定要花5000Vek币砸给%1一块板砖吗?").arg(nickname), nickname, 2,
                  m_pqItem.memberId(), BrickAlert);
}

void PQTextViewController::requestSendLovewithUserid(const QString &userId, const QString &fromuId)
{
    BVNetwokAPI::sendLoveWithMember(userId, fromuId, reply(&PQTextViewController::loveDone), ignoreFailure(),
                                    true);
}

void PQTextViewController::loveDone(const QVariant &answer)
{
    const Envelope envelope(answer);
    // The back end allows one heart a day for each author, whatever it says otherwise.
    if (!envelope.ok()) {
        showHUDWithString(kHeartRefused);
        return;
    }
    // An answer that states no count leaves the shown one; the reload below brings the real one.
    const std::optional<qint64> loves =
        FeedCount::stated(envelope.dataMap().value(QStringLiteral("loveNum")));
    // The count is written only when the answer states one and a model exists.
    if (loves && m_detailModel) {
        m_detailModel->setLove(*loves);
        showHeadAgain();
    }
    showHUDWithString(envelope.msg());
    // The reload after a heart brings the back end's count even when the answer stated none.
    requestPQText(m_pqId);
}

void PQTextViewController::requestgetThreadWith(const QString &userId, const QString &fromuId)
{
    BVNetwokAPI::giveThredWithUserID(userId, fromuId, reply(&PQTextViewController::thredDone),
                                     ignoreFailure(), true);
}

void PQTextViewController::thredDone(const QVariant &answer)
{
    const Envelope envelope(answer);
    if (!envelope.ok()) {
        // An error page has no "msg": the member still hears why.
        showHUDWithString(envelope.msgOr(NetworkError::text()));
        return;
    }
    // No reload follows a brick: an answer that states no count keeps the shown one.
    const std::optional<qint64> bricks =
        FeedCount::stated(envelope.dataMap().value(QStringLiteral("treadNum")));
    if (bricks && m_detailModel) {
        m_detailModel->setThred(*bricks);
        showHeadAgain();
    }
    showHUDWithString(envelope.msg());
}

// ---- Gifts

void PQTextViewController::giveGiftToSomebody()
{
    // A gift picked in an earlier picker must not ride along with this one.
    m_presentObj.reset();
    // Any open picker is closed first, so only one picker stays on screen.
    closeGiftView();
    auto *picker = new GiftsView(QRect(QPoint(0, 0), Device::screenSize()));
    picker->setMemberid(m_pqItem.memberId());
    picker->setMydelegate(this);
    picker->setUserName(m_pqItem.nickname());
    picker->setUserId(m_pqItem.memberId());
    picker->setShowID(m_pqItem.pqId());
    Window::shared().addOverlay(picker);
    m_overlays->add(picker);
    m_giftView = picker;
}

void PQTextViewController::giveGiftToSomebody(const PresentObj &gift)
{
    // The picked gift is only stored here; it is sent when a GiftAlert is confirmed.
    m_presentObj = gift;
}

void PQTextViewController::requestSendGiftWith(const QString &userId, const QString &money,
                                               const QString &type, bool show)
{
    // The back end prices a gift by its type; the price is not sent.
    BVNetwokAPI::addGiftWith(userId, money, type, m_pqId, QString(), reply(&PQTextViewController::giftDone),
                             onFailure(&PQTextViewController::giftFailed), show);
}

void PQTextViewController::giftDone(const QVariant &answer)
{
    const Envelope envelope(answer);
    const bool given = envelope.ok();
    // The toast lasts 1000 ms; then the picker closes, and only a gift that went through reloads
    // the post.
    showHUDWithString(given ? envelope.msg() : envelope.msgOr(NetworkError::text()),
                      [this, hold = keepAlive(), given] {
                          closeGiftView();
                          if (given)
                              requestPQText(m_pqId);
                      });
}

void PQTextViewController::giftFailed()
{
    // A failed request closes the picker without a toast.
    closeGiftView();
}

void PQTextViewController::closeGiftView()
{
    if (m_giftView)
        m_giftView->removeFromSuperview();
    // The pointer is cleared in every case, so a second call does nothing.
    m_giftView = nullptr;
}

// ---- Confirmation

void PQTextViewController::showAlertView(const QString &message, const QString &userName, int buttonCount,
                                         const QString &memberId, int alertTag)
{
    // With a button count of 1 the cancel title is empty, leaving only "确定".
    auto *alert = new PresentAlert(QStringLiteral("提示"), message, userName, this,
                                   buttonCount == 1 ? QString() : QStringLiteral("取消"),
                                   QStringLiteral("确定"), memberId);
    alert->setObjectName(QStringLiteral("confirmAlert"));
    alert->setMydelegate(this);
    alert->setTag(alertTag);
    alert->showAlertView();
}

void PQTextViewController::alertViewWithTag(int tag, int buttonClick)
{
    // Only button index 2 goes on; any other index does nothing.
    if (buttonClick != 2)
        return;
    const QString me = CurrentMember::id();
    switch (tag) {
    case HeartAlert:
        // Heart and brick both send the current member's id and the post's id.
        requestSendLovewithUserid(me, m_pqItem.pqId());
        break;
    case BrickAlert:
        requestgetThreadWith(me, m_pqItem.pqId());
        break;
    case GiftAlert:
        // Only a gift the member picked is ever sent, never a request without a type.
        if (m_presentObj && !m_presentObj->type().isEmpty())
            requestSendGiftWith(me, m_presentObj->price(), m_presentObj->type(), true);
        break;
    default:
        break;
    }
}

// ---- Report

void PQTextViewController::reportisClick(const QString &reason)
{
    // The report sends an empty member id with the post's id and the chosen reason.
    BVNetwokAPI::addFromuOperateWithMemberId(QStringLiteral(""), m_pqItem.pqId(), reason,
                                             reply(&PQTextViewController::reportDone), ignoreFailure(),
                                             false);
}

void PQTextViewController::reportDone(const QVariant &answer)
{
    const Envelope envelope(answer);
    // Success shows kReportDone; failure shows the answer's message or the network error text.
    AlertView::show(QStringLiteral("温馨提示"),
                    envelope.ok() ? kReportDone : envelope.msgOr(NetworkError::text()), QStringLiteral("OK"));
}

// ---- Toasts

void PQTextViewController::showHUDWithString(const QString &text)
{
    // Plain toasts stay 2000 ms; the overload with a callback below uses 1000 ms.
    showSmallToast(text, 2000);
}

void PQTextViewController::showHUDWithString(const QString &text, std::function<void()> finish)
{
    showSmallToast(text, 1000, std::move(finish));
}
