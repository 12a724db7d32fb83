#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>

// One post of the Pelmo feed as the lists send it. Every field is text; a key
// the row did not carry leaves its field null, and a JSON null reads as "".
class PQModel
{
public:
    // Builds a record from one post row; anything that is not a dictionary
    // gives a record with no values (and the member id "0").
    static PQModel pqModel(const QVariant &row);
    void initPQModelFromDictionary(const QVariant &row);

    QString pqId() const { return m_pqId; }
    void setPqId(const QString &value) { m_pqId = value; }
    // The publisher: "member", else "memberId", else "0".
    QString memberId() const { return m_memberId; }
    void setMemberId(const QString &value) { m_memberId = value; }
    QString nickname() const { return m_nickname; }
    void setNickname(const QString &value) { m_nickname = value; }
    QString headimg() const { return m_headimg; }
    void setHeadimg(const QString &value) { m_headimg = value; }
    QString gender() const { return m_gender; }
    void setGender(const QString &value) { m_gender = value; }
    QString content() const { return m_content; }
    void setContent(const QString &value) { m_content = value; }
    QString create_date() const { return m_create_date; }
    void setCreate_date(const QString &value) { m_create_date = value; }
    QString imgs() const { return m_imgs; }
    void setImgs(const QString &value) { m_imgs = value; }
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
    QString fromu_imgs() const { return m_fromu_imgs; }
    void setFromu_imgs(const QString &value) { m_fromu_imgs = value; }
    QString fromu_simgs() const { return m_fromu_simgs; }
    void setFromu_simgs(const QString &value) { m_fromu_simgs = value; }
    QString love() const { return m_love; }
    void setLove(const QString &value) { m_love = value; }
    QString tread() const { return m_tread; }
    void setTread(const QString &value) { m_tread = value; }
    QString replys() const { return m_replys; }
    void setReplys(const QString &value) { m_replys = value; }
    QString gift() const { return m_gift; }
    void setGift(const QString &value) { m_gift = value; }
    QString appointments() const { return m_appointments; }
    void setAppointments(const QString &value) { m_appointments = value; }
    // Never filled from a row.
    QString anonymous() const { return m_anonymous; }
    void setAnonymous(const QString &value) { m_anonymous = value; }

    // The post's picture addresses: the pieces of imgs split at ",", none when
    // imgs is absent. An empty imgs is one empty piece.
    static QStringList pictures(const QString &imgs);
    QStringList pictures() const { return pictures(m_imgs); }

private:
    QString m_pqId;
    QString m_memberId = QStringLiteral("0");
    QString m_nickname;
    QString m_headimg;
    QString m_gender;
    QString m_content;
    QString m_create_date;
    QString m_imgs;
    QString m_img1;
    QString m_img2;
    QString m_img3;
    QString m_img4;
    QString m_imgisnum;
    QString m_fromu_imgs;
    QString m_fromu_simgs;
    QString m_love;
    QString m_tread;
    QString m_replys;
    QString m_gift;
    QString m_appointments;
    QString m_anonymous;
};
