#pragma once

#include <QString>
#include <QVariant>

// A forum message as an answer dictionary describes it.
class FromnlMessage
{
public:
    FromnlMessage() = default;
    // Anything that is not a dictionary gives a message of no values and the date of time 0.
    explicit FromnlMessage(const QVariant &dictionary);
    void initWithNSDictionary(const QVariant &dictionary);

    // "yyyy-MM-dd" of that many milliseconds since 1970.
    static QString transforMillisecondToDateWith(qint64 milliseconds);

    QString nickName() const { return m_nickName; }
    void setNickName(const QString &value) { m_nickName = value; }
    QString creatData() const { return m_creatData; }
    void setCreatData(const QString &value) { m_creatData = value; }
    QString messageID() const { return m_messageID; }
    void setMessageID(const QString &value) { m_messageID = value; }
    QString memberID() const { return m_memberID; }
    void setMemberID(const QString &value) { m_memberID = value; }
    QString sexString() const { return m_sexString; }
    void setSexString(const QString &value) { m_sexString = value; }
    QString headimage() const { return m_headimage; }
    void setHeadimage(const QString &value) { m_headimage = value; }
    QString images() const { return m_images; }
    void setImages(const QString &value) { m_images = value; }

private:
    QString m_nickName;
    QString m_creatData;
    QString m_messageID;
    QString m_memberID;
    QString m_sexString;
    QString m_headimage;
    QString m_images;
};
