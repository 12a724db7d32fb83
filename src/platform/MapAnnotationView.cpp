/*
 * Paints one pin widget: a grey needle under a shaded round head whose colour follows pinColor. A
 * left-button press followed by a release inside the widget emits tapped. centerOffset, dropOffset
 * and the other flags are only stored here, for the map that places the view.
 */
#include "MapAnnotationView.h"

#include "MapAnnotation.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

MapAnnotationView::MapAnnotationView(MapAnnotation *annotation, const QString &reuseIdentifier,
                                     QWidget *parent)
    : QWidget(parent), m_reuseIdentifier(reuseIdentifier), m_annotation(annotation)
{
    setObjectName(QStringLiteral("mapPin"));
    setAttribute(Qt::WA_TranslucentBackground);
    // The widget has a fixed 16 × 39 size, and paintEvent's geometry is derived from kWidth.
    resize(kWidth, kHeight);
    setCursor(Qt::PointingHandCursor);
}

void MapAnnotationView::setPinColor(PinColor color)
{
    m_pinColor = color;
    update();
}

QColor MapAnnotationView::headColor() const
{
    switch (m_pinColor) {
    case PinColor::Green:
        return QColor(46, 184, 76);
    case PinColor::Purple:
        return QColor(150, 72, 200);
    case PinColor::Red:
        break;
    }
    return QColor(222, 40, 36);
}

void MapAnnotationView::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const double cx = width() / 2.0;
    // The head radius is 7 for a 16-wide pin, leaving a pixel so the antialiased outline is not
    // clipped.
    const double r = kWidth / 2.0 - 1.0;
    // The needle from under the head down to the point the pin marks.
    p.setPen(QPen(QColor(120, 120, 120), 1.5));
    // The needle runs from y = 14, the head's diameter, to the bottom row at y = 38.
    p.drawLine(QPointF(cx, r * 2.0), QPointF(cx, height() - 1.0));
    QRadialGradient shine(QPointF(cx - r / 3.0, r * 0.7), r * 1.4);
    const QColor head = headColor();
    shine.setColorAt(0.0, head.lighter(170));
    shine.setColorAt(0.35, head);
    shine.setColorAt(1.0, head.darker(150));
    p.setPen(QPen(head.darker(180), 0.8));
    p.setBrush(shine);
    // The head is centred at y = r + 1, so its top edge sits one pixel below the widget's top.
    p.drawEllipse(QPointF(cx, r + 1.0), r, r);
}

void MapAnnotationView::mousePressEvent(QMouseEvent *event)
{
    m_pressed = event->button() == Qt::LeftButton;
    event->accept();
}

void MapAnnotationView::mouseReleaseEvent(QMouseEvent *event)
{
    const bool wasPressed = m_pressed;
    m_pressed = false;
    event->accept();
    // A tap needs a left-button press and a release that lands inside the view. Releasing after
    // dragging off the pin emits nothing.
    if (wasPressed && rect().contains(event->position().toPoint()))
        Q_EMIT tapped();
}
