/*
 * Keeps a messaging client's conversations, messages and small account values in one SQLite file,
 * through a Qt SQL connection named uniquely per store. Messages are stored as compact JSON of
 * their variant form, so bodies and extensions need no columns of their own. Each read and write
 * resets m_problem, checks closed(), runs bound statements, and sends failures through failed(),
 * which sets m_problem and, when access was refused, m_reopen so that open() starts the file
 * afresh. Writes go through written(), which may retry once after DiskRoom frees space.
 * inTransaction nests by counting m_transactions, so only the outermost call commits.
 */
#include "LocalMessageStore.h"

#include "KitsLog.h"
#include "platform/Clock.h"
#include "platform/DiskRoom.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>
#include <atomic>
#include <cstdlib>
#include <sqlite3.h>
#include <utility>

namespace {
// Each size is split into two plain numbers so the map survives the JSON round trip;
// bodyFromVariant reads the same keys back.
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

// A key missing from the map reads as zero or empty, so data lacking a field still loads.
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

// Name of the store's file inside its folder; setAside moves it and its journal files.
const QString kFileName = QStringLiteral("messaging.sqlite");
// Long enough for another program's short write, short enough not to be felt.
constexpr int kPatienceMs = 100;

// Set once the process is ending (exit() from anywhere): Qt's list of database
// connections may already be gone when a kit held in a static goes.
std::atomic<bool> g_processEnding{false};

// Messages go in as maps and the kit's account values as lists, which QJsonDocument turns into an
// object and an array.
QString encode(const QVariant &v)
{
    return QString::fromUtf8(QJsonDocument::fromVariant(v).toJson(QJsonDocument::Compact));
}

// Text that is not valid JSON decodes to a null variant; messages() skips any row that does not
// come back as a map.
QVariant decode(const QString &text)
{
    return QJsonDocument::fromJson(text.toUtf8()).toVariant();
}
} // namespace

// The extension is written only when hasExtension is set, so fromVariant reads an empty map for
// the others.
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

// Each store gets its own connection name from a fresh UUID, so two stores, even of the same
// folder, never share a Qt connection.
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
    db.setDatabaseName(QDir(directory).filePath(kFileName));
    // A failure here is not thrown: the store starts closed with m_openProblem set, and any later
    // open() may try again.
    open();
}

LocalMessageStore::~LocalMessageStore()
{
    // A kit held in a static outlives the application and Qt's list of
    // connections; the process ends anyway, nothing needs closing then.
    if (g_processEnding || !QCoreApplication::instance())
        return;
    {
        // The handle is scoped so that it is gone before removeDatabase, which otherwise warns
        // that the connection is still in use.
        QSqlDatabase db = QSqlDatabase::database(m_connection, false);
        if (db.isOpen())
            db.close();
    }
    QSqlDatabase::removeDatabase(m_connection);
}

// Returns at once when open and no reopen was asked for; a reopen asked for inside a transaction
// is put off, and the open connection stays in use.
bool LocalMessageStore::open()
{
    if (m_open && !m_reopen)
        return true;
    m_problem = DiskProblem::None;
    QSqlDatabase db = QSqlDatabase::database(m_connection, false);
    if (m_reopen && m_transactions == 0) {
        // A file opened read-only stays so for its connection: once the disk
        // refused access, the file is opened afresh before the next try.
        m_reopen = false;
        m_open = false;
        db.close();
    } else if (m_open) {
        return true;
    }
    // Connect options only apply when the connection opens, so the patience chosen now lasts until
    // the next open; setPatient changes it on a live connection.
    if (!db.isOpen()) {
        // SQLite would wait five seconds for a file another program holds,
        // with the window frozen meanwhile.
        db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(m_patient ? kPatienceMs : 0));
        if (!db.open()) {
            failed(db.lastError());
            m_openProblem = m_problem;
            return false;
        }
    }
    // makeTables goes through written so a full disk gets its one retry. Only a failure whose
    // problem is Damaged moves the file aside; the tables are then made afresh, without a second
    // retry.
    if (!written([this] { return makeTables(); })) {
        if (m_problem != DiskProblem::Damaged || !setAside()) {
            m_openProblem = m_problem;
            return false;
        }
        // setAside closed the connection, so opening the same name now makes a new, empty file.
        if (!db.open()) {
            failed(db.lastError());
            m_openProblem = m_problem;
            return false;
        }
        if (!makeTables()) {
            m_openProblem = m_problem;
            return false;
        }
    }
    m_open = true;
    // Cleared so that closed() no longer reports the old failure.
    m_openProblem = DiskProblem::None;
    return true;
}

// Creates the three tables if missing. seq counts up in conversations and messages and fixes their
// listing order; UNIQUE(owner, ...) keeps one row per conversation and per message id in an
// account.
bool LocalMessageStore::makeTables()
{
    m_problem = DiskProblem::None;
    return exec("CREATE TABLE IF NOT EXISTS conversations (seq INTEGER PRIMARY KEY AUTOINCREMENT, "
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

// Moves the damaged file aside under a time-stamped name, adding -2, -3 and so on until the name
// is free; a second failure within the same second gives messaging-damaged-<stamp>-2.sqlite.
bool LocalMessageStore::setAside()
{
    {
        // The connection must be closed before its file is renamed.
        QSqlDatabase db = QSqlDatabase::database(m_connection, false);
        db.close();
    }
    // The file keeps its journal beside it under the new name too, so the
    // pair can still be looked into, and no journal of the damaged file is
    // ever played into the new one.
    const QDir dir(m_directory);
    const QString stamp = Clock::now().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QString base = QStringLiteral("messaging-damaged-%1").arg(stamp);
    for (int n = 2; QFileInfo::exists(dir.filePath(base + QStringLiteral(".sqlite"))); ++n)
        base = QStringLiteral("messaging-damaged-%1-%2").arg(stamp).arg(n);
    const QString target = dir.filePath(base + QStringLiteral(".sqlite"));
    // A failed rename is reported as NoPermission, and open() gives up with that problem.
    if (!QFile::rename(dir.filePath(kFileName), target)) {
        Log::line(lcKits(), QStringLiteral("messaging store: the damaged file could not be moved aside"));
        m_problem = DiskProblem::NoPermission;
        return false;
    }
    // Journal files that fail to move are not checked; each one that moves keeps its suffix after
    // the new name.
    for (const QString &suffix : {QStringLiteral("-journal"), QStringLiteral("-wal"), QStringLiteral("-shm")})
        if (QFileInfo::exists(dir.filePath(kFileName + suffix)))
            QFile::rename(dir.filePath(kFileName + suffix), target + suffix);
    Log::line(lcKits(), QStringLiteral("messaging store: the file could not be read; moved aside as %1, "
                                       "a new one begins")
                            .arg(QFileInfo(target).fileName()));
    // Remembered for takeSetAsideFile, which hands it out once.
    m_setAside = target;
    return true;
}

QString LocalMessageStore::takeSetAsideFile()
{
    // Returns the name and clears it, so a second call gets an empty string.
    return std::exchange(m_setAside, QString());
}

void LocalMessageStore::setPatient(bool patient)
{
    if (patient == m_patient)
        return;
    m_patient = patient;
    QSqlDatabase db = QSqlDatabase::database(m_connection, false);
    if (db.isOpen())
        QSqlQuery(db).exec(QStringLiteral("PRAGMA busy_timeout = %1").arg(patient ? kPatienceMs : 0));
}

// Maps the native SQLite code, plus the system errno SQLite kept, to a DiskProblem through
// diskProblemOfSqlite; a code that does not parse as a number is Other.
DiskProblem LocalMessageStore::problemOf(const QSqlError &error) const
{
    bool ok = false;
    const int code = error.nativeErrorCode().toInt(&ok);
    if (!ok)
        return DiskProblem::Other;
    // SQLite keeps the errno behind an I/O error or a file it could not open:
    // a quota or a file-size limit is a full disk to the member, not a failing one.
    int systemErrno = 0;
    // The driver handle is a sqlite3 pointer held in a QVariant. Its type name is checked before
    // it is read, and a null pointer leaves errno at 0.
    const QVariant handle = QSqlDatabase::database(m_connection, false).driver()->handle();
    if (handle.isValid() && qstrcmp(handle.typeName(), "sqlite3*") == 0)
        if (sqlite3 *db = *static_cast<sqlite3 *const *>(handle.constData()))
            systemErrno = sqlite3_system_errno(db);
    return diskProblemOfSqlite(code, systemErrno);
}

// Const, so m_problem and m_reopen are mutable. NoPermission and ReadOnly mark the connection for
// reopening at the next open() outside a transaction.
bool LocalMessageStore::failed(const QSqlError &error) const
{
    m_problem = problemOf(error);
    if (m_problem == DiskProblem::NoPermission || m_problem == DiskProblem::ReadOnly)
        m_reopen = true;
    Log::line(lcKits(),
              QStringLiteral("messaging store: %1 (%2)").arg(error.text(), diskProblemName(m_problem)));
    return false;
}

// While the store is not open, sets m_problem to the open failure's cause, or Other if none was
// recorded, so a caller reading lastProblem always finds a reason.
bool LocalMessageStore::closed() const
{
    if (m_open)
        return false;
    m_problem = m_openProblem == DiskProblem::None ? DiskProblem::Other : m_openProblem;
    return true;
}

// Prepares, binds the values in order to the ? placeholders and executes; both kinds of failure go
// through failed and answer false.
bool LocalMessageStore::exec(const QString &sql, const QVariantList &values) const
{
    QSqlQuery q(QSqlDatabase::database(m_connection, false));
    if (!q.prepare(sql))
        return failed(q.lastError());
    for (const QVariant &v : values)
        q.addBindValue(v);
    if (!q.exec())
        return failed(q.lastError());
    return true;
}

// An empty list means either no conversations or a failure; lastProblem tells them apart.
QList<LocalMessageStore::Conversation> LocalMessageStore::conversations(const QString &owner) const
{
    QList<Conversation> out;
    m_problem = DiskProblem::None;
    if (closed())
        return out;
    QSqlQuery q(QSqlDatabase::database(m_connection, false));
    if (!q.prepare(
            QStringLiteral("SELECT chatter, is_group FROM conversations WHERE owner = ? ORDER BY seq"))) {
        failed(q.lastError());
        return out;
    }
    q.addBindValue(owner);
    if (!q.exec()) {
        failed(q.lastError());
        return out;
    }
    while (q.next())
        out.append({q.value(0).toString(), q.value(1).toBool()});
    // Errors met while stepping through rows are noted too, but the rows already read are still
    // returned.
    if (q.lastError().isValid())
        failed(q.lastError());
    return out;
}

// Runs write once. When it fails as Full outside a transaction, and DiskRoom::makeRoom returns
// non-zero, it runs write a second time and answers that result.
bool LocalMessageStore::written(const std::function<bool()> &write)
{
    if (write())
        return true;
    // Inside a transaction the outermost write tries again: SQLite may have
    // undone the whole transaction on a full disk.
    if (m_transactions > 0 || m_problem != DiskProblem::Full || DiskRoom::makeRoom() == 0)
        return false;
    Log::line(lcKits(), QStringLiteral("messaging store: trying again with the room the caches gave"));
    return write();
}

// INSERT OR IGNORE keeps the first row when the pair exists, and with it the conversation's seq
// and isGroup.
bool LocalMessageStore::saveConversation(const QString &owner, const Conversation &c)
{
    return written([&] {
        m_problem = DiskProblem::None;
        if (closed())
            return false;
        return exec(
            QStringLiteral("INSERT OR IGNORE INTO conversations (owner, chatter, is_group) VALUES (?, ?, ?)"),
            {owner, c.chatter, c.isGroup ? 1 : 0});
    });
}

// Both deletes share one transaction, so the conversation never goes while its messages stay, or
// the reverse.
bool LocalMessageStore::removeConversation(const QString &owner, const QString &chatter, bool withMessages)
{
    return inTransaction([&] {
        if (!exec(QStringLiteral("DELETE FROM conversations WHERE owner = ? AND chatter = ?"),
                  {owner, chatter}))
            return false;
        return !withMessages ||
               exec(QStringLiteral("DELETE FROM messages WHERE owner = ? AND chatter = ?"), {owner, chatter});
    });
}

// Rows come in seq order, the order of first insert since updates keep seq; rows that do not
// decode are skipped silently.
QList<ChatMessage> LocalMessageStore::messages(const QString &owner) const
{
    QList<ChatMessage> out;
    m_problem = DiskProblem::None;
    if (closed())
        return out;
    QSqlQuery q(QSqlDatabase::database(m_connection, false));
    if (!q.prepare(QStringLiteral("SELECT data FROM messages WHERE owner = ? ORDER BY seq"))) {
        failed(q.lastError());
        return out;
    }
    q.addBindValue(owner);
    if (!q.exec()) {
        failed(q.lastError());
        return out;
    }
    while (q.next()) {
        const QVariant v = decode(q.value(0).toString());
        if (v.typeId() == QMetaType::QVariantMap)
            out.append(fromVariant(v.toMap()));
    }
    if (q.lastError().isValid())
        failed(q.lastError());
    return out;
}

bool LocalMessageStore::saveMessage(const QString &owner, const ChatMessage &m)
{
    // Encoded once, outside the retry, so the second try writes the same text.
    const QString data = encode(toVariant(m));
    return written([&] {
        m_problem = DiskProblem::None;
        if (closed())
            return false;
        // An update keeps the message's place in the order.
        QSqlQuery q(QSqlDatabase::database(m_connection, false));
        if (!q.prepare(
                QStringLiteral("UPDATE messages SET data = ?, chatter = ? WHERE owner = ? AND id = ?")))
            return failed(q.lastError());
        q.addBindValue(data);
        q.addBindValue(m.chatter);
        q.addBindValue(owner);
        q.addBindValue(m.messageId);
        if (!q.exec())
            return failed(q.lastError());
        // No row updated means a new message: the INSERT gives it the next seq, which places it
        // last.
        if (q.numRowsAffected() > 0)
            return true;
        return exec(QStringLiteral("INSERT INTO messages (owner, id, chatter, data) VALUES (?, ?, ?, ?)"),
                    {owner, m.messageId, m.chatter, data});
    });
}

// saveMessage's own retry is off inside the transaction, since written declines when
// m_transactions is above zero; the outer inTransaction retries the whole batch.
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
    // A retry repeats the whole markReadOnce, including its fallback to writes message by message.
    return written([&] { return markReadOnce(owner, chatter, read); });
}

bool LocalMessageStore::markReadOnce(const QString &owner, const QString &chatter,
                                     const QList<ChatMessage> &read)
{
    m_problem = DiskProblem::None;
    if (closed())
        return false;
    // One statement, in which the database sets the flag in each stored
    // message itself, instead of a message written again per row: SQLite keeps
    // a statement whole or not at all. A message whose stored text is no JSON
    // is left as it is rather than failing the others.
    QSqlQuery q(QSqlDatabase::database(m_connection, false));
    // json_extract gives 1 for a stored true and 0 for false, so messages already read are not
    // rewritten.
    if (q.prepare(QStringLiteral("UPDATE messages SET data = json_set(data, '$.isRead', json('true')) "
                                 "WHERE owner = ? AND chatter = ? AND json_valid(data) "
                                 "AND json_extract(data, '$.isRead') = 0"))) {
        q.addBindValue(owner);
        q.addBindValue(chatter);
        if (q.exec())
            return true;
        return failed(q.lastError());
    }
    // A file another program holds, or a disk that fails, refuses the
    // statement itself; only an SQLite without its JSON functions has it
    // written out message by message, in one transaction.
    if (problemOf(q.lastError()) != DiskProblem::Other)
        return failed(q.lastError());
    // saveMessages writes each given message whole, so `read` must already carry isRead true.
    return saveMessages(owner, read);
}

bool LocalMessageStore::inTransaction(const std::function<bool()> &work)
{
    return written([&] { return transactionOnce(work); });
}

// Nested calls run work inside the open transaction and leave commit or rollback to the outermost;
// m_transactions counts the depth.
bool LocalMessageStore::transactionOnce(const std::function<bool()> &work)
{
    m_problem = DiskProblem::None;
    if (closed())
        return false;
    if (m_transactions > 0)
        return work();
    QSqlDatabase db = QSqlDatabase::database(m_connection, false);
    if (!db.transaction())
        return failed(db.lastError());
    // Raised before work runs, so nested writes skip their own retry and open() does not close the
    // connection mid-transaction.
    ++m_transactions;
    const bool done = work();
    --m_transactions;
    if (!done) {
        // The reason is the work's; the rollback only undoes it.
        const DiskProblem why = m_problem;
        db.rollback();
        // A work that answered false without setting a problem is reported as Other.
        m_problem = why == DiskProblem::None ? DiskProblem::Other : why;
        return false;
    }
    if (db.commit())
        return true;
    // The commit's own error is kept over whatever the rollback reports.
    failed(db.lastError());
    const DiskProblem why = m_problem;
    db.rollback();
    m_problem = why;
    return false;
}

// Deleting an id that is not stored still succeeds.
bool LocalMessageStore::removeMessage(const QString &owner, const QString &messageId)
{
    return written([&] {
        m_problem = DiskProblem::None;
        if (closed())
            return false;
        return exec(QStringLiteral("DELETE FROM messages WHERE owner = ? AND id = ?"), {owner, messageId});
    });
}

// Answers a null variant both when the name is unset and on failure; lastProblem tells which.
QVariant LocalMessageStore::value(const QString &owner, const QString &name) const
{
    m_problem = DiskProblem::None;
    if (closed())
        return {};
    QSqlQuery q(QSqlDatabase::database(m_connection, false));
    if (!q.prepare(QStringLiteral("SELECT data FROM account_values WHERE owner = ? AND name = ?"))) {
        failed(q.lastError());
        return {};
    }
    q.addBindValue(owner);
    q.addBindValue(name);
    if (!q.exec()) {
        failed(q.lastError());
        return {};
    }
    if (!q.next()) {
        if (q.lastError().isValid())
            failed(q.lastError());
        return {};
    }
    return decode(q.value(0).toString());
}

// INSERT OR REPLACE overwrites the row of the same owner and name.
bool LocalMessageStore::setValue(const QString &owner, const QString &name, const QVariant &value)
{
    const QString data = encode(value);
    return written([&] {
        m_problem = DiskProblem::None;
        if (closed())
            return false;
        return exec(
            QStringLiteral("INSERT OR REPLACE INTO account_values (owner, name, data) VALUES (?, ?, ?)"),
            {owner, name, data});
    });
}
