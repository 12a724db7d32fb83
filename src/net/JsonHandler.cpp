#include "JsonHandler.h"

#include "Common.h"

#include <QJsonDocument>
#include <QStringDecoder>

QVariant JsonHandler::JSONValue(const QString &text)
{
    if (text.isEmpty())
        return QVariant();
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(text.toUtf8(), &error);
    if (error.error != QJsonParseError::NoError)
        return QVariant();
    if (doc.isObject() || doc.isArray())
        return doc.toVariant();
    return QVariant();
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
    const QString text = decodeUtf8(body);
    if (text.isNull())
        return QVariant();
    return JSONValue(ignoreHTMLSpecialString(text));
}
