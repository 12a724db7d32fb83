#pragma once

#include <QByteArray>
#include <QString>
#include <QVariant>

// Decoding of back-end answers.
class JsonHandler
{
public:
    // The text as JSON: a map or a list (both modifiable copies), or nothing
    // (an invalid QVariant) for a bare value, an empty text or any syntax error.
    static QVariant JSONValue(const QString &text);

    // The whole path of a received body: strict UTF-8, clean-up, JSON. A body
    // that is not UTF-8 gives nothing; so does anything JSONValue refuses.
    // One pass over the bytes each, never through UTF-16.
    static QVariant answerFromBody(const QByteArray &body);

    // Strict UTF-8: a null text when the bytes are not valid UTF-8, an empty
    // (not null) text for an empty body.
    static QString decodeUtf8(const QByteArray &body);
};
