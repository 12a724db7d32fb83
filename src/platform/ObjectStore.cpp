/*
 * Keeps one named SQLite connection for the whole process, with the folder and file path held in
 * function-local statics that setDirectory, setUp and path share. setUp closes any earlier
 * connection, builds "<dir>/<name>.sqlite", creates and restricts the file before opening it, then
 * makes sure the records table exists. insert, update, remove and fetch each run a prepared
 * statement on that connection. Records are stored as compact JSON text under an entity name, and
 * an "updated" counter, one past the current maximum, orders fetch results newest first. Until
 * setUp succeeds, db() has no connection to return, so the queries fail.
 */
#include "ObjectStore.h"

#include "PlatformLog.h"
#include "PrivateFiles.h"

#include <QDir>
#include <QJsonDocument>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStandardPaths>

namespace {
// Every function reaches the database by this registered name instead of holding a QSqlDatabase of
// its own.
const char *kConnection = "korvel-object-store";

QString &directory()
{
    static QString dir;
    return dir;
}

QString &storePath()
{
    static QString p;
    return p;
}

QSqlDatabase db()
{
    // Passing false means no open is attempted; if the name was never added, the returned database
    // is invalid.
    return QSqlDatabase::database(kConnection, false);
}
} // namespace

void ObjectStore::setDirectory(const QString &dir)
{
    // Closing here means the next setUp opens its file in the new folder, not the old one.
    close();
    directory() = dir;
}

bool ObjectStore::setUp(const QString &storeName)
{
    // Removes any connection under the same name before addDatabase registers it again.
    close();
    const QString dir = directory().isEmpty()
                            ? QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)
                            : directory();
    PrivateFiles::makeFolder(dir);
    // For example, dir "/data" and storeName "app" give "/data/app.sqlite".
    storePath() = QStringLiteral("%1/%2.sqlite").arg(dir, storeName);
    // The database is made private before SQLite opens it: its journals take its mode.
    {
        QFile file(storePath());
        // An empty file is created only when none exists; an existing store keeps its contents.
        if (!file.exists() && file.open(QIODevice::WriteOnly))
            file.close();
        PrivateFiles::restrictFile(storePath());
    }
    QSqlDatabase d = QSqlDatabase::addDatabase("QSQLITE", kConnection);
    d.setDatabaseName(storePath());
    // On failure the connection stays registered but closed, so isOpen reports false.
    if (!d.open()) {
        Log::line(lcPlatform(), QStringLiteral("object store: %1").arg(d.lastError().text()));
        return false;
    }
    QSqlQuery q(d);
    // IF NOT EXISTS keeps existing records; the result tells whether the statement ran.
    return q.exec("CREATE TABLE IF NOT EXISTS records (id INTEGER PRIMARY KEY AUTOINCREMENT, "
                  "entity TEXT NOT NULL, data TEXT NOT NULL, updated INTEGER NOT NULL)");
}

bool ObjectStore::isOpen()
{
    return db().isOpen();
}

QString ObjectStore::path()
{
    return storePath();
}

void ObjectStore::close()
{
    {
        // The copy of the handle lives only in this scope, so it is gone before removeDatabase
        // runs.
        QSqlDatabase d = db();
        if (d.isOpen())
            d.close();
    }
    if (QSqlDatabase::contains(kConnection))
        QSqlDatabase::removeDatabase(kConnection);
}

qint64 ObjectStore::insert(const QString &entity, const QVariantMap &record)
{
    QSqlQuery q(db());
    // updated is a write counter rather than a clock: with rows at 3 and 7, the new row gets 8.
    q.prepare("INSERT INTO records (entity, data, updated) VALUES (?, ?, (SELECT IFNULL(MAX(updated), 0) + 1 "
              "FROM records))");
    q.addBindValue(entity);
    q.addBindValue(QString::fromUtf8(QJsonDocument::fromVariant(record).toJson(QJsonDocument::Compact)));
    if (!q.exec())
        return -1;
    return q.lastInsertId().toLongLong();
}

bool ObjectStore::update(const QString &entity, qint64 id, const QVariantMap &record)
{
    QSqlQuery q(db());
    q.prepare("UPDATE records SET data = ?, updated = (SELECT IFNULL(MAX(updated), 0) + 1 FROM records) "
              "WHERE id = ? AND entity = ?");
    q.addBindValue(QString::fromUtf8(QJsonDocument::fromVariant(record).toJson(QJsonDocument::Compact)));
    q.addBindValue(id);
    q.addBindValue(entity);
    // True only when exactly one row matched, so an id stored under another entity gives false.
    return q.exec() && q.numRowsAffected() == 1;
}

bool ObjectStore::remove(const QString &entity, qint64 id)
{
    QSqlQuery q(db());
    q.prepare("DELETE FROM records WHERE id = ? AND entity = ?");
    q.addBindValue(id);
    q.addBindValue(entity);
    return q.exec() && q.numRowsAffected() == 1;
}

QVariantList ObjectStore::fetch(const QString &entity)
{
    QVariantList out;
    QSqlQuery q(db());
    q.prepare("SELECT id, data FROM records WHERE entity = ? ORDER BY updated DESC");
    q.addBindValue(entity);
    // A failed query returns an empty list, the same as an entity with no records.
    if (!q.exec())
        return out;
    while (q.next()) {
        // Text that is not a JSON object gives an empty map, and the inserted objectId replaces
        // any "objectId" key the record held.
        QVariantMap m = QJsonDocument::fromJson(q.value(1).toString().toUtf8()).toVariant().toMap();
        m.insert("objectId", q.value(0).toLongLong());
        out.append(m);
    }
    return out;
}
