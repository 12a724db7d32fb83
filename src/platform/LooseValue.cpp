/*
 * Converts loosely typed QVariant values into integers, reals, booleans and text under one set of
 * rules. Text and byte arrays go through the leading-prefix parsers, which read only the number at
 * the start and ignore what follows. Numeric variants are converted by their meta type, with
 * unsigned and floating values clamped or truncated into range. leadingInteger and wholeNumberText
 * share leadingDigitsOf, so both see the same digits. Nulls, lists, maps and other types fall to
 * 0, false or "".
 */
#include "LooseValue.h"

#include <QLocale>
#include <QRegularExpression>
#include <charconv>
#include <cmath>
#include <limits>

bool LooseValue::isNull(const QVariant &v)
{
    return !v.isValid() || v.typeId() == QMetaType::Nullptr;
}

bool LooseValue::isNumber(const QVariant &v)
{
    switch (v.typeId()) {
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
    case QMetaType::Double:
    case QMetaType::Float:
        return true;
    default:
        return false;
    }
}

bool LooseValue::isText(const QVariant &v)
{
    return v.typeId() == QMetaType::QString || v.typeId() == QMetaType::QByteArray;
}

// Texts convert from their leading number, as a phone's text-to-number does:
// "12abc" reads 12, "abc" reads 0, leading blanks are skipped.
double LooseValue::leadingDouble(const QString &s)
{
    // Static, so the pattern is compiled once. It takes optional blanks, a sign, digits with an
    // optional fraction or a bare fraction, then an optional exponent: "  3.5e2x" captures "3.5e2"
    // and reads 350.
    static const QRegularExpression re(
        QStringLiteral("^\\s*([+-]?(?:\\d+\\.?\\d*|\\.\\d+)(?:[eE][+-]?\\d+)?)"));
    const auto m = re.match(s);
    if (!m.hasMatch())
        return 0;
    bool ok = false;
    // The C locale makes "." the decimal point whatever the system locale is. Any failed
    // conversion reads as 0.
    const double d = QLocale::c().toDouble(m.captured(1), &ok);
    return ok ? d : 0;
}

namespace {

// Where a text's leading whole number lies: its digits after white space, a
// sign and leading zeros (none for "abc" or "000").
struct LeadingDigits
{
    bool negative = false;
    // Empty when no digit follows. Leading zeros are not part of it, so "-007" gives negative and
    // "7".
    QStringView digits;
};

// The digits are a view into `s`, which must outlive them.
LeadingDigits leadingDigitsOf(const QString &s)
{
    LeadingDigits out;
    int i = 0;
    while (i < s.size() && s.at(i).isSpace())
        ++i;
    if (i < s.size() && (s.at(i) == QLatin1Char('+') || s.at(i) == QLatin1Char('-'))) {
        out.negative = s.at(i) == QLatin1Char('-');
        ++i;
    }
    // Skipping the zeros here is what makes wholeNumberText drop them, so "007x" reads "7".
    while (i < s.size() && s.at(i) == QLatin1Char('0'))
        ++i;
    const int first = i;
    while (i < s.size() && s.at(i) >= QLatin1Char('0') && s.at(i) <= QLatin1Char('9'))
        ++i;
    // A view into s, not a copy: it is only usable while s lives.
    out.digits = QStringView(s).mid(first, i - first);
    return out;
}

} // namespace

qint64 LooseValue::leadingInteger(const QString &s)
{
    const LeadingDigits number = leadingDigitsOf(s);
    quint64 value = 0;
    for (const QChar c : number.digits) {
        const int digit = c.unicode() - '0';
        // Checks overflow before multiplying, so value * 10 + digit never passes INT64_MAX. With
        // value 922337203685477580 and digit 8, the bound is (9223372036854775807 - 8) / 10 =
        // 922337203685477579, so the result clamps. With digit 7 it fits exactly.
        if (value > (quint64(std::numeric_limits<qint64>::max()) - digit) / 10)
            return number.negative ? std::numeric_limits<qint64>::min() : std::numeric_limits<qint64>::max();
        value = value * 10 + digit;
    }
    // value is at most INT64_MAX here, so negating it cannot overflow.
    return number.negative ? -qint64(value) : qint64(value);
}

// Uses the same prefix scan as leadingDigitsOf but decides on the first character after the zeros:
// "  -0t" is true, while "0", "no" and "" are false.
bool LooseValue::leadingBool(const QString &s)
{
    int i = 0;
    while (i < s.size() && s.at(i).isSpace())
        ++i;
    if (i < s.size() && (s.at(i) == QLatin1Char('+') || s.at(i) == QLatin1Char('-')))
        ++i;
    while (i < s.size() && s.at(i) == QLatin1Char('0'))
        ++i;
    // A text of only blanks, a sign and zeros reads false.
    if (i >= s.size())
        return false;
    const QChar c = s.at(i);
    return c == QLatin1Char('Y') || c == QLatin1Char('y') || c == QLatin1Char('T') || c == QLatin1Char('t') ||
           (c >= QLatin1Char('1') && c <= QLatin1Char('9'));
}

static QString textOf(const QVariant &v)
{
    // Byte arrays are decoded as UTF-8.
    return v.typeId() == QMetaType::QByteArray ? QString::fromUtf8(v.toByteArray()) : v.toString();
}

qint64 LooseValue::integer(const QVariant &v)
{
    if (isText(v))
        return leadingInteger(textOf(v));
    // A NaN reads 0. The bounds are ±2^63, which also catch the infinities, and they run before
    // the cast because the cast is only defined for in-range values. The cast truncates towards
    // zero, so -2.7 reads -2.
    if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float) {
        const double d = v.toDouble();
        if (std::isnan(d))
            return 0;
        if (d >= 9.2233720368547758e18)
            return std::numeric_limits<qint64>::max();
        if (d <= -9.2233720368547758e18)
            return std::numeric_limits<qint64>::min();
        return qint64(d);
    }
    // An unsigned number past the signed range is a large count, never a negative one.
    if (v.typeId() == QMetaType::ULongLong || v.typeId() == QMetaType::ULong) {
        const quint64 u = v.toULongLong();
        return u > quint64(std::numeric_limits<qint64>::max()) ? std::numeric_limits<qint64>::max()
                                                               : qint64(u);
    }
    // The remaining number types, Bool included (true reads 1), fit in a signed 64-bit value.
    if (isNumber(v))
        return v.toLongLong();
    return 0;
}

quint64 LooseValue::unsignedInteger(const QVariant &v)
{
    // ULongLong and ULong keep their full range here. Every other type goes through integer.
    if (v.typeId() == QMetaType::ULongLong || v.typeId() == QMetaType::ULong)
        return v.toULongLong();
    return quint64(integer(v));
}

QString LooseValue::wholeNumberText(const QVariant &v)
{
    if (isText(v)) {
        const QString text = textOf(v);
        const LeadingDigits number = leadingDigitsOf(text);
        // "abc", "000" and "-000" have no digits and all read "0", without a sign.
        if (number.digits.isEmpty())
            return QStringLiteral("0");
        return (number.negative ? QStringLiteral("-") : QString()) + number.digits.toString();
    }
    if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float) {
        // Truncating before the zero test makes -0.4 read "0" rather than "-0".
        const double whole = std::trunc(v.toDouble());
        if (!std::isfinite(whole) || whole == 0)
            return QStringLiteral("0");
        // Every finite double's whole part is exact in fixed notation: at most
        // 309 digits and a sign.
        char digits[320];
        // whole is integral, so fixed notation prints it with no fraction: 1e20 gives
        // "100000000000000000000".
        const auto end = std::to_chars(digits, digits + sizeof digits, whole, std::chars_format::fixed);
        return end.ec == std::errc() ? QString::fromLatin1(digits, int(end.ptr - digits))
                                     : QStringLiteral("0");
    }
    if (v.typeId() == QMetaType::Bool)
        return v.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    // Unsigned types are printed through toULongLong, so values above INT64_MAX keep their digits
    // instead of going negative.
    if (v.typeId() == QMetaType::ULongLong || v.typeId() == QMetaType::ULong ||
        v.typeId() == QMetaType::UInt || v.typeId() == QMetaType::UShort || v.typeId() == QMetaType::UChar)
        return QString::number(v.toULongLong());
    if (isNumber(v))
        return QString::number(v.toLongLong());
    return QStringLiteral("0");
}

double LooseValue::real(const QVariant &v)
{
    if (isText(v))
        return leadingDouble(textOf(v));
    if (isNumber(v))
        return v.toDouble();
    return 0;
}

bool LooseValue::boolean(const QVariant &v)
{
    if (isText(v))
        return leadingBool(textOf(v));
    if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float)
        return v.toDouble() != 0;
    // A number reads true if either its signed or its unsigned conversion is non-zero.
    if (isNumber(v))
        return v.toLongLong() != 0 || v.toULongLong() != 0;
    return false;
}

QString LooseValue::numberText(const QVariant &number)
{
    switch (number.typeId()) {
    case QMetaType::Bool:
        return number.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    case QMetaType::Double:
    case QMetaType::Float: {
        const double d = number.toDouble();
        // A whole double below 9e15 in magnitude prints as a plain integer (3.0 gives "3"); 9e15
        // is below 2^53, so the qint64 cast is exact. Other doubles take the shortest
        // round-tripping form, for example 0.1 gives "0.1".
        if (std::isfinite(d) && d == std::floor(d) && std::fabs(d) < 9.0e15)
            return QString::number(qint64(d));
        return QString::number(d, 'g', QLocale::FloatingPointShortest);
    }
    case QMetaType::ULongLong:
    case QMetaType::UInt:
    case QMetaType::ULong:
        return QString::number(number.toULongLong());
    default:
        return QString::number(number.toLongLong());
    }
}

QString LooseValue::text(const QVariant &v)
{
    if (isNull(v))
        return QStringLiteral("");
    if (isText(v)) {
        const QString s = textOf(v);
        // A null string comes back as an empty one, so text never returns a null QString.
        return s.isNull() ? QStringLiteral("") : s;
    }
    if (isNumber(v))
        return numberText(v);
    // Lists, maps and any other type that is neither text nor a number read as "".
    return QStringLiteral("");
}

QString LooseValue::textForKey(const QVariantMap &record, const QString &key)
{
    const auto it = record.constFind(key);
    // A missing key gives a null QString. A present null value gives the empty string that text
    // returns, so callers can tell the two apart.
    if (it == record.constEnd())
        return QString();
    return text(it.value());
}
