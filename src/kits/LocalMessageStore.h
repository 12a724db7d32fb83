#pragma once

#include "ChatMessage.h"

#include <QList>
#include <QString>
#include <QVariant>
#include <functional>

// Where the local messaging client keeps its accounts' data: one SQLite file in
// its folder, each row under the user name it belongs to. Every statement binds
// its values; message ids and user names never become SQL or file names.
class LocalMessageStore
{
public:
    struct Conversation
    {
        QString chatter;
        bool isGroup = false;
    };

    explicit LocalMessageStore(const QString &directory);
    ~LocalMessageStore();
    LocalMessageStore(const LocalMessageStore &) = delete;
    LocalMessageStore &operator=(const LocalMessageStore &) = delete;

    bool isOpen() const { return m_open; }
    QString directory() const { return m_directory; }

    // Conversations in the order they were made.
    QList<Conversation> conversations(const QString &owner) const;
    void saveConversation(const QString &owner, const Conversation &conversation);
    void removeConversation(const QString &owner, const QString &chatter, bool withMessages);

    // Every message of the owner in the order they were first saved.
    QList<ChatMessage> messages(const QString &owner) const;
    // False when the message could not be stored.
    bool saveMessage(const QString &owner, const ChatMessage &message);
    // All of them in one transaction, or none: on a failure the stored
    // messages stay as they were, and the answer is false.
    bool saveMessages(const QString &owner, const QList<ChatMessage> &messages);
    // The unread messages of one conversation marked read, all of them or, on
    // any failure, none. `read` is the same messages as they are to be stored.
    bool markRead(const QString &owner, const QString &chatter, const QList<ChatMessage> &read);
    // The writes `work` makes, as one transaction: kept when it answers true,
    // undone when it answers false or the commit fails.
    bool inTransaction(const std::function<bool()> &work);
    void removeMessage(const QString &owner, const QString &messageId);

    // Small named values of an account (buddies, pending requests).
    QVariant value(const QString &owner, const QString &name) const;
    void setValue(const QString &owner, const QString &name, const QVariant &value);

    static QVariantMap toVariant(const ChatMessage &message);
    static ChatMessage fromVariant(const QVariantMap &map);

private:
    bool exec(const QString &sql, const QVariantList &values) const;
    QString m_directory;
    QString m_connection;
    bool m_open = false;
};
