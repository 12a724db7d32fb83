#include "MainViewController.h"

#include "ChatListViewController.h"
#include "ContactsViewController.h"
#include "account/MemberRecord.h"
#include "app/HUD.h"
#include "chat/ApplyViewController.h"
#include "chat/ChatLog.h"
#include "kits/Kits.h"
#include "platform/AlertView.h"
#include "platform/Application.h"
#include "platform/Clock.h"
#include "platform/LocalNotifications.h"
#include "platform/NavigationController.h"
#include "platform/NotificationCenter.h"
#include "platform/Preferences.h"

MainViewController::MainViewController(QObject *parent) : BVBaseViewController(parent) {}

MainViewController::~MainViewController()
{
    Kits::messaging().removeListener(this);
}

void MainViewController::viewDidLoad()
{
    BVBaseViewController::viewDidLoad();
    setTitle(QStringLiteral("会话"));
    MessagingKit &client = Kits::messaging();
    client.removeListener(this);
    client.addListener(this);
    NotificationCenter::defaultCenter().addObserver(this, QStringLiteral("setupUntreatedApplyCount"),
                                                    [this](const QVariant &) { setupUntreatedApplyCount(); });
    setupUnreadMessageCount();
    setupUntreatedApplyCount();
    auto *list = new ChatListViewController;
    list->networkChanged(m_connectionState);
    if (NavigationController *nav = navigationController())
        nav->pushViewController(list, false);
    else
        list->dispose();
}

void MainViewController::networkChanged(int connectionState)
{
    m_connectionState = connectionState;
    if (m_chatListVC)
        m_chatListVC->networkChanged(connectionState);
}

void MainViewController::setupUnreadMessageCount()
{
    int total = 0;
    for (const ChatConversation &c : Kits::messaging().conversations())
        total += c.unreadCount;
    Application::setApplicationIconBadgeNumber(total);
}

void MainViewController::setupUntreatedApplyCount()
{
    const int count = int(ApplyViewController::shareController()->dataSource().size());
    Log::line(lcChat(), QStringLiteral("untreated applications: %1").arg(count));
    if (m_contactsVC)
        m_contactsVC->reloadApplyView();
}

void MainViewController::jumpToChatList() {}

bool MainViewController::needShowNotification(const QString &groupId)
{
    MessagingKit &client = Kits::messaging();
    if (client.ignoredGroupIds().contains(groupId))
        return false;
    const ChatPushOptions options = client.pushOptions();
    if (!options.noDisturbing)
        return true;
    const int hour = Clock::now().toTimeZone(Clock::timeZone()).time().hour();
    const int start = options.noDisturbingStartHour;
    const int end = options.noDisturbingEndHour;
    const bool quiet = start <= end ? (hour >= start && hour <= end) : (hour >= start || hour <= end);
    return !quiet;
}

void MainViewController::playSoundAndVibration()
{
    const QDateTime now = Clock::now();
    if (m_lastPlaySoundDate.isValid() && m_lastPlaySoundDate.msecsTo(now) < kDefaultPlaySoundIntervalMs) {
        Log::line(lcChat(),
                  QStringLiteral("skip ringing & vibration %1, %2")
                      .arg(now.toString(Qt::ISODateWithMs), m_lastPlaySoundDate.toString(Qt::ISODateWithMs)));
        return;
    }
    m_lastPlaySoundDate = now;
    Preferences &prefs = Preferences::standardUserDefaults();
    MessagingKit &client = Kits::messaging();
    if (prefs.stringForKey(QStringLiteral("ONESWitch")) == QLatin1String("1"))
        client.playNewMessageSound();
    if (prefs.stringForKey(QStringLiteral("TWOSwitch")) == QLatin1String("1"))
        client.playVibration();
}

void MainViewController::showNotificationWithMessage(const ChatMessage &message)
{
    MessagingKit &client = Kits::messaging();
    LocalNotifications::Notification n;
    n.fireDate = Clock::now();
    if (client.pushOptions().displayStyle == ChatPushOptions::MessageSummary) {
        QString kind;
        switch (message.bodies.isEmpty() ? 0 : message.bodies.constFirst().kind) {
        case ChatMessage::Text:
            kind = message.bodies.constFirst().text;
            break;
        case ChatMessage::Picture:
            kind = QStringLiteral("[图片]");
            break;
        case ChatMessage::Video:
            kind = QStringLiteral("[视频]");
            break;
        case ChatMessage::Location:
            kind = QStringLiteral("[位置]");
            break;
        case ChatMessage::Voice:
            kind = QStringLiteral("[音频]");
            break;
        default:
            break;
        }
        QString title = message.from;
        if (message.isGroup) {
            for (const ChatGroup &g : client.groupList())
                if (g.groupId == message.chatter)
                    title = QStringLiteral("%1(%2)").arg(message.groupSender, g.subject);
        }
        n.alertBody = QStringLiteral("%1:%2").arg(title, kind);
    } else {
        n.alertBody = QStringLiteral("您有一条新消息");
    }
    n.alertAction = QStringLiteral("打开");
    n.timeZone = Clock::timeZone().id();
    n.soundName = QStringLiteral("default");
    LocalNotifications::shared().scheduleLocalNotification(n);
}

// --- Messaging client ----------------------------------------------------------------

void MainViewController::unreadCountChanged()
{
    setupUnreadMessageCount();
}

void MainViewController::offlineMessagesArrived(const QList<ChatMessage> &)
{
    setupUnreadMessageCount();
}

void MainViewController::conversationListChanged()
{
    if (m_chatListVC)
        m_chatListVC->refreshDataSource();
}

void MainViewController::messageReceived(const ChatMessage &message)
{
    if (message.isGroup && !needShowNotification(message.chatter))
        return;
    if (Application::applicationState() != Application::State::Active)
        showNotificationWithMessage(message);
    else
        playSoundAndVibration();
}

void MainViewController::commandMessageReceived(const ChatMessage &)
{
    showHint(this, QStringLiteral("有透传消息"));
}

void MainViewController::loginFinished(const QString &, const QString &error)
{
    if (error.isNull())
        return;
    const QString message =
        QStringLiteral("你的账号登录失败，正在重试中... \n点击 '登出' 按钮跳转到登录页面 \n"
                       "点击 '继续等待' 按钮等待重连成功");
    auto *alert = new AlertView(QStringLiteral("提示"), message, QStringLiteral("继续等待"),
                                {QStringLiteral("登出")}, [](AlertView *a, int index) {
                                    if (index == a->cancelButtonIndex())
                                        return;
                                    Kits::messaging().logoff([](const QString &) {
                                        ApplyViewController::shareController()->clear();
                                        NotificationCenter::defaultCenter().post(
                                            QStringLiteral("loginStateChange"), false);
                                    });
                                });
    alert->setObjectName(QStringLiteral("loginFailureAlert"));
    alert->show();
    if (m_chatListVC)
        m_chatListVC->isConnect(false);
}

void MainViewController::buddyRequestReceived(const QString &userName, const QString &)
{
    playSoundAndVibration();
    if (Application::applicationState() != Application::State::Active) {
        LocalNotifications::Notification n;
        n.fireDate = Clock::now();
        n.alertBody = QStringLiteral("%1 %2").arg(userName, QStringLiteral("添加你为好友"));
        n.alertAction = QStringLiteral("打开");
        n.timeZone = Clock::timeZone().id();
        LocalNotifications::shared().scheduleLocalNotification(n);
    }
    if (m_contactsVC)
        m_contactsVC->reloadApplyView();
}

void MainViewController::removedByBuddy(const QString &userName)
{
    Kits::messaging().removeConversation(userName, true);
    if (m_chatListVC)
        m_chatListVC->refreshDataSource();
    if (m_contactsVC)
        m_contactsVC->reloadDataSource();
}

void MainViewController::buddyRequestRefused(const QString &userName)
{
    AlertView::show(QString(), QStringLiteral("你被'%1'无耻的拒绝了").arg(userName), QStringLiteral("OK"));
}

void MainViewController::groupInvitationRefused(const QString &, const QString &invitee, const QString &)
{
    AlertView::show(QString(), QStringLiteral("你被'%1'无耻的拒绝了").arg(invitee), QStringLiteral("OK"));
}

void MainViewController::joinApplicationAccepted(const QString &, const QString &groupName)
{
    showHint(this, QStringLiteral("同意加入群组'%1'").arg(groupName));
}

void MainViewController::groupInvitationReceived(const QString &, const QString &, const QString &)
{
    playSoundAndVibration();
    if (m_contactsVC)
        m_contactsVC->reloadGroupView();
}

void MainViewController::joinApplicationReceived(const QString &, const QString &, const QString &,
                                                 const QString &)
{
    playSoundAndVibration();
    if (m_contactsVC)
        m_contactsVC->reloadGroupView();
}

void MainViewController::buddyListChanged()
{
    if (m_contactsVC)
        m_contactsVC->reloadDataSource();
}

void MainViewController::buddyRequestAccepted(const QString &)
{
    buddyListChanged();
}

void MainViewController::buddyAcceptanceSucceeded(const QString &)
{
    buddyListChanged();
}

void MainViewController::loggedInElsewhere()
{
    forcedLogOut(QStringLiteral("你的账号已在其他地方登录"));
}

void MainViewController::removedFromServer()
{
    forcedLogOut(QStringLiteral("你的账号已被从服务器端移除"));
}

void MainViewController::forcedLogOut(const QString &message)
{
    // The regular log-out: the client logs off, the member's keys go and the
    // login screen comes back, then the member is told why.
    Kits::messaging().logoff([message](const QString &) {
        MemberRecord::clearRecord(false);
        auto *alert =
            new AlertView(QStringLiteral("提示"), message, QStringLiteral("确定"), {}, [](AlertView *, int) {
                NotificationCenter::defaultCenter().post(QStringLiteral("loginStateChange"), false);
            });
        alert->setObjectName(QStringLiteral("forcedLogOutAlert"));
        alert->show();
    });
}

void MainViewController::reconnectionWillStart()
{
    hideHud(this);
    showHudInView(this, view(), QStringLiteral("正在重连中..."));
}

void MainViewController::reconnectionFinished(const QString &error)
{
    hideHud(this);
    showHint(this,
             error.isNull() ? QStringLiteral("重连成功！") : QStringLiteral("重连失败，稍候将继续重连"));
}
