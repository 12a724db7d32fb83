#pragma once

#include "GiftModel.h"
#include "ReplayModel.h"

#include <QList>
#include <QString>
#include <QVariant>

// The live side of one post: its counters, the gifts it received (one entry
// per gift type) and its replies, from the post detail answer. The post's own
// fields keep the JSON value as the back end sent it: a number stays a number,
// a text a text, a JSON null a null (QVariant holding nullptr), and a key the
// answer did not carry an invalid QVariant.
class PQDetailModel
{
public:
    // Builds from the answer's "data". A "fromu" that is not an object, or a
    // "gift" or "replyList" that is not a list, reads as empty.
    static PQDetailModel detailPQ(const QVariant &data);
    void initDetailPQ(const QVariant &data);

    QVariant anonymous() const { return m_anonymous; }
    QVariant appointments() const { return m_appointments; }
    QVariant content() const { return m_content; }
    QVariant create_date() const { return m_create_date; }
    QVariant gift() const { return m_gift; }
    QVariant pqDetailId() const { return m_pqDetailId; }
    QVariant love() const { return m_love; }
    void setLove(const QVariant &value) { m_love = value; }
    QVariant member() const { return m_member; }
    // "memberId", or "id" when "memberId" is a JSON null.
    QVariant memberId() const { return m_memberId; }
    void setMemberId(const QVariant &value) { m_memberId = value; }
    QVariant name() const { return m_name; }
    QVariant sex() const { return m_sex; }
    QVariant thred() const { return m_thred; }
    void setThred(const QVariant &value) { m_thred = value; }

    QList<GiftModel> giftArray() const { return m_giftArray; }
    QList<ReplayModel> replyList() const { return m_replyList; }

    // A count as the screens print it: the number or text as received, and
    // "0" for a null or missing count (never "<null>").
    static QString countText(const QVariant &count);
    // The whole-number value of a field (a number or a numeric text).
    static qint64 integerValue(const QVariant &value);

private:
    QVariant m_anonymous;
    QVariant m_appointments;
    QVariant m_content;
    QVariant m_create_date;
    QVariant m_gift;
    QVariant m_pqDetailId;
    QVariant m_love;
    QVariant m_member;
    QVariant m_memberId;
    QVariant m_name;
    QVariant m_sex;
    QVariant m_thred;
    QList<GiftModel> m_giftArray;
    QList<ReplayModel> m_replyList;
};
