#pragma once

#include "platform/TableViewCell.h"

// A time separator of the chat: one centred grey line of 14-point text.
class IMChatTimeCell : public TableViewCell
{
    Q_OBJECT
public:
    explicit IMChatTimeCell(const QString &reuseIdentifier = QStringLiteral("MessageCellTime"),
                            QWidget *parent = nullptr);
    void setText(const QString &text);
    QString text() const;
};
