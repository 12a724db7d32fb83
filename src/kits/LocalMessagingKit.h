#pragma once

#include "MessagingKit.h"

#include <QHash>
#include <QObject>
#include <memory>

// The messaging client of this machine: no service behind it, so it keeps
// conversations in memory, delivers what is sent at once and answers every
// request the way the service would for a reachable peer.
class LocalMessagingKit : public MessagingKit
{
public:
    LocalMessagingKit();
    ~LocalMessagingKit() override;

    void registerApp(const QString &appKey, const QString &certificateName) override;
    void setAutoFetchBuddyList(bool on) override;
    void addListener(Listener *listener) override;
    void removeListener(Listener *listener) override;
    void forwardLaunch(const QVariantMap &options) override;
    void forwardAppEvent(AppEvent event) override;
    void forwardDeviceToken(const QByteArray &token) override;
    void forwardRegistrationFailure(const QString &error) override;
    void forwardRemoteNotification(const QVariantMap &payload) override;
    void forwardLocalNotification(const QVariantMap &payload) override;

    QVariantMap loginInfo() const override;
    void logoff(Completion completion) override;

    QList<ChatBuddy> buddyList() const override;
    QString addBuddy(const QString &userName, const QString &message) override;
    QString acceptBuddyRequest(const QString &userName) override;
    QString rejectBuddyRequest(const QString &userName, const QString &reason) override;
    QString removeBuddy(const QString &userName) override;

    ChatConversation conversation(const QString &chatter, bool isGroup) override;
    QList<ChatConversation> conversations() const override;
    void removeConversation(const QString &chatter, bool withMessages) override;
    void markAllRead(const QString &chatter) override;
    int totalUnreadCount() const override;
    QList<ChatMessage> messages(const QString &chatter, int count, qint64 beforeMSecs) const override;
    ChatMessage sendMessage(const ChatMessage &draft) override;
    ChatMessage resendMessage(const QString &chatter, const QString &messageId) override;
    bool removeMessage(const QString &chatter, const QString &messageId) override;
    void saveExtension(const ChatMessage &message) override;
    void fetchAttachment(const ChatMessage &message, bool thumbnail,
                         AttachmentCompletion completion) override;

    // Local stand-ins for what the service would push to this device.
    void setLoginUserName(const QString &userName);
    void receiveMessage(ChatMessage message);
    void receiveBuddyRequest(const QString &userName, const QString &message);

private:
    struct Thread
    {
        bool isGroup = false;
        QList<ChatMessage> messages;
    };
    ChatConversation snapshot(const QString &chatter, const Thread &thread) const;
    ChatMessage *find(const QString &chatter, const QString &messageId);
    void deliverLater(const QString &chatter, const QString &messageId);
    template <typename Fn> void notifyLater(Fn fn);

    std::unique_ptr<QObject> m_life; // drops queued work once the kit is gone
    QList<Listener *> m_listeners;
    QString m_userName;
    QList<ChatBuddy> m_buddies;
    QHash<QString, Thread> m_threads;
    QStringList m_order; // conversation creation order, for stable listing
    int m_nextId = 1;
};
