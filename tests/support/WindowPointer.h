#pragma once

// A finger on the app's window: presses, moves and releases handed to the
// window itself, as the platform hands them over, so Qt sends each to the
// widget under the finger (and the rest of the touch to the widget that took
// the press) exactly as it does for a person's touch.

#include "platform/DragScroll.h"
#include "platform/PullToRefresh.h"
#include "platform/Window.h"

#include <QAbstractScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>
#include <QWindow>

namespace WindowPointer {

inline QWindow *handle()
{
    Window::shared().winId();
    return Window::shared().windowHandle();
}

// A point of a widget in window points (its middle by default).
inline QPoint inWindow(const QWidget *w, QPoint local = QPoint(-1, -1))
{
    if (local == QPoint(-1, -1))
        local = w->rect().center();
    return w->mapTo(&Window::shared(), local);
}

// True when a touch at that window point lands on the widget or inside it.
inline bool reaches(const QWidget *w, QPoint at)
{
    const QWidget *hit = Window::shared().childAt(at);
    return hit && (hit == w || w->isAncestorOf(hit));
}

inline void tap(QPoint at)
{
    QTest::mouseClick(handle(), Qt::LeftButton, Qt::NoModifier, at);
}

inline void tap(const QWidget *w)
{
    tap(inWindow(w));
}

// One notch of the mouse wheel over a point (120 turns up, -120 down), handed
// to the window as the platform hands it over.
inline void wheel(QPoint at, int delta)
{
    QWindow *w = handle();
    QWheelEvent e(QPointF(at), QPointF(w->mapToGlobal(at)), QPoint(), QPoint(0, delta), Qt::NoButton,
                  Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(w, &e);
}

// Press at `from`, move there in even steps, let go.
inline void drag(QPoint from, QPoint to, int steps = 6)
{
    QWindow *w = handle();
    QTest::mousePress(w, Qt::LeftButton, Qt::NoModifier, from);
    steps = qMax(1, steps);
    for (int i = 1; i <= steps; ++i)
        QTest::mouseMove(w, from + (to - from) * i / steps);
    QTest::mouseRelease(w, Qt::LeftButton, Qt::NoModifier, to);
}

// A swipe from right to left through the middle of the widget.
inline void swipeLeft(const QWidget *w, int distance = 160)
{
    const QPoint middle = inWindow(w);
    drag(middle + QPoint(distance / 2, 0), middle - QPoint(distance / 2, 0), 8);
}

// Pulls a list up past its last row, as a person does: strokes up until the
// end shows, then one stroke further than the pull distance. False when the
// list cannot be touched there or takes no pull.
inline bool pullUp(QAbstractScrollArea *list)
{
    QWidget *vp = list->viewport();
    const int x = vp->width() / 2;
    const QPoint low = inWindow(vp, QPoint(x, vp->height() * 3 / 4));
    const QPoint high = inWindow(vp, QPoint(x, vp->height() / 4));
    if (!reaches(list, low) || !reaches(list, high))
        return false;
    // Whole strokes while the end is further than one; the last one goes past it.
    const QScrollBar *bar = list->verticalScrollBar();
    const int stroke = low.y() - high.y();
    for (int i = 0; bar->maximum() - bar->value() > stroke && i < 100; ++i)
        drag(low, high, 8);
    const int rest = bar->maximum() - bar->value();
    drag(low, low - QPoint(0, rest + PullToRefresh::kTriggerDistance + 20), 8);
    PullToRefresh *bars = PullToRefresh::of(list);
    return bars && bars->isFooterRefreshing();
}

// Strokes a list down, as a person does, until its first row shows at the top.
// False when the list cannot be touched there or did not get there.
inline bool scrollToTop(QAbstractScrollArea *list)
{
    QWidget *vp = list->viewport();
    const int x = vp->width() / 2;
    const QPoint high = inWindow(vp, QPoint(x, vp->height() / 4));
    const QPoint low = inWindow(vp, QPoint(x, vp->height() * 3 / 4));
    if (!reaches(list, low) || !reaches(list, high))
        return false;
    const QScrollBar *bar = list->verticalScrollBar();
    const int stroke = low.y() - high.y();
    for (int i = 0; bar->value() > bar->minimum() && i < 100; ++i)
        // A stroke shorter than the slop would scroll nothing; one a little
        // past the top pulls too little to load anything.
        drag(high, high + QPoint(0, qBound(DragScroll::kSlop * 2, bar->value() - bar->minimum(), stroke)), 8);
    return bar->value() == bar->minimum();
}

// Pulls a list down past its first row, as a person does to load what lies
// above it: strokes down until the top shows, then one stroke further than the
// pull distance. False when the list cannot be touched there.
inline bool pullDown(QAbstractScrollArea *list)
{
    if (!scrollToTop(list))
        return false;
    QWidget *vp = list->viewport();
    const QPoint high = inWindow(vp, QPoint(vp->width() / 2, vp->height() / 4));
    drag(high, high + QPoint(0, PullToRefresh::kTriggerDistance * 2 + 20), 8);
    return true;
}

} // namespace WindowPointer
