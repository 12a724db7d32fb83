/*
 * Builds the parts every message row shares: a tappable author picture, a grey name label under
 * it, and no separator or selection. setMessageModel stores the record, loads the picture by URL
 * with a shared placeholder, decides whether the name shows, and lays out again. resizeEvent also
 * lays out, so for sent messages the picture follows the row's right edge.
 */
#include "IMChatViewBaseCell.h"

#include "IMChatBaseBubbleView.h"
#include "Router.h"
#include "app/BaseInfo.h"
#include "app/Pictures.h"
#include "kits/ChatMessage.h"
#include "platform/GestureRecognizer.h"
#include "platform/ImageView.h"

#include <QLabel>

namespace {
// Loaded on first use and shared by every cell.
const QImage &headPlaceholder()
{
    static const QImage image = Pictures::pixmap(QStringLiteral("chatListCellHead"), QSize(40, 40)).toImage();
    return image;
}
} // namespace

IMChatViewBaseCell::IMChatViewBaseCell(const MessageModelPtr &model, const QString &reuseIdentifier,
                                       QWidget *parent)
    : TableViewCell(reuseIdentifier, parent), m_headImageView(new ImageView(this)),
      m_nameLabel(new QLabel(this))
{
    setBackgroundColor(QColor());
    setShowsSeparator(false);
    setSelectionStyle(SelectionStyle::None);
    textLabel()->hide();
    m_headImageView->setObjectName(QStringLiteral("headImageView"));
    m_headImageView->setAccessibleName(QStringLiteral("头像"));
    m_headImageView->setCornerRadius(3);
    m_headImageView->setUserInteractionEnabled(true);
    // The tap sends the cell's current record, read when the tap ends, not the record given to the
    // constructor.
    new GestureRecognizer(GestureRecognizer::Kind::Tap, m_headImageView, [this](GestureRecognizer *g) {
        if (g->state() == GestureRecognizer::State::Ended)
            routerEventWithName(this, QString::fromLatin1(kRouterEventChatHeadImageTapEventName),
                                {{QStringLiteral("message"), QVariant::fromValue(m_messageModel)}});
    });
    m_nameLabel->setObjectName(QStringLiteral("nameLabel"));
    m_nameLabel->setTextFormat(Qt::PlainText);
    m_nameLabel->setAlignment(Qt::AlignCenter);
    m_nameLabel->setFont(BaseInfo::systemFontOfSize(12));
    QPalette pal = m_nameLabel->palette();
    pal.setColor(QPalette::WindowText, Qt::gray);
    m_nameLabel->setPalette(pal);
    const bool sender = model && model->isSender;
    // The first placement uses the constructor's record. Afterwards layoutSubviews keeps the
    // picture 5 in from the same edge.
    m_headImageView->setGeometry(sender ? width() - 45 : 0, 8, 40, 40);
}

QString IMChatViewBaseCell::cellIdentifierForMessageModel(const MessageModel &model)
{
    // Example: a sent picture gives "MessageCellSenderImage", while a received record of another
    // kind gives just "MessageCellReceiver".
    QString id = model.isSender ? QStringLiteral("MessageCellSender") : QStringLiteral("MessageCellReceiver");
    switch (model.type) {
    case ChatMessage::Text:
        return id + QStringLiteral("Text");
    case ChatMessage::Picture:
        return id + QStringLiteral("Image");
    case ChatMessage::Video:
        return id + QStringLiteral("Video");
    case ChatMessage::Location:
        return id + QStringLiteral("Location");
    case ChatMessage::Voice:
        return id + QStringLiteral("Audio");
    default:
        return id;
    }
}

void IMChatViewBaseCell::setMessageModel(const MessageModelPtr &model)
{
    m_messageModel = model;
    const bool group = model && model->isChatGroup;
    // The name shows only for received messages in group chats. It is hidden outside groups, and
    // inside a group it is hidden for the sender.
    m_nameLabel->setHidden(!group);
    m_headImageView->setImageWithURL(model ? model->headImageURL.toString() : QString(), headPlaceholder());
    if (group) {
        m_nameLabel->setText(model->username);
        m_nameLabel->setHidden(model->isSender);
    }
    // Lays out at once, because the side can differ from the one the constructor placed the
    // picture on.
    layoutSubviews();
}

void IMChatViewBaseCell::resizeEvent(QResizeEvent *event)
{
    TableViewCell::resizeEvent(event);
    layoutSubviews();
}

void IMChatViewBaseCell::layoutSubviews()
{
    const bool sender = m_messageModel && m_messageModel->isSender;
    QRect head = m_headImageView->geometry();
    // Only x changes; the y of 8 and the 40 by 40 size set in the constructor are kept. Example: a
    // sent message in a 320-wide row puts the picture at x 275.
    head.moveLeft(sender ? width() - 40 - 5 : 5);
    m_headImageView->setGeometry(head);
    // The name label shares the picture's x and starts just below it.
    m_nameLabel->setGeometry(head.x(), head.bottom() + 1, 40, 20);
}
