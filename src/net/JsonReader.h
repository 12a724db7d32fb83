#pragma once

#include <QByteArrayView>
#include <QVariant>

// JSON text straight to the app's variants, in one pass and without an
// intermediate document: objects become QVariantMap, arrays QVariantList,
// strings QString, true/false bool, whole numbers qint64, other numbers double
// and null the null value.
//
// It accepts and refuses exactly what QJsonDocument::fromJson accepts and
// refuses, and gives exactly what QJsonDocument::toVariant() gives for it:
// the same lenient escapes ("\a" is "a"), the same nesting limit, the last of
// duplicate keys, a byte-order mark skipped, whole doubles ("2.0", "1e3") read
// as integers, numbers read by QByteArray's own conversions. The tests compare
// the two over the fixture world and a table of hard cases.
//
// One difference is deliberate: a number of digits alone (no fraction, no
// exponent) that qint64 cannot hold, 20261215123456789012 or
// -9223372036854775809, is its digits as a QString, where the document gives
// a double that has lost the last of them. Such a number is an order number or
// an id; every reader of the app reads it as text with its exact digits, and
// as a number (LooseValue::real) to the same double as before.
class JsonReader
{
public:
    // The top-level object or array; nothing (an invalid QVariant) for a bare
    // value, an empty text or any syntax error. The text must be valid UTF-8.
    static QVariant read(QByteArrayView utf8);

    // A back-end answer before its clean-up (ignoreHTMLSpecialBytes), read as
    // if it had been cleaned: texts are cleaned as they are read, and line
    // breaks and tabs between tokens are white space anyway. Where the
    // clean-up would change anything outside a text (an escape between tokens,
    // a break inside a number), this gives nothing, and the caller reads the
    // cleaned answer instead; whatever this gives, the cleaned answer gives too.
    static QVariant readUncleanedAnswer(QByteArrayView utf8);
};
