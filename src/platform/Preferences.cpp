/*
 * One process-wide key-value store, kept as a map in memory. It is loaded from a JSON file on
 * first access and written through to disk on every change. Each value is saved with a type tag by
 * encode and rebuilt by decode. m_onDisk mirrors what the file last held, while m_values is what
 * readers see. The two differ only while m_dirty is set after a failed write, which synchronize
 * retries. Typed readers pass stored values through LooseValue, so a text or a number answers
 * every typed getter.
 */
#include "Preferences.h"

#include "DiskRoom.h"
#include "LooseValue.h"
#include "PrivateFiles.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QStandardPaths>
#include <cmath>
#include <limits>

namespace {

// Values are stored as {"t": type, "v": value} so a whole number and a double,
// or a text "1" and the number 1, come back exactly as they went in.
QJsonValue encode(const QVariant &v)
{
    QJsonObject o;
    switch (v.typeId()) {
    case QMetaType::Bool:
        o["t"] = "b";
        o["v"] = v.toBool();
        break;
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Long:
    case QMetaType::ULong:
        // Every integer width, signed or not, is stored as the decimal text of its qint64 value
        // and reads back as a qint64. For example, an int 7 is saved as {"t":"i","v":"7"} and
        // returns as a qint64 7.
        o["t"] = "i";
        o["v"] = QString::number(v.toLongLong());
        break;
    case QMetaType::Double:
        o["t"] = "d";
        o["v"] = v.toDouble();
        break;
    case QMetaType::Float:
        // A 32-bit number stays one across runs: its text form differs from a double's.
        o["t"] = "f";
        // Widened to double for JSON; decode's "f" branch narrows it back to float.
        o["v"] = double(v.toFloat());
        break;
    case QMetaType::QVariantList:
    // A QStringList comes back from the file as a QVariantList of texts.
    case QMetaType::QStringList: {
        QJsonArray a;
        for (const QVariant &item : v.toList())
            a.append(encode(item));
        o["t"] = "l";
        o["v"] = a;
        break;
    }
    case QMetaType::QVariantMap: {
        QJsonObject m;
        const QVariantMap map = v.toMap();
        for (auto it = map.begin(); it != map.end(); ++it)
            m[it.key()] = encode(it.value());
        o["t"] = "m";
        o["v"] = m;
        break;
    }
    case QMetaType::QByteArray:
        o["t"] = "x";
        o["v"] = QString::fromLatin1(v.toByteArray().toBase64());
        break;
    default:
        // Types without a branch here keep only their toString text and read back as QString.
        o["t"] = "s";
        o["v"] = v.toString();
        break;
    }
    return o;
}

// A missing or unknown tag falls through to text, so a value that is not a tagged object reads
// back as an empty text.
QVariant decode(const QJsonValue &jv)
{
    const QJsonObject o = jv.toObject();
    const QString t = o.value("t").toString();
    const QJsonValue v = o.value("v");
    if (t == "b")
        return v.toBool();
    if (t == "i")
        return v.toString().toLongLong();
    if (t == "d")
        return v.toDouble();
    if (t == "f")
        return float(v.toDouble());
    if (t == "x")
        return QByteArray::fromBase64(v.toString().toLatin1());
    if (t == "l") {
        QVariantList list;
        for (const QJsonValue &item : v.toArray())
            list.append(decode(item));
        return list;
    }
    if (t == "m") {
        QVariantMap map;
        const QJsonObject m = v.toObject();
        for (auto it = m.begin(); it != m.end(); ++it)
            map.insert(it.key(), decode(it.value()));
        return map;
    }
    return v.toString();
}

QString &storagePathOverride()
{
    // Empty means the default path under the app's config folder.
    static QString path;
    return path;
}

} // namespace

Preferences &Preferences::standardUserDefaults()
{
    static Preferences prefs;
    return prefs;
}

QString Preferences::defaultStoragePath()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation) + "/preferences.json";
}

void Preferences::setStoragePath(const QString &path)
{
    storagePathOverride() = path;
    Preferences &p = standardUserDefaults();
    p.m_loaded = false;
    p.m_values.clear();
}

void Preferences::ensureLoaded() const
{
    if (m_loaded)
        return;
    // The only instance comes from standardUserDefaults' non-const static, so writing through the
    // cast lets const readers load lazily.
    auto *self = const_cast<Preferences *>(this);
    self->reload();
}

void Preferences::reload()
{
    // The path is chosen anew on each reload, so setStoragePath takes effect at the next access.
    m_path = storagePathOverride().isEmpty() ? defaultStoragePath() : storagePathOverride();
    m_values.clear();
    m_onDisk.clear();
    m_loaded = true;
    m_dirty = false;
    m_problem = DiskProblem::None;
    QFile f(m_path);
    // A missing or unreadable file leaves the store empty and clean; the first setter then creates
    // the file.
    if (!f.open(QIODevice::ReadOnly))
        return;
    // A damaged file leaves an empty store rather than stopping the app.
    m_values = valuesFromFile(f.read(16 * 1024 * 1024));
    m_onDisk = m_values;
}

QVariantMap Preferences::valuesFromFile(const QByteArray &bytes)
{
    QVariantMap values;
    // Text that does not parse gives a null document whose object() is empty.
    const QJsonObject root = QJsonDocument::fromJson(bytes).object();
    for (auto it = root.begin(); it != root.end(); ++it)
        values.insert(it.key(), decode(it.value()));
    return values;
}

QByteArray Preferences::fileFromValues(const QVariantMap &values)
{
    QJsonObject root;
    for (auto it = values.begin(); it != values.end(); ++it)
        root[it.key()] = encode(it.value());
    return QJsonDocument(root).toJson(QJsonDocument::Compact);
}

bool Preferences::synchronize()
{
    // A load on first use keeps a call made before any read from writing an empty map over the
    // file.
    ensureLoaded();
    // Setters already wrote every change through; only a write that failed is left to do.
    if (!m_dirty || writeToDisk())
        return true;
    // On a full disk the app's caches give their space back to the member's record.
    return m_problem == DiskProblem::Full && DiskRoom::makeRoom() > 0 && writeToDisk();
}

bool Preferences::writeToDisk()
{
    // The old file stays whole until the new one replaces it in one rename:
    // on a full disk the member's record is never swapped for an empty file.
    if (const int error = PrivateFiles::replaceFile(m_path, fileFromValues(m_values))) {
        // m_values keeps the change and m_dirty stays set, so the next successful write carries
        // it.
        m_problem = diskProblemOfErrno(error);
        return false;
    }
    // Only a completed replace moves the on-disk mirror forward.
    m_onDisk = m_values;
    m_dirty = false;
    m_problem = DiskProblem::None;
    return true;
}

QVariant Preferences::objectOnDisk(const QString &key) const
{
    ensureLoaded();
    // This differs from objectForKey only while a write is failing.
    return m_onDisk.value(key);
}

QVariant Preferences::objectForKey(const QString &key) const
{
    ensureLoaded();
    return m_values.value(key);
}

bool Preferences::hasKey(const QString &key) const
{
    ensureLoaded();
    return m_values.contains(key);
}

QStringList Preferences::allKeys() const
{
    ensureLoaded();
    return m_values.keys();
}

QString Preferences::stringForKey(const QString &key) const
{
    return stringValue(objectForKey(key));
}

QString Preferences::stringValue(const QVariant &v)
{
    // Texts pass unchanged and numbers become their text; anything else, such as a list, gives an
    // empty text.
    if (v.typeId() == QMetaType::QString)
        return v.toString();
    if (LooseValue::isNumber(v))
        return LooseValue::numberText(v);
    return QString();
}

qint64 Preferences::integerValueOfString(const QString &s)
{
    return LooseValue::leadingInteger(s);
}

double Preferences::doubleValueOfString(const QString &s)
{
    return LooseValue::leadingDouble(s);
}

bool Preferences::boolValueOfString(const QString &s)
{
    return LooseValue::leadingBool(s);
}

qint64 Preferences::integerForKey(const QString &key) const
{
    return LooseValue::integer(objectForKey(key));
}

double Preferences::doubleForKey(const QString &key) const
{
    return LooseValue::real(objectForKey(key));
}

bool Preferences::boolForKey(const QString &key) const
{
    return LooseValue::boolean(objectForKey(key));
}

QVariantList Preferences::arrayForKey(const QString &key) const
{
    const QVariant v = objectForKey(key);
    // Only a value of exactly QVariantList type counts; anything else gives an empty list.
    return v.typeId() == QMetaType::QVariantList ? v.toList() : QVariantList();
}

QVariantMap Preferences::dictionaryForKey(const QString &key) const
{
    const QVariant v = objectForKey(key);
    return v.typeId() == QMetaType::QVariantMap ? v.toMap() : QVariantMap();
}

void Preferences::setObject(const QVariant &value, const QString &key)
{
    ensureLoaded();
    // Storing nothing (or a null text) removes the key, as the phone's store does.
    if (!value.isValid() || (value.typeId() == QMetaType::QString && value.toString().isNull()) ||
        value.typeId() == QMetaType::Nullptr) {
        if (!m_values.remove(key))
            return;
    } else {
        const auto it = m_values.constFind(key);
        // The type is compared too, so replacing an int 1 with a double 1.0 still writes, even
        // though the QVariants compare equal.
        if (it != m_values.constEnd() && it->typeId() == value.typeId() && *it == value)
            return;
        m_values.insert(key, value);
    }
    m_dirty = true;
    // The result is ignored here; a failure leaves m_dirty set for synchronize and writeProblem to
    // report.
    writeToDisk();
}

void Preferences::setInteger(qint64 value, const QString &key)
{
    // Stored as qint64, the type decode gives back, so setting the same integer again after a
    // reload is a no-op.
    setObject(QVariant::fromValue<qint64>(value), key);
}

void Preferences::setDouble(double value, const QString &key)
{
    setObject(value, key);
}

void Preferences::setBool(bool value, const QString &key)
{
    setObject(value, key);
}

void Preferences::removeObjectForKey(const QString &key)
{
    // An invalid QVariant takes setObject's removal branch.
    setObject(QVariant(), key);
}
