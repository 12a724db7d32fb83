#pragma once

#include <QString>
#include <QVariant>

// Reading the loosely typed values that reach the app from the back end, the
// preferences and the records the way the phone's frameworks read them: a text
// converts from its leading number ("12abc" is 12, "abc" is 0), a number reads
// as text in its plain decimal form, true and false as "1" and "0", and a null
// as nothing. Every reader in the app goes through these, so a value reads the
// same wherever it is read.
class LooseValue
{
public:
    static bool isNull(const QVariant &v);
    // Booleans count as numbers, as they do in a JSON answer's number objects.
    static bool isNumber(const QVariant &v);
    static bool isText(const QVariant &v);

    // Leading white space and a sign allowed, then digits up to the first other
    // character; out-of-range values clamp.
    static qint64 leadingInteger(const QString &s);
    static double leadingDouble(const QString &s);
    // Y, y, T, t or a digit 1-9 after white space, a sign and leading zeros.
    static bool leadingBool(const QString &s);

    static qint64 integer(const QVariant &v);
    static quint64 unsignedInteger(const QVariant &v);
    static double real(const QVariant &v);
    static bool boolean(const QVariant &v);

    // A number's plain decimal text (whole doubles without exponent).
    static QString numberText(const QVariant &number);
    // The text form of any value: itself for text, numberText for numbers, ""
    // for null, lists and dictionaries. Never a null QString.
    static QString text(const QVariant &v);
};
