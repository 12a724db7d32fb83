/*
 * Shows one received gift as an 18-point icon with a grey "X<count>" label to its right. setIcon
 * and resizeEvent both call layoutCount, so the label always runs from just past the icon to the
 * widget's right edge.
 */
#include "GiftItem.h"

#include <QLabel>

static constexpr int kIconSize = 18;
// The count starts 5 points past the icon.
static constexpr int kCountX = kIconSize + 5;

GiftItem::GiftItem(QWidget *parent) : QWidget(parent)
{
    m_icon = new QLabel(this);
    m_icon->setObjectName(QStringLiteral("icon"));
    m_icon->setGeometry(0, 6, kIconSize, kIconSize);
    m_icon->setAlignment(Qt::AlignCenter);

    m_countLabel = new QLabel(this);
    m_countLabel->setObjectName(QStringLiteral("countLabel"));
    // Plain text, so a count string is never read as rich text.
    m_countLabel->setTextFormat(Qt::PlainText);
    QFont font = m_countLabel->font();
    font.setPixelSize(12);
    m_countLabel->setFont(font);
    QPalette palette = m_countLabel->palette();
    palette.setColor(QPalette::WindowText, QColor(128, 128, 128));
    m_countLabel->setPalette(palette);
    layoutCount();
}

void GiftItem::setIcon(const QPixmap &picture, const QString &giftCount)
{
    if (picture.isNull()) {
        m_icon->clear();
    } else {
        // Scaled in device pixels so the picture stays sharp; at a ratio of 2 it becomes 36×36
        // pixels and, with its ratio set back, shows at 18 points.
        QPixmap scaled = picture.scaled(QSize(kIconSize, kIconSize) * picture.devicePixelRatio(),
                                        Qt::KeepAspectRatio, Qt::SmoothTransformation);
        scaled.setDevicePixelRatio(picture.devicePixelRatio());
        m_icon->setPixmap(scaled);
    }
    // For example a count of "3" shows as "X3"; an empty count shows "X".
    m_countLabel->setText(QStringLiteral("X%1").arg(giftCount));
    layoutCount();
}

void GiftItem::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    layoutCount();
}

void GiftItem::layoutCount()
{
    // Clamped at 0 for narrow widgets; in a 60-point item the label is 37 points wide.
    m_countLabel->setGeometry(kCountX, 7, qMax(0, width() - kCountX), 16);
}
