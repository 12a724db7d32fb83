#include "LocalMessageStore.h"

#include "KitsLog.h"

#include <QCoreApplication>
#include <QDir>
#include <QJsonDocument>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>
#include <atomic>
#include <cstdlib>

namespace {
QVariantMap bodyToVariant(const ChatMessage::Body &b)
{
    return {{"kind", b.kind},
            {"text", b.text},
            {"width", b.size.width()},
            {"height", b.size.height()},
            {"thumbnailWidth", b.thumbnailSize.width()},
            {"thumbnailHeight", b.thumbnailSize.height()},
            {"localPath", b.localPath},
            {"thumbnailPath", b.thumbnailPath},
            {"remotePath", b.remotePath},
            {"displayName", b.displayName},
            {"downloadState", b.downloadState},
            {"thumbnailDownloadState", b.thumbnailDownloadState},
            {"duration", b.duration},
            {"latitude", b.latitude},
            {"longitude", b.longitude},
            {"address", b.address}};
}

ChatMessage::Body bodyFromVariant(const QVariantMap &m)
{
    ChatMessage::Body b;
    b.kind = m.value("kind").toInt();
    b.text = m.value("text").toString();
    b.size = QSizeF(m.value("width").toDouble(), m.value("height").toDouble());
    b.thumbnailSize = QSizeF(m.value("thumbnailWidth").toDouble(), m.value("thumbnailHeight").toDouble());
    b.localPath = m.value("localPath").toString();
    b.thumbnailPath = m.value("thumbnailPath").toString();
    b.remotePath = m.value("remotePath").toString();
    b.displayName = m.value("displayName").toString();
    b.downloadState = m.value("downloadState").toInt();
    b.thumbnailDownloadState = m.value("thumbnailDownloadState").toInt();
    b.duration = m.value("duration").toInt();
    b.latitude = m.value("latitude").toDouble();
    b.longitude = m.value("longitude").toDouble();
    b.address = m.value("address").toString();
    return b;
}

// Set once the process is ending (exit() from anywhere): Qt's list of database
// connections may already be gone when a kit held in a static goes.
std::atomic<bool> g_processEnding{false};

QString encode(const QVariant &v)
{
    return QString::fromUtf8(QJsonDocument::fromVariant(v).toJson(QJsonDocument::Compact));
}

QVariant decode(const QString &text)
{
    return QJsonDocument::fromJson(text.toUtf8()).toVariant();
}
} // namespace

QVariantMap LocalMessageStore::toVariant(const ChatMessage &m)
{
    QVariantList bodies;
    for (const ChatMessage::Body &b : m.bodies)
        bodies.append(bodyToVariant(b));
    QVariantMap v{{"messageId", m.messageId},
                  {"from", m.from},
                  {"to", m.to},
                  {"chatter", m.chatter},
                  {"isGroup", m.isGroup},
                  {"groupSender", m.groupSender},
                  {"isRead", m.isRead},
                  {"encrypted", m.encrypted},
                  {"deliveryState", m.deliveryState},
                  {"timestamp", m.timestamp},
                  {"hasExtension", m.hasExtension},
                  {"bodies", bodies}};
    if (m.hasExtension)
        v.insert("extension", m.extension);
    return v;
}

ChatMessage LocalMessageStore::fromVariant(const QVariantMap &v)
{
    ChatMessage m;
    m.messageId = v.value("messageId").toString();
    m.from = v.value("from").toString();
    m.to = v.value("to").toString();
    m.chatter = v.value("chatter").toString();
    m.isGroup = v.value("isGroup").toBool();
    m.groupSender = v.value("groupSender").toString();
    m.isRead = v.value("isRead").toBool();
    m.encrypted = v.value("encrypted").toBool();
    m.deliveryState = v.value("deliveryState").toInt();
    m.timestamp = v.value("timestamp").toLongLong();
    m.hasExtension = v.value("hasExtension").toBool();
    m.extension = v.value("extension").toMap();
    for (const QVariant &b : v.value("bodies").toList())
        m.bodies.append(bodyFromVariant(b.toMap()));
    return m;
}

LocalMessageStore::LocalMessageStore(const QString &directory)
    : m_directory(directory),
      m_connection(QStringLiteral("korvel-messaging-%1").arg(QUuid::createUuid().toString(QUuid::Id128)))
{
    QDir().mkpath(directory);
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connection);
    // Registered after Qt's connection list exists, so it runs before that list goes.
    static const bool watching = [] {
        std::atexit([] { g_processEnding = true; });
        return true;
    }();
    Q_UNUSED(watching)
    db.setDatabaseName(QDir(directory).filePath(QStringLiteral("messaging.sqlite")));
    if (!db.open()) {
        Log::line(lcKits(), QStringLiteral("messaging store: %1").arg(db.lastError().text()));
        return;
    }
    m_open = exec("CREATE TABLE IF NOT EXISTS conversations (seq INTEGER PRIMARY KEY AUTOINCREMENT, "
                  "owner TEXT NOT NULL, chatter TEXT NOT NULL, is_group INTEGER NOT NULL, "
                  "UNIQUE(owner, chatter))",
                  {}) &&
             exec("CREATE TABLE IF NOT EXISTS messages (seq INTEGER PRIMARY KEY AUTOINCREMENT, "
                  "owner TEXT NOT NULL, id TEXT NOT NULL, chatter TEXT NOT NULL, data TEXT NOT NULL, "
                  "UNIQUE(owner, id))",
                  {}) &&
             exec("CREATE TABLE IF NOT EXISTS account_values (owner TEXT NOT NULL, name TEXT NOT NULL, "
                  "data TEXT NOT NULL, PRIMARY KEY(owner, name))",
                  {});
}

LocalMessageStore::~LocalMessageStore()
{
    // A kit held in a static outlives the application and Qt's list of
    // connections; the process ends anyway, nothing needs closing then.
    if (g_processEnding || !QCoreApplication::instance())
        return;
    {
        QSqlDatabase db = QSqlDatabase::database(m_connection, false);
        if (db.isOpen())
            db.close();
    }
    QSqlDatabase::removeDatabase(m_connection);
}

bool LocalMessageStore::exec(const QString &sql, const QVariantList &values) const
{
    QSqlQuery q(QSqlDatabase::database(m_connection, false));
    if (!q.prepare(sql)) {
        Log::line(lcKits(), QStringLiteral("messaging store: %1").arg(q.lastError().text()));
        return false;
    }
    for (const QVariant &v : values)
        q.addBindValue(v);
    if (!q.exec()) {
        Log::line(lcKits(), QStringLiteral("messaging store: %1").arg(q.lastError().text()));
        return false;
    }
    return true;
}

QList<LocalMessageStore::Conversation> LocalMessageStore::conversations(const QString &owner) const
{
    QList<Conversation> out;
    if (!m_open)
        return out;
    QSqlQuery q(QSqlDatabase::database(m_connection, false));
    q.prepare(QStringLiteral("SELECT chatter, is_group FROM conversations WHERE owner = ? ORDER BY seq"));
    q.addBindValue(owner);
    if (!q.exec())
        return out;
    while (q.next())
        out.append({q.value(0).toString(), q.value(1).toBool()});
    return out;
}

void LocalMessageStore::saveConversation(const QString &owner, const Conversation &c)
{
    if (m_open)
        exec(
            QStringLiteral("INSERT OR IGNORE INTO conversations (owner, chatter, is_group) VALUES (?, ?, ?)"),
            {owner, c.chatter, c.isGroup ? 1 : 0});
}

void LocalMessageStore::removeConversation(const QString &owner, const QString &chatter, bool withMessages)
{
    if (!m_open)
        return;
    exec(QStringLiteral("DELETE FROM conversations WHERE owner = ? AND chatter = ?"), {owner, chatter});
    if (withMessages)
        exec(QStringLiteral("DELETE FROM messages WHERE owner = ? AND chatter = ?"), {owner, chatter});
}

QList<ChatMessage> LocalMessageStore::messages(const QString &owner) const
{
    QList<ChatMessage> out;
    if (!m_open)
        return out;
    QSqlQuery q(QSqlDatabase::database(m_connection, false));
    q.prepare(QStringLiteral("SELECT data FROM messages WHERE owner = ? ORDER BY seq"));
    q.addBindValue(owner);
    if (!q.exec())
        return out;
    while (q.next()) {
        const QVariant v = decode(q.value(0).toString());
        if (v.typeId() == QMetaType::QVariantMap)
            out.append(fromVariant(v.toMap()));
    }
    return out;
}

bool LocalMessageStore::saveMessage(const QString &owner, const ChatMessage &m)
{
    if (!m_open)
        return false;
    // An update keeps the message's place in the order.
    const QString data = encode(toVariant(m));
    QSqlQuery q(QSqlDatabase::database(m_connection, false));
    q.prepare(QStringLiteral("UPDATE messages SET data = ?, chatter = ? WHERE owner = ? AND id = ?"));
    q.addBindValue(data);
    q.addBindValue(m.chatter);
    q.addBindValue(owner);
    q.addBindValue(m.messageId);
    if (!q.exec()) {
        Log::line(lcKits(), QStringLiteral("messaging store: %1").arg(q.lastError().text()));
        return false;
    }
    if (q.numRowsAffected() > 0)
        return true;
    return exec(QStringLiteral("INSERT INTO messages (owner, id, chatter, data) VALUES (?, ?, ?, ?)"),
                {owner, m.messageId, m.chatter, data});
}

bool LocalMessageStore::saveMessages(const QString &owner, const QList<ChatMessage> &messages)
{
    return inTransaction([&] {
        for (const ChatMessage &m : messages)
            if (!saveMessage(owner, m))
                return false;
        return true;
    });
}

bool LocalMessageStore::markRead(const QString &owner, const QString &chatter, const QList<ChatMessage> &read)
{
    if (!m_open)
        return false;
    // One statement, in which the database sets the flag in each stored
    // message itself, instead of a message written again per row: SQLite keeps
    // a statement whole or not at all. A message whose stored text is no JSON
    // is left as it is rather than failing the others.
    QSqlQuery q(QSqlDatabase::database(m_connection, false));
    if (q.prepare(QStringLiteral("UPDATE messages SET data = json_set(data, '$.isRead', json('true')) "
                                 "WHERE owner = ? AND chatter = ? AND json_valid(data) "
                                 "AND json_extract(data, '$.isRead') = 0"))) {
        q.addBindValue(owner);
        q.addBindValue(chatter);
        if (q.exec())
            return true;
        Log::line(lcKits(), QStringLiteral("messaging store: %1").arg(q.lastError().text()));
        return false;
    }
    // An SQLite without its JSON functions: each message written again, in one transaction.
    return saveMessages(owner, read);
}

bool LocalMessageStore::inTransaction(const std::function<bool()> &work)
{
    if (!m_open)
        return false;
    QSqlDatabase db = QSqlDatabase::database(m_connection, false);
    if (!db.transaction()) {
        Log::line(lcKits(), QStringLiteral("messaging store: %1").arg(db.lastError().text()));
        return false;
    }
    if (!work()) {
        db.rollback();
        return false;
    }
    if (db.commit())
        return true;
    Log::line(lcKits(), QStringLiteral("messaging store: %1").arg(db.lastError().text()));
    db.rollback();
    return false;
}

void LocalMessageStore::removeMessage(const QString &owner, const QString &messageId)
{
    if (m_open)
        exec(QStringLiteral("DELETE FROM messages WHERE owner = ? AND id = ?"), {owner, messageId});
}

QVariant LocalMessageStore::value(const QString &owner, const QString &name) const
{
    if (!m_open)
        return {};
    QSqlQuery q(QSqlDatabase::database(m_connection, false));
    q.prepare(QStringLiteral("SELECT data FROM account_values WHERE owner = ? AND name = ?"));
    q.addBindValue(owner);
    q.addBindValue(name);
    if (!q.exec() || !q.next())
        return {};
    return decode(q.value(0).toString());
}

void LocalMessageStore::setValue(const QString &owner, const QString &name, const QVariant &value)
{
    if (m_open)
        exec(QStringLiteral("INSERT OR REPLACE INTO account_values (owner, name, data) VALUES (?, ?, ?)"),
             {owner, name, encode(value)});
}
