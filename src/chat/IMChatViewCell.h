#pragma once

#include "IMChatViewBaseCell.h"

class ActivityIndicatorView;
class StateButton;
class TableView;

// A message row with its bubble and, for a sent message, the delivery mark
// beside the bubble: a spinner while it waits or travels, the resend button
// once it failed.
class IMChatViewCell : public IMChatViewBaseCell
{
    Q_OBJECT
public:
    IMChatViewCell(const MessageModelPtr &model, const QString &reuseIdentifier, QWidget *parent = nullptr);

    void setMessageModel(const MessageModelPtr &model) override;

    // The row's height for the record, before any cell exists.
    static double tableViewHeightForRowAtIndexPath(TableView *tableView, const MessageModel &model);
    static double bubbleViewHeightForMessageModel(const MessageModel &model);
    // A new bubble of the record's kind, or null for another kind.
    static IMChatBaseBubbleView *bubbleViewForMessageModel(const MessageModel &model);

    QWidget *activityView() const { return m_activityView; }
    ActivityIndicatorView *activtiy() const { return m_activtiy; }
    StateButton *retryButton() const { return m_retryButton; }

protected:
    void layoutSubviews() override;

private:
    QWidget *m_activityView = nullptr;
    ActivityIndicatorView *m_activtiy = nullptr;
    StateButton *m_retryButton = nullptr;
};
