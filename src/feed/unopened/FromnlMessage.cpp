/*
 * Reads a forum message from an answer dictionary. Only a QVariantMap is read; anything else is
 * treated as an empty map. Each field is taken as text through LooseValue. The create_date text is
 * then replaced by FeedDate's day form of the key's integer value.
 */
#include "FromnlMessage.h"

#include "feed/FeedDate.h"
#include "platform/LooseValue.h"

#include <QVariantMap>

FromnlMessage::FromnlMessage(const QVariant &dictionary)
{
    initWithNSDictionary(dictionary);
}

void FromnlMessage::initWithNSDictionary(const QVariant &dictionary)
{
    const QVariantMap fields =
        dictionary.typeId() == QMetaType::QVariantMap ? dictionary.toMap() : QVariantMap();
    m_nickName = LooseValue::textForKey(fields, QStringLiteral("nickname"));
    m_creatData = LooseValue::textForKey(fields, QStringLiteral("create_date"));
    m_messageID = LooseValue::textForKey(fields, QStringLiteral("id"));
    m_memberID = LooseValue::textForKey(fields, QStringLiteral("member"));
    m_sexString = LooseValue::textForKey(fields, QStringLiteral("sex"));
    // This replaces the raw create_date text read above with the formatted date.
    m_creatData =
        transforMillisecondToDateWith(LooseValue::integer(fields.value(QStringLiteral("create_date"))));
}

QString FromnlMessage::transforMillisecondToDateWith(qint64 milliseconds)
{
    return FeedDate::text(milliseconds, FeedDate::kDay);
}
