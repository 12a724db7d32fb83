/*
 * A scroll area with a single content widget, which layoutPlane sizes to the larger of the
 * viewport and contentSize. This happens on construction, on each resize and on each contentSize
 * change. Children keep the frames they had when added, now read as plane coordinates, and the
 * scroll bars' values make up the content offset.
 */
#include "ScrollView.h"

#include "DragScroll.h"
#include "PhoneStyle.h"
#include "PullToRefresh.h"

#include <QScrollBar>

ScrollView::ScrollView(QWidget *parent) : QScrollArea(parent), m_content(new QWidget)
{
    DragScroll::install();
    PhoneStyle::install();
    setFrameShape(QFrame::NoFrame);
    // Not resizable, so layoutPlane rather than the area decides the plane's size, and the plane
    // can exceed the viewport.
    setWidgetResizable(false);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_content->setObjectName("scrollContent");
    m_content->setAutoFillBackground(false);
    setWidget(m_content);
    // The plane shows the area's own background colour.
    viewport()->setAutoFillBackground(true);
    layoutPlane();
}

ScrollView::~ScrollView()
{
    // Refresh bars attached to this area watch its events: they go while it is whole.
    delete PullToRefresh::of(this);
}

void ScrollView::addSubview(QWidget *child)
{
    if (!child)
        return;
    // The frame is read first and set again after reparenting, so the child keeps it as plane
    // coordinates. show is needed because reparenting hides a widget.
    const QRect frame = child->geometry();
    child->setParent(m_content);
    child->setGeometry(frame);
    child->show();
}

void ScrollView::setContentSize(const QSize &size)
{
    m_contentSize = size;
    layoutPlane();
}

QPoint ScrollView::contentOffset() const
{
    return QPoint(horizontalScrollBar()->value(), verticalScrollBar()->value());
}

void ScrollView::setContentOffset(const QPoint &offset)
{
    horizontalScrollBar()->setValue(offset.x());
    verticalScrollBar()->setValue(offset.y());
}

void ScrollView::setShowsVerticalScrollIndicator(bool shows)
{
    setVerticalScrollBarPolicy(shows ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
}

void ScrollView::setShowsHorizontalScrollIndicator(bool shows)
{
    setHorizontalScrollBarPolicy(shows ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
}

void ScrollView::setBackgroundColor(const QColor &color)
{
    QPalette p = viewport()->palette();
    p.setColor(QPalette::Base, color);
    p.setColor(QPalette::Window, color);
    viewport()->setPalette(p);
    // Both the viewport and the area get the colour, under the Base and Window roles.
    setPalette(p);
}

void ScrollView::resizeEvent(QResizeEvent *event)
{
    QScrollArea::resizeEvent(event);
    layoutPlane();
}

void ScrollView::layoutPlane()
{
    // maximumViewportSize leaves out the scroll bars, so a bar that appears does not shrink the
    // plane.
    const QSize visible = maximumViewportSize();
    m_content->resize(qMax(visible.width(), m_contentSize.width()),
                      qMax(visible.height(), m_contentSize.height()));
}
