/*
 * Shows a chat time separator as a centred grey 14-point label on an unselectable row with no
 * separator and an empty background colour. setText and text pass straight through to the cell's
 * own text label.
 */
#include "IMChatTimeCell.h"

#include "app/BaseInfo.h"

#include <QLabel>

IMChatTimeCell::IMChatTimeCell(const QString &reuseIdentifier, QWidget *parent)
    : TableViewCell(reuseIdentifier, parent)
{
    setBackgroundColor(QColor());
    setShowsSeparator(false);
    setSelectionStyle(SelectionStyle::None);
    QLabel *label = textLabel();
    label->setObjectName(QStringLiteral("timeLabel"));
    label->setAlignment(Qt::AlignCenter);
    label->setFont(BaseInfo::systemFontOfSize(14));
    QPalette pal = label->palette();
    pal.setColor(QPalette::WindowText, Qt::gray);
    label->setPalette(pal);
}

void IMChatTimeCell::setText(const QString &text)
{
    textLabel()->setText(text);
}

QString IMChatTimeCell::text() const
{
    return textLabel()->text();
}
