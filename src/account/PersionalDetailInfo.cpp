#include "PersionalDetailInfo.h"

#include "net/RecordText.h"

PersionalDetailInfo PersionalDetailInfo::detailInfoData(const QVariantMap &member)
{
    PersionalDetailInfo info;
    info.m_constellation = RecordText::text(member, QStringLiteral("Constellation"));
    info.m_age = RecordText::text(member, QStringLiteral("age"));
    info.m_birthday = RecordText::text(member, QStringLiteral("birthday"));
    info.m_completion = RecordText::text(member, QStringLiteral("completion"));
    info.m_create_date = RecordText::text(member, QStringLiteral("create_date"));
    info.m_emotional = RecordText::text(member, QStringLiteral("emotional"));
    info.m_for_attention = RecordText::text(member, QStringLiteral("for_attention"));
    info.m_frend = RecordText::text(member, QStringLiteral("frend"));
    info.m_gender = RecordText::text(member, QStringLiteral("gender"));
    info.m_vek_currency = RecordText::text(member, QStringLiteral("vek_currency"));
    info.m_vek_number = RecordText::text(member, QStringLiteral("vek_number"));
    info.m_home = RecordText::text(member, QStringLiteral("home"));
    info.m_userId = RecordText::text(member, QStringLiteral("id"));
    info.m_img1 = RecordText::text(member, QStringLiteral("img1"));
    info.m_img2 = RecordText::text(member, QStringLiteral("img2"));
    info.m_img3 = RecordText::text(member, QStringLiteral("img3"));
    info.m_img4 = RecordText::text(member, QStringLiteral("img4"));
    info.m_imgisnum = RecordText::text(member, QStringLiteral("imgisnum"));
    info.m_interest = RecordText::text(member, QStringLiteral("interest"));
    info.m_job = RecordText::text(member, QStringLiteral("job"));
    info.m_name = RecordText::text(member, QStringLiteral("name"));
    info.m_note = RecordText::text(member, QStringLiteral("note"));
    info.m_personage_explain = RecordText::text(member, QStringLiteral("personage_explain"));
    info.m_phone = RecordText::text(member, QStringLiteral("phone"));
    info.m_recommend_member = RecordText::text(member, QStringLiteral("recommend_member"));
    info.m_relation = RecordText::text(member, QStringLiteral("relation"));
    info.m_signature = RecordText::text(member, QStringLiteral("signature"));
    info.m_silence = RecordText::text(member, QStringLiteral("silence"));
    info.m_source = RecordText::text(member, QStringLiteral("source"));
    info.m_visits = RecordText::text(member, QStringLiteral("visits"));
    info.m_distance = RecordText::text(member, QStringLiteral("distance"));
    return info;
}
