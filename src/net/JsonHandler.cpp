#include "JsonHandler.h"

#include "Common.h"
#include "JsonReader.h"

#include <QStringDecoder>

QVariant JsonHandler::JSONValue(const QString &text)
{
    if (text.isEmpty())
        return QVariant();
    return JsonReader::read(text.toUtf8());
}

QString JsonHandler::decodeUtf8(const QByteArray &body)
{
    QStringDecoder decoder(QStringDecoder::Utf8, QStringConverter::Flag::Stateless);
    QString text = decoder.decode(body);
    if (decoder.hasError())
        return QString();
    if (text.isNull())
        text = QString(QLatin1String(""));
    return text;
}

QVariant JsonHandler::answerFromBody(const QByteArray &body)
{
    // The answer never leaves UTF-8, and a well-formed one is read in a single
    // pass with its texts cleaned on the way. That gives what decoding to text,
    // cleaning the text and encoding it again for QJsonDocument gave, in a
    // fraction of the time.
    if (!body.isValidUtf8())
        return QVariant();
    // Text decoding dropped a byte-order mark at the very start.
    const QByteArray text = body.startsWith("\xEF\xBB\xBF") ? body.sliced(3) : body;
    if (text.isEmpty())
        return QVariant();
    const QVariant answer = JsonReader::readUncleanedAnswer(text);
    if (answer.isValid())
        return answer;
    // Refused as it stands: the clean-up may still make a document of it
    // (an escaped blank between tokens), or it is no answer at all.
    return JsonReader::read(ignoreHTMLSpecialBytes(text));
}
