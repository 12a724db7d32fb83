#include "Settings.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

Settings &Settings::instance()
{
    static Settings s;
    return s;
}

bool Settings::load(const QString &path, QString *error)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        if (error)
            *error = QStringLiteral("cannot open %1").arg(path);
        return false;
    }
    QJsonParseError pe;
    const QJsonDocument doc = QJsonDocument::fromJson(f.read(4 * 1024 * 1024), &pe);
    if (!doc.isObject()) {
        if (error)
            *error = QStringLiteral("%1 is not a JSON object (%2)").arg(path, pe.errorString());
        return false;
    }
    m_values = doc.object().toVariantMap();
    m_path = path;
    return true;
}

void Settings::setDefaults(const QVariantMap &defaults)
{
    m_defaults = defaults;
}

void Settings::set(const QString &key, const QVariant &value)
{
    m_values.insert(key, value);
}

void Settings::clear()
{
    m_values.clear();
    m_path.clear();
}

QVariant Settings::value(const QString &key) const
{
    auto it = m_values.find(key);
    if (it != m_values.end() && it->isValid() && !it->isNull())
        return *it;
    return m_defaults.value(key);
}

QString Settings::string(const QString &key) const
{
    return value(key).toString();
}

qint64 Settings::integer(const QString &key) const
{
    return value(key).toLongLong();
}

bool Settings::boolean(const QString &key) const
{
    return value(key).toBool();
}
