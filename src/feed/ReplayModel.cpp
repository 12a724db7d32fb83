#include "ReplayModel.h"

#include "net/BBExtensions.h"
#include "net/RecordText.h"

ReplayModel ReplayModel::replyList(const QVariant &entry)
{
    ReplayModel model;
    model.initReplyList(entry);
    return model;
}

void ReplayModel::initReplyList(const QVariant &entry)
{
    const QVariantMap copy = dictionaryIngoreNullWithDictionary(entry);
    m_content = RecordText::text(copy, QStringLiteral("content"));
    m_create_date = RecordText::text(copy, QStringLiteral("create_date"));
    m_reviewId = RecordText::text(copy, QStringLiteral("id"));
    m_img1 = RecordText::text(copy, QStringLiteral("img1"));
    m_name = RecordText::text(copy, QStringLiteral("name"));
    m_memberId = RecordText::text(copy, QStringLiteral("memberId"));
}
