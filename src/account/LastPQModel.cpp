#include "LastPQModel.h"

#include "net/RecordText.h"

#include <QVariantMap>

LastPQModel LastPQModel::lastPQModel(const QVariant &msg)
{
    LastPQModel post;
    if (msg.typeId() != QMetaType::QVariantMap)
        return post;
    const QVariantMap fields = msg.toMap();
    post.m_content = RecordText::text(fields.value(QStringLiteral("content")));
    post.m_create_date = fields.value(QStringLiteral("create_date"));
    post.m_headimg = RecordText::text(fields.value(QStringLiteral("headimg")));
    post.m_pqId = fields.value(QStringLiteral("id"));
    post.m_imgs = RecordText::text(fields.value(QStringLiteral("imgs")));
    post.m_nickname = RecordText::text(fields.value(QStringLiteral("nickname")));
    post.m_number = fields.value(QStringLiteral("number"));
    return post;
}
