#pragma once

// Bringing a row of a list into view the way a person does, by finger
// strokes through the window: a list builds only the rows in view and near
// it, so a test that reads or touches a row further on scrolls to it first.

#include "AppHarness.h"
#include "Reach.h"
#include "WindowPointer.h"

#include "platform/DragScroll.h"
#include "platform/TableView.h"
#include "platform/TableViewCell.h"
#include "platform/Window.h"

#include <QScrollBar>

namespace RowReach {

// Strokes the list until the content rect (the plane's points) lies whole in
// view, or begins at the top of the view when it is taller; false when no
// finger can move the list further toward it. With `wheel`, turns the mouse
// wheel over the list instead, a notch at a time.
inline bool strokeTo(AppHarness &h, TableView *list, const QRect &wanted, bool wheel = false)
{
    if (!list || wanted.isEmpty())
        return false;
    // A list that does not scroll shows its rows as the page around it
    // scrolls: Reach brings them in.
    if (!DragScroll::scrolls(list))
        return true;
    QScrollBar *bar = list->verticalScrollBar();
    const int viewHeight = list->viewport()->height();
    const int sure = DragScroll::kSlop + 12;
    for (int attempt = 0; attempt < 400; ++attempt) {
        const int offset = bar->value();
        // A row taller than the view shows from its top, in the view's upper half.
        if (wanted.height() > viewHeight ? wanted.top() >= offset && wanted.top() - offset < viewHeight / 2
                                         : wanted.top() >= offset && wanted.bottom() < offset + viewHeight)
            return true;
        const int target = wanted.height() > viewHeight ? wanted.top() : wanted.center().y() - viewHeight / 2;
        int move = qBound(bar->minimum(), target, bar->maximum()) - offset;
        if (move == 0)
            return false;
        // A stroke shorter than a tap may wander would be a tap.
        if (qAbs(move) < sure) {
            const int room = move > 0 ? bar->maximum() - offset : offset - bar->minimum();
            if (room < sure)
                return false;
            move = move > 0 ? sure : -sure;
        }
        const QRect shown = Reach::visiblePart(list->viewport());
        if (shown.height() < 2 * sure)
            return false;
        const int reach = shown.height() / 2 - 4;
        move = qBound(-reach, move, reach);
        h.waitForTransitions();
        if (wheel)
            WindowPointer::wheel(shown.center(), move > 0 ? -120 : 120);
        else
            WindowPointer::drag(shown.center(), shown.center() - QPoint(0, move), 8);
        h.processEvents();
        if (bar->value() == offset)
            return false;
    }
    return false;
}

// The cell of the row, brought whole into view by strokes (or with its top
// at the top of the view when it is taller); null when none can be.
inline TableViewCell *cell(AppHarness &h, TableView *list, const IndexPath &path)
{
    if (!list || !strokeTo(h, list, list->rectForRowAtIndexPath(path)))
        return nullptr;
    return list->cellForRowAtIndexPath(path);
}

// The section's header view, brought into view the same way.
inline QWidget *header(AppHarness &h, TableView *list, int section)
{
    if (!list || !strokeTo(h, list, list->rectForHeaderInSection(section)))
        return nullptr;
    return list->headerViewForSection(section);
}

} // namespace RowReach
