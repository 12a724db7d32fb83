/*
 * Reads each widget's frame edges and sizes from its geometry in parent coordinates, as floats,
 * and empties a widget of its direct child widgets.
 */
#include "Common.h"

#include <QWidget>

float left(const QWidget *view)
{
    return float(view->geometry().x());
}

float top(const QWidget *view)
{
    return float(view->geometry().y());
}

float right(const QWidget *view)
{
    return float(view->geometry().x() + view->geometry().width());
}

float bottom(const QWidget *view)
{
    return float(view->geometry().y() + view->geometry().height());
}

float width(const QWidget *view)
{
    return float(view->geometry().width());
}

float height(const QWidget *view)
{
    return float(view->geometry().height());
}

void removeAllSubviews(QWidget *view)
{
    // Each pass asks for the children again because detaching one changes the list. Deletion is
    // deferred, so a child still handling an event is not freed mid-event.
    for (;;) {
        const auto subviews = view->findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
        if (subviews.isEmpty())
            break;
        QWidget *last = subviews.last();
        last->setParent(nullptr);
        last->deleteLater();
    }
}
