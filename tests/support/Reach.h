#pragma once

// Whether a person can reach a control on the window, and bringing it there
// the way a person does: by dragging the page it sits on with a finger, or by
// turning the mouse wheel over it, never by setting a scroll position.

#include "WindowPointer.h"

#include "platform/DragScroll.h"
#include "platform/TableView.h"
#include "platform/Window.h"

#include <QAbstractScrollArea>
#include <QScrollBar>
#include <QString>
#include <QWidget>
#include <functional>

namespace Reach {

inline QRect windowRect(const QWidget *w)
{
    return QRect(w->mapTo(&Window::shared(), QPoint(0, 0)), w->size());
}

// The part of the widget that its ancestors and the window let show.
inline QRect visiblePart(const QWidget *w)
{
    Window &win = Window::shared();
    QRect visible = windowRect(w);
    for (const QWidget *p = w->parentWidget(); p && p != &win; p = p->parentWidget())
        visible &= windowRect(p);
    return visible & win.rect();
}

// What a view holds, in window points: a list's plane is only as large as its
// view, but it holds the list's whole content, laid from the offset above.
inline QRect extentOf(const QWidget *w)
{
    const QWidget *viewport = w->parentWidget();
    const auto *list = viewport ? qobject_cast<const TableView *>(viewport->parentWidget()) : nullptr;
    if (!list || list->widget() != w)
        return windowRect(w);
    const QRect plane = windowRect(w);
    return QRect(plane.left(), plane.top() - list->contentOffset(), plane.width(),
                 qMax(list->contentHeight(), plane.height() + list->contentOffset()));
}

// The plane a page that moves under a finger scrolls; a list whose scrolling
// is switched off is only a frame that cuts what lies outside it.
inline bool isScrollPlane(const QWidget *w)
{
    const QWidget *viewport = w->parentWidget();
    const auto *area =
        viewport ? qobject_cast<const QAbstractScrollArea *>(viewport->parentWidget()) : nullptr;
    return area && area->viewport() == viewport && DragScroll::scrolls(area);
}

// The part of the widget that the views it is built into let show, wherever
// the pages around it are scrolled: a button drawn partly outside its panel
// is only ever the part inside. A widget beyond the end of its page is not
// cut here: no scrolling shows it, and that is a fault.
inline QRect ownPart(const QWidget *w)
{
    QRect own = windowRect(w);
    for (const QWidget *p = w; p && !isScrollPlane(p) && p->parentWidget(); p = p->parentWidget()) {
        if (p->parentWidget() == &Window::shared())
            break;
        own &= extentOf(p->parentWidget());
    }
    return own;
}

inline QString describe(const QWidget *w)
{
    if (!w)
        return QStringLiteral("nothing");
    return w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
}

// What a finger on the widget's middle touches, when it is not the widget.
inline QWidget *coverOf(const QWidget *w)
{
    const QPoint middle = visiblePart(w).center();
    QWidget *hit = Window::shared().childAt(middle);
    if (hit && (hit == w || w->isAncestorOf(hit)))
        return nullptr;
    return hit ? hit : &Window::shared();
}

// The page the widget moves with, or null when it moves with none.
inline const QWidget *planeOf(const QWidget *w)
{
    for (const QWidget *p = w; p; p = p->parentWidget())
        if (isScrollPlane(p))
            return p;
    return nullptr;
}

// Lies under a view that moves with it wherever its page is scrolled (a
// picture over its add button), or is fixed and lies whole under what covers
// it (a screen's bar under a list drawn over it): a person never sees it.
inline bool hiddenUnder(const QWidget *w)
{
    const QWidget *cover = coverOf(w);
    if (!cover || cover == &Window::shared())
        return false;
    if (planeOf(cover) == planeOf(w))
        return true;
    if (planeOf(w))
        return false;
    const QRect part = visiblePart(w);
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            const QPoint p(part.left() + 1 + (part.width() - 3) * i / 2,
                           part.top() + 1 + (part.height() - 3) * j / 2);
            QWidget *hit = Window::shared().childAt(p);
            if (hit && (hit == w || w->isAncestorOf(hit)))
                return false;
        }
    return true;
}

// Whole inside the window and every page around it, and a finger on its
// middle lands on it.
inline bool inReach(const QWidget *w)
{
    const QRect own = ownPart(w);
    return w->isVisible() && !own.isEmpty() && visiblePart(w) == own && !coverOf(w);
}

// The pages around the widget that move under a finger, innermost first.
inline QList<QAbstractScrollArea *> areasAround(const QWidget *w)
{
    QList<QAbstractScrollArea *> out;
    for (QWidget *p = w->parentWidget(); p; p = p->parentWidget())
        if (auto *area = qobject_cast<QAbstractScrollArea *>(p);
            area && area->viewport()->isAncestorOf(w) && DragScroll::scrolls(area))
            out.append(area);
    return out;
}

enum class Means
{
    Drag,
    Wheel
};

// A point of the area's visible part where a touch moves that area (not a
// list inside it, not a view that keeps its touches).
inline bool handleOf(QAbstractScrollArea *area, QPoint *at)
{
    const QRect part = visiblePart(area->viewport());
    if (part.isEmpty())
        return false;
    for (int dy = part.height() / 2; dy >= 0; dy -= 6) {
        for (int sign : {1, -1}) {
            for (int x : {part.center().x(), part.left() + part.width() / 4,
                          part.left() + part.width() * 3 / 4, part.left() + 4, part.right() - 4}) {
                const QPoint p(x, part.center().y() + sign * dy);
                if (!part.contains(p))
                    continue;
                QWidget *hit = Window::shared().childAt(p);
                if (hit && DragScroll::areaFor(hit) == area) {
                    *at = p;
                    return true;
                }
            }
        }
    }
    return false;
}

// The part of a page's viewport the window shows, clipped by the pages
// around it.
inline QRect shownPart(QAbstractScrollArea *area)
{
    return visiblePart(area->viewport());
}

// How far the page must move (down positive, as a finger moves) to bring the
// rect's middle to the middle of what the page shows, as far as it goes; 0
// when the page shows the rect's whole height already (unless something
// covers it there) or cannot move.
inline int pageMove(QAbstractScrollArea *area, const QRect &wanted, bool covered)
{
    const QRect part = shownPart(area);
    if (part.isEmpty() || (!covered && wanted.top() >= part.top() && wanted.bottom() <= part.bottom()))
        return 0;
    const QScrollBar *bar = area->verticalScrollBar();
    const int move = part.center().y() - wanted.center().y();
    return move < 0 ? -qMin(-move, bar->maximum() - bar->value()) : qMin(move, bar->value() - bar->minimum());
}

// The view the widget is built into that cuts it off whole where no page
// moves it (a row past the end of a list that does not scroll), or null.
inline const QWidget *cutOffBy(const QWidget *w)
{
    QRect own = windowRect(w);
    for (const QWidget *p = w; p && !isScrollPlane(p) && p->parentWidget(); p = p->parentWidget()) {
        if (p->parentWidget() == &Window::shared())
            break;
        own &= extentOf(p->parentWidget());
        if (own.isEmpty())
            return p->parentWidget();
    }
    return nullptr;
}

// Moves the pages around the widget until it is whole in sight and a finger
// reaches it, by drags or wheel turns through the window. On failure, why.
// `settle` runs after each move (the app's queued work).
inline bool bringIntoReach(QWidget *w, Means means, const std::function<void()> &settle, QString *why)
{
    // No page can bring into sight what the views around it cut away.
    if (const QWidget *cut = cutOffBy(w)) {
        // A list's viewport is named by its list.
        const auto *list = qobject_cast<const QAbstractScrollArea *>(cut->parentWidget());
        const QWidget *frame = list && list->viewport() == cut ? list : cut;
        *why = QStringLiteral("%1 is cut off by %2, which does not scroll").arg(describe(w), describe(frame));
        return false;
    }
    for (int attempt = 0; attempt < 80; ++attempt) {
        if (inReach(w))
            return true;
        const QRect wanted = ownPart(w);
        const bool covered = visiblePart(w) == wanted && coverOf(w);
        // The innermost page that can move the widget further into sight; an
        // inner list at its end leaves the rest to the page around it.
        QAbstractScrollArea *area = nullptr;
        int move = 0;
        for (QAbstractScrollArea *a : areasAround(w)) {
            if ((move = pageMove(a, wanted, covered)) != 0) {
                area = a;
                break;
            }
        }
        if (!area) {
            if (visiblePart(w).isEmpty())
                *why = QStringLiteral("%1 lies outside the window, where nothing scrolls").arg(describe(w));
            else if (visiblePart(w) != wanted)
                *why = QStringLiteral("%1 is clipped where nothing scrolls further").arg(describe(w));
            else
                *why = QStringLiteral("%1 is covered by %2").arg(describe(w), describe(coverOf(w)));
            return false;
        }
        QPoint at;
        if (!handleOf(area, &at)) {
            *why = QStringLiteral("%1 lies in %2, which no finger can move").arg(describe(w), describe(area));
            return false;
        }
        QScrollBar *bar = area->verticalScrollBar();
        const int before = bar->value();
        if (means == Means::Drag) {
            // A stroke no longer than the page shows, as a thumb makes it, and
            // longer than a tap may wander: a short move goes the other way
            // first and comes back past it.
            const int reach = shownPart(area).height() - 10;
            const int sure = DragScroll::kSlop + 12;
            if (qAbs(move) < sure) {
                const int back = move > 0 ? -sure : sure;
                const int room = back > 0 ? bar->value() - bar->minimum() : bar->maximum() - bar->value();
                if (room < sure) {
                    *why = QStringLiteral("%1 would need a stroke shorter than a tap to reach %2")
                               .arg(describe(area), describe(w));
                    return false;
                }
                WindowPointer::drag(at, at + QPoint(0, back), 8);
                settle();
                WindowPointer::drag(at, at + QPoint(0, move - back), 8);
            } else {
                WindowPointer::drag(at, at + QPoint(0, qBound(-reach, move, reach)), 8);
            }
        } else {
            WindowPointer::wheel(at, move < 0 ? -120 : 120);
        }
        settle();
        if (bar->value() == before) {
            *why = QStringLiteral("%1 did not move under a %2 at (%3, %4)")
                       .arg(describe(area),
                            means == Means::Drag ? QStringLiteral("drag") : QStringLiteral("wheel"))
                       .arg(at.x())
                       .arg(at.y());
            return false;
        }
    }
    *why = QStringLiteral("%1 never came whole into reach").arg(describe(w));
    return false;
}

} // namespace Reach
