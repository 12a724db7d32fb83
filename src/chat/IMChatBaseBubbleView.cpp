/*
 * Base for message bubbles. setModel stores the message and picks the sent or received background
 * picture. resizeEvent stretches that background over the bubble and then calls layoutSubviews, so
 * subclasses place their content on the new size. A left press followed by a left release inside
 * the bubble counts as a tap. The tap goes out through bubbleViewPressed as a router event that
 * carries the message.
 */
#include "IMChatBaseBubbleView.h"

#include "Router.h"
#include "app/Pictures.h"
#include "platform/StretchableImageView.h"

#include <QMouseEvent>

namespace {
const StretchableImage &receiverBackground()
{
    // Built on first use and shared by every bubble.
    static const StretchableImage image(Pictures::pixmap(QStringLiteral("chat_receiver_bg")), 35, 35);
    return image;
}

const StretchableImage &senderBackground()
{
    static const StretchableImage image(Pictures::pixmap(QStringLiteral("chat_sender_bg")), 5, 35);
    return image;
}
} // namespace

IMChatBaseBubbleView::IMChatBaseBubbleView(QWidget *parent)
    : QWidget(parent), m_backImageView(new StretchableImageView(this))
{
    setObjectName(QStringLiteral("bubbleView"));
    m_backImageView->setObjectName(QStringLiteral("backImageView"));
    // Taps land on the bubble itself.
    m_backImageView->setUserInteractionEnabled(false);
}

void IMChatBaseBubbleView::setModel(const MessageModelPtr &model)
{
    m_model = model;
    // A null model gets the received background.
    m_backImageView->setImage(model && model->isSender ? senderBackground() : receiverBackground());
}

QSize IMChatBaseBubbleView::sizeThatFits() const
{
    return size();
}

double IMChatBaseBubbleView::heightForBubbleWithObject(const MessageModel &)
{
    return 40;
}

QRect IMChatBaseBubbleView::contentArea() const
{
    const int x = m_model && m_model->isSender ? 8 : 13;
    // Example: an 81 by 41 sent bubble gives (8, 8, 60, 25) and a received one (13, 8, 60, 25);
    // qMax keeps tiny bubbles from getting a negative size.
    return QRect(x, 8, qMax(0, width() - 21), qMax(0, height() - 16));
}

void IMChatBaseBubbleView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    m_backImageView->setGeometry(rect());
    // The background is sized before the subclass lays out, so content placed in layoutSubviews is
    // drawn over a frame that already fits.
    layoutSubviews();
}

void IMChatBaseBubbleView::layoutSubviews() {}

void IMChatBaseBubbleView::mousePressEvent(QMouseEvent *event)
{
    m_pressed = event->button() == Qt::LeftButton;
    // Accepting the press keeps the matching release on this widget.
    event->accept();
}

void IMChatBaseBubbleView::mouseReleaseEvent(QMouseEvent *event)
{
    // A release outside the bubble, or one with no left press before it, cancels the tap.
    const bool tap =
        m_pressed && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    m_pressed = false;
    if (tap)
        bubbleViewPressed();
}

void IMChatBaseBubbleView::bubbleViewPressed()
{
    raiseEvent(kRouterEventChatCellBubbleTapEventName);
}

void IMChatBaseBubbleView::raiseEvent(const char *eventName, QVariantMap extra)
{
    // The message is inserted last, so it replaces any "message" entry the caller passed in.
    extra.insert(QStringLiteral("message"), QVariant::fromValue(m_model));
    routerEventWithName(this, QString::fromLatin1(eventName), extra);
}
