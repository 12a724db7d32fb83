/*
 * Fills a voice bubble from its message and keeps the icon, the length label and the unread dot in
 * step. The 25-pixel icon shows a still speaker picture, or cycles four frames on a 250 ms timer
 * while the message plays. The dot is created without a parent and is moved to the bubble's parent
 * in placeDot. placeDot turns the dot's frame from bubble coordinates into the parent's by adding
 * the bubble's position. Move, show, hide, layout and setModel all call it, so the dot follows the
 * bubble.
 */
#include "IMChatAudioBubbleView.h"

#include "Router.h"
#include "app/Pictures.h"
#include "platform/Timer.h"

#include <QHash>
#include <QLabel>

namespace {
QPixmap icon(const QString &name)
{
    // Each picture is loaded once at 25 by 25 and then shared by every audio bubble.
    static QHash<QString, QPixmap> cache;
    auto it = cache.find(name);
    if (it == cache.end())
        it = cache.insert(name, Pictures::pixmap(name, QSize(25, 25)));
    return *it;
}

const QStringList kSenderFrames{"chat_sender_audio_playing_000", "chat_sender_audio_playing_001",
                                "chat_sender_audio_playing_002", "chat_sender_audio_playing_003"};
const QStringList kReceiverFrames{"chat_receiver_audio_playing000", "chat_receiver_audio_playing001",
                                  "chat_receiver_audio_playing002", "chat_receiver_audio_playing003"};
} // namespace

IMChatAudioBubbleView::IMChatAudioBubbleView(QWidget *parent)
    : IMChatBaseBubbleView(parent), m_animationImageView(new QLabel(this)), m_timeLabel(new QLabel(this)),
      m_isReadView(new QWidget)
{
    m_animationImageView->setObjectName(QStringLiteral("animationImageView"));
    m_animationImageView->resize(25, 25);
    m_animationImageView->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_timeLabel->setObjectName(QStringLiteral("timeLabel"));
    m_timeLabel->resize(30, 15);
    QFont bold;
    bold.setPixelSize(14);
    bold.setBold(true);
    m_timeLabel->setFont(bold);
    m_timeLabel->setAlignment(Qt::AlignCenter);
    m_timeLabel->setTextFormat(Qt::PlainText);
    m_timeLabel->setAttribute(Qt::WA_TransparentForMouseEvents);
    QPalette pal = m_timeLabel->palette();
    pal.setColor(QPalette::WindowText, Qt::gray);
    m_timeLabel->setPalette(pal);
    m_isReadView->setObjectName(QStringLiteral("isReadView"));
    m_isReadView->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_isReadView->setStyleSheet(QStringLiteral("background: red; border-radius: 5px;"));
    m_isReadView->resize(10, 10);
    m_isReadView->hide();
    resize(81, 41);
}

IMChatAudioBubbleView::~IMChatAudioBubbleView()
{
    // The dot lives under the bubble's parent, so it is deleted here; if that parent already
    // destroyed it, the QPointer is empty and the delete does nothing.
    delete m_isReadView.data();
}

void IMChatAudioBubbleView::showIcon(const QString &name)
{
    m_iconName = name;
    m_animationImageView->setPixmap(icon(name));
}

void IMChatAudioBubbleView::setModel(const MessageModelPtr &model)
{
    IMChatBaseBubbleView::setModel(model);
    if (!model)
        return;
    // For example, a time of 7 shows as 7'.
    m_timeLabel->setText(QStringLiteral("%1'").arg(model->time));
    if (model->isSender) {
        m_isReadView->hide();
        m_stillImage = QStringLiteral("chat_sender_audio_playing_full");
        m_frames = kSenderFrames;
    } else {
        m_isReadView->setVisible(!model->isPlayed);
        m_stillImage = QStringLiteral("chat_receiver_audio_playing_full");
        m_frames = kReceiverFrames;
    }
    showIcon(m_stillImage);
    if (model->isPlaying)
        startAudioAnimation();
    else
        stopAudioAnimation();
    placeDot();
}

QSize IMChatAudioBubbleView::sizeThatFits() const
{
    return QSize(81, 41);
}

double IMChatAudioBubbleView::heightForBubbleWithObject(const MessageModel &)
{
    return 41;
}

void IMChatAudioBubbleView::startAudioAnimation()
{
    // A second start while running keeps the current frame and creates no second timer.
    if (m_timer)
        return;
    m_frame = 0;
    showIcon(m_frames.value(0, m_stillImage));
    // Four frames a second, over and over.
    m_timer = Timer::scheduled(250, true, this, [this] {
        // qMax keeps the modulo defined when the frame list is empty, and value() falls back to
        // the still picture; with four frames, frame 3 wraps to 0.
        m_frame = (m_frame + 1) % qMax<qsizetype>(1, m_frames.size());
        showIcon(m_frames.value(m_frame, m_stillImage));
    });
}

void IMChatAudioBubbleView::stopAudioAnimation()
{
    if (m_timer)
        m_timer->deleteLater();
    m_timer = nullptr;
    showIcon(m_stillImage);
}

void IMChatAudioBubbleView::layoutSubviews()
{
    const int h = height();
    const bool sender = model() && model()->isSender;
    if (sender) {
        // With the 81 by 41 bubble this puts a sent icon at (43, 8) and its label at x 8, y 14
        // (centre 20, minus half of 15, plus 1).
        const int iconX = width() - 5 - 25 - 8;
        m_animationImageView->move(iconX, (h - 25) / 2);
        const QPoint c = m_animationImageView->geometry().center();
        m_timeLabel->move(iconX - 35, c.y() - m_timeLabel->height() / 2 + 1);
    } else {
        // While not animating, a received bubble is set back to its still picture.
        if (!m_stillImage.isEmpty() && !isAnimating())
            showIcon(QStringLiteral("chat_receiver_audio_playing_full"));
        m_animationImageView->move(13, (h - 25) / 2);
        const QPoint c = m_animationImageView->geometry().center();
        // The received label starts 10 past the icon: icon right edge 37, so x 48.
        m_timeLabel->move(m_animationImageView->geometry().right() + 1 + 10,
                          c.y() - m_timeLabel->height() / 2 + 1);
    }
    // The dot is centred on the label's right edge, and its top at -5 sets it half above the
    // bubble; a received label ending at 77 gives x 73.
    m_isReadFrame = QRect(m_timeLabel->geometry().right() + 1 - 5, -5, 10, 10);
    placeDot();
}

void IMChatAudioBubbleView::placeDot()
{
    if (!m_isReadView)
        return;
    QWidget *host = parentWidget();
    // The dot follows whichever parent the bubble has now, so a bubble moved to another container
    // carries its dot along.
    if (host && m_isReadView->parentWidget() != host)
        m_isReadView->setParent(host);
    // Example: with the bubble at (100, 50) and the frame at (73, -5), the dot goes to (173, 45).
    m_isReadView->setGeometry(m_isReadFrame.translated(pos()));
    m_isReadView->setVisible(isVisible() && model() && !model()->isSender && !model()->isPlayed);
    // Raised so the dot sits above the bubble, its sibling under the same parent.
    m_isReadView->raise();
}

void IMChatAudioBubbleView::moveEvent(QMoveEvent *event)
{
    IMChatBaseBubbleView::moveEvent(event);
    placeDot();
}

void IMChatAudioBubbleView::showEvent(QShowEvent *event)
{
    IMChatBaseBubbleView::showEvent(event);
    placeDot();
}

void IMChatAudioBubbleView::hideEvent(QHideEvent *event)
{
    IMChatBaseBubbleView::hideEvent(event);
    if (m_isReadView)
        m_isReadView->hide();
}

void IMChatAudioBubbleView::bubbleViewPressed()
{
    // Audio bubbles raise their own tap event in place of the generic bubble tap.
    raiseEvent(kRouterEventAudioBubbleTapEventName);
}
