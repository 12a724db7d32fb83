/*
 * Paints a centred row of 7-point dots, 16 points apart, with the current one in its own colour.
 * Each setter stores or clamps its value and then repaints.
 */
#include "PageControl.h"

#include <QPainter>

namespace {
constexpr qreal kDot = 7.0;
constexpr qreal kStep = 16.0;
} // namespace

PageControl::PageControl(QWidget *parent) : QWidget(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void PageControl::setNumberOfPages(int pages)
{
    m_pages = qMax(0, pages);
    // Clamps the current page again against the new count.
    setCurrentPage(m_current);
    update();
}

void PageControl::setCurrentPage(int page)
{
    // With no pages the current page is 0.
    m_current = m_pages > 0 ? qBound(0, page, m_pages - 1) : 0;
    update();
}

void PageControl::setPageIndicatorTintColor(const QColor &color)
{
    m_tint = color;
    update();
}

void PageControl::setCurrentPageIndicatorTintColor(const QColor &color)
{
    m_currentTint = color;
    update();
}

void PageControl::paintEvent(QPaintEvent *)
{
    if (m_pages <= 0)
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    // The span from the first dot's left edge to the last dot's right edge: 4 pages give 16 × 3 +
    // 7 = 55.
    const qreal total = kStep * (m_pages - 1) + kDot;
    qreal x = (width() - total) / 2.0;
    const qreal y = (height() - kDot) / 2.0;
    for (int i = 0; i < m_pages; ++i) {
        p.setBrush(i == m_current ? m_currentTint : m_tint);
        p.drawEllipse(QRectF(x, y, kDot, kDot));
        x += kStep;
    }
}
