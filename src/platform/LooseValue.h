#pragma once

#include <QString>
#include <QVariant>
#include <QVariantMap>

// Reading the loosely typed values that reach the app from the back end, the
// preferences and the records the way the phone's frameworks read them: a text
// converts from its leading number ("12abc" is 12, "abc" is 0), a number reads
// as text in its plain decimal form, true and false as "1" and "0", and a null
// as nothing. Every reader in the app goes through these, so a value reads the
// same wherever it is read.
//
// Answers reach the records after the null-stripping copy, but a record must
// not trust that: a value read here comes out as the stripped copy would have
// made it, and a nested list or dictionary where text belongs reads as "".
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

    // Texts by their leading number, numbers truncated towards zero; whatever
    // lies outside the 64-bit range clamps to its ends, and anything else is 0.
    static qint64 integer(const QVariant &v);
    static quint64 unsignedInteger(const QVariant &v);
    // The whole number `integer` reads, as its exact decimal digits whatever
    // its size: never clamped, so two ids past 64 bits stay two. A text's
    // leading number without its leading zeros ("007x" is "7"), a number
    // truncated towards zero; "0" for anything else (NaN and infinities too).
    static QString wholeNumberText(const QVariant &v);
    static double real(const QVariant &v);
    static bool boolean(const QVariant &v);

    // A number's plain decimal text (whole doubles without exponent).
    static QString numberText(const QVariant &number);
    // The text form of any value: itself for text, numberText for numbers, ""
    // for null, lists and dictionaries. Never a null QString.
    static QString text(const QVariant &v);
    // The text form of the value under a key, or a null QString when the key is
    // missing, so a record can tell "not sent" from "sent empty".
    static QString textForKey(const QVariantMap &record, const QString &key);
};
