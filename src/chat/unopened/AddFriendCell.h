#pragma once

#include "chat/BaseTableViewCell.h"

class QLabel;

// A contact row with a green "添加" label on its right.
class AddFriendCell : public BaseTableViewCell
{
    Q_OBJECT
public:
    explicit AddFriendCell(const QString &reuseIdentifier = QString(), QWidget *parent = nullptr);
    QLabel *addLabel() const { return m_addLabel; }

protected:
    void layoutSubviews() override;

private:
    QLabel *m_addLabel;
};
