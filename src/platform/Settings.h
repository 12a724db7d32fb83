#pragma once

#include <QString>
#include <QVariant>

// Read-only settings from a JSON file (see config/korvel.example.json). Values
// missing from the file fall back to the defaults registered by the app.
class Settings
{
public:
    static Settings &instance();

    // Loads the file; false (and the defaults stay) when it cannot be read or parsed.
    bool load(const QString &path, QString *error = nullptr);
    void setDefaults(const QVariantMap &defaults);
    void set(const QString &key, const QVariant &value);
    void clear();

    QVariant value(const QString &key) const;
    QString string(const QString &key) const;
    qint64 integer(const QString &key) const;
    bool boolean(const QString &key) const;
    QString loadedPath() const { return m_path; }

private:
    QVariantMap m_defaults;
    QVariantMap m_values;
    QString m_path;
};
