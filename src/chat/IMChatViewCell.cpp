/*
 * Builds a full message row from the base cell's picture and name, a bubble chosen by the record's
 * kind and, for sent messages, a 20-point delivery mark holding a spinner and a resend button. The
 * static functions size rows from a record alone. setMessageModel fills and sizes the bubble
 * before the base class stores the record and lays out, so layoutSubviews can place the bubble
 * using its width. The resend button raises a router event that carries the cell itself.
 */
#include "IMChatViewCell.h"

#include "IMChatAudioBubbleView.h"
#include "IMChatImageBubbleView.h"
#include "IMChatLocationBubbleView.h"
#include "IMChatTextBubbleView.h"
#include "IMChatVideoBubbleView.h"
#include "Router.h"
#include "app/Pictures.h"
#include "kits/ChatMessage.h"
#include "platform/ActivityIndicatorView.h"
#include "platform/ImageView.h"
#include "platform/StateButton.h"

#include <cmath>

IMChatViewCell::IMChatViewCell(const MessageModelPtr &model, const QString &reuseIdentifier, QWidget *parent)
    : IMChatViewBaseCell(model, reuseIdentifier, parent)
{
    // The delivery mark exists only when the constructor's record is a sent one. A cell made for a
    // received record never has one.
    if (model && model->isSender) {
        m_activityView = new QWidget(this);
        m_activityView->setObjectName(QStringLiteral("activityView"));
        m_activityView->setGeometry(0, 0, 20, 20);
        m_activityView->hide();
        m_retryButton = new StateButton(m_activityView);
        m_retryButton->setObjectName(QStringLiteral("retryButton"));
        m_retryButton->setAccessibleName(QStringLiteral("重新发送"));
        m_retryButton->setGeometry(0, 0, 20, 20);
        m_retryButton->setBackgroundImage(Pictures::pixmap(QStringLiteral("messageSendFail"), QSize(20, 20)));
        connect(m_retryButton, &QPushButton::clicked, this, [this] {
            routerEventWithName(
                this, QString::fromLatin1(kResendButtonTapEventName),
                {{QString::fromLatin1(kShouldResendCell), QVariant::fromValue<QObject *>(this)}});
        });
        m_activtiy = new ActivityIndicatorView(m_activityView);
        m_activtiy->setObjectName(QStringLiteral("activtiy"));
        m_activtiy->setGeometry(0, 0, 20, 20);
    }
    if (model) {
        // A kind without a bubble leaves bubbleView null, and layout then places nothing beside
        // the picture.
        if (IMChatBaseBubbleView *bubble = bubbleViewForMessageModel(*model)) {
            bubble->setParent(this);
            setBubbleView(bubble);
        }
    }
}

IMChatBaseBubbleView *IMChatViewCell::bubbleViewForMessageModel(const MessageModel &model)
{
    switch (model.type) {
    case ChatMessage::Text:
        // Bubbles are made without a parent; the constructor reparents them to the cell.
        return new IMChatTextBubbleView;
    case ChatMessage::Picture:
        return new IMChatImageBubbleView;
    case ChatMessage::Video:
        return new IMChatVideoBubbleView;
    case ChatMessage::Location:
        return new IMChatLocationBubbleView;
    case ChatMessage::Voice:
        return new IMChatAudioBubbleView;
    default:
        return nullptr;
    }
}

double IMChatViewCell::bubbleViewHeightForMessageModel(const MessageModel &model)
{
    switch (model.type) {
    case ChatMessage::Text:
        return IMChatTextBubbleView::heightForBubbleWithObject(model);
    case ChatMessage::Picture:
    // Video uses the picture bubble's height, since the video bubble only adds an overlaid button.
    case ChatMessage::Video:
        return IMChatImageBubbleView::heightForBubbleWithObject(model);
    case ChatMessage::Location:
        return IMChatLocationBubbleView::heightForBubbleWithObject(model);
    case ChatMessage::Voice:
        return IMChatAudioBubbleView::heightForBubbleWithObject(model);
    default:
        return 40;
    }
}

double IMChatViewCell::tableViewHeightForRowAtIndexPath(TableView *, const MessageModel &model)
{
    // The bubble height is truncated and given a minimum of 50, or 70 for a received group message
    // to leave room for the name; then 8 is added. Example: a 33.6-tall text received in a group
    // gives 78, and outside a group 58.
    const double bubble = std::trunc(bubbleViewHeightForMessageModel(model));
    const double minimum = !model.isSender && model.isChatGroup ? 70 : 50;
    return qMax(minimum, bubble) + 8;
}

void IMChatViewCell::setMessageModel(const MessageModelPtr &model)
{
    // The bubble is sized first, so the base layout call at the end already has its width.
    if (IMChatBaseBubbleView *bubble = bubbleView()) {
        bubble->setModel(model);
        bubble->sizeToFit();
    }
    IMChatViewBaseCell::setMessageModel(model);
}

void IMChatViewCell::layoutSubviews()
{
    IMChatViewBaseCell::layoutSubviews();
    IMChatBaseBubbleView *bubble = bubbleView();
    const MessageModelPtr model = messageModel();
    if (!bubble || !model)
        return;
    const QRect head = headImageView()->geometry();
    if (!model->isSender) {
        // Received bubbles sit at x 50, right of the picture, with their tops aligned to it.
        bubble->move(50, head.y());
        return;
    }
    // Sent bubbles end 5 to the left of the picture. Example: a picture at 275 and a 141-wide
    // bubble give x 129.
    bubble->move(head.x() - bubble->width() - 5, head.y());
    if (!m_activityView)
        return;
    // Any other status leaves the mark as it was, but it is still repositioned below.
    switch (model->status) {
    case ChatMessage::Waiting:
    case ChatMessage::Delivering:
        // A waiting message is on its way too: the spinner, never a stale resend button.
        m_activityView->show();
        m_retryButton->hide();
        m_activtiy->startAnimating();
        break;
    case ChatMessage::Delivered:
        m_activtiy->stopAnimating();
        m_activityView->hide();
        break;
    case ChatMessage::Failed:
        m_activityView->show();
        m_activtiy->stopAnimating();
        m_retryButton->show();
        break;
    default:
        break;
    }
    const QRect b = bubble->geometry();
    // Sits 25 left of the bubble, centred on it vertically. Example: a bubble at y 8 that is 40
    // tall puts the mark at y 18.
    m_activityView->move(b.x() - 20 - 5, int(std::lround(b.y() + b.height() / 2.0 - 10)));
    // Raised so the bubble never covers it.
    m_activityView->raise();
}
