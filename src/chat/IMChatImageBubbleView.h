#pragma once

#include "IMChatBaseBubbleView.h"

class ImageView;

// A picture message: the picture fitted into 120 points on its longer side.
class IMChatImageBubbleView : public IMChatBaseBubbleView
{
    Q_OBJECT
public:
    static constexpr qreal kMaxEdge = 120;

    explicit IMChatImageBubbleView(QWidget *parent = nullptr);

    void setModel(const MessageModelPtr &model) override;
    QSize sizeThatFits() const override;
    void bubbleViewPressed() override;

    ImageView *imageView() const { return m_imageView; }

    static double heightForBubbleWithObject(const MessageModel &model);
    // The picture's size on the bubble, from the record's size.
    static QSizeF fittedSize(const QSizeF &size);

protected:
    void layoutSubviews() override;

private:
    ImageView *m_imageView;
};
