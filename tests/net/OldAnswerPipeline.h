#pragma once

// The answer pipeline as it was before it moved onto UTF-8 bytes: decode to
// UTF-16, clean the text with repeated replacements, encode again and read it
// with QJsonDocument, then the null-stripping copy. Kept here, in the tests
// only, as the reference the present pipeline must match exactly.

#include "platform/LooseValue.h"

#include <QJsonDocument>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>
#include <cstring>

namespace OldAnswerPipeline {

inline QString ignoreHTMLSpecialString(const QString &text)
{
    if (text.isNull())
        return text;
    QString s = text;
    s.remove(QLatin1Char('\r'));
    s.remove(QLatin1Char('\n'));
    s.remove(QLatin1Char('\t'));
    s.replace(QLatin1String("&lt;"), QLatin1String("<"));
    s.replace(QLatin1String("&gt;"), QLatin1String(">"));
    s.replace(QLatin1String("&amp;"), QLatin1String("&"));
    s.replace(QLatin1String("&nbsp;"), QLatin1String(" "));
    return s;
}

inline QVariant JSONValue(const QString &text)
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

inline QString decodeUtf8(const QByteArray &body)
{
    QStringDecoder decoder(QStringDecoder::Utf8, QStringConverter::Flag::Stateless);
    QString text = decoder.decode(body);
    if (decoder.hasError())
        return QString();
    if (text.isNull())
        text = QString(QLatin1String(""));
    return text;
}

inline QVariant answerFromBody(const QByteArray &body)
{
    const QString text = decodeUtf8(body);
    if (text.isNull())
        return QVariant();
    return OldAnswerPipeline::JSONValue(OldAnswerPipeline::ignoreHTMLSpecialString(text));
}

inline QVariantMap dictionaryIngoreNullWithDictionary(const QVariant &dictionary)
{
    if (dictionary.typeId() != QMetaType::QVariantMap)
        return {};
    QVariantMap out = dictionary.toMap();
    for (auto it = out.begin(); it != out.end(); ++it) {
        if (LooseValue::isNull(*it))
            *it = QString(QLatin1String(""));
        else if (LooseValue::isNumber(*it))
            *it = LooseValue::numberText(*it);
    }
    return out;
}

// The one thing the present reader gives on purpose that QJsonDocument does
// not: digits alone past 64 bits, kept as their text where the document has
// the number they round to (a double, or the lowest qint64 for
// -9223372036854775809).
inline bool keptDigitsOf(const QVariant &now, const QVariant &before)
{
    if (now.typeId() != QMetaType::QString ||
        (before.typeId() != QMetaType::Double && before.typeId() != QMetaType::LongLong))
        return false;
    static const QRegularExpression wholeNumber(QStringLiteral("^-?[1-9][0-9]*$"));
    if (!wholeNumber.match(now.toString()).hasMatch())
        return false;
    const QByteArray digits = now.toString().toLatin1();
    bool fits = false;
    digits.toLongLong(&fits);
    bool read = false;
    const double d = digits.toDouble(&read), db = before.toDouble();
    return !fits && read && std::memcmp(&d, &db, sizeof d) == 0;
}

// Whether two answers are the same to every reader: the same types all the way
// down (QVariant's own == calls 1 and 1.0 equal), null and empty texts told
// apart, doubles bit for bit, but for keptDigitsOf. `where` gets the path of
// the first difference.
inline bool identical(const QVariant &a, const QVariant &b, QString *where, const QString &path = "$")
{
    const auto differ = [&](const QString &what) {
        if (where)
            *where = path + ": " + what;
        return false;
    };
    if (keptDigitsOf(a, b))
        return true;
    if (a.typeId() != b.typeId())
        return differ(QStringLiteral("type %1 vs %2").arg(a.typeName(), b.typeName()));
    switch (a.typeId()) {
    case QMetaType::UnknownType:
    case QMetaType::Nullptr:
        return true;
    case QMetaType::QVariantMap: {
        const QVariantMap ma = a.toMap(), mb = b.toMap();
        if (ma.keys() != mb.keys())
            return differ(QStringLiteral("keys"));
        for (auto it = ma.begin(); it != ma.end(); ++it)
            if (!identical(it.value(), mb.value(it.key()), where, path + "." + it.key()))
                return false;
        return true;
    }
    case QMetaType::QVariantList: {
        const QVariantList la = a.toList(), lb = b.toList();
        if (la.size() != lb.size())
            return differ(QStringLiteral("length"));
        for (qsizetype i = 0; i < la.size(); ++i)
            if (!identical(la.at(i), lb.at(i), where, path + QStringLiteral("[%1]").arg(i)))
                return false;
        return true;
    }
    case QMetaType::QString: {
        const QString sa = a.toString(), sb = b.toString();
        if (sa != sb || sa.isNull() != sb.isNull())
            return differ(QStringLiteral("text"));
        return true;
    }
    case QMetaType::Double: {
        const double da = a.toDouble(), db = b.toDouble();
        if (std::memcmp(&da, &db, sizeof da) != 0)
            return differ(QStringLiteral("%1 vs %2").arg(da, 0, 'g', 17).arg(db, 0, 'g', 17));
        return true;
    }
    default:
        return a == b ? true : differ(QStringLiteral("value"));
    }
}

} // namespace OldAnswerPipeline
