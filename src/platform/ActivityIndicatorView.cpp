/*
 * Draws a twelve-spoke wheel whose bright spoke moves on every 80 ms while animating.
 * startAnimating shows the widget and makes a single repeating Timer; stopAnimating deletes that
 * timer and hides; each tick advances the step and repaints.
 */
#include "ActivityIndicatorView.h"

#include "Timer.h"

#include <QPainter>
#include <cmath>

namespace {
constexpr int kSpokes = 12;
constexpr qint64 kStepMs = 80;
} // namespace

ActivityIndicatorView::ActivityIndicatorView(QWidget *parent) : QWidget(parent)
{
    // Taps pass through the wheel to the widgets beneath it.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    hide();
}

void ActivityIndicatorView::startAnimating()
{
    m_animating = true;
    show();
    // Starting while already animating keeps the existing timer rather than adding a second one.
    if (!m_timer)
        m_timer = Timer::scheduled(kStepMs, true, this, [this] {
            m_step = (m_step + 1) % kSpokes;
            update();
        });
}

void ActivityIndicatorView::stopAnimating()
{
    m_animating = false;
    if (m_timer)
        m_timer->deleteLater();
    m_timer = nullptr;
    hide();
}

void ActivityIndicatorView::setColor(const QColor &color)
{
    m_color = color;
    update();
}

void ActivityIndicatorView::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QPointF c = QRectF(rect()).center();
    const qreal r = qMin(width(), height()) / 2.0;
    for (int i = 0; i < kSpokes; ++i) {
        QColor col = m_color;
        // Opacity runs from 0.25 to 1 by each spoke's distance behind the step: at step 3, spoke 3
        // gets 0.25 and spoke 2 gets 1.
        col.setAlphaF(0.25 + 0.75 * ((i - m_step + kSpokes) % kSpokes) / double(kSpokes - 1));
        const double a = 2 * M_PI * i / kSpokes;
        // Angles start at the top and go clockwise, because screen y grows downward.
        const QPointF dir(std::sin(a), -std::cos(a));
        p.setPen(QPen(col, qMax(1.5, r / 5), Qt::SolidLine, Qt::RoundCap));
        p.drawLine(c + dir * r * 0.45, c + dir * r * 0.9);
    }
}
