#pragma once

#include "IMChatBaseBubbleView.h"

#include <QPixmap>
#include <QPointer>

class QLabel;
class Timer;

// A voice message: a speaker icon that animates while the message plays, its
// length in seconds and, on a received message not yet played, a red dot that
// stands half above the bubble.
class IMChatAudioBubbleView : public IMChatBaseBubbleView
{
    Q_OBJECT
public:
    explicit IMChatAudioBubbleView(QWidget *parent = nullptr);
    ~IMChatAudioBubbleView() override;

    void setModel(const MessageModelPtr &model) override;
    QSize sizeThatFits() const override;
    void bubbleViewPressed() override;

    void startAudioAnimation();
    void stopAudioAnimation();
    bool isAnimating() const { return !m_timer.isNull(); }

    QLabel *animationImageView() const { return m_animationImageView; }
    QLabel *timeLabel() const { return m_timeLabel; }
    // The unread dot. It is drawn by the bubble's parent so it can stand over
    // the bubble's top edge; its position is given in the bubble's coordinates.
    QWidget *isReadView() const { return m_isReadView; }
    QRect isReadViewFrame() const { return m_isReadFrame; }
    // The picture the icon shows now (a frame name while animating).
    QString iconName() const { return m_iconName; }

    static double heightForBubbleWithObject(const MessageModel &model);

protected:
    void layoutSubviews() override;
    void moveEvent(QMoveEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void showIcon(const QString &name);
    void placeDot();

    QLabel *m_animationImageView;
    QLabel *m_timeLabel;
    QPointer<QWidget> m_isReadView;
    QRect m_isReadFrame;
    QStringList m_frames;
    QString m_stillImage;
    QString m_iconName;
    int m_frame = 0;
    QPointer<Timer> m_timer;
};
