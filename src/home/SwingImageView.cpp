/*
 * Paints its image turned by the set angle about the view's centre. At 0 the base ImageView paints
 * it, so base painting applies only at rest.
 */
#include "SwingImageView.h"

#include <QPainter>

SwingImageView::SwingImageView(QWidget *parent) : ImageView(parent) {}

void SwingImageView::setAngle(double degrees)
{
    // Adding 1000 to both values lets qFuzzyCompare, which fails near 0, ignore tiny changes, so
    // equal angles trigger no repaint.
    if (qFuzzyCompare(m_angle + 1000, degrees + 1000))
        return;
    m_angle = degrees;
    update();
}

void SwingImageView::paintEvent(QPaintEvent *event)
{
    if (qFuzzyIsNull(m_angle)) {
        ImageView::paintEvent(event);
        return;
    }
    const QImage picture = image();
    if (picture.isNull())
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.setRenderHint(QPainter::Antialiasing);
    p.translate(width() / 2.0, height() / 2.0);
    p.rotate(m_angle);
    p.translate(-width() / 2.0, -height() / 2.0);
    p.drawImage(QRectF(rect()), picture);
}
