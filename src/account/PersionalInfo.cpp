/*
 * Splits the answer's data map into three parts. Each entry of "list" becomes a gift model in list
 * order, "member" becomes the detail record, and "msg" is passed to LastPQModel as it stands.
 */
#include "PersionalInfo.h"

#include <QVariantList>
#include <QVariantMap>

PersionalInfo PersionalInfo::persionalData(const QVariant &data)
{
    const QVariantMap fields = data.typeId() == QMetaType::QVariantMap ? data.toMap() : QVariantMap();
    PersionalInfo info;

    const QVariant list = fields.value(QStringLiteral("list"));
    if (list.typeId() == QMetaType::QVariantList) {
        for (const QVariant &row : list.toList())
            info.m_giftList.append(PersionGiftModel::persionGiftModel(row));
    }

    const QVariant member = fields.value(QStringLiteral("member"));
    info.m_persionModel = PersionalDetailInfo::detailInfoData(
        member.typeId() == QMetaType::QVariantMap ? member.toMap() : QVariantMap());

    info.m_lastModel = LastPQModel::lastPQModel(fields.value(QStringLiteral("msg")));
    return info;
}
