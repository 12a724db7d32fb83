#pragma once

#include <QString>
#include <QVariant>
#include <QVariantMap>

// How member and gift records read the back end's values. Answers reach the
// records after the null-stripping copy, but a record must not trust that: a
// value read here comes out as the stripped copy would have made it (null as
// "", a number as its decimal text, true and false as "1" and "0"), and a
// nested list or dictionary where text belongs reads as "".
class RecordText
{
public:
    // The text form of one value; never a null QString.
    static QString text(const QVariant &value);
    // The text under a key, or a null QString when the key is missing, so a
    // record can tell "not sent" from "sent empty".
    static QString text(const QVariantMap &dictionary, const QString &key);
    // The leading whole number of a value, the way the back end's numeric texts
    // are read everywhere in the app: leading blanks and a sign allowed, digits
    // up to the first non-digit, 0 when there are none; out-of-range clamps.
    static qint64 integer(const QVariant &value);
    static qint64 integer(const QString &text);
};
