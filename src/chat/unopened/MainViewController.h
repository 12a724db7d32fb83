#pragma once

#include "ChatListViewController.h"
#include "ContactsViewController.h"
#include "app/BVBaseViewController.h"
#include "kits/MessagingKit.h"

#include <QDateTime>
#include <QPointer>

// The messaging hub that would stand at the root of the chat side: it keeps
// the icon badge at the unread total, alerts new messages (a notification in
// the background, sound and vibration in front), tells the member of friend
// and group events, reconnection and a failed login, and logs out after a
// login elsewhere or removal from the server. Only the application delegate's
// vekChatViewWithBool makes it, and no screen of the app calls that.
class MainViewController : public BVBaseViewController, public MessagingKit::Listener
{
    Q_OBJECT
public:
    static constexpr qint64 kDefaultPlaySoundIntervalMs = 3000;

    explicit MainViewController(QObject *parent = nullptr);
    ~MainViewController() override;

    int connectionState() const { return m_connectionState; }
    QDateTime lastPlaySoundDate() const { return m_lastPlaySoundDate; }
    // Nothing in this version sets them.
    void setChatListViewController(ChatListViewController *list) { m_chatListVC = list; }
    void setContactsViewController(ContactsViewController *contacts) { m_contactsVC = contacts; }

    void viewDidLoad() override;

    void networkChanged(int connectionState);
    void setupUnreadMessageCount();
    void setupUntreatedApplyCount();
    void jumpToChatList();

    bool needShowNotification(const QString &groupId);
    void playSoundAndVibration();
    void showNotificationWithMessage(const ChatMessage &message);

    // Messaging client
    void unreadCountChanged() override;
    void offlineMessagesArrived(const QList<ChatMessage> &messages) override;
    void conversationListChanged() override;
    void messageReceived(const ChatMessage &message) override;
    void commandMessageReceived(const ChatMessage &message) override;
    void loginFinished(const QString &userName, const QString &error) override;
    void buddyRequestReceived(const QString &userName, const QString &message) override;
    void removedByBuddy(const QString &userName) override;
    void buddyRequestRefused(const QString &userName) override;
    void groupInvitationRefused(const QString &groupId, const QString &invitee,
                                const QString &reason) override;
    void joinApplicationAccepted(const QString &groupId, const QString &groupName) override;
    void groupInvitationReceived(const QString &groupId, const QString &inviter,
                                 const QString &message) override;
    void joinApplicationReceived(const QString &groupId, const QString &groupName, const QString &applicant,
                                 const QString &reason) override;
    void buddyListChanged() override;
    void buddyRequestAccepted(const QString &userName) override;
    void buddyAcceptanceSucceeded(const QString &userName) override;
    void loggedInElsewhere() override;
    void removedFromServer() override;
    void reconnectionWillStart() override;
    void reconnectionFinished(const QString &error) override;

private:
    void forcedLogOut(const QString &message);

    int m_connectionState = 0;
    QDateTime m_lastPlaySoundDate;
    QPointer<ChatListViewController> m_chatListVC;
    QPointer<ContactsViewController> m_contactsVC;
};
