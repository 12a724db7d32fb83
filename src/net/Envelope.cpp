#include "Envelope.h"

#include "BBExtensions.h"
#include "platform/LooseValue.h"

namespace {

// Success is said in one of two ways only: the number 1 or the text "1". A
// status the loose reading would also take for 1 (1.9, 1e300, 4294967297,
// "1abc") is a damaged answer, and a damaged answer never counts as done.
bool saysSuccess(const QVariant &status)
{
    switch (status.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
        return status.toLongLong() == 1;
    case QMetaType::ULongLong:
        return status.toULongLong() == 1;
    case QMetaType::Double:
        return status.toDouble() == 1.0;
    case QMetaType::QString:
        return status.toString() == QLatin1String("1");
    default:
        return false;
    }
}

} // namespace

Envelope::Envelope(const QVariant &answer)
    : m_dictionary(dictionaryIngoreNullWithDictionary(answer)),
      m_status(integerForKey(m_dictionary, QStringLiteral("status")))
{
    const QVariant status =
        answer.typeId() == QMetaType::QVariantMap
            ? static_cast<const QVariantMap *>(answer.constData())->value(QStringLiteral("status"))
            : QVariant();
    m_ok = saysSuccess(status);
    // A damaged success reads as no status at all, like an answer without one.
    if (!m_ok && m_status == 1)
        m_status = 0;
}

QString Envelope::msg() const
{
    return LooseValue::text(m_dictionary.value(QStringLiteral("msg")));
}

QString Envelope::msgOr(const QString &fallback) const
{
    const QString text = msg();
    return text.trimmed().isEmpty() ? fallback : text;
}

QVariantMap Envelope::dataMap() const
{
    const QVariant value = data();
    return value.typeId() == QMetaType::QVariantMap ? value.toMap() : QVariantMap();
}

QVariantList Envelope::dataList(const QString &key) const
{
    const QVariant value = dataMap().value(key);
    return value.typeId() == QMetaType::QVariantList ? value.toList() : QVariantList();
}
