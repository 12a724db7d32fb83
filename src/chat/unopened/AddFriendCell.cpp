/*
 * Places a fixed 50×30 label 60 pixels from the cell's right edge, centred vertically, and shrinks
 * the text label by 70 so the name stays clear of it.
 */
#include "AddFriendCell.h"

#include "app/BaseInfo.h"

#include <QLabel>

AddFriendCell::AddFriendCell(const QString &reuseIdentifier, QWidget *parent)
    : BaseTableViewCell(reuseIdentifier, parent), m_addLabel(new QLabel(QStringLiteral("添加"), this))
{
    m_addLabel->setObjectName(QStringLiteral("addLabel"));
    m_addLabel->setAlignment(Qt::AlignCenter);
    m_addLabel->setFont(BaseInfo::systemFontOfSize(14));
    m_addLabel->setStyleSheet(QStringLiteral("color: white; background: rgb(29, 194, 117);"));
    m_addLabel->resize(50, 30);
}

void AddFriendCell::layoutSubviews()
{
    BaseTableViewCell::layoutSubviews();
    // In a 320-wide cell the label covers x 260 to 310.
    m_addLabel->move(width() - 60, (height() - m_addLabel->height()) / 2);
    m_addLabel->raise();
    QLabel *text = textLabel();
    text->resize(qMax(0, text->width() - 70), text->height());
}
