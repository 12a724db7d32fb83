#pragma once

#include "MessageModel.h"

#include <QRect>
#include <QWidget>

class StretchableImageView;

// The content of one message row: a stretchable speech-bubble picture, the
// message laid out inside it, a size made from the content, and a tap that
// leaves as the kind's router event.
class IMChatBaseBubbleView : public QWidget
{
    Q_OBJECT
public:
    explicit IMChatBaseBubbleView(QWidget *parent = nullptr);

    MessageModelPtr model() const { return m_model; }
    virtual void setModel(const MessageModelPtr &model);
    virtual QSize sizeThatFits() const;
    void sizeToFit() { resize(sizeThatFits()); }
    // A tap on the bubble.
    virtual void bubbleViewPressed();

    StretchableImageView *backImageView() const { return m_backImageView; }
    // Where the content goes: the bounds less 5 on the right, inset by 8, at
    // x 8 for a sent message and 13 for a received one.
    QRect contentArea() const;

    static double heightForBubbleWithObject(const MessageModel &model);

protected:
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    virtual void layoutSubviews();
    // Raises the event with the record under "message" and the extra entries.
    void raiseEvent(const char *eventName, QVariantMap extra = {});

private:
    MessageModelPtr m_model;
    StretchableImageView *m_backImageView;
    bool m_pressed = false;
};
