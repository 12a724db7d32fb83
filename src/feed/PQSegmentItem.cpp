/*
 * A segment bar button that paints itself: a light grey fill with a centred title, black while
 * selected and grey otherwise. setSelected also copies the state into a "selected" dynamic
 * property and repaints.
 */
#include "PQSegmentItem.h"

#include "app/BaseInfo.h"

#include <QPainter>

PQSegmentItem::PQSegmentItem(QWidget *parent) : QAbstractButton(parent)
{
    setFocusPolicy(Qt::NoFocus);
    setFont(BaseInfo::systemFontOfSize(14));
}

void PQSegmentItem::settitle(const QString &title)
{
    setText(title);
    update();
}

void PQSegmentItem::setSelected(bool selected)
{
    m_selected = selected;
    setProperty("selected", selected);
    update();
}

void PQSegmentItem::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), QColor::fromRgbF(0.96f, 0.96f, 0.96f));
    p.setFont(font());
    // The text colour is the only visible sign of selection; pressed or checked states are not
    // drawn.
    p.setPen(m_selected ? QColor(Qt::black) : QColor(128, 128, 128));
    p.drawText(rect(), Qt::AlignCenter, text());
}
