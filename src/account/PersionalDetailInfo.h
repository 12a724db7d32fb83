/*
 * Holds the member's profile as thirty-two text fields, each with a getter and a setter, filled by
 * detailInfoData and read by the profile panels. Nothing is parsed here: numbers, millisecond
 * dates, codes and image addresses all stay as the answer's text. Each reader decides how a null
 * or empty value shows. Setters overwrite without checks, so a caller can build or patch a record
 * by hand.
 */
#pragma once

#include <QString>
#include <QVariantMap>

// A member as the back end describes it, copied field by field. Every field is
// text: a null QString when the answer lacks the key, "" when it sent null.
class PersionalDetailInfo
{
public:
    // Builds from a member dictionary; keys are read the way the null-stripping
    // copy leaves them. "attention" is never copied: the feed's profile page
    // reads it straight from the answer.
    static PersionalDetailInfo detailInfoData(const QVariantMap &member);

    QString constellation() const { return m_constellation; }
    void setConstellation(const QString &value) { m_constellation = value; }
    QString age() const { return m_age; }
    void setAge(const QString &value) { m_age = value; }
    QString attention() const { return m_attention; }
    void setAttention(const QString &value) { m_attention = value; }
    // Milliseconds as text; the profile cell shows it as a date and shows a blank one as empty.
    QString birthday() const { return m_birthday; }
    void setBirthday(const QString &value) { m_birthday = value; }
    QString completion() const { return m_completion; }
    void setCompletion(const QString &value) { m_completion = value; }
    // Registration time in milliseconds, shown through the same conversion as birthday.
    QString create_date() const { return m_create_date; }
    void setCreate_date(const QString &value) { m_create_date = value; }
    QString emotional() const { return m_emotional; }
    void setEmotional(const QString &value) { m_emotional = value; }
    QString for_attention() const { return m_for_attention; }
    void setFor_attention(const QString &value) { m_for_attention = value; }
    QString frend() const { return m_frend; }
    void setFrend(const QString &value) { m_frend = value; }
    // Read as an integer: nonzero picks the female pronoun and icon, and 0 picks the male ones.
    QString gender() const { return m_gender; }
    void setGender(const QString &value) { m_gender = value; }
    QString vek_currency() const { return m_vek_currency; }
    void setVek_currency(const QString &value) { m_vek_currency = value; }
    // The top panel shows it in red after "Korvel号: " when it is not empty.
    QString vek_number() const { return m_vek_number; }
    void setVek_number(const QString &value) { m_vek_number = value; }
    QString home() const { return m_home; }
    void setHome(const QString &value) { m_home = value; }
    // Filled from the "id" key and compared to the current member to recognise the member's own
    // page.
    QString userId() const { return m_userId; }
    void setUserId(const QString &value) { m_userId = value; }
    // img1 to img4 feed the top panel's photo strip, which skips empty addresses and keeps the
    // rest in order.
    QString img1() const { return m_img1; }
    void setImg1(const QString &value) { m_img1 = value; }
    QString img2() const { return m_img2; }
    void setImg2(const QString &value) { m_img2 = value; }
    QString img3() const { return m_img3; }
    void setImg3(const QString &value) { m_img3 = value; }
    QString img4() const { return m_img4; }
    void setImg4(const QString &value) { m_img4 = value; }
    QString imgisnum() const { return m_imgisnum; }
    void setImgisnum(const QString &value) { m_imgisnum = value; }
    // Comma-separated; each piece becomes one label on the label panel.
    QString interest() const { return m_interest; }
    void setInterest(const QString &value) { m_interest = value; }
    QString job() const { return m_job; }
    void setJob(const QString &value) { m_job = value; }
    // A null name shows as an empty label.
    QString name() const { return m_name; }
    void setName(const QString &value) { m_name = value; }
    QString note() const { return m_note; }
    void setNote(const QString &value) { m_note = value; }
    QString personage_explain() const { return m_personage_explain; }
    void setPersonage_explain(const QString &value) { m_personage_explain = value; }
    QString phone() const { return m_phone; }
    void setPhone(const QString &value) { m_phone = value; }
    QString recommend_member() const { return m_recommend_member; }
    void setRecommend_member(const QString &value) { m_recommend_member = value; }
    // Relation code as text; the top panel clamps its integer value to -1..99 and maps it through
    // MemberRelation.
    QString relation() const { return m_relation; }
    void setRelation(const QString &value) { m_relation = value; }
    // Shown as a detail row, with a null value shown as empty, as are emotional, home, visits and
    // note.
    QString signature() const { return m_signature; }
    void setSignature(const QString &value) { m_signature = value; }
    QString silence() const { return m_silence; }
    void setSilence(const QString &value) { m_silence = value; }
    QString source() const { return m_source; }
    void setSource(const QString &value) { m_source = value; }
    QString visits() const { return m_visits; }
    void setVisits(const QString &value) { m_visits = value; }
    // Kilometres as text; the top panel shows it with one decimal. A non-number gives an empty
    // label, and a null value adds no label at all.
    QString distance() const { return m_distance; }
    void setDistance(const QString &value) { m_distance = value; }

private:
    QString m_constellation;
    QString m_age;
    QString m_attention;
    QString m_birthday;
    QString m_completion;
    QString m_create_date;
    QString m_emotional;
    QString m_for_attention;
    QString m_frend;
    QString m_gender;
    QString m_vek_currency;
    QString m_vek_number;
    QString m_home;
    QString m_userId;
    QString m_img1;
    QString m_img2;
    QString m_img3;
    QString m_img4;
    QString m_imgisnum;
    QString m_interest;
    QString m_job;
    QString m_name;
    QString m_note;
    QString m_personage_explain;
    QString m_phone;
    QString m_recommend_member;
    QString m_relation;
    QString m_signature;
    QString m_silence;
    QString m_source;
    QString m_visits;
    QString m_distance;
};
