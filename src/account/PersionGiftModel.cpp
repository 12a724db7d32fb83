#include "PersionGiftModel.h"

#include "net/RecordText.h"

#include <QVariantMap>

PersionGiftModel PersionGiftModel::persionGiftModel(const QVariant &row)
{
    const QVariantMap fields = row.typeId() == QMetaType::QVariantMap ? row.toMap() : QVariantMap();
    PersionGiftModel model;
    model.m_type = RecordText::text(fields, QStringLiteral("TYPE"));
    model.m_count = RecordText::text(fields, QStringLiteral("num"));
    return model;
}
