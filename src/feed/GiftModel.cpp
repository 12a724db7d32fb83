/*
 * Builds a gift record from one back-end entry, keeping its count and type as text; the icon and
 * money fields are left for the received-gift block to fill.
 */
#include "GiftModel.h"

#include "platform/LooseValue.h"

#include <QVariantMap>

GiftModel GiftModel::giftModel(const QVariant &entry)
{
    // Any entry that is not a map is read as an empty map, so both fields come out as empty text.
    const QVariantMap fields = entry.typeId() == QMetaType::QVariantMap ? entry.toMap() : QVariantMap();
    GiftModel model;
    model.m_count = LooseValue::textForKey(fields, QStringLiteral("count"));
    model.m_type = LooseValue::textForKey(fields, QStringLiteral("type"));
    return model;
}
