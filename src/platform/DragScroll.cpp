#include "DragScroll.h"

#include "PullToRefresh.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QMouseEvent>
#include <QScrollBar>
#include <QWheelEvent>

namespace {
const char *const kKeepsTouches = "korvelKeepsTouches";
QPointer<DragScroll> s_installed;
} // namespace

// Scrolling switched off, or nothing to scroll and no pull to offer: the
// drag is the business of the area around.
bool DragScroll::scrolls(const QAbstractScrollArea *area)
{
    const QScrollBar *bar = area->verticalScrollBar();
    if (!area->isEnabled() || !bar->isEnabled())
        return false;
    if (bar->maximum() > bar->minimum())
        return true;
    const PullToRefresh *bars = PullToRefresh::of(const_cast<QAbstractScrollArea *>(area));
    return bars && (bars->hasHeader() || (bars->hasFooter() && !bars->isFooterHidden()));
}

DragScroll::DragScroll() : QObject(qApp)
{
    setObjectName(QStringLiteral("dragScroll"));
    qApp->installEventFilter(this);
}

void DragScroll::install()
{
    if (!s_installed && qApp)
        s_installed = new DragScroll;
}

QWidget *DragScroll::touchedWidget()
{
    return s_installed ? s_installed->m_touched.data() : nullptr;
}

void DragScroll::keepTouches(QWidget *view)
{
    if (view)
        view->setProperty(kKeepsTouches, true);
}

QAbstractScrollArea *DragScroll::areaFor(QWidget *widget)
{
    for (QWidget *w = widget; w && !w->isWindow(); w = w->parentWidget()) {
        if (w->property(kKeepsTouches).toBool())
            return nullptr;
        auto *area = qobject_cast<QAbstractScrollArea *>(w->parentWidget());
        if (area && area->viewport() == w && scrolls(area))
            return area;
    }
    return nullptr;
}

namespace {

// Whether the area still moves that way: it is not at that end, or a pull
// waits past it.
bool movesToward(const QAbstractScrollArea *area, int dy)
{
    const QScrollBar *bar = area->verticalScrollBar();
    const PullToRefresh *bars = PullToRefresh::of(const_cast<QAbstractScrollArea *>(area));
    if (dy > 0)
        return bar->value() > bar->minimum() || (bars && bars->hasHeader());
    return bar->value() < bar->maximum() || (bars && bars->hasFooter() && !bars->isFooterHidden());
}

} // namespace

QAbstractScrollArea *DragScroll::areaFor(QWidget *widget, int dy)
{
    QAbstractScrollArea *innermost = areaFor(widget);
    for (QAbstractScrollArea *area = innermost; area; area = areaFor(area)) {
        if (dy == 0 || movesToward(area, dy))
            return area;
    }
    return innermost;
}

bool DragScroll::eventFilter(QObject *watched, QEvent *event)
{
    // The event's type first: other events reach objects still being built.
    const QEvent::Type type = event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseMove && type != QEvent::MouseButtonRelease &&
        type != QEvent::Wheel)
        return false;
    if (m_cancelling || !watched->isWidgetType())
        return false;
    auto *widget = static_cast<QWidget *>(watched);
    switch (type) {
    case QEvent::MouseButtonPress: {
        auto *e = static_cast<QMouseEvent *>(event);
        if (e->button() != Qt::LeftButton)
            return false;
        const QPoint pos = e->globalPosition().toPoint();
        // The same press travelling up from a child that ignored it counts once.
        // Any other press is a new touch, also when the last touch's release
        // never came here (a long press on a row takes it).
        if (m_pressed && pos == m_pressPos && e->timestamp() == m_pressTime)
            return false;
        if (m_dragging)
            endDrag();
        m_touched = widget;
        m_pressed = true;
        m_dragging = false;
        m_pressPos = m_lastPos = pos;
        m_pressTime = e->timestamp();
        m_pressedWidget = widget;
        m_area = nullptr;
        return false;
    }
    case QEvent::MouseMove: {
        auto *e = static_cast<QMouseEvent *>(event);
        if (!m_pressed || !(e->buttons() & Qt::LeftButton))
            return false;
        const QPoint pos = e->globalPosition().toPoint();
        if (!m_dragging) {
            const QPoint moved = pos - m_pressPos;
            if (qAbs(moved.y()) <= kSlop)
                return false;
            // Sideways first: a swipe, not a scroll, and the whole touch stays so.
            if (qAbs(moved.x()) > qAbs(moved.y()) || !(m_area = areaFor(m_pressedWidget, moved.y()))) {
                m_pressed = false;
                return false;
            }
            m_dragging = true;
            cancelPress(m_pressedWidget);
        }
        moveBy(pos.y() - m_lastPos.y());
        m_lastPos = pos;
        return true;
    }
    case QEvent::MouseButtonRelease: {
        auto *e = static_cast<QMouseEvent *>(event);
        if (e->button() == Qt::LeftButton)
            m_touched = nullptr;
        if (!m_pressed || e->button() != Qt::LeftButton)
            return false;
        m_pressed = false;
        if (!m_dragging)
            return false;
        endDrag();
        return true;
    }
    case QEvent::Wheel: {
        auto *e = static_cast<QWheelEvent *>(event);
        const QPoint delta = e->pixelDelta().isNull() ? e->angleDelta() : e->pixelDelta();
        if (delta.y() == 0 || qAbs(delta.x()) > qAbs(delta.y()))
            return false;
        return wheel(widget, e->pixelDelta().isNull() ? 0 : delta.y(), event);
    }
    default:
        return false;
    }
}

void DragScroll::cancelPress(QWidget *pressed)
{
    if (!pressed)
        return;
    // The control under the finger hears its touch end far outside itself: it
    // lets go of its pressed look and takes no tap.
    QMouseEvent away(QEvent::MouseButtonRelease, QPointF(-100000, -100000), QPointF(-100000, -100000),
                     Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    m_cancelling = true;
    QCoreApplication::sendEvent(pressed, &away);
    m_cancelling = false;
}

void DragScroll::moveBy(int dy)
{
    if (!m_area || dy == 0)
        return;
    if (PullToRefresh *bars = PullToRefresh::of(m_area)) {
        bars->dragBy(dy);
        return;
    }
    // Moved as a person moves it (a slider action, not a plain value): its
    // indicator shows.
    QScrollBar *bar = m_area->verticalScrollBar();
    bar->setSliderPosition(bar->value() - dy);
}

void DragScroll::endDrag()
{
    m_dragging = false;
    if (PullToRefresh *bars = PullToRefresh::of(m_area))
        bars->dragEnded();
    m_area = nullptr;
}

bool DragScroll::wheel(QWidget *under, int pixels, QEvent *event)
{
    auto *e = static_cast<QWheelEvent *>(event);
    const int notches = e->angleDelta().y();
    QAbstractScrollArea *area = areaFor(under, pixels != 0 ? pixels : notches);
    if (!area)
        return false;
    QScrollBar *bar = area->verticalScrollBar();
    // A turn past an edge may be a pull: the bars look before the list moves.
    if (PullToRefresh *bars = PullToRefresh::of(area))
        bars->wheelBy(notches);
    // As the platform's own areas step: the system's lines per notch, at most a page.
    int step = pixels;
    if (step == 0) {
        step = qRound(notches / 120.0 * QApplication::wheelScrollLines() * bar->singleStep());
        step = qBound(-bar->pageStep(), step, bar->pageStep());
    }
    bar->setSliderPosition(bar->value() - step);
    e->accept();
    return true;
}
