/*
 * Reads back-end values for the records: text and most whole numbers go straight to LooseValue,
 * the keyed lookup adds only the missing-key case, and unsigned integers are clamped here before
 * LooseValue could see them.
 */
#include "RecordText.h"

#include "platform/LooseValue.h"

#include <QLocale>
#include <cmath>
#include <limits>

QString RecordText::text(const QVariant &value)
{
    return LooseValue::text(value);
}

QString RecordText::text(const QVariantMap &dictionary, const QString &key)
{
    const auto it = dictionary.constFind(key);
    // A missing key gives a null QString, while a key present with a null value goes through
    // text() and gives its text form.
    if (it == dictionary.constEnd())
        return QString();
    return text(it.value());
}

qint64 RecordText::integer(const QString &text)
{
    return LooseValue::leadingInteger(text);
}
qint64 RecordText::integer(const QVariant &value)
{
    if (value.typeId() == QMetaType::ULongLong || value.typeId() == QMetaType::ULong) {
        // An unsigned value above qint64's maximum, such as 2^64-1, clamps to that maximum instead
        // of wrapping to a negative number.
        const qulonglong u = value.toULongLong();
        return u > qulonglong(std::numeric_limits<qint64>::max()) ? std::numeric_limits<qint64>::max()
                                                                  : qint64(u);
    }
    return LooseValue::integer(value);
}
