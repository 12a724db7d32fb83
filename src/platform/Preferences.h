#pragma once

#include "DiskProblem.h"

#include <QString>
#include <QVariant>

// The app's small key-value store. Values keep their type (text, whole number,
// double, bool, list, dictionary) across runs, and the readers convert the way
// the phone's store does: integerForKey("7") is 7, integerForKey("abc") is 0, an
// absent bool is false and stringForKey of a number is its text.
// Secrets never go here: remembered credentials live in the CredentialStore.
class Preferences
{
public:
    static Preferences &standardUserDefaults();
    // Points the shared store at another file (tests give each case a fresh one).
    static void setStoragePath(const QString &path);
    static QString defaultStoragePath();

    QVariant objectForKey(const QString &key) const;
    QString stringForKey(const QString &key) const;
    qint64 integerForKey(const QString &key) const;
    double doubleForKey(const QString &key) const;
    bool boolForKey(const QString &key) const;
    QVariantList arrayForKey(const QString &key) const;
    QVariantMap dictionaryForKey(const QString &key) const;
    bool hasKey(const QString &key) const;

    void setObject(const QVariant &value, const QString &key);
    void setInteger(qint64 value, const QString &key);
    void setDouble(double value, const QString &key);
    void setBool(bool value, const QString &key);
    void removeObjectForKey(const QString &key);
    QStringList allKeys() const;

    // Writes the store to disk atomically. Setters already write each change
    // through, so this only retries a write that failed; callers keep it where
    // the moment of writing matters to them. False while what the store holds
    // in memory is not on disk: the values stay in memory for this run, and
    // the next write that succeeds takes them all to disk. A write refused
    // as full is tried once more when the app's caches could give space back.
    bool synchronize();
    void reload();

    // Why the last write failed, as the system said it. None once a write
    // has succeeded.
    DiskProblem writeProblem() const { return m_problem; }
    // The value the file on disk holds under the key, as last read or
    // written: what the next launch will read.
    QVariant objectOnDisk(const QString &key) const;

    // The file's form: {"key": {"t": type, "v": value}, ...}. A damaged file
    // reads as the values it still holds (none when it is no JSON object).
    static QVariantMap valuesFromFile(const QByteArray &bytes);
    static QByteArray fileFromValues(const QVariantMap &values);
    // What stringForKey gives for a stored value.
    static QString stringValue(const QVariant &value);

    // The phone store's text conversions, shared by every reader of loosely typed values.
    static qint64 integerValueOfString(const QString &s);
    static double doubleValueOfString(const QString &s);
    static bool boolValueOfString(const QString &s);

private:
    Preferences() = default;
    QString m_path;
    QVariantMap m_values;
    QVariantMap m_onDisk;
    bool m_loaded = false;
    bool m_dirty = false;
    DiskProblem m_problem = DiskProblem::None;
    bool writeToDisk();
    void ensureLoaded() const;
};
