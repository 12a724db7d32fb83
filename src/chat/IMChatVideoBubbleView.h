#pragma once

#include "IMChatImageBubbleView.h"

class StateButton;

// A video message: its picture with a play button in the middle. The button
// raises the video event; the rest of the bubble the picture event.
class IMChatVideoBubbleView : public IMChatImageBubbleView
{
    Q_OBJECT
public:
    explicit IMChatVideoBubbleView(QWidget *parent = nullptr);
    StateButton *videoPlayButton() const { return m_videoPlayButton; }

protected:
    void layoutSubviews() override;

private:
    StateButton *m_videoPlayButton;
};
