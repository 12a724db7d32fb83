#pragma once

#include "ChatTextLabel.h"
#include "IMChatBaseBubbleView.h"

// A text message: the text with its faces in 14-point type, at most 200 wide,
// links blue and underlined. A tap on a link raises the link event.
class IMChatTextBubbleView : public IMChatBaseBubbleView
{
    Q_OBJECT
public:
    static constexpr int kMaxTextWidth = 200;
    static constexpr qreal kLineSpacing = 5;

    explicit IMChatTextBubbleView(QWidget *parent = nullptr);

    void setModel(const MessageModelPtr &model) override;
    QSize sizeThatFits() const override;
    void bubbleViewPressed() override;

    ChatTextLabel *textLabel() const { return m_textLabel; }
    QList<ChatTextLabel::Link> urlMatches() const { return m_urlMatches; }

    static double heightForBubbleWithObject(const MessageModel &model);
    static QSizeF measure(const QString &content);
    // Web addresses ("http(s)://", "www.") and e-mail addresses in the text.
    static QList<ChatTextLabel::Link> detectLinks(const QString &text);

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
    void layoutSubviews() override;

private:
    ChatTextLabel *m_textLabel;
    QList<ChatTextLabel::Link> m_urlMatches;
    QPointF m_lastTap;
};
