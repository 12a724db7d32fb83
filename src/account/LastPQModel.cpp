/*
 * Builds a LastPQModel from one answer dictionary: text fields go through LooseValue::text, while
 * the time, id and count keep the raw QVariant the answer gave.
 */
#include "LastPQModel.h"

#include "platform/LooseValue.h"

#include <QVariantMap>

LastPQModel LastPQModel::lastPQModel(const QVariant &msg)
{
    LastPQModel post;
    if (msg.typeId() != QMetaType::QVariantMap)
        return post;
    const QVariantMap fields = msg.toMap();
    post.m_content = LooseValue::text(fields.value(QStringLiteral("content")));
    post.m_create_date = fields.value(QStringLiteral("create_date"));
    post.m_headimg = LooseValue::text(fields.value(QStringLiteral("headimg")));
    // A dictionary without "id" or "number" leaves an invalid QVariant here, replacing the default
    // 0.
    post.m_pqId = fields.value(QStringLiteral("id"));
    post.m_imgs = LooseValue::text(fields.value(QStringLiteral("imgs")));
    post.m_nickname = LooseValue::text(fields.value(QStringLiteral("nickname")));
    post.m_number = fields.value(QStringLiteral("number"));
    return post;
}
