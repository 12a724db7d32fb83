#pragma once

#include <QString>
#include <QVariant>

// One reply to a post, as the post detail lists them. Every field is text.
class ReplayModel
{
public:
    // Builds from one entry of "replyList"; anything that is not a dictionary
    // gives an empty record.
    static ReplayModel replyList(const QVariant &entry);
    void initReplyList(const QVariant &entry);

    QString content() const { return m_content; }
    void setContent(const QString &value) { m_content = value; }
    QString create_date() const { return m_create_date; }
    void setCreate_date(const QString &value) { m_create_date = value; }
    QString reviewId() const { return m_reviewId; }
    void setReviewId(const QString &value) { m_reviewId = value; }
    QString img1() const { return m_img1; }
    void setImg1(const QString &value) { m_img1 = value; }
    QString name() const { return m_name; }
    void setName(const QString &value) { m_name = value; }
    QString memberId() const { return m_memberId; }
    void setMemberId(const QString &value) { m_memberId = value; }

private:
    QString m_content;
    QString m_create_date;
    QString m_reviewId;
    QString m_img1;
    QString m_name;
    QString m_memberId;
};
