/*
 * A process-wide settings store. load reads a file with a size cap and hands its bytes to
 * loadBytes, which replaces every value with the top-level JSON object. value prefers a value from
 * the file or from set, skipping null ones, and otherwise falls back to the registered defaults.
 * string, integer and boolean all read through value.
 */
#include "Settings.h"

#include "LooseValue.h"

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
    // One byte past the limit tells a file that is too large from one that
    // fills it exactly; a cut file would only fail to parse somewhere inside.
    const QByteArray bytes = f.read(kMaxFileBytes + 1);
    if (bytes.size() > kMaxFileBytes) {
        if (error)
            *error = QStringLiteral("%1 is too large (more than %2 bytes)").arg(path).arg(kMaxFileBytes);
        return false;
    }
    QString why;
    if (!loadBytes(bytes, &why)) {
        if (error)
            *error = QStringLiteral("%1 %2").arg(path, why);
        return false;
    }
    // The path is recorded only after a successful load.
    m_path = path;
    return true;
}

bool Settings::loadBytes(const QByteArray &bytes, QString *error)
{
    QJsonParseError pe;
    const QJsonDocument doc = QJsonDocument::fromJson(bytes, &pe);
    if (!doc.isObject()) {
        if (error)
            *error = QStringLiteral("is not a JSON object (%1)").arg(pe.errorString());
        return false;
    }
    // A successful parse replaces all earlier values, including those made by set. On failure the
    // old values stay.
    m_values = doc.object().toVariantMap();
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
    // The loaded path is forgotten too; the defaults stay.
    m_values.clear();
    m_path.clear();
}

QVariant Settings::value(const QString &key) const
{
    auto it = m_values.find(key);
    // A JSON null in the file counts as absent, so the default shows through.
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
    return LooseValue::integer(value(key));
}

qint64 Settings::integer(const QString &key, qint64 min, qint64 max, qint64 fallback) const
{
    const QVariant v = value(key);
    // Values that LooseValue counts as neither number nor text give the fallback rather than 0.
    if (!LooseValue::isNumber(v) && !LooseValue::isText(v))
        return fallback;
    const qint64 n = LooseValue::integer(v);
    // Example: with the range [1, 10] and fallback 5, a value of 0 or "12" reads 5, while "7"
    // reads 7.
    return n >= min && n <= max ? n : fallback;
}

bool Settings::boolean(const QString &key) const
{
    return value(key).toBool();
}
