#pragma once

#include "ChatBuddy.h"
#include "ChatConversation.h"
#include "ChatMessage.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QVariantMap>
#include <functional>

// The instant-messaging client as the app uses it. Errors are texts: a null
// QString means success. Completions and listener events arrive on the main
// thread, after the call that caused them has returned.
class MessagingKit
{
public:
    enum class AppEvent
    {
        WillResignActive,
        DidEnterBackground,
        WillEnterForeground,
        DidBecomeActive,
        WillTerminate
    };

    // Chat events. Every method has an empty default so a listener takes only
    // what it needs.
    class Listener
    {
    public:
        virtual ~Listener() = default;
        virtual void buddyRequestReceived(const QString &userName, const QString &message)
        {
            Q_UNUSED(userName)
            Q_UNUSED(message)
        }
        virtual void connectionStateChanged(int state) { Q_UNUSED(state) }
        virtual void messageSent(const ChatMessage &message, const QString &error)
        {
            Q_UNUSED(message)
            Q_UNUSED(error)
        }
        virtual void messageReceived(const ChatMessage &message) { Q_UNUSED(message) }
        virtual void attachmentChanged(const ChatMessage &message, const QString &error)
        {
            Q_UNUSED(message)
            Q_UNUSED(error)
        }
    };

    using Completion = std::function<void(const QString &error)>;
    using AttachmentCompletion = std::function<void(const ChatMessage &message, const QString &error)>;

    virtual ~MessagingKit() = default;

    // Start-up and the application's life.
    virtual void registerApp(const QString &appKey, const QString &certificateName) = 0;
    virtual void setAutoFetchBuddyList(bool on) = 0;
    virtual void addListener(Listener *listener) = 0;
    virtual void removeListener(Listener *listener) = 0;
    virtual void forwardLaunch(const QVariantMap &options) = 0;
    virtual void forwardAppEvent(AppEvent event) = 0;
    virtual void forwardDeviceToken(const QByteArray &token) = 0;
    virtual void forwardRegistrationFailure(const QString &error) = 0;
    virtual void forwardRemoteNotification(const QVariantMap &payload) = 0;
    virtual void forwardLocalNotification(const QVariantMap &payload) = 0;

    // The account: "username" of the login information is empty without a login.
    virtual QVariantMap loginInfo() const = 0;
    // The completion runs exactly once per call, on the main thread, whatever the outcome.
    virtual void logoff(Completion completion) = 0;

    // Buddies; these answer at once.
    virtual QList<ChatBuddy> buddyList() const = 0;
    virtual QString addBuddy(const QString &userName, const QString &message) = 0;
    virtual QString acceptBuddyRequest(const QString &userName) = 0;
    virtual QString rejectBuddyRequest(const QString &userName, const QString &reason) = 0;
    virtual QString removeBuddy(const QString &userName) = 0;

    // Conversations and messages.
    virtual ChatConversation conversation(const QString &chatter, bool isGroup) = 0; // made when absent
    virtual QList<ChatConversation> conversations() const = 0;
    virtual void removeConversation(const QString &chatter, bool withMessages) = 0;
    virtual void markAllRead(const QString &chatter) = 0;
    virtual int totalUnreadCount() const = 0;
    // At most `count` messages older than beforeMSecs, oldest first.
    virtual QList<ChatMessage> messages(const QString &chatter, int count, qint64 beforeMSecs) const = 0;
    // Takes chatter, group flag and bodies from the draft; answers the message as
    // stored (id, sender, time, state). messageSent follows on the main thread.
    virtual ChatMessage sendMessage(const ChatMessage &draft) = 0;
    virtual ChatMessage resendMessage(const QString &chatter, const QString &messageId) = 0;
    virtual bool removeMessage(const QString &chatter, const QString &messageId) = 0;
    virtual void saveExtension(const ChatMessage &message) = 0;
    virtual void fetchAttachment(const ChatMessage &message, bool thumbnail,
                                 AttachmentCompletion completion) = 0;
};
