/*
 * Paints a colour-filled rectangle at a fractional frame, inside a widget covering that frame
 * rounded outward to whole points.
 */
#include "Hairline.h"

#include <QPainter>

Hairline::Hairline(const QRectF &frame, const QColor &color, QWidget *parent)
    : QWidget(parent), m_frame(frame), m_color(color)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setGeometry(frame.toAlignedRect());
}

void Hairline::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    // Moves the frame into the widget's own coordinates so the fill keeps its fractional position.
    p.fillRect(QRectF(m_frame.topLeft() - QPointF(geometry().topLeft()), m_frame.size()), m_color);
}
