/*
 * Declares the location bubble, its preview and address label (exposed for styling), and a row
 * height that needs no widget to compute.
 */
#pragma once

#include "IMChatBaseBubbleView.h"

class QLabel;
class StretchableImageView;

// A location message: a map preview with the address written across its foot.
class IMChatLocationBubbleView : public IMChatBaseBubbleView
{
    Q_OBJECT
public:
    explicit IMChatLocationBubbleView(QWidget *parent = nullptr);

    void setModel(const MessageModelPtr &model) override;
    QSize sizeThatFits() const override;
    void bubbleViewPressed() override;

    StretchableImageView *locationImageView() const { return m_locationImageView; }
    QLabel *addressLabel() const { return m_addressLabel; }

    static double heightForBubbleWithObject(const MessageModel &model);

protected:
    void layoutSubviews() override;

private:
    StretchableImageView *m_locationImageView;
    // Created as a child of the preview, so it moves and hides along with it.
    QLabel *m_addressLabel;
};
