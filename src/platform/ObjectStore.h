#pragma once

#include <QString>
#include <QVariantList>
#include <QVariantMap>

// The app's object store: records of named entities kept in one SQLite file
// ("<name>.sqlite" in the app's data folder). Records are dictionaries; every
// statement binds its values, nothing from a record ever becomes SQL text.
class ObjectStore
{
public:
    // Opens (creating when needed) the shared store. Tests point it at a folder of their own.
    static bool setUp(const QString &storeName);
    static void setDirectory(const QString &dir);
    static bool isOpen();
    static QString path();
    static void close();

    // Returns the new record's id, or -1.
    static qint64 insert(const QString &entity, const QVariantMap &record);
    static bool update(const QString &entity, qint64 id, const QVariantMap &record);
    static bool remove(const QString &entity, qint64 id);
    // Records of the entity, newest first, each with its "objectId".
    static QVariantList fetch(const QString &entity);
};
