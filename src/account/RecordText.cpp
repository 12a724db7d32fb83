/*
 * Turns loosely typed answer values into text and integers by fixed rules. Missing, invalid or
 * null values become empty text or 0, booleans become "1"/"0", and whole-number doubles print as
 * plain digits. The integer parser reads a leading signed run of digits and clamps to the qint64
 * range instead of overflowing. integer(QVariant) handles doubles and wide unsigned values itself
 * and sends every other type through text() and the parser.
 */
#include "RecordText.h"

#include <QLocale>
#include <cmath>
#include <limits>

// Counts as null an invalid variant, a null one, and one holding std::nullptr_t.
static bool isNullValue(const QVariant &value)
{
    return !value.isValid() || value.isNull() || value.typeId() == QMetaType::Nullptr;
}

QString RecordText::text(const QVariant &value)
{
    if (isNullValue(value))
        return QStringLiteral("");
    switch (value.typeId()) {
    case QMetaType::QString: {
        const QString s = value.toString();
        // A null string inside the variant still comes back as empty text. Only the map overload
        // returns a null QString, and only for a missing key, so callers can tell "absent" from
        // "present but empty".
        return s.isNull() ? QStringLiteral("") : s;
    }
    case QMetaType::Bool:
        return value.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    case QMetaType::Int:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::Char:
    case QMetaType::SChar:
        return QString::number(value.toLongLong());
    case QMetaType::UInt:
    case QMetaType::ULong:
    case QMetaType::ULongLong:
    case QMetaType::UShort:
    case QMetaType::UChar:
        return QString::number(value.toULongLong());
    case QMetaType::Double:
    case QMetaType::Float: {
        const double d = value.toDouble();
        // Whole numbers that the JSON reader delivered as doubles (large ids,
        // millisecond times) must read as plain digits, not "1.4e+12".
        if (std::isfinite(d) && d == std::floor(d) && std::fabs(d) < 9.0e15)
            return QString::number(static_cast<qint64>(d));
        // Fractions and huge values use the shortest text that reads back to the same double; e.g.
        // 0.1 gives "0.1".
        return QString::number(d, 'g', QLocale::FloatingPointShortest);
    }
    default:
        break;
    }
    // Lists, maps and string lists give empty text rather than a joined form.
    if (value.canConvert<QString>() && value.typeId() != QMetaType::QVariantList &&
        value.typeId() != QMetaType::QVariantMap && value.typeId() != QMetaType::QStringList)
        return value.toString();
    return QStringLiteral("");
}

QString RecordText::text(const QVariantMap &dictionary, const QString &key)
{
    const auto it = dictionary.constFind(key);
    if (it == dictionary.constEnd())
        return QString();
    return text(it.value());
}

// Examples: "  -42abc" gives -42; "", "+" and "abc" give 0.
qint64 RecordText::integer(const QString &text)
{
    int i = 0;
    const int n = int(text.size());
    while (i < n && (text.at(i) == u' ' || text.at(i) == u'\t' || text.at(i) == u'\n' || text.at(i) == u'\r'))
        ++i;
    bool negative = false;
    if (i < n && (text.at(i) == u'-' || text.at(i) == u'+')) {
        negative = text.at(i) == u'-';
        ++i;
    }
    constexpr qint64 kMax = std::numeric_limits<qint64>::max();
    qint64 result = 0;
    for (; i < n && text.at(i) >= u'0' && text.at(i) <= u'9'; ++i) {
        const int digit = text.at(i).unicode() - u'0';
        // Tests overflow before multiplying: result*10+digit exceeds kMax exactly when result >
        // (kMax-digit)/10. "-9223372036854775808" therefore clamps to the minimum.
        if (result > (kMax - digit) / 10)
            return negative ? std::numeric_limits<qint64>::min() : kMax;
        result = result * 10 + digit;
    }
    return negative ? -result : result;
}

qint64 RecordText::integer(const QVariant &value)
{
    if (isNullValue(value))
        return 0;
    switch (value.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float: {
        const double d = value.toDouble();
        // NaN gives 0; beyond about ±9.2e18 clamps to the qint64 limits; otherwise truncates
        // toward zero, e.g. 2.9 gives 2 and -2.9 gives -2.
        if (std::isnan(d))
            return 0;
        if (d >= 9.2e18)
            return std::numeric_limits<qint64>::max();
        if (d <= -9.2e18)
            return std::numeric_limits<qint64>::min();
        return static_cast<qint64>(d);
    }
    case QMetaType::ULongLong:
    case QMetaType::ULong: {
        const qulonglong u = value.toULongLong();
        return u > qulonglong(std::numeric_limits<qint64>::max()) ? std::numeric_limits<qint64>::max()
                                                                  : qint64(u);
    }
    default:
        // Every other type is parsed from its text, so the string "12abc" gives 12 and true gives
        // 1.
        return integer(text(value));
    }
}
