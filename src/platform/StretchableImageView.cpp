/*
 * A widget that draws its StretchableImage over its whole rect on each paint.
 */
#include "StretchableImageView.h"

#include <QPainter>

StretchableImageView::StretchableImageView(QWidget *parent) : QWidget(parent)
{
    // Clicks fall through to widgets beneath until setUserInteractionEnabled(true).
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void StretchableImageView::setImage(const StretchableImage &image)
{
    m_image = image;
    update();
}

void StretchableImageView::setUserInteractionEnabled(bool enabled)
{
    setAttribute(Qt::WA_TransparentForMouseEvents, !enabled);
}

void StretchableImageView::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    m_image.draw(p, rect());
}
