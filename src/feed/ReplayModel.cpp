/*
 * Fills a reply record from one reply dictionary and reads each field as text after nulls are
 * removed; replyList wraps this to build a record by value.
 */
#include "ReplayModel.h"

#include "net/BBExtensions.h"
#include "platform/LooseValue.h"

ReplayModel ReplayModel::replyList(const QVariant &entry)
{
    ReplayModel model;
    model.initReplyList(entry);
    return model;
}

void ReplayModel::initReplyList(const QVariant &entry)
{
    // Each of the six fields is overwritten, so calling this again replaces the whole record.
    const QVariantMap copy = dictionaryIngoreNullWithDictionary(entry);
    m_content = LooseValue::textForKey(copy, QStringLiteral("content"));
    m_create_date = LooseValue::textForKey(copy, QStringLiteral("create_date"));
    m_reviewId = LooseValue::textForKey(copy, QStringLiteral("id"));
    m_img1 = LooseValue::textForKey(copy, QStringLiteral("img1"));
    m_name = LooseValue::textForKey(copy, QStringLiteral("name"));
    m_memberId = LooseValue::textForKey(copy, QStringLiteral("memberId"));
}
