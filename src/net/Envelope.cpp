#include "Envelope.h"

#include "BBExtensions.h"
#include "RecordText.h"

Envelope::Envelope(const QVariant &answer)
    : m_dictionary(dictionaryIngoreNullWithDictionary(answer)),
      m_status(integerForKey(m_dictionary, QStringLiteral("status")))
{}

QString Envelope::msg() const
{
    return RecordText::text(m_dictionary.value(QStringLiteral("msg")));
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
