#include "FromnlMessage.h"

#include "feed/FeedDate.h"
#include "net/RecordText.h"

#include <QVariantMap>

FromnlMessage::FromnlMessage(const QVariant &dictionary)
{
    initWithNSDictionary(dictionary);
}

void FromnlMessage::initWithNSDictionary(const QVariant &dictionary)
{
    const QVariantMap fields =
        dictionary.typeId() == QMetaType::QVariantMap ? dictionary.toMap() : QVariantMap();
    m_nickName = RecordText::text(fields, QStringLiteral("nickname"));
    m_creatData = RecordText::text(fields, QStringLiteral("create_date"));
    m_messageID = RecordText::text(fields, QStringLiteral("id"));
    m_memberID = RecordText::text(fields, QStringLiteral("member"));
    m_sexString = RecordText::text(fields, QStringLiteral("sex"));
    m_creatData =
        transforMillisecondToDateWith(RecordText::integer(fields.value(QStringLiteral("create_date"))));
}

QString FromnlMessage::transforMillisecondToDateWith(qint64 milliseconds)
{
    return FeedDate::text(milliseconds, FeedDate::kDay);
}
