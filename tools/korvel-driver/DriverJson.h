#pragma once

#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <QVariant>

class QColor;

// Values between the app (QVariant) and the driver's JSON lines.
class DriverJson
{
public:
    // Any app value as JSON: a QObject (a screen posted as a notification's
    // object) becomes {"class": ..., "objectName": ...}, bytes become base64
    // under "data", numbers stay numbers, an invalid value is null.
    static QJsonValue fromVariant(const QVariant &value);
    // A JSON value as the app would hold it: whole numbers as integers.
    static QVariant toVariant(const QJsonValue &value);

    // A preference given to "start": a plain JSON value (text, whole number,
    // double, bool, list, dictionary), or {"type": T, "value": V} with T one of
    // "text", "integer", "double", "float", "bool", "list", "dictionary".
    static QVariant preference(const QString &key, const QJsonValue &value);
    // The type word of a stored preference, as "preference" takes it.
    static QString typeName(const QVariant &value);

    // "#rrggbb", or "#aarrggbb" when not opaque.
    static QString colourName(const QColor &colour);
};
