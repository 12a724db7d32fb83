/*
 * Implements the answer-record helpers on top of LooseValue. The typed getters look a key up and
 * narrow LooseValue's 64-bit or double reading to the requested width. The null-stripping copy
 * rewrites only the top level of a record.
 */
#include "BBExtensions.h"

#include "platform/LooseValue.h"

#include <QLocale>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>
#include <limits>

namespace {
bool isNullValue(const QVariant &v)
{
    return LooseValue::isNull(v);
}

bool isNumber(const QVariant &v)
{
    return LooseValue::isNumber(v);
}

qint64 integerOf(const QVariant &v)
{
    return LooseValue::integer(v);
}

quint64 unsignedOf(const QVariant &v)
{
    return LooseValue::unsignedInteger(v);
}

double doubleOf(const QVariant &v)
{
    return LooseValue::real(v);
}

bool boolOf(const QVariant &v)
{
    return LooseValue::boolean(v);
}

// For example, 4294967297 reads as 1 and 2147483648 reads as -2147483648.
qint32 clampToInt32(qint64 v)
{
    // A 32-bit reading of a wider number keeps its low bits, as a C conversion does.
    return qint32(quint32(quint64(v)));
}

} // namespace

QString numberText(const QVariant &number)
{
    return LooseValue::numberText(number);
}

QVariantMap dictionaryIngoreNullWithDictionary(const QVariant &dictionary)
{
    if (dictionary.typeId() != QMetaType::QVariantMap)
        return {};
    // The cast is valid only because the type check above has confirmed the variant holds a
    // QVariantMap.
    QVariantMap out = *static_cast<const QVariantMap *>(dictionary.constData());
    // A record of texts only is handed back shared, without a copy.
    const auto needsText = [](const QVariant &v) { return isNullValue(v) || isNumber(v); };
    // This first pass decides whether any value needs rewriting before the loop touches the copy.
    if (std::none_of(out.cbegin(), out.cend(), needsText))
        return out;
    // Only top-level values are rewritten; a null inside a nested dictionary or list stays null.
    for (auto it = out.begin(); it != out.end(); ++it) {
        if (isNullValue(*it))
            *it = QString(QLatin1String(""));
        else if (isNumber(*it))
            *it = numberText(*it);
    }
    return out;
}

bool boolForKey(const QVariantMap &dict, const QString &key)
{
    return boolOf(dict.value(key));
}

quint8 unsignedCharForKey(const QVariantMap &dict, const QString &key)
{
    // Narrowing keeps the low bits, so 300 reads as 44 and 65536 as 0 for the short getter.
    return quint8(unsignedOf(dict.value(key)));
}

quint16 unsignedShortForKey(const QVariantMap &dict, const QString &key)
{
    return quint16(unsignedOf(dict.value(key)));
}

qint32 integerForKey(const QVariantMap &dict, const QString &key)
{
    // A value beyond the 32-bit range wraps through clampToInt32 rather than saturating.
    return clampToInt32(integerOf(dict.value(key)));
}

quint32 unsignedIntegerForKey(const QVariantMap &dict, const QString &key)
{
    return quint32(unsignedOf(dict.value(key)));
}

// Despite the name, this is the same 32-bit reading as integerForKey; longLongForKey gives the
// full 64 bits.
qint32 longForKey(const QVariantMap &dict, const QString &key)
{
    return integerForKey(dict, key);
}

quint32 unsignedLongForKey(const QVariantMap &dict, const QString &key)
{
    return unsignedIntegerForKey(dict, key);
}

qint64 longLongForKey(const QVariantMap &dict, const QString &key)
{
    return integerOf(dict.value(key));
}

quint64 unsignedLongLongForKey(const QVariantMap &dict, const QString &key)
{
    return unsignedOf(dict.value(key));
}

float floatForKey(const QVariantMap &dict, const QString &key)
{
    // Narrowed from double, so the float keeps about seven significant digits.
    return float(doubleOf(dict.value(key)));
}

double doubleForKey(const QVariantMap &dict, const QString &key)
{
    return doubleOf(dict.value(key));
}

float CGFloatForKey(const QVariantMap &dict, const QString &key)
{
    return floatForKey(dict, key);
}

QRectF CGRectForKey(const QVariantMap &dict, const QString &key)
{
    const QVariant v = dict.value(key);
    // Only a stored rectangle is read; a text or number under the key gives the zero rectangle.
    if (v.typeId() == QMetaType::QRectF || v.typeId() == QMetaType::QRect)
        return v.toRectF();
    return QRectF();
}
