/*
 * Copies a member dictionary into PersionalDetailInfo, one key per field, each read as text
 * through LooseValue::textForKey. The keys keep the back end's spelling, including "Constellation"
 * with a capital letter. m_attention is never assigned here, so attention() stays a null string
 * until setAttention is called.
 */
#include "PersionalDetailInfo.h"

#include "platform/LooseValue.h"

PersionalDetailInfo PersionalDetailInfo::detailInfoData(const QVariantMap &member)
{
    PersionalDetailInfo info;
    info.m_constellation = LooseValue::textForKey(member, QStringLiteral("Constellation"));
    info.m_age = LooseValue::textForKey(member, QStringLiteral("age"));
    info.m_birthday = LooseValue::textForKey(member, QStringLiteral("birthday"));
    info.m_completion = LooseValue::textForKey(member, QStringLiteral("completion"));
    info.m_create_date = LooseValue::textForKey(member, QStringLiteral("create_date"));
    info.m_emotional = LooseValue::textForKey(member, QStringLiteral("emotional"));
    info.m_for_attention = LooseValue::textForKey(member, QStringLiteral("for_attention"));
    info.m_frend = LooseValue::textForKey(member, QStringLiteral("frend"));
    info.m_gender = LooseValue::textForKey(member, QStringLiteral("gender"));
    info.m_vek_currency = LooseValue::textForKey(member, QStringLiteral("vek_currency"));
    info.m_vek_number = LooseValue::textForKey(member, QStringLiteral("vek_number"));
    info.m_home = LooseValue::textForKey(member, QStringLiteral("home"));
    // The "id" key is stored as userId; the profile compares it to the current member to decide
    // when a page reads 我.
    info.m_userId = LooseValue::textForKey(member, QStringLiteral("id"));
    info.m_img1 = LooseValue::textForKey(member, QStringLiteral("img1"));
    info.m_img2 = LooseValue::textForKey(member, QStringLiteral("img2"));
    info.m_img3 = LooseValue::textForKey(member, QStringLiteral("img3"));
    info.m_img4 = LooseValue::textForKey(member, QStringLiteral("img4"));
    info.m_imgisnum = LooseValue::textForKey(member, QStringLiteral("imgisnum"));
    // Kept as raw text; the label panel later splits it on commas.
    info.m_interest = LooseValue::textForKey(member, QStringLiteral("interest"));
    info.m_job = LooseValue::textForKey(member, QStringLiteral("job"));
    info.m_name = LooseValue::textForKey(member, QStringLiteral("name"));
    info.m_note = LooseValue::textForKey(member, QStringLiteral("note"));
    info.m_personage_explain = LooseValue::textForKey(member, QStringLiteral("personage_explain"));
    info.m_phone = LooseValue::textForKey(member, QStringLiteral("phone"));
    info.m_recommend_member = LooseValue::textForKey(member, QStringLiteral("recommend_member"));
    // The relation code stays raw here; the top panel maps it to a label.
    info.m_relation = LooseValue::textForKey(member, QStringLiteral("relation"));
    info.m_signature = LooseValue::textForKey(member, QStringLiteral("signature"));
    info.m_silence = LooseValue::textForKey(member, QStringLiteral("silence"));
    info.m_source = LooseValue::textForKey(member, QStringLiteral("source"));
    info.m_visits = LooseValue::textForKey(member, QStringLiteral("visits"));
    // Kept as text; the top panel parses it as a number of kilometres and shows an empty label
    // when it is not a finite number.
    info.m_distance = LooseValue::textForKey(member, QStringLiteral("distance"));
    return info;
}
