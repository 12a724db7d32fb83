#pragma once

#include "LastPQModel.h"
#include "PersionGiftModel.h"
#include "PersionalDetailInfo.h"

#include <QList>
#include <QVariant>

// The whole "data" of the member-detail answer: the member, the gifts the
// member has received and the member's latest post.
class PersionalInfo
{
public:
    // Anything the back end sends in place of a dictionary ("member" as null,
    // text or list; "list" as null or text; "msg" as null or text) gives the
    // empty part instead of failing.
    static PersionalInfo persionalData(const QVariant &data);

    QList<PersionGiftModel> giftList() const { return m_giftList; }
    void setGiftList(const QList<PersionGiftModel> &value) { m_giftList = value; }
    PersionalDetailInfo persionModel() const { return m_persionModel; }
    void setPersionModel(const PersionalDetailInfo &value) { m_persionModel = value; }
    LastPQModel lastModel() const { return m_lastModel; }
    void setLastModel(const LastPQModel &value) { m_lastModel = value; }

private:
    QList<PersionGiftModel> m_giftList;
    PersionalDetailInfo m_persionModel;
    LastPQModel m_lastModel;
};
