/*
 * Reads a gift row's TYPE and num as text through LooseValue; a row that is not a map is read as
 * an empty map.
 */
#include "PersionGiftModel.h"

#include "platform/LooseValue.h"

#include <QVariantMap>

PersionGiftModel PersionGiftModel::persionGiftModel(const QVariant &row)
{
    const QVariantMap fields = row.typeId() == QMetaType::QVariantMap ? row.toMap() : QVariantMap();
    PersionGiftModel model;
    model.m_type = LooseValue::textForKey(fields, QStringLiteral("TYPE"));
    model.m_count = LooseValue::textForKey(fields, QStringLiteral("num"));
    return model;
}
