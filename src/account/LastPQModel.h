#pragma once

#include <QString>
#include <QVariant>

// The member's latest post as the member-detail answer gives it. The time, id
// and count stay as the back end sent them (number or text); the texts are
// read as text and are never null, so a missing one shows as empty.
class LastPQModel
{
public:
    // Builds from the answer's "msg", of any kind: anything but a dictionary
    // gives the empty post (empty texts, id and count 0, no time).
    static LastPQModel lastPQModel(const QVariant &msg);

    QString content() const { return m_content; }
    void setContent(const QString &value) { m_content = value; }
    QVariant create_date() const { return m_create_date; }
    void setCreate_date(const QVariant &value) { m_create_date = value; }
    QString headimg() const { return m_headimg; }
    void setHeadimg(const QString &value) { m_headimg = value; }
    QVariant pqId() const { return m_pqId; }
    void setPqId(const QVariant &value) { m_pqId = value; }
    QString imgs() const { return m_imgs; }
    void setImgs(const QString &value) { m_imgs = value; }
    QString nickname() const { return m_nickname; }
    void setNickname(const QString &value) { m_nickname = value; }
    QVariant number() const { return m_number; }
    void setNumber(const QVariant &value) { m_number = value; }

private:
    QString m_content = QStringLiteral("");
    QVariant m_create_date;
    QString m_headimg = QStringLiteral("");
    QVariant m_pqId = 0;
    QString m_imgs = QStringLiteral("");
    QString m_nickname = QStringLiteral("");
    QVariant m_number = 0;
};
