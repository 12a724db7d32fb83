#pragma once

#include "ChatMessage.h"
#include "platform/DiskProblem.h"

#include <QList>
#include <QString>
#include <QVariant>
#include <functional>

class QSqlError;

// Where the local messaging client keeps its accounts' data: one SQLite file in
// its folder, each row under the user name it belongs to. Every statement binds
// its values; message ids and user names never become SQL or file names.
//
// Every call says whether the disk took it: writes answer false and reads
// answer nothing, and lastProblem() tells why. A file another program holds
// is waited for briefly, never for seconds. A write refused as full is tried
// once more when the app's caches could give space back.
class LocalMessageStore
{
public:
    struct Conversation
    {
        QString chatter;
        bool isGroup = false;
    };

    // The store of the folder, opened at once as open() does.
    explicit LocalMessageStore(const QString &directory);
    ~LocalMessageStore();
    LocalMessageStore(const LocalMessageStore &) = delete;
    LocalMessageStore &operator=(const LocalMessageStore &) = delete;

    // Opens the file and makes its tables, unless that is done already; false
    // while it cannot (locked, no access), and a later call tries again. A file
    // SQLite cannot read at all is moved aside whole, never deleted, under a
    // name that says it was damaged and when, and a new store begins.
    bool open();
    bool isOpen() const { return m_open; }
    QString directory() const { return m_directory; }
    // The name a damaged file was moved to, once; empty when none was.
    QString takeSetAsideFile();
    // Why the last call failed, from what SQLite and the system under it said.
    DiskProblem lastProblem() const { return m_problem; }
    // Patient (the default) waits a tenth of a second for a file another
    // program holds; impatient gives up at once, for tries nobody waits on.
    void setPatient(bool patient);

    // Conversations in the order they were made.
    QList<Conversation> conversations(const QString &owner) const;
    bool saveConversation(const QString &owner, const Conversation &conversation);
    // With its messages or without, in one transaction.
    bool removeConversation(const QString &owner, const QString &chatter, bool withMessages);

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
    // undone when it answers false or the commit fails. Inside another
    // transaction, work is simply part of it.
    bool inTransaction(const std::function<bool()> &work);
    bool removeMessage(const QString &owner, const QString &messageId);

    // Small named values of an account (buddies, pending requests).
    QVariant value(const QString &owner, const QString &name) const;
    bool setValue(const QString &owner, const QString &name, const QVariant &value);

    static QVariantMap toVariant(const ChatMessage &message);
    static ChatMessage fromVariant(const QVariantMap &map);

private:
    // Runs a write; one the disk refused as full runs once more after the
    // app's caches gave their space back (DiskRoom).
    bool written(const std::function<bool()> &write);
    bool markReadOnce(const QString &owner, const QString &chatter, const QList<ChatMessage> &read);
    bool transactionOnce(const std::function<bool()> &work);
    bool exec(const QString &sql, const QVariantList &values) const;
    bool makeTables();
    bool setAside();
    // Notes why a call failed and logs it; answers false for the caller to pass on.
    bool failed(const QSqlError &error) const;
    DiskProblem problemOf(const QSqlError &error) const;
    // A call cannot be made while the store is closed: the reason it is.
    bool closed() const;
    QString m_directory;
    QString m_connection;
    QString m_setAside;
    bool m_open = false;
    bool m_patient = true;
    mutable bool m_reopen = false;
    int m_transactions = 0;
    DiskProblem m_openProblem = DiskProblem::None;
    mutable DiskProblem m_problem = DiskProblem::None;
};
