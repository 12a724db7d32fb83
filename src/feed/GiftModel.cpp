#include "GiftModel.h"

#include "net/RecordText.h"

#include <QVariantMap>

GiftModel GiftModel::giftModel(const QVariant &entry)
{
    const QVariantMap fields = entry.typeId() == QMetaType::QVariantMap ? entry.toMap() : QVariantMap();
    GiftModel model;
    model.m_count = RecordText::text(fields, QStringLiteral("count"));
    model.m_type = RecordText::text(fields, QStringLiteral("type"));
    return model;
}
