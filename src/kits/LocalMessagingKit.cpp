#include "LocalMessagingKit.h"

#include "KitJournal.h"
#include "platform/Clock.h"
#include "platform/MainQueue.h"

#include <QFileInfo>

namespace {
const QString kKit = QStringLiteral("messaging");

QString appEventName(MessagingKit::AppEvent e)
{
    switch (e) {
    case MessagingKit::AppEvent::WillResignActive:
        return QStringLiteral("willResignActive");
    case MessagingKit::AppEvent::DidEnterBackground:
        return QStringLiteral("didEnterBackground");
    case MessagingKit::AppEvent::WillEnterForeground:
        return QStringLiteral("willEnterForeground");
    case MessagingKit::AppEvent::DidBecomeActive:
        return QStringLiteral("didBecomeActive");
    case MessagingKit::AppEvent::WillTerminate:
        return QStringLiteral("willTerminate");
    }
    return QString();
}
} // namespace

LocalMessagingKit::LocalMessagingKit() : m_life(std::make_unique<QObject>()) {}

LocalMessagingKit::~LocalMessagingKit() = default;

template <typename Fn> void LocalMessagingKit::notifyLater(Fn fn)
{
    MainQueue::async(m_life.get(), [this, fn]() {
        // A listener may leave while others are told; only the ones still here hear it.
        const QList<Listener *> listeners = m_listeners;
        for (Listener *l : listeners)
            if (m_listeners.contains(l))
                fn(l);
    });
}

void LocalMessagingKit::registerApp(const QString &appKey, const QString &certificateName)
{
    KitJournal::record(kKit, QStringLiteral("register"),
                       {{"hasAppKey", !appKey.isEmpty()}, {"certificateName", certificateName}});
}

void LocalMessagingKit::setAutoFetchBuddyList(bool on)
{
    KitJournal::record(kKit, QStringLiteral("autoFetchBuddyList"), {{"on", on}});
}

void LocalMessagingKit::addListener(Listener *listener)
{
    if (!listener || m_listeners.contains(listener))
        return;
    m_listeners.append(listener);
    KitJournal::record(kKit, QStringLiteral("addListener"));
}

void LocalMessagingKit::removeListener(Listener *listener)
{
    if (m_listeners.removeAll(listener) > 0)
        KitJournal::record(kKit, QStringLiteral("removeListener"));
}

void LocalMessagingKit::forwardLaunch(const QVariantMap &options)
{
    KitJournal::record(kKit, QStringLiteral("launch"), {{"options", options.keys().join(QLatin1Char(','))}});
}

void LocalMessagingKit::forwardAppEvent(AppEvent event)
{
    KitJournal::record(kKit, appEventName(event));
}

void LocalMessagingKit::forwardDeviceToken(const QByteArray &token)
{
    KitJournal::record(kKit, QStringLiteral("deviceToken"), {{"bytes", token.size()}});
}

void LocalMessagingKit::forwardRegistrationFailure(const QString &error)
{
    KitJournal::record(kKit, QStringLiteral("registrationFailed"), {{"error", error}});
}

void LocalMessagingKit::forwardRemoteNotification(const QVariantMap &payload)
{
    KitJournal::record(kKit, QStringLiteral("remoteNotification"),
                       {{"fields", payload.keys().join(QLatin1Char(','))}});
}

void LocalMessagingKit::forwardLocalNotification(const QVariantMap &payload)
{
    KitJournal::record(kKit, QStringLiteral("localNotification"),
                       {{"fields", payload.keys().join(QLatin1Char(','))}});
}

QVariantMap LocalMessagingKit::loginInfo() const
{
    if (m_userName.isEmpty())
        return {};
    return {{"username", m_userName}};
}

void LocalMessagingKit::logoff(Completion completion)
{
    KitJournal::record(kKit, QStringLiteral("logoff"));
    m_userName.clear();
    // Captures nothing of the kit: the caller's completion must run even if
    // the kit is replaced before the main thread gets to it.
    MainQueue::async([completion]() {
        if (completion)
            completion(QString());
    });
}

QList<ChatBuddy> LocalMessagingKit::buddyList() const
{
    return m_buddies;
}

QString LocalMessagingKit::addBuddy(const QString &userName, const QString &message)
{
    KitJournal::record(kKit, QStringLiteral("addBuddy"),
                       {{"userName", userName}, {"hasMessage", !message.isEmpty()}});
    if (userName.trimmed().isEmpty())
        return QStringLiteral("no user name to add");
    if (userName == m_userName)
        return QStringLiteral("cannot add yourself as a buddy");
    for (ChatBuddy &b : m_buddies) {
        if (b.userName == userName) {
            if (b.followState == ChatBuddy::None)
                b.pendingApproval = true;
            return QString();
        }
    }
    m_buddies.append({userName, ChatBuddy::None, true});
    return QString();
}

QString LocalMessagingKit::acceptBuddyRequest(const QString &userName)
{
    KitJournal::record(kKit, QStringLiteral("acceptBuddyRequest"), {{"userName", userName}});
    if (userName.trimmed().isEmpty())
        return QStringLiteral("no user name to accept");
    for (ChatBuddy &b : m_buddies) {
        if (b.userName == userName) {
            b.followState = ChatBuddy::Both;
            b.pendingApproval = false;
            return QString();
        }
    }
    m_buddies.append({userName, ChatBuddy::Both, false});
    return QString();
}

QString LocalMessagingKit::rejectBuddyRequest(const QString &userName, const QString &reason)
{
    KitJournal::record(kKit, QStringLiteral("rejectBuddyRequest"),
                       {{"userName", userName}, {"hasReason", !reason.isEmpty()}});
    if (userName.trimmed().isEmpty())
        return QStringLiteral("no user name to refuse");
    return QString();
}

QString LocalMessagingKit::removeBuddy(const QString &userName)
{
    KitJournal::record(kKit, QStringLiteral("removeBuddy"), {{"userName", userName}});
    for (int i = 0; i < m_buddies.size(); ++i) {
        if (m_buddies.at(i).userName == userName) {
            m_buddies.removeAt(i);
            return QString();
        }
    }
    return QStringLiteral("not a buddy");
}

ChatConversation LocalMessagingKit::snapshot(const QString &chatter, const Thread &thread) const
{
    ChatConversation c;
    c.chatter = chatter;
    c.isGroup = thread.isGroup;
    if (!thread.messages.isEmpty())
        c.latestMessage = thread.messages.constLast();
    for (const ChatMessage &m : thread.messages)
        if (!m.isRead)
            ++c.unreadCount;
    return c;
}

ChatConversation LocalMessagingKit::conversation(const QString &chatter, bool isGroup)
{
    if (!m_threads.contains(chatter)) {
        Thread t;
        t.isGroup = isGroup;
        m_threads.insert(chatter, t);
        m_order.append(chatter);
    }
    return snapshot(chatter, m_threads.value(chatter));
}

QList<ChatConversation> LocalMessagingKit::conversations() const
{
    QList<ChatConversation> out;
    for (const QString &chatter : m_order)
        out.append(snapshot(chatter, m_threads.value(chatter)));
    return out;
}

void LocalMessagingKit::removeConversation(const QString &chatter, bool withMessages)
{
    KitJournal::record(kKit, QStringLiteral("removeConversation"),
                       {{"chatter", chatter}, {"withMessages", withMessages}});
    // Messages live only inside their conversation here, so both flags remove them.
    m_threads.remove(chatter);
    m_order.removeAll(chatter);
}

void LocalMessagingKit::markAllRead(const QString &chatter)
{
    auto it = m_threads.find(chatter);
    if (it == m_threads.end())
        return;
    for (ChatMessage &m : it->messages)
        m.isRead = true;
}

int LocalMessagingKit::totalUnreadCount() const
{
    int n = 0;
    for (const QString &chatter : m_order)
        n += snapshot(chatter, m_threads.value(chatter)).unreadCount;
    return n;
}

QList<ChatMessage> LocalMessagingKit::messages(const QString &chatter, int count, qint64 beforeMSecs) const
{
    QList<ChatMessage> older;
    for (const ChatMessage &m : m_threads.value(chatter).messages)
        if (m.timestamp < beforeMSecs)
            older.append(m);
    if (count >= 0 && older.size() > count)
        older = older.mid(older.size() - count);
    return older;
}

ChatMessage *LocalMessagingKit::find(const QString &chatter, const QString &messageId)
{
    auto it = m_threads.find(chatter);
    if (it == m_threads.end())
        return nullptr;
    for (ChatMessage &m : it->messages)
        if (m.messageId == messageId)
            return &m;
    return nullptr;
}

void LocalMessagingKit::deliverLater(const QString &chatter, const QString &messageId)
{
    MainQueue::async(m_life.get(), [this, chatter, messageId]() {
        ChatMessage *m = find(chatter, messageId);
        if (!m)
            return; // removed before it left
        m->deliveryState = ChatMessage::Delivered;
        const ChatMessage sent = *m;
        const QList<Listener *> listeners = m_listeners;
        for (Listener *l : listeners)
            if (m_listeners.contains(l))
                l->messageSent(sent, QString());
    });
}

ChatMessage LocalMessagingKit::sendMessage(const ChatMessage &draft)
{
    ChatMessage m = draft;
    m.messageId = QStringLiteral("local-%1").arg(m_nextId++);
    m.from = m_userName;
    m.to = draft.chatter;
    m.timestamp = Clock::currentMSecsSinceEpoch();
    m.isRead = true;
    KitJournal::record(kKit, QStringLiteral("send"),
                       {{"chatter", draft.chatter},
                        {"kind", draft.bodies.isEmpty() ? 0 : draft.bodies.constFirst().kind},
                        {"messageId", m.messageId}});
    if (draft.chatter.isEmpty() || draft.bodies.isEmpty()) {
        m.deliveryState = ChatMessage::Failed;
        const QString error =
            draft.chatter.isEmpty() ? QStringLiteral("no receiver") : QStringLiteral("empty message");
        notifyLater([m, error](Listener *l) { l->messageSent(m, error); });
        return m;
    }
    m.deliveryState = ChatMessage::Delivering;
    conversation(draft.chatter, draft.isGroup);
    m_threads[draft.chatter].messages.append(m);
    deliverLater(m.chatter, m.messageId);
    return m;
}

ChatMessage LocalMessagingKit::resendMessage(const QString &chatter, const QString &messageId)
{
    KitJournal::record(kKit, QStringLiteral("resend"), {{"chatter", chatter}, {"messageId", messageId}});
    ChatMessage *m = find(chatter, messageId);
    if (!m) {
        ChatMessage missing;
        missing.chatter = chatter;
        missing.messageId = messageId;
        missing.deliveryState = ChatMessage::Failed;
        notifyLater([missing](Listener *l) { l->messageSent(missing, QStringLiteral("no such message")); });
        return missing;
    }
    m->deliveryState = ChatMessage::Delivering;
    deliverLater(chatter, messageId);
    return *m;
}

bool LocalMessagingKit::removeMessage(const QString &chatter, const QString &messageId)
{
    KitJournal::record(kKit, QStringLiteral("removeMessage"),
                       {{"chatter", chatter}, {"messageId", messageId}});
    auto it = m_threads.find(chatter);
    if (it == m_threads.end())
        return false;
    for (int i = 0; i < it->messages.size(); ++i) {
        if (it->messages.at(i).messageId == messageId) {
            it->messages.removeAt(i);
            return true;
        }
    }
    return false;
}

void LocalMessagingKit::saveExtension(const ChatMessage &message)
{
    if (ChatMessage *m = find(message.chatter, message.messageId)) {
        m->extension = message.extension;
        m->hasExtension = true;
    }
}

void LocalMessagingKit::fetchAttachment(const ChatMessage &message, bool thumbnail,
                                        AttachmentCompletion completion)
{
    KitJournal::record(kKit, QStringLiteral("fetchAttachment"),
                       {{"messageId", message.messageId}, {"thumbnail", thumbnail}});
    MainQueue::async(m_life.get(), [this, message, thumbnail, completion]() {
        ChatMessage *stored = find(message.chatter, message.messageId);
        ChatMessage answer = stored ? *stored : message;
        QString error;
        if (answer.bodies.isEmpty()) {
            error = QStringLiteral("message has no attachment");
        } else {
            ChatMessage::Body &b = answer.bodies.first();
            const QString path = thumbnail ? b.thumbnailPath : b.localPath;
            // Files are already on this machine; a missing one is a failed download.
            const bool ok = !path.isEmpty() && QFileInfo::exists(path);
            (thumbnail ? b.thumbnailDownloadState : b.downloadState) =
                ok ? ChatMessage::Downloaded : ChatMessage::DownloadFailed;
            if (!ok)
                error = QStringLiteral("attachment not available");
            if (stored)
                *stored = answer;
        }
        if (completion)
            completion(answer, error);
    });
}

void LocalMessagingKit::setLoginUserName(const QString &userName)
{
    m_userName = userName;
}

void LocalMessagingKit::receiveMessage(ChatMessage message)
{
    if (message.chatter.isEmpty())
        message.chatter = message.from;
    if (message.messageId.isEmpty())
        message.messageId = QStringLiteral("local-%1").arg(m_nextId++);
    if (message.timestamp == 0)
        message.timestamp = Clock::currentMSecsSinceEpoch();
    message.to = m_userName;
    message.isRead = false;
    KitJournal::record(kKit, QStringLiteral("receive"),
                       {{"from", message.from},
                        {"kind", message.bodies.isEmpty() ? 0 : message.bodies.constFirst().kind},
                        {"messageId", message.messageId}});
    message.deliveryState = ChatMessage::Delivered;
    conversation(message.chatter, message.isGroup);
    m_threads[message.chatter].messages.append(message);
    notifyLater([message](Listener *l) { l->messageReceived(message); });
}

void LocalMessagingKit::receiveBuddyRequest(const QString &userName, const QString &message)
{
    KitJournal::record(kKit, QStringLiteral("receiveBuddyRequest"),
                       {{"userName", userName}, {"hasMessage", !message.isNull()}});
    notifyLater([userName, message](Listener *l) { l->buddyRequestReceived(userName, message); });
}
