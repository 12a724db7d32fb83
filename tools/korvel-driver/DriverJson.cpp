/*
 * Converts values between the app's QVariant values and the driver's JSON lines, and checks
 * preferences given to "start". fromVariant and toVariant recurse through maps and lists, so
 * nested containers convert item by item under the same rules. preference uses toVariant for plain
 * values and for the "list" and "dictionary" types, so whole numbers inside them become integers
 * too. typeName gives the type words preference accepts, plus "data" for bytes, which preference
 * does not take.
 */
#include "DriverJson.h"

#include "CommandError.h"

#include <QColor>
#include <QJsonArray>
#include <QJsonDocument>
#include <QObject>
#include <cmath>

QJsonValue DriverJson::fromVariant(const QVariant &value)
{
    // Both an invalid QVariant and one holding a null value become JSON null.
    if (!value.isValid() || value.isNull())
        return QJsonValue();
    switch (value.typeId()) {
    // Only the object's class name and objectName are written, never its properties; a null
    // pointer becomes null.
    case QMetaType::QObjectStar: {
        const QObject *o = value.value<QObject *>();
        if (!o)
            return QJsonValue();
        return QJsonObject{{"class", QString::fromLatin1(o->metaObject()->className())},
                           {"objectName", o->objectName()}};
    }
    case QMetaType::QVariantMap: {
        QJsonObject out;
        const QVariantMap map = value.toMap();
        for (auto it = map.begin(); it != map.end(); ++it)
            out.insert(it.key(), fromVariant(it.value()));
        return out;
    }
    case QMetaType::QVariantList:
    case QMetaType::QStringList: {
        QJsonArray out;
        for (const QVariant &item : value.toList())
            out.append(fromVariant(item));
        return out;
    }
    case QMetaType::QByteArray:
        // Bytes go out as base64 text inside {"data": ...}, which keeps them apart from a plain
        // string in the answer.
        return QJsonObject{{"data", QString::fromLatin1(value.toByteArray().toBase64())}};
    case QMetaType::Float:
        // A float is widened to double before it becomes a JSON number.
        return double(value.toFloat());
    default:
        break;
    }
    // Types that convert to a non-null QObject pointer, such as pointers to QObject subclasses,
    // take the QObject form above.
    if (value.canConvert<QObject *>() && value.value<QObject *>())
        return fromVariant(QVariant::fromValue(value.value<QObject *>()));
    const QJsonValue plain = QJsonValue::fromVariant(value);
    // Qt's own conversion is used last; where it gives null but the value converts to text, that
    // text is written instead of null.
    return plain.isNull() && value.canConvert<QString>() ? QJsonValue(value.toString()) : plain;
}

QVariant DriverJson::toVariant(const QJsonValue &value)
{
    switch (value.type()) {
    case QJsonValue::Bool:
        return value.toBool();
    case QJsonValue::Double: {
        const double d = value.toDouble();
        // Whole numbers smaller than 2^53 in magnitude, where every whole double is exact, become
        // qint64: 3.0 gives integer 3, 3.5 stays a double, 1e17 stays a double.
        if (d == std::floor(d) && std::fabs(d) < 9007199254740992.0)
            return qint64(d);
        return d;
    }
    case QJsonValue::String:
        return value.toString();
    case QJsonValue::Array: {
        QVariantList out;
        for (const QJsonValue &item : value.toArray())
            out.append(toVariant(item));
        return out;
    }
    case QJsonValue::Object: {
        QVariantMap out;
        const QJsonObject o = value.toObject();
        for (auto it = o.begin(); it != o.end(); ++it)
            out.insert(it.key(), toVariant(it.value()));
        return out;
    }
    default:
        // JSON null and undefined give an invalid QVariant.
        return QVariant();
    }
}

QVariant DriverJson::preference(const QString &key, const QJsonValue &value)
{
    const QJsonObject o = value.toObject();
    // The typed form needs exactly the two keys "type" and "value": {"type": "text", "value": "a",
    // "x": 1} is taken as a plain dictionary preference instead.
    const bool typed = value.isObject() && o.size() == 2 && o.contains("type") && o.contains("value");
    if (!typed) {
        // A plain null has no type to store, so it fails with a hint to leave the key out.
        if (value.isNull() || value.isUndefined())
            fail(QStringLiteral("preference \"%1\" has no value (leave the key out to have none)").arg(key));
        return toVariant(value);
    }
    const QString type = o.value("type").toString();
    const QJsonValue v = o.value("value");
    // The bad value is written as compact JSON by wrapping it in a one-item array and cutting off
    // the brackets, since QJsonDocument takes only an object or an array: 5 becomes "[5]" and then
    // "5".
    auto wrong = [&]() -> QVariant {
        fail(QStringLiteral("preference \"%1\": a %2 cannot be %3")
                 .arg(key, type,
                      QString::fromUtf8(QJsonDocument(QJsonArray{v}).toJson(QJsonDocument::Compact))
                          .mid(1)
                          .chopped(1)));
    };
    if (type == QLatin1String("text"))
        return v.isString() ? QVariant(v.toString()) : wrong();
    if (type == QLatin1String("integer")) {
        const double d = v.toDouble(std::nan(""));
        // Same integer rule as toVariant: {"type": "integer", "value": 2} gives qint64 2; 2.5 or
        // "2" fails.
        return v.isDouble() && d == std::floor(d) && std::fabs(d) < 9007199254740992.0 ? QVariant(qint64(d))
                                                                                       : wrong();
    }
    if (type == QLatin1String("double"))
        return v.isDouble() ? QVariant(v.toDouble()) : wrong();
    if (type == QLatin1String("float"))
        return v.isDouble() ? QVariant(float(v.toDouble())) : wrong();
    if (type == QLatin1String("bool"))
        return v.isBool() ? QVariant(v.toBool()) : wrong();
    if (type == QLatin1String("list"))
        return v.isArray() ? toVariant(v) : wrong();
    if (type == QLatin1String("dictionary"))
        return v.isObject() ? toVariant(v) : wrong();
    // Reached only when "type" is none of the seven words, including when it is not text at all.
    fail(QStringLiteral("preference \"%1\": \"type\" takes \"text\", \"integer\", \"double\", \"float\", "
                        "\"bool\", \"list\" or \"dictionary\"")
             .arg(key));
}

QString DriverJson::typeName(const QVariant &value)
{
    // Every integer width maps to "integer"; any type not listed, strings included, falls to
    // "text".
    switch (value.typeId()) {
    case QMetaType::Bool:
        return QStringLiteral("bool");
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        return QStringLiteral("integer");
    case QMetaType::Double:
        return QStringLiteral("double");
    case QMetaType::Float:
        return QStringLiteral("float");
    case QMetaType::QVariantList:
    case QMetaType::QStringList:
        return QStringLiteral("list");
    case QMetaType::QVariantMap:
        return QStringLiteral("dictionary");
    case QMetaType::QByteArray:
        return QStringLiteral("data");
    default:
        return QStringLiteral("text");
    }
}

QString DriverJson::colourName(const QColor &colour)
{
    if (!colour.isValid())
        return QString();
    // An invalid colour gives empty text; full alpha gives "#rrggbb", any other alpha "#aarrggbb":
    // red at alpha 128 gives "#80ff0000".
    return colour.alpha() == 255 ? colour.name(QColor::HexRgb) : colour.name(QColor::HexArgb);
}
