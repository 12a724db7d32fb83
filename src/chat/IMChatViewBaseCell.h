#pragma once

#include "MessageModel.h"
#include "platform/TableViewCell.h"

class IMChatBaseBubbleView;
class ImageView;
class QLabel;

// A message row: the author's picture on the row's side (left for received,
// right for sent), the author's name under it in group chats, and the bubble
// beside it. Made for one side and one kind, reused only for the same.
class IMChatViewBaseCell : public TableViewCell
{
    Q_OBJECT
public:
    IMChatViewBaseCell(const MessageModelPtr &model, const QString &reuseIdentifier,
                       QWidget *parent = nullptr);

    // "MessageCell" + "Sender"/"Receiver" + the kind word ("Text", "Image",
    // "Video", "Location", "Audio"; none for another kind).
    static QString cellIdentifierForMessageModel(const MessageModel &model);

    MessageModelPtr messageModel() const { return m_messageModel; }
    virtual void setMessageModel(const MessageModelPtr &model);

    ImageView *headImageView() const { return m_headImageView; }
    QLabel *nameLabel() const { return m_nameLabel; }
    IMChatBaseBubbleView *bubbleView() const { return m_bubbleView; }

protected:
    void resizeEvent(QResizeEvent *event) override;
    virtual void layoutSubviews();
    void setBubbleView(IMChatBaseBubbleView *bubble) { m_bubbleView = bubble; }

private:
    MessageModelPtr m_messageModel;
    ImageView *m_headImageView;
    QLabel *m_nameLabel;
    IMChatBaseBubbleView *m_bubbleView = nullptr;
};
