#pragma once

#include "platform/TableViewCell.h"

#include <QImage>

class ImageView;
class QLabel;

// A conversation row: the partner's picture, the name, a preview of the latest
// message, its time, and a red badge with the unread count.
class ChatListCell : public TableViewCell
{
    Q_OBJECT
public:
    explicit ChatListCell(const QString &reuseIdentifier = QStringLiteral("chatListCell"),
                          QWidget *parent = nullptr);

    static double tableViewHeightForRowAtIndexPath() { return 60; }

    QString imageURL() const { return m_imageURL; }
    void setImageURL(const QString &url);
    QImage placeholderImage() const { return m_placeholderImage; }
    void setPlaceholderImage(const QImage &image);
    QString name() const;
    void setName(const QString &name);
    QString detailMsg() const;
    void setDetailMsg(const QString &detailMsg);
    QString time() const;
    void setTime(const QString &time);
    int unreadCount() const { return m_unreadCount; }
    void setUnreadCount(int count);

    ImageView *imageView() const { return m_imageView; }
    QLabel *unreadLabel() const { return m_unreadLabel; }
    // The badge's font size for a count: 13 up to 8, 12 from 10 to 98, 10 otherwise.
    static int badgeFontSize(int count);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void layoutSubviews();

    QString m_imageURL;
    QImage m_placeholderImage;
    int m_unreadCount = 0;
    ImageView *m_imageView;
    QLabel *m_timeLabel;
    QLabel *m_unreadLabel;
    QLabel *m_detailLabel;
    QWidget *m_lineView;
};
