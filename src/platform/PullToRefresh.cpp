/*
 * Turns drags and wheel turns that run past a list's top or bottom edge into a pull, and shows
 * that pull as a header or footer label placed in the list's viewport margins. When the pull goes
 * far enough, it starts the matching callback. dragBy, dragEnded and wheelBy feed setPull, which
 * records the edge and the distance. layoutBars then works out the margins and bar frames from
 * that pull and the refreshing flags, and updateTexts chooses each bar's text. A refresh stays on
 * until an end call clears its flag and the bars are laid out again.
 */
#include "PullToRefresh.h"

#include "DragScroll.h"

#include <QAbstractScrollArea>
#include <QEvent>
#include <QLabel>
#include <QScrollBar>

namespace {

// Two wheel notches past an edge count as a pull.
constexpr int kWheelTrigger = 240;

// Viewport margins are the list's own business, but the bars live in them:
// reach the setter through a class that may name it.
struct MarginAccess : QAbstractScrollArea
{
    static void set(QAbstractScrollArea *area, const QMargins &margins)
    {
        // The pointer's type names QAbstractScrollArea, so it can be applied to any scroll area;
        // no MarginAccess object is ever made.
        void (QAbstractScrollArea::*setter)(const QMargins &) = &MarginAccess::setViewportMargins;
        (area->*setter)(margins);
    }
};

// Builds one hidden, centred label that fills its own light background, so when shown it covers
// whatever lies beneath it; layoutBars sizes and shows it later.
QLabel *makeBar(QWidget *parent, const QString &name)
{
    auto *bar = new QLabel(parent);
    bar->setObjectName(name);
    bar->setAlignment(Qt::AlignCenter);
    bar->setAutoFillBackground(true);
    QPalette pal = bar->palette();
    pal.setColor(QPalette::Window, QColor(245, 245, 245));
    pal.setColor(QPalette::WindowText, QColor(120, 120, 120));
    bar->setPalette(pal);
    QFont f = bar->font();
    f.setPixelSize(13);
    bar->setFont(f);
    bar->hide();
    return bar;
}

} // namespace

// The object is a QObject child of the area, which is how of() finds it. The bars are child
// widgets of the area, outside its viewport, so they sit in the margins that layoutBars opens.
PullToRefresh::PullToRefresh(QAbstractScrollArea *area) : QObject(area), m_area(area)
{
    setObjectName(QStringLiteral("pullToRefresh"));
    m_header = makeBar(area, QStringLiteral("refreshHeader"));
    m_footer = makeBar(area, QStringLiteral("refreshFooter"));
    // Resize events of the area reach eventFilter, which keeps the bars as wide as the area and
    // keeps the footer at the area's bottom.
    area->installEventFilter(this);
    DragScroll::install();
}

PullToRefresh::~PullToRefresh() = default;

PullToRefresh *PullToRefresh::of(QAbstractScrollArea *area)
{
    // Only direct children are searched, so an instance attached to a nested list is not returned
    // for its parent.
    return area ? area->findChild<PullToRefresh *>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}

PullToRefresh *PullToRefresh::ensure(QAbstractScrollArea *area)
{
    if (!area)
        return nullptr;
    if (PullToRefresh *existing = of(area))
        return existing;
    return new PullToRefresh(area);
}

void PullToRefresh::addHeaderWithCallback(std::function<void()> callback)
{
    m_headerCallback = std::move(callback);
}

void PullToRefresh::addFooterWithCallback(std::function<void()> callback)
{
    m_footerCallback = std::move(callback);
}

void PullToRefresh::headerBeginRefreshing()
{
    // Nothing happens without a callback or while a header refresh is on. Otherwise any pull under
    // way is dropped, and the list is scrolled to its top so the busy header shows above the first
    // rows.
    if (!m_headerCallback || m_headerRefreshing)
        return;
    m_headerRefreshing = true;
    setPull(Edge::None, 0);
    if (m_area)
        m_area->verticalScrollBar()->setValue(m_area->verticalScrollBar()->minimum());
    // The callback may end the refresh at once; hold a copy in case it replaces itself.
    const auto callback = m_headerCallback;
    callback();
}

void PullToRefresh::footerBeginRefreshing()
{
    // A hidden footer also refuses to start. Unlike the header, the list is not scrolled here.
    if (!m_footerCallback || m_footerRefreshing || m_footerHidden)
        return;
    m_footerRefreshing = true;
    setPull(Edge::None, 0);
    const auto callback = m_footerCallback;
    callback();
}

void PullToRefresh::headerEndRefreshing()
{
    // Clearing the flag and laying out again closes this bar's margin, unless a pull is still
    // under way at that edge.
    m_headerRefreshing = false;
    layoutBars();
}

void PullToRefresh::footerEndRefreshing()
{
    m_footerRefreshing = false;
    layoutBars();
}

void PullToRefresh::endRefreshing()
{
    m_headerRefreshing = false;
    m_footerRefreshing = false;
    layoutBars();
}

void PullToRefresh::setFooterHidden(bool hidden)
{
    // Hiding also drops a footer refresh in progress, so no busy footer stays on screen; the
    // footer callback itself is kept.
    m_footerHidden = hidden;
    if (hidden)
        m_footerRefreshing = false;
    layoutBars();
}

QString PullToRefresh::headerText() const
{
    // A hidden bar keeps the text of its last layout, so it reads as empty here.
    return m_header->isVisible() ? m_header->text() : QString();
}

QString PullToRefresh::footerText() const
{
    return m_footer->isVisible() ? m_footer->text() : QString();
}

bool PullToRefresh::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_area && event->type() == QEvent::Resize)
        layoutBars();
    // The resize still goes on to the area.
    return false;
}

void PullToRefresh::wheelBy(int notches)
{
    if (!m_area)
        return;
    const QScrollBar *bar = m_area->verticalScrollBar();
    // Turns count only while the list already sits at the edge they push against; turning the
    // other way, or turning mid-list, resets both counts. Example: two turns of 120 at the top add
    // up to 240, which starts the header refresh, and the count goes back to 0.
    if (notches > 0 && bar->value() <= bar->minimum()) {
        m_wheelBottom = 0;
        m_wheelTop += notches;
        if (m_wheelTop >= kWheelTrigger) {
            m_wheelTop = 0;
            headerBeginRefreshing();
        }
    } else if (notches < 0 && bar->value() >= bar->maximum()) {
        m_wheelTop = 0;
        m_wheelBottom -= notches;
        if (m_wheelBottom >= kWheelTrigger) {
            m_wheelBottom = 0;
            footerBeginRefreshing();
        }
    } else {
        m_wheelTop = m_wheelBottom = 0;
    }
}

// Example at the top, with value 0 and minimum 0: dy 30 wants -30, so the list stays at 0 and the
// pull is 30. A next dy of -50 makes the pull -20, so the pull ends and the list moves on down to
// value 20.
void PullToRefresh::dragBy(int dy)
{
    if (!m_area || dy == 0)
        return;
    // The finger moves the list as a person's slider action (setSliderPosition,
    // not setValue), so its scroll indicator shows.
    QScrollBar *bar = m_area->verticalScrollBar();
    // A pull already under way gives way first when the finger goes back.
    if (m_pullEdge == Edge::Top) {
        const int pull = m_pullDistance + dy;
        if (pull > 0) {
            setPull(Edge::Top, pull);
            return;
        }
        setPull(Edge::None, 0);
        bar->setSliderPosition(bar->value() - pull);
        return;
    }
    if (m_pullEdge == Edge::Bottom) {
        const int pull = m_pullDistance - dy;
        if (pull > 0) {
            setPull(Edge::Bottom, pull);
            return;
        }
        setPull(Edge::None, 0);
        // Here pull is zero or negative, so adding it scrolls the list by the rest of the finger's
        // travel.
        bar->setSliderPosition(bar->value() + pull);
        return;
    }
    const int wanted = bar->value() - dy;
    // A pull starts only where a callback is set and that end is not busy; otherwise the wanted
    // position goes straight to the scroll bar.
    if (wanted < bar->minimum() && m_headerCallback && !m_headerRefreshing) {
        bar->setSliderPosition(bar->minimum());
        setPull(Edge::Top, bar->minimum() - wanted);
    } else if (wanted > bar->maximum() && m_footerCallback && !m_footerRefreshing && !m_footerHidden) {
        bar->setSliderPosition(bar->maximum());
        setPull(Edge::Bottom, wanted - bar->maximum());
    } else {
        bar->setSliderPosition(wanted);
    }
}

void PullToRefresh::dragEnded()
{
    // Edge and distance are read before setPull clears them. A pull shorter than kTriggerDistance
    // (60) just springs back.
    const Edge edge = m_pullEdge;
    const bool far = m_pullDistance >= kTriggerDistance;
    setPull(Edge::None, 0);
    if (far && edge == Edge::Top)
        headerBeginRefreshing();
    else if (far && edge == Edge::Bottom)
        footerBeginRefreshing();
}

void PullToRefresh::setPull(Edge edge, int distance)
{
    m_pullEdge = edge;
    // The distance is ignored for Edge::None, so a distance is never left standing without an
    // edge.
    m_pullDistance = edge == Edge::None ? 0 : distance;
    layoutBars();
}

void PullToRefresh::layoutBars()
{
    if (!m_area)
        return;
    // The bar follows the finger at half its travel, so a pull feels elastic.
    int top = m_headerRefreshing ? kBarHeight : 0;
    int bottom = m_footerRefreshing ? kBarHeight : 0;
    if (m_pullEdge == Edge::Top)
        top = qMax(top, qMin(m_pullDistance / 2 + 10, kBarHeight * 2));
    if (m_pullEdge == Edge::Bottom)
        bottom = qMax(bottom, qMin(m_pullDistance / 2 + 10, kBarHeight * 2));
    // Opening the viewport margins moves the list content clear of the bars, so they do not draw
    // over it.
    MarginAccess::set(m_area, QMargins(0, top, 0, bottom));
    const int w = m_area->width();
    m_header->setGeometry(0, 0, w, top);
    m_header->setVisible(top > 0);
    m_footer->setGeometry(0, m_area->height() - bottom, w, bottom);
    m_footer->setVisible(bottom > 0);
    // Raising keeps a shown bar above the sibling widgets it overlaps.
    if (top > 0)
        m_header->raise();
    if (bottom > 0)
        m_footer->raise();
    updateTexts();
}

// A busy bar shows its busy text. Otherwise a pulled bar shows a prompt that switches to its
// release text once the pull reaches kTriggerDistance. A bar in neither state keeps its last text.
void PullToRefresh::updateTexts()
{
    if (m_headerRefreshing)
        m_header->setText(QStringLiteral("正在刷新..."));
    else if (m_pullEdge == Edge::Top)
        m_header->setText(m_pullDistance >= kTriggerDistance ? QStringLiteral("松开立即刷新")
                                                             : QStringLiteral("下拉可以刷新"));
    if (m_footerRefreshing)
        m_footer->setText(QStringLiteral("正在加载..."));
    else if (m_pullEdge == Edge::Bottom)
        m_footer->setText(m_pullDistance >= kTriggerDistance ? QStringLiteral("松开立即加载")
                                                             : QStringLiteral("上拉可以加载更多"));
}
