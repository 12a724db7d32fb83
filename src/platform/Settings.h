#pragma once

#include <QByteArray>
#include <QString>
#include <QVariant>

// Read-only settings from a JSON file (see config/korvel.example.json). Values
// missing from the file fall back to the defaults registered by the app.
class Settings
{
public:
    static Settings &instance();

    // The largest settings file read; a larger one is refused whole.
    static constexpr qint64 kMaxFileBytes = 4 * 1024 * 1024;

    // Loads the file; false (and the defaults stay) when it cannot be read or parsed.
    bool load(const QString &path, QString *error = nullptr);
    // The same from the file's bytes.
    bool loadBytes(const QByteArray &bytes, QString *error = nullptr);
    void setDefaults(const QVariantMap &defaults);
    void set(const QString &key, const QVariant &value);
    void clear();

    QVariant value(const QString &key) const;
    QString string(const QString &key) const;
    // A number or a numeric text; a fraction is cut, a number beyond the range
    // of qint64 is held at its end, anything else reads 0.
    qint64 integer(const QString &key) const;
    // The whole number when it lies within [min, max], else the fallback: a
    // settings file is written by hand and may say anything.
    qint64 integer(const QString &key, qint64 min, qint64 max, qint64 fallback) const;
    bool boolean(const QString &key) const;
    QString loadedPath() const { return m_path; }

private:
    QVariantMap m_defaults;
    QVariantMap m_values;
    QString m_path;
};
