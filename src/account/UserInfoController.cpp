/*
 * Fetches a member's detail every time the page appears and builds a five-row table and a
 * three-button bar from it. requestPersionalInfoDone stores the follow state and the model first,
 * then creates or reloads the table and creates or refreshes the bar. Both are created only once
 * the view has loaded. The follow button's title and enabled state come from m_attentionStr, and a
 * tap sends a follow or unfollow request that retitles the button only on success. For gifts,
 * sendGiftToSomeBody opens the picker, giveGiftToSomebody records the pick, the alert's button 2
 * sends it, and a successful send reloads the member.
 */
#include "UserInfoController.h"

#include "InfefyPersonalViewController.h"
#include "MyGiftView.h"
#include "MyLableView.h"
#include "PersionViewCell.h"
#include "ProfilePanels.h"
#include "app/BaseInfo.h"
#include "app/Pictures.h"
#include "feed/GiftsView.h"
#include "feed/MyPQViewController.h"
#include "net/BBExtensions.h"
#include "net/BVNetwokAPI.h"
#include "net/Envelope.h"
#include "net/NetworkError.h"
#include "platform/CurrentMember.h"
#include "platform/Device.h"
#include "platform/LooseValue.h"
#include "platform/NavigationController.h"

#include <QPushButton>

using namespace ProfilePanels;

namespace {

// The bar buttons carry the tags 200, 201 and 202 in the order follow, message, black list.
constexpr int kFollowTag = 200;
// The table ends this far above the screen bottom, and the bar's top sits at the same offset.
// Example: a screen height of 812 gives a table from 0 to 704 and a 44-point bar at y 704.
constexpr int kBarBottomSpace = 108;

// The follow state as the back end sent it: a JSON null stays the null text,
// a key the member lacks stays absent.
std::optional<QString> attentionOf(const QVariant &answer)
{
    // A missing level reads as an empty map, so a malformed answer ends as absent rather than
    // failing.
    const QVariant member = answer.toMap().value("data").toMap().value("member");
    const QVariantMap fields = member.toMap();
    if (!fields.contains("attention"))
        return std::nullopt;
    const QVariant value = fields.value("attention");
    if (value.isNull())
        return QString();
    // A nested map or list cannot be a follow state, so it counts as unknown.
    if (value.typeId() == QMetaType::QVariantMap || value.typeId() == QMetaType::QVariantList)
        return std::nullopt;
    return LooseValue::text(value);
}

} // namespace

UserInfoController::UserInfoController(QObject *parent) : BVBaseViewController(parent) {}

UserInfoController::~UserInfoController()
{
    // The picker lives in the window, not in the page.
    if (m_giftView)
        m_giftView->removeFromSuperview();
}

void UserInfoController::setDataModel(const PersionalInfo &model)
{
    // Every new model tries to add the edit button, but addRightBarButtonItem adds at most one,
    // and only on the member's own page.
    m_dataModel = model;
    addRightBarButtonItem();
}

bool UserInfoController::isOwnPage() const
{
    // Without a model this is never the member's own page.
    return m_dataModel && CurrentMember::is(LooseValue::text(m_dataModel->persionModel().userId()));
}

bool UserInfoController::isFollowing() const
{
    // An unknown state counts as following, so the title reads as unfollow. The button stays
    // disabled in that case. Example: "" means not following, while "3" means following.
    return !m_attentionStr || !m_attentionStr->isEmpty();
}

QString UserInfoController::followTitle() const
{
    return isFollowing() ? QStringLiteral("取消关注") : QStringLiteral("关注此人");
}

void UserInfoController::viewDidLoad()
{
    BVBaseViewController::viewDidLoad();
    QPalette palette = view()->palette();
    palette.setColor(QPalette::Window, Qt::white);
    view()->setPalette(palette);
    view()->setAutoFillBackground(true);
    tabBar()->hide();
    // The table and the bar sit straight on the page.
    if (ScrollView *content = contentView()) {
        content->hide();
        content->setParent(nullptr);
        content->deleteLater();
        setContentView(nullptr);
    }
    // The title is read only here, so setTitleStr must be called before the view loads.
    setTitle(m_titleStr);
}

void UserInfoController::viewWillAppear(bool animated)
{
    BVBaseViewController::viewWillAppear(animated);
    // Coming back from the editor or the posts page refetches the member, so edits and new gifts
    // show.
    requestPersionalInfo(m_userID);
}

void UserInfoController::requestPersionalInfo(const QString &memberId)
{
    BVNetwokAPI::memberDetailWithMember(memberId, QString(),
                                        reply(&UserInfoController::requestPersionalInfoDone),
                                        onFailure(&UserInfoController::requestPersionalInfoFailed), true);
}

void UserInfoController::requestPersionalInfoDone(const QVariant &answer)
{
    const Envelope envelope(answer);
    // A refused answer takes the same path as a network failure, so the model and follow state
    // stay as they were.
    if (!envelope.ok()) {
        requestPersionalInfoFailed();
        return;
    }
    // The state is stored before addTabBar runs, because addTabBar titles and enables the follow
    // button from it.
    m_attentionStr = attentionOf(answer);
    setDataModel(PersionalInfo::persionalData(envelope.data()));
    // Nothing is built before the view has loaded. The first answer after loading creates the
    // table, and later answers only reload it.
    if (isViewLoaded()) {
        if (m_tableView)
            m_tableView->reloadData();
        else
            createTableView();
    }
    addTabBar();
}

void UserInfoController::requestPersionalInfoFailed()
{
    showHUDWithString(QStringLiteral("用户信息请求失败"));
    // The bar is built on failure too. Its follow button stays disabled while the state is
    // unknown.
    addTabBar();
}

void UserInfoController::createTableView()
{
    const int w = Device::screenWidth();
    m_tableView = new TableView(QRect(0, 0, w, Device::screenHeight() - kBarBottomSpace),
                                TableView::Style::Plain, view());
    m_tableView->setObjectName("tableView");
    m_tableView->setDataSource(this);
    m_tableView->setDelegate(this);
    m_tableView->setShowsVerticalScrollIndicator(false);
    m_tableView->setStyleSheet("QScrollArea{background:transparent;border:none;}");
    m_tableView->reloadData();
    m_tableView->show();
    // A bar built before the table would otherwise lie under it.
    if (m_actionBar)
        m_actionBar->raise();
}

void UserInfoController::addTabBar()
{
    // The bar needs view() as its parent.
    if (!isViewLoaded())
        return;
    // Later calls only refresh the follow button, so the bar is built at most once.
    if (m_actionBar) {
        updateFollowButton();
        return;
    }
    const int w = Device::screenWidth();
    m_actionBar = new QWidget(view());
    m_actionBar->setObjectName("actionBar");
    m_actionBar->setGeometry(0, Device::screenHeight() - kBarBottomSpace, w, 44);
    m_actionBar->setAutoFillBackground(true);
    QPalette palette = m_actionBar->palette();
    palette.setColor(QPalette::Window, kGreen);
    m_actionBar->setPalette(palette);
    const QStringList titles{followTitle(), QStringLiteral("发送消息"), QStringLiteral("加黑名单")};
    const QStringList images{"psd_18", "psd_20", "psd_22"};
    const QStringList names{"followButton", "messageButton", "blackListButton"};
    // Three equal buttons with 10-point gaps. Example: w 375 gives a width of 111 and x positions
    // of 10, 131 and 252. The last button ends at 363 because the integer division drops the
    // remainder.
    const int buttonWidth = (w - 40) / 3;
    for (int i = 0; i < 3; ++i) {
        auto *button = new QPushButton(titles.at(i), m_actionBar);
        button->setObjectName(names.at(i));
        // tabBtnClick tells the buttons apart by this dynamic property.
        button->setProperty("tag", kFollowTag + i);
        button->setGeometry(10 + i * (buttonWidth + 10), 4, buttonWidth, 35);
        button->setIcon(Pictures::icon(images.at(i)));
        button->setIconSize(QSize(14, 14));
        button->setStyleSheet(
            QStringLiteral("QPushButton{border-image:url(%1);color:white;font-size:14px;padding-left:10px;}")
                .arg(Pictures::path("smallBtn")));
        if (i == 1) {
            // The middle button lights its other picture while held.
            const QIcon normal = button->icon();
            const QIcon lit = Pictures::icon("collect_select");
            // The pointer and both icons are captured by value. The button is the connection's
            // context, so the lambdas go with it.
            connect(button, &QPushButton::pressed, button, [button, lit] { button->setIcon(lit); });
            connect(button, &QPushButton::released, button, [button, normal] { button->setIcon(normal); });
        }
        connect(button, &QPushButton::clicked, this, [this, button] { tabBtnClick(button); });
    }
    // Gives the new follow button its title and keeps it disabled until the state is known.
    updateFollowButton();
    m_actionBar->show();
    m_actionBar->raise();
}

QPushButton *UserInfoController::followButton() const
{
    // The lookup is by object name, so the name given in addTabBar must stay "followButton".
    return m_actionBar ? m_actionBar->findChild<QPushButton *>("followButton") : nullptr;
}

void UserInfoController::updateFollowButton()
{
    QPushButton *follow = followButton();
    if (!follow)
        return;
    follow->setText(followTitle());
    // Until a detail answer has said whether the member is followed, a tap could
    // only guess, and a wrong guess unfollows by accident.
    follow->setEnabled(m_attentionStr.has_value());
}

void UserInfoController::tabBtnClick(QAbstractButton *button)
{
    if (!button)
        return;
    const int tag = button->property("tag").toInt();
    // Only the follow button acts here; writing and the black list are the
    // other profile page's.
    if (tag % kFollowTag == 0)
        setBtnTitle(tag);
}

void UserInfoController::setBtnTitle(int tag)
{
    // Taps are ignored while the follow state is unknown. updateFollowButton also keeps the button
    // disabled then.
    if (tag != kFollowTag || !m_attentionStr)
        return;
    // The direction comes from the state before the tap: following leads to unfollow, and not
    // following leads to follow.
    const bool follow = !isFollowing();
    const QString me = CurrentMember::id();
    // Answered, the button does the opposite and is the member's again; the
    // second tap of a double tap does not undo the first.
    const OneTap tap = OneTap::take(followButton(), OneTap::AfterAccepted::GivenBack);
    // Both callbacks receive the direction, so each reports on the request it answers.
    auto done = reply(tap, &UserInfoController::attentionDone, follow);
    auto failed = onFailure(tap, &UserInfoController::attentionFailed, follow);
    if (follow)
        BVNetwokAPI::attentionMemberWithmMyId(me, m_userID, done, failed, true);
    else
        BVNetwokAPI::deleteAttendWithmMyId(me, m_userID, done, failed, true);
}

void UserInfoController::attentionDone(const QVariant &answer, bool follow)
{
    const Envelope envelope(answer);
    if (!envelope.ok()) {
        attentionFailed(follow);
        return;
    }
    showHUDWithString(envelope.msg());
    // Any non-empty text counts as following, so isFollowing flips with this assignment.
    m_attentionStr = follow ? QStringLiteral("3") : QStringLiteral("");
    // The follow state was known before the tap: only the title changes, and
    // the button is given back by the tap that took it.
    if (QPushButton *button = followButton())
        button->setText(followTitle());
}

void UserInfoController::attentionFailed(bool follow)
{
    // A failure only shows a toast. The follow state and title stay as they were.
    showHUDWithString(follow ? QStringLiteral("关注此人失败") : QStringLiteral("取消关注失败"));
}

void UserInfoController::addRightBarButtonItem()
{
    if (m_rightBtn || !isOwnPage())
        return;
    auto *edit = new QPushButton;
    edit->setObjectName("rightButton");
    edit->setAccessibleName(QStringLiteral("编辑资料"));
    edit->setFixedSize(30, 20);
    // The picture is drawn at 60 by 40 for a 30 by 20 icon, twice the shown size.
    edit->setIcon(QIcon(Pictures::pixmap("psd_indefyImage", QSize(60, 40))));
    edit->setIconSize(QSize(30, 20));
    edit->setStyleSheet("QPushButton{border:none;background:transparent;font-size:10px;}");
    connect(edit, &QPushButton::clicked, this, [this] { rightButton(); });
    setRightBarButton(edit);
    m_rightBtn = edit;
}

QStringList UserInfoController::imageArray(const PersionalDetailInfo &info)
{
    QStringList images;
    for (const QString &address : {info.img1(), info.img2(), info.img3(), info.img4()}) {
        // The slots come in order; a slot the record lacks ends the list.
        if (address.isNull())
            break;
        // Example: img1 "a", a null img2 and img3 "c" give just ["a"].
        images.append(address);
    }
    return images;
}

void UserInfoController::rightButton()
{
    if (!m_dataModel)
        return;
    const PersionalDetailInfo info = m_dataModel->persionModel();
    auto *editor = new InfefyPersonalViewController;
    editor->setPushImageArray(imageArray(info));
    editor->setSelectedHeadImg(LooseValue::text(info.imgisnum()));
    // Without a navigation controller, the new page is disposed of instead of being shown.
    if (NavigationController *nav = navigationController())
        nav->pushViewController(editor, true);
    else
        editor->dispose();
}

QStringList UserInfoController::getSomebodyInterest(const QString &interest)
{
    // A blank interest gives no labels, which makes the interest row 55 tall.
    if (BaseInfo::isBlankString(interest))
        return {};
    return MyLableView::getSomebodyInterest(interest);
}

// Zero to three labels give 55, four to six give 100, and more give the panel's height plus 30.
int UserInfoController::interestRowHeight(int labelCount)
{
    if (labelCount <= 3)
        return 55;
    if (labelCount <= 6)
        return 100;
    // The row grows with its panel past three lines of labels.
    return 120 + MyLableView::getSelfHeight(labelCount) - 90;
}

// Zero gifts give 100, one to four give 135, five to eight give 175, nine to twelve give 215, and
// more give 255. Each further four gifts add 40.
int UserInfoController::giftRowHeight(int giftCount)
{
    if (giftCount == 0)
        return 100;
    if (giftCount <= 4)
        return 135;
    if (giftCount <= 8)
        return 175;
    if (giftCount <= 12)
        return 215;
    return 255;
}

int UserInfoController::tableViewNumberOfRowsInSection(TableView *, int)
{
    // There are always five rows, whatever the section.
    return 5;
}

TableViewCell *UserInfoController::tableViewCellForRowAtIndexPath(TableView *tableView,
                                                                  const IndexPath &indexPath)
{
    PersionViewCell *cell = PersionViewCell::registCell(tableView);
    // Before the first answer, each cell gets an empty PersionalInfo.
    const PersionalInfo info = m_dataModel.value_or(PersionalInfo());
    cell->setContents(info.giftList(), info.persionModel(), info.lastModel(), indexPath);
    // Only the gift row gets this page as its delegate. The send button is added only on another
    // member's page.
    if (MyGiftView *gifts = cell->giftView(); gifts && indexPath.row == 4) {
        gifts->setMydelegate(this);
        if (!isOwnPage())
            gifts->addSendGiftBtn();
    }
    return cell;
}

double UserInfoController::tableViewHeightForRowAtIndexPath(TableView *, const IndexPath &indexPath)
{
    const PersionalInfo info = m_dataModel.value_or(PersionalInfo());
    switch (indexPath.row) {
    case 0:
        // Rows 0, 1 and 3 have fixed heights. Rows 2 and 4 follow their content.
        return 185;
    case 1:
        return 85;
    case 2:
        return interestRowHeight(int(getSomebodyInterest(info.persionModel().interest()).size()));
    case 3:
        return 415;
    case 4:
        return giftRowHeight(int(info.giftList().size()));
    default:
        return 0;
    }
}

double UserInfoController::tableViewHeightForHeaderInSection(TableView *, int)
{
    // The table has no section headers.
    return 0;
}

void UserInfoController::tableViewDidSelectRowAtIndexPath(TableView *, const IndexPath &indexPath)
{
    // Only row 1 opens a page: this member's posts.
    if (indexPath.row != 1 || !m_dataModel)
        return;
    const PersionalDetailInfo info = m_dataModel->persionModel();
    auto *posts = new MyPQViewController;
    posts->setPushTitle(LooseValue::text(info.name()));
    posts->setUserID(LooseValue::text(info.userId()));
    if (NavigationController *nav = navigationController())
        nav->pushViewController(posts, true);
    else
        posts->dispose();
}

// ---- Gifts

void UserInfoController::sendGiftToSomeBody()
{
    if (!m_dataModel)
        return;
    const PersionalDetailInfo info = m_dataModel->persionModel();
    // A gift picked in an earlier picker must not ride along with this one.
    m_presentObj.reset();
    // Any open picker is closed first, so at most one is held.
    closeGiftView();
    m_giftView = openGiftPicker(this, LooseValue::text(info.name()), LooseValue::text(info.userId()));
}

void UserInfoController::giveGiftToSomebody(const PresentObj &gift)
{
    // A later pick replaces an earlier one, and only the last pick is sent.
    m_presentObj = gift;
}

void UserInfoController::showAlertView(const QString &message, const QString &userName, int buttonCount,
                                       const QString &memberId, int alertTag)
{
    showGiftConfirm(this, message, userName, buttonCount, memberId, alertTag);
}

void UserInfoController::alertViewWithTag(int, int buttonClick)
{
    // Only the alert's button 2 sends the gift.
    if (buttonClick != 2)
        return;
    // Only a gift the member picked is ever sent, never a request without a type.
    if (!m_presentObj || m_presentObj->type().isEmpty())
        return;
    requestSendGiftWith(CurrentMember::id(), m_presentObj->price(), m_presentObj->type(), true);
}

void UserInfoController::requestSendGiftWith(const QString &giverId, const QString &money,
                                             const QString &type, bool show)
{
    // The gift goes to the member this page shows, m_userID, and not to the model's id.
    BVNetwokAPI::addGiftWith(giverId, money, type, QString(), m_userID,
                             reply(&UserInfoController::sendGiftDone),
                             onFailure(&UserInfoController::sendGiftFailed), show);
}

void UserInfoController::sendGiftDone(const QVariant &answer)
{
    const Envelope envelope(answer);
    const bool success = envelope.ok();
    // A refusal without a "msg" (an error page) still tells the member something.
    const QString text = success ? envelope.msg() : envelope.msgOr(NetworkError::text());
    // The picker closes and the member reloads only after the toast has finished.
    showHUDWithString(text, [this, hold = keepAlive(), success] {
        closeGiftView();
        // The received-gifts panel shows the new gift.
        if (success)
            requestPersionalInfo(m_userID);
    });
}

void UserInfoController::sendGiftFailed()
{
    // A network failure closes the picker without a toast here.
    closeGiftView();
}

void UserInfoController::closeGiftView()
{
    if (m_giftView)
        m_giftView->removeFromSuperview();
    // The pointer is cleared even when the picker is already gone.
    m_giftView = nullptr;
}

void UserInfoController::showHUDWithString(const QString &text)
{
    // The plain toast stays 2000 ms, and the one with a finish block stays 1000 ms.
    showSmallToast(text, 2000);
}

void UserInfoController::showHUDWithString(const QString &text, std::function<void()> finish)
{
    showSmallToast(text, 1000, std::move(finish));
}
