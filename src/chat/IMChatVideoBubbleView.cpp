/*
 * Adds a 50-point play button to the picture bubble, centred on the whole bubble rather than on
 * the content area. Clicking it raises the video event.
 */
#include "IMChatVideoBubbleView.h"

#include "Router.h"
#include "app/Pictures.h"
#include "platform/StateButton.h"

IMChatVideoBubbleView::IMChatVideoBubbleView(QWidget *parent)
    : IMChatImageBubbleView(parent), m_videoPlayButton(new StateButton(this))
{
    m_videoPlayButton->setObjectName(QStringLiteral("videoPlayButton"));
    m_videoPlayButton->setAccessibleName(QStringLiteral("播放视频"));
    m_videoPlayButton->setBackgroundImage(Pictures::pixmap(QStringLiteral("chat_video_play"), QSize(50, 50)));
    connect(m_videoPlayButton, &QPushButton::clicked, this,
            [this] { raiseEvent(kRouterEventChatCellVideoTapEventName); });
}

void IMChatVideoBubbleView::layoutSubviews()
{
    IMChatImageBubbleView::layoutSubviews();
    // Raised after the base layout so the picture view never covers it.
    m_videoPlayButton->setGeometry(width() / 2 - 25, height() / 2 - 25, 50, 50);
    m_videoPlayButton->raise();
}
