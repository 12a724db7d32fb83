/*
 * Builds a chat-list row with an avatar, name, last message, time, unread badge and bottom line.
 * layoutSubviews places them all at fixed positions and runs again on every resize and
 * unread-count change. The image URL and placeholder are stored together, so either setter
 * reapplies both to the image view.
 */
#include "ChatListCell.h"

#include "app/BaseInfo.h"
#include "platform/ImageView.h"

#include <QLabel>

ChatListCell::ChatListCell(const QString &reuseIdentifier, QWidget *parent)
    : TableViewCell(reuseIdentifier, parent), m_imageView(new ImageView(this)), m_timeLabel(new QLabel(this)),
      m_unreadLabel(new QLabel(this)), m_detailLabel(new QLabel(this)), m_lineView(new QWidget(this))
{
    setShowsSeparator(false);
    m_imageView->setObjectName(QStringLiteral("imageView"));
    m_imageView->setCornerRadius(5);
    textLabel()->setObjectName(QStringLiteral("nameLabel"));
    m_detailLabel->setObjectName(QStringLiteral("detailLabel"));
    m_detailLabel->setTextFormat(Qt::PlainText);
    m_detailLabel->setFont(BaseInfo::systemFontOfSize(15));
    m_detailLabel->setStyleSheet(QStringLiteral("color: rgb(170, 170, 170);"));
    m_timeLabel->setObjectName(QStringLiteral("timeLabel"));
    m_timeLabel->setTextFormat(Qt::PlainText);
    m_timeLabel->setFont(BaseInfo::systemFontOfSize(13));
    m_unreadLabel->setObjectName(QStringLiteral("unreadLabel"));
    m_unreadLabel->setAlignment(Qt::AlignCenter);
    m_unreadLabel->setStyleSheet(QStringLiteral("background: red; color: white; border-radius: 10px;"));
    m_unreadLabel->setFont(BaseInfo::systemFontOfSize(11));
    m_unreadLabel->hide();
    m_lineView->setObjectName(QStringLiteral("bottomLineView"));
    m_lineView->setAutoFillBackground(true);
    QPalette pal = m_lineView->palette();
    // 0.7 × 255 truncates to 178 for the line's alpha.
    pal.setColor(QPalette::Window, QColor(207, 210, 213, int(0.7 * 255)));
    m_lineView->setPalette(pal);
    // The child views pass mouse events through, so presses reach the cell.
    for (QWidget *w :
         {static_cast<QWidget *>(m_imageView), static_cast<QWidget *>(m_timeLabel),
          static_cast<QWidget *>(m_unreadLabel), static_cast<QWidget *>(m_detailLabel), m_lineView})
        w->setAttribute(Qt::WA_TransparentForMouseEvents);
}

void ChatListCell::setImageURL(const QString &url)
{
    m_imageURL = url;
    // Uses the stored placeholder, so setting the URL and the placeholder works in either order.
    m_imageView->setImageWithURL(url, m_placeholderImage);
}

void ChatListCell::setPlaceholderImage(const QImage &image)
{
    m_placeholderImage = image;
    m_imageView->setImageWithURL(m_imageURL, image);
}

QString ChatListCell::name() const
{
    return textLabel()->text();
}

void ChatListCell::setName(const QString &name)
{
    textLabel()->setText(name);
    // Each new name turns on word wrap, so a long name can take a second line within the label's
    // 20-pixel height.
    textLabel()->setWordWrap(true);
}

QString ChatListCell::detailMsg() const
{
    return m_detailLabel->text();
}

void ChatListCell::setDetailMsg(const QString &detailMsg)
{
    m_detailLabel->setText(detailMsg);
}

QString ChatListCell::time() const
{
    return m_timeLabel->text();
}

void ChatListCell::setTime(const QString &time)
{
    m_timeLabel->setText(time);
}

int ChatListCell::badgeFontSize(int count)
{
    // Traced: 1 to 8 give 13, 10 to 98 give 12, and everything else gives 10, including 9, 99 and
    // above, 0 and negatives.
    if (count >= 1 && count <= 8)
        return 13;
    if (count >= 10 && count <= 98)
        return 12;
    return 10;
}

void ChatListCell::setUnreadCount(int count)
{
    m_unreadCount = count;
    // Lays the cell out again right away, so the badge updates without waiting for a resize.
    layoutSubviews();
}

void ChatListCell::resizeEvent(QResizeEvent *event)
{
    TableViewCell::resizeEvent(event);
    layoutSubviews();
}

void ChatListCell::layoutSubviews()
{
    m_imageView->setGeometry(10, 7, 45, 45);
    textLabel()->setGeometry(65, 7, 175, 20);
    m_detailLabel->setGeometry(65, 30, 175, 20);
    m_timeLabel->setGeometry(240, 7, 80, 16);
    // The badge sits over the avatar's top-right corner, since the avatar spans x 10 to 55.
    m_unreadLabel->setGeometry(45, 0, 20, 20);
    // Zero or negative counts hide the badge and leave its old text in place.
    if (m_unreadCount < 1) {
        m_unreadLabel->hide();
    } else {
        // The full number is shown, so a count of 120 appears as "120" at size 10 in the 20-pixel
        // box.
        m_unreadLabel->setText(QStringLiteral("%1").arg(m_unreadCount));
        m_unreadLabel->setFont(BaseInfo::systemFontOfSize(badgeFontSize(m_unreadCount)));
        m_unreadLabel->show();
        m_unreadLabel->raise();
    }
    // Recomputed on every layout, because the line follows the cell's current width and height.
    m_lineView->setGeometry(0, height() - 1, width(), 1);
}
