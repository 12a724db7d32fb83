#pragma once

#include <QString>
#include <QStringList>
#include <QVariantMap>

// A member dictionary turned into the texts the profile screens show, with the
// birthday's month and day kept apart for the star sign. Callers hand it a
// member dictionary that has already been through the null-stripping copy.
class UserDetail
{
public:
    // A key the dictionary lacks reads as "(null)"; dates come out in the
    // device's time zone.
    static UserDetail initWithNSDistionary(const QVariantMap &member);

    // Milliseconds since 1970 as "yyyy-MM-dd", as the month "MM" and as the day "dd".
    static QString transforMillisecondToDateWith(qint64 milliseconds);
    static QString transforMillisecondToDateWithconstellatory(qint64 milliseconds);
    static QString transforMillisecondWithconstellatory(qint64 milliseconds);

    QString name() const { return m_name; }
    void setName(const QString &value) { m_name = value; }
    QString brithday() const { return m_brithday; }
    void setBrithday(const QString &value) { m_brithday = value; }
    QString constellatoryMonth() const { return m_constellatoryMonth; }
    void setConstellatoryMonth(const QString &value) { m_constellatoryMonth = value; }
    QString constellatoryDay() const { return m_constellatoryDay; }
    void setConstellatoryDay(const QString &value) { m_constellatoryDay = value; }
    QString creatData() const { return m_creatData; }
    void setCreatData(const QString &value) { m_creatData = value; }
    QString homeAddress() const { return m_homeAddress; }
    void setHomeAddress(const QString &value) { m_homeAddress = value; }
    QString emotional() const { return m_emotional; }
    void setEmotional(const QString &value) { m_emotional = value; }
    QString vekNumber() const { return m_vekNumber; }
    void setVekNumber(const QString &value) { m_vekNumber = value; }
    QString noteDetail() const { return m_noteDetail; }
    void setNoteDetail(const QString &value) { m_noteDetail = value; }
    QString instrest() const { return m_instrest; }
    void setInstrest(const QString &value) { m_instrest = value; }
    QString jobDetail() const { return m_jobDetail; }
    void setJobDetail(const QString &value) { m_jobDetail = value; }
    QString signature() const { return m_signature; }
    void setSignature(const QString &value) { m_signature = value; }
    QString personalExplian() const { return m_personalExplian; }
    void setPersonalExplian(const QString &value) { m_personalExplian = value; }
    QString visitsAddress() const { return m_visitsAddress; }
    void setVisitsAddress(const QString &value) { m_visitsAddress = value; }
    QString labelSex() const { return m_labelSex; }
    void setLabelSex(const QString &value) { m_labelSex = value; }
    QString phoneNumber() const { return m_phoneNumber; }
    void setPhoneNumber(const QString &value) { m_phoneNumber = value; }
    QString ID() const { return m_ID; }
    void setID(const QString &value) { m_ID = value; }
    QString age() const { return m_age; }
    void setAge(const QString &value) { m_age = value; }
    // The four picture addresses in slot order, always four entries.
    QStringList imageArray() const { return m_imageArray; }
    void setImageArray(const QStringList &value) { m_imageArray = value; }

private:
    QString m_name;
    QString m_brithday;
    QString m_constellatoryMonth;
    QString m_constellatoryDay;
    QString m_creatData;
    QString m_homeAddress;
    QString m_emotional;
    QString m_vekNumber;
    QString m_noteDetail;
    QString m_instrest;
    QString m_jobDetail;
    QString m_signature;
    QString m_personalExplian;
    QString m_visitsAddress;
    QString m_labelSex;
    QString m_phoneNumber;
    QString m_ID;
    QString m_age;
    QStringList m_imageArray;
};
