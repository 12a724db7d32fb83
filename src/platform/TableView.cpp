#include "TableView.h"

#include "DragScroll.h"
#include "GestureRecognizer.h"
#include "MainQueue.h"
#include "PhoneStyle.h"
#include "PullToRefresh.h"
#include "TableViewCell.h"
#include "ViewAnimation.h"

#include <QEvent>
#include <QPushButton>
#include <QScrollBar>
#include <algorithm>
#include <cmath>
#include <functional>
#include <utility>

namespace {
// How far to the left a swipe must travel to reveal the delete button.
constexpr int kSwipeDistance = 30;
constexpr int kDeleteButtonWidth = 74;
// How far off the plane's side a cell under a finger waits.
constexpr int kParkedGap = 1000;
} // namespace

int TableViewDataSource::numberOfSectionsInTableView(TableView *)
{
    return 1;
}

bool TableViewDataSource::tableViewCanEditRowAtIndexPath(TableView *, const IndexPath &)
{
    return false;
}

void TableViewDataSource::tableViewCommitDeleteRowAtIndexPath(TableView *, const IndexPath &) {}

double TableViewDelegate::tableViewHeightForRowAtIndexPath(TableView *, const IndexPath &)
{
    return -1;
}

double TableViewDelegate::tableViewHeightForHeaderInSection(TableView *, int)
{
    return -1;
}

QWidget *TableViewDelegate::tableViewViewForHeaderInSection(TableView *, int)
{
    return nullptr;
}

void TableViewDelegate::tableViewDidSelectRowAtIndexPath(TableView *, const IndexPath &) {}

TableView::TableView(const QRect &frame, Style style, QWidget *parent)
    : QScrollArea(parent), m_style(style), m_plane(new QWidget)
{
    DragScroll::install();
    PhoneStyle::install();
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setWidgetResizable(false);
    m_plane->setObjectName(QStringLiteral("tablePlane"));
    m_plane->setAutoFillBackground(true);
    QPalette pal = m_plane->palette();
    pal.setColor(QPalette::Window, style == Style::Plain ? QColor(Qt::white) : QColor(239, 239, 244));
    m_plane->setPalette(pal);
    setWidget(m_plane);
    setGeometry(frame);
    // The views on the plane have moved by the time this runs: build what came into view.
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, [this] {
        if (!m_laying)
            tile();
    });
    // Each row takes its own press, so the list watches the whole touch: a
    // swipe that begins sideways on an editable row is the list's, and the row
    // under it hears no tap; one that begins up or down is left to scrolling.
    m_swipe = new GestureRecognizer(GestureRecognizer::Kind::Pan, viewport(), [this](GestureRecognizer *g) {
        if (g->state() == GestureRecognizer::State::Ended)
            swipeEnded(g->translationInView());
    });
    m_swipe->setBeginsOnlySideways(true);
    m_swipe->setShouldBegin(
        [this](GestureRecognizer *, QPointF at) { return swipeMayBeginAt(at.toPoint()); });
    // While a delete button shows, a tap anywhere else in the list only puts it away.
    m_dismissTap =
        new GestureRecognizer(GestureRecognizer::Kind::Tap, viewport(), [this](GestureRecognizer *g) {
            if (g->state() == GestureRecognizer::State::Ended)
                hideDeleteButton();
        });
    m_dismissTap->setShouldBegin([this](GestureRecognizer *, QPointF at) {
        return m_deleteButton && m_deleteButton->isVisible() &&
               !m_deleteButton->geometry().contains(at.toPoint());
    });
}

TableView::~TableView()
{
    // The refresh bars and the swipe watch this list's events: they go while it is still whole.
    delete PullToRefresh::of(this);
    delete m_swipe;
    delete m_dismissTap;
}

PullToRefresh *TableView::refresh()
{
    return PullToRefresh::ensure(this);
}

void TableView::addHeaderWithCallback(std::function<void()> callback)
{
    refresh()->addHeaderWithCallback(std::move(callback));
}

void TableView::addFooterWithCallback(std::function<void()> callback)
{
    refresh()->addFooterWithCallback(std::move(callback));
}

void TableView::headerBeginRefreshing()
{
    refresh()->headerBeginRefreshing();
}

void TableView::headerEndRefreshing()
{
    refresh()->headerEndRefreshing();
}

void TableView::footerEndRefreshing()
{
    refresh()->footerEndRefreshing();
}

void TableView::setShowsVerticalScrollIndicator(bool shows)
{
    setVerticalScrollBarPolicy(shows ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
}

void TableView::setTableFooterView(QWidget *view)
{
    if (m_footer && m_footer != view)
        m_footer->deleteLater();
    m_footer = view;
    if (view)
        view->setParent(m_plane);
    layoutPlane();
}

void TableView::setTableHeaderView(QWidget *view)
{
    if (m_header && m_header != view)
        m_header->deleteLater();
    m_header = view;
    if (view)
        view->setParent(m_plane);
    layoutPlane();
}

int TableView::numberOfRowsInSection(int section) const
{
    return section >= 0 && section < m_sections.size() ? int(m_sections.at(section).heights.size()) : 0;
}

bool TableView::hasRow(const IndexPath &path) const
{
    return path.section >= 0 && path.section < m_sections.size() && path.row >= 0 &&
           path.row < m_sections.at(path.section).heights.size();
}

int TableView::rowTop(const IndexPath &path) const
{
    const Section &s = m_sections.at(path.section);
    return s.rowsTop() + (path.row > 0 ? s.ends.at(path.row - 1) : 0);
}

qsizetype TableView::builtIndex(const IndexPath &path) const
{
    const auto it = std::lower_bound(m_built.cbegin(), m_built.cend(), path,
                                     [](const Built &b, const IndexPath &p) { return b.path < p; });
    return it != m_built.cend() && it->path == path ? it - m_built.cbegin() : -1;
}

TableViewCell *TableView::cellForRowAtIndexPath(const IndexPath &indexPath) const
{
    const qsizetype at = builtIndex(indexPath);
    return at < 0 ? nullptr : m_built.at(at).cell.data();
}

IndexPath TableView::indexPathForCell(const TableViewCell *cell) const
{
    if (cell)
        for (const Built &b : m_built)
            if (b.cell == cell)
                return b.path;
    return {-1, -1};
}

QList<IndexPath> TableView::indexPathsForBuiltRows() const
{
    QList<IndexPath> out;
    out.reserve(m_built.size());
    for (const Built &b : m_built)
        out.append(b.path);
    return out;
}

QRect TableView::rectForRowAtIndexPath(const IndexPath &indexPath) const
{
    if (!hasRow(indexPath))
        return QRect();
    return QRect(0, rowTop(indexPath), viewport()->width(),
                 m_sections.at(indexPath.section).heights.at(indexPath.row));
}

QRect TableView::rectForHeaderInSection(int section) const
{
    if (section < 0 || section >= m_sections.size() || m_sections.at(section).headerHeight <= 0)
        return QRect();
    const Section &s = m_sections.at(section);
    return QRect(0, s.top, viewport()->width(), s.headerHeight);
}

QWidget *TableView::headerViewForSection(int section) const
{
    return section >= 0 && section < m_sections.size() ? m_sections.at(section).header.data() : nullptr;
}

TableViewCell *TableView::dequeueReusableCellWithIdentifier(const QString &identifier)
{
    auto it = m_reusable.find(identifier);
    while (it != m_reusable.end() && !it->isEmpty()) {
        QPointer<TableViewCell> cell = it->takeLast();
        if (cell)
            return cell;
    }
    return nullptr;
}

bool TableView::isHeld(const QWidget *view)
{
    const QWidget *touched = DragScroll::touchedWidget();
    return view && touched && (view == touched || view->isAncestorOf(touched));
}

void TableView::recycleCell(TableViewCell *cell)
{
    if (!cell)
        return;
    // A cell under a finger stays with the finger, off the side of the plane,
    // out of sight and out of the pool: hidden, it would lose the rest of the
    // touch with its grey still on, and another row could take it at once. A
    // drag goes on; a lift lands outside it, so it lets go of its grey and
    // taps nothing. It goes back once the finger is up.
    if (isHeld(cell)) {
        if (!m_parked.contains(cell))
            m_parked.append(cell);
        cell->move(-cell->width() - kParkedGap, cell->y());
        cell->installEventFilter(this);
        return;
    }
    cell->hide();
    if (cell->reuseIdentifier().isEmpty())
        m_discarded.append(cell);
    else
        m_reusable[cell->reuseIdentifier()].append(cell);
}

void TableView::releaseAll()
{
    for (const Built &b : std::as_const(m_built))
        recycleCell(b.cell);
    m_built.clear();
    for (Section &s : m_sections)
        if (s.header)
            s.header->deleteLater();
}

void TableView::releaseParked()
{
    for (qsizetype i = m_parked.size() - 1; i >= 0; --i) {
        QPointer<TableViewCell> cell = m_parked.at(i);
        if (cell && isHeld(cell))
            continue;
        m_parked.removeAt(i);
        if (cell) {
            cell->removeEventFilter(this);
            recycleCell(cell);
        }
    }
}

void TableView::trimPool()
{
    for (auto it = m_reusable.begin(); it != m_reusable.end(); ++it) {
        it->removeAll(nullptr);
        while (it->size() > kReusePoolLimit)
            if (TableViewCell *oldest = it->takeFirst())
                oldest->deleteLater();
    }
    for (const QPointer<TableViewCell> &cell : std::as_const(m_discarded))
        if (cell && indexPathForCell(cell).section < 0)
            cell->deleteLater();
    m_discarded.clear();
}

void TableView::adopt(TableViewCell *cell)
{
    if (!cell)
        return;
    if (cell->parentWidget() != m_plane)
        cell->setParent(m_plane);
    // A data source may hand back a cell it kept instead of dequeuing it.
    if (m_parked.removeAll(cell) > 0)
        cell->removeEventFilter(this);
    if (auto pool = m_reusable.find(cell->reuseIdentifier()); pool != m_reusable.end())
        pool->removeAll(cell);
    disconnect(cell, &TableViewCell::tapped, this, nullptr);
    // Cells move between rows: a tap selects the row the cell shows now.
    connect(cell, &TableViewCell::tapped, this, [this, cell] {
        const IndexPath path = indexPathForCell(cell);
        if (path.section >= 0)
            selectRowAtIndexPath(path);
    });
}

int TableView::heightFor(const IndexPath &path) const
{
    const double h =
        m_delegate ? m_delegate->tableViewHeightForRowAtIndexPath(const_cast<TableView *>(this), path) : -1;
    return h >= 0 ? int(std::lround(h)) : m_rowHeight;
}

void TableView::reloadData()
{
    hideDeleteButton();
    // Every cell goes back first, so the data source takes them again.
    releaseAll();
    m_sections.clear();
    if (m_dataSource) {
        const int sections = qMax(0, m_dataSource->numberOfSectionsInTableView(this));
        m_sections.reserve(sections);
        for (int s = 0; s < sections; ++s) {
            Section section;
            const double headerHeight =
                m_delegate ? m_delegate->tableViewHeightForHeaderInSection(this, s) : -1;
            section.headerHeight = headerHeight > 0 ? int(std::lround(headerHeight)) : 0;
            const int rows = qMax(0, m_dataSource->tableViewNumberOfRowsInSection(this, s));
            section.heights.reserve(rows);
            for (int r = 0; r < rows; ++r)
                section.heights.append(heightFor({s, r}));
            m_sections.append(section);
        }
    }
    layoutPlane();
}

int TableView::visibleHeight() const
{
    // Worked out from the list's own frame: one not on screen yet hears of its
    // size only when shown, and must build what it will show.
    const QMargins margins = viewportMargins();
    return qMax(0, height() - margins.top() - margins.bottom());
}

void TableView::measureSections()
{
    int y = m_header ? m_header->height() : 0;
    for (Section &s : m_sections) {
        s.top = y;
        s.ends.resize(s.heights.size());
        int end = 0;
        for (qsizetype r = 0; r < s.heights.size(); ++r) {
            end += s.heights.at(r);
            s.ends[r] = end;
        }
        y = s.bottom();
    }
}

void TableView::arrange()
{
    measureSections();
    int y = m_sections.isEmpty() ? (m_header ? m_header->height() : 0) : m_sections.last().bottom();
    m_footerTop = y;
    if (m_footer)
        y += m_footer->height();
    m_contentHeight = y;
    const int shown = visibleHeight();
    // A new range may move the scroll bar: the rows are built once, below.
    m_laying = true;
    // The plane covers the whole frame, so the view shows it when a pull's bar goes.
    m_plane->setGeometry(0, 0, viewport()->width(), qMax(height(), shown));
    // A list not on screen yet hears of its new size only when shown; where it
    // may scroll to is known now.
    verticalScrollBar()->setRange(0, qMax(0, m_contentHeight - shown));
    verticalScrollBar()->setPageStep(qMax(1, shown));
    m_laying = false;
    placeBackground();
}

void TableView::layoutPlane()
{
    arrange();
    tile();
}

void TableView::place(const Built &built)
{
    if (!built.cell)
        return;
    const QRect row = rectForRowAtIndexPath(built.path).translated(0, -contentOffset());
    const bool editing = built.path == m_editingPath && m_deleteButton;
    built.cell->setGeometry(editing ? row.x() - kDeleteButtonWidth : row.x(), row.y(), row.width(),
                            row.height());
    built.cell->show();
    if (editing)
        m_deleteButton->setGeometry(row.right() + 1 - kDeleteButtonWidth, row.y(), kDeleteButtonWidth,
                                    row.height());
}

void TableView::tile()
{
    // Open update brackets build once, when they close.
    if (m_updateDepth > 0)
        return;
    // Building a cell may move the list (a plane resized): one pass at a time,
    // and again once it ends.
    if (m_tiling) {
        m_retile = true;
        return;
    }
    m_tiling = true;
    releaseParked();
    for (int pass = 0; pass < 4; ++pass) {
        m_retile = false;
        const int shown = visibleHeight();
        const int margin = int(shown * kBuildMargin);
        const int top = contentOffset() - margin;
        const int bottom = contentOffset() + shown + margin;
        // A row of no height still counts as lying where it is.
        const auto near = [top, bottom](int y, int height) {
            return y < bottom && y + qMax(1, height) > top;
        };
        // A pull's bar narrows the view only while it shows: what the whole
        // frame would show stays built, so the rows at the far edge are not
        // asked for again when the bar goes.
        const int whole = qMax(shown, height());
        const int keptBottom = contentOffset() + whole + int(whole * kBuildMargin);
        const auto kept = [top, keptBottom](int y, int height) {
            return y < keptBottom && y + qMax(1, height) > top;
        };

        // What lies away from the view goes back first, so the rows coming
        // into it take those cells; the row a finger still holds stays until
        // it lifts, as a hidden cell would lose the rest of its touch.
        QWidget *touched = DragScroll::touchedWidget();
        for (qsizetype i = m_built.size() - 1; i >= 0; --i) {
            const Built &b = m_built.at(i);
            if (hasRow(b.path) &&
                (kept(rowTop(b.path), m_sections.at(b.path.section).heights.at(b.path.row)) ||
                 (touched && b.cell && (b.cell == touched || b.cell->isAncestorOf(touched)))))
                continue;
            if (b.path == m_editingPath)
                hideDeleteButton();
            recycleCell(b.cell);
            m_built.removeAt(i);
        }
        for (int si = 0; si < m_sections.size(); ++si) {
            Section &s = m_sections[si];
            const bool held = touched && s.header && (s.header == touched || s.header->isAncestorOf(touched));
            if (s.header && !held && !kept(s.top, s.headerHeight)) {
                s.header->deleteLater();
                s.header = nullptr;
            }
        }

        // The sections that reach into the window, found by a binary search.
        const auto first = std::partition_point(m_sections.begin(), m_sections.end(),
                                                [top](const Section &s) { return s.bottom() <= top; });
        for (auto it = first; m_dataSource && it != m_sections.end() && it->top < bottom; ++it) {
            const int si = int(it - m_sections.begin());
            if (it->headerHeight > 0 && !it->header && m_delegate && near(it->top, it->headerHeight)) {
                QWidget *header = m_delegate->tableViewViewForHeaderInSection(this, si);
                // The delegate may have asked for something that moved the sections.
                if (si >= m_sections.size())
                    break;
                m_sections[si].header = header;
                if (header)
                    header->setParent(m_plane);
            }
            const Section &s = m_sections.at(si);
            const int from =
                int(std::upper_bound(s.ends.cbegin(), s.ends.cend(), top - s.rowsTop()) - s.ends.cbegin());
            for (int r = from; r < s.heights.size() && rowTop({si, r}) < bottom; ++r) {
                const IndexPath path{si, r};
                const auto at =
                    std::lower_bound(m_built.begin(), m_built.end(), path,
                                     [](const Built &b, const IndexPath &p) { return b.path < p; });
                if (at != m_built.end() && at->path == path)
                    continue;
                const qsizetype index = at - m_built.begin();
                TableViewCell *cell = m_dataSource->tableViewCellForRowAtIndexPath(this, path);
                m_built.insert(index, Built{path, cell});
                adopt(cell);
            }
        }

        placeAll();
        if (!m_retile)
            break;
    }
    trimPool();
    m_tiling = false;
}

void TableView::placeAll()
{
    const int width = viewport()->width();
    const int offset = contentOffset();
    if (m_header) {
        m_header->setGeometry(0, -offset, width, m_header->height());
        m_header->show();
    }
    for (const Built &b : std::as_const(m_built))
        place(b);
    for (const Section &s : std::as_const(m_sections))
        if (s.header) {
            s.header->setGeometry(0, s.top - offset, width, s.headerHeight);
            s.header->show();
        }
    if (m_footer) {
        m_footer->setGeometry(0, m_footerTop - offset, width, m_footer->height());
        m_footer->show();
    }
}

void TableView::scrollContentsBy(int, int dy)
{
    // Everything on the plane moves with the content, and only the strip a
    // stroke's step uncovers is drawn anew; a jump further than the view, or
    // a list not shown yet (which scrolls nothing), is laid out anew.
    if (dy != 0 && qAbs(dy) < m_plane->height() && m_plane->isVisible())
        m_plane->scroll(0, dy);
    else
        placeAll();
    placeBackground();
}

bool TableView::event(QEvent *event)
{
    return QAbstractScrollArea::event(event);
}

bool TableView::eventFilter(QObject *watched, QEvent *event)
{
    // The finger on a cell put aside lifts: the cell goes back once the lift is done.
    const auto parked = [watched](const QPointer<TableViewCell> &cell) { return cell.data() == watched; };
    if (event->type() == QEvent::MouseButtonRelease &&
        std::any_of(m_parked.cbegin(), m_parked.cend(), parked))
        MainQueue::async(this, [this] {
            releaseParked();
            trimPool();
        });
    return QAbstractScrollArea::eventFilter(watched, event);
}

bool TableView::focusNextPrevChild(bool next)
{
    if (!QWidget::focusNextPrevChild(next))
        return false;
    QWidget *focused = focusWidget();
    if (!focused || !m_plane->isAncestorOf(focused))
        return true;
    const QRect at(focused->mapTo(m_plane, QPoint(0, 0)), focused->size());
    const int shown = visibleHeight();
    if (at.top() < 0)
        verticalScrollBar()->setValue(contentOffset() + at.top());
    else if (at.bottom() >= shown)
        verticalScrollBar()->setValue(contentOffset() + qMin(at.top(), at.bottom() + 1 - shown));
    return true;
}

void TableView::readRowAtIndexPath(const IndexPath &indexPath,
                                   const std::function<void(TableViewCell *)> &read)
{
    if (!read || !hasRow(indexPath))
        return;
    if (const qsizetype at = builtIndex(indexPath); at >= 0 || !m_dataSource) {
        read(at >= 0 ? m_built.at(at).cell.data() : nullptr);
        return;
    }
    QPointer<TableViewCell> cell = m_dataSource->tableViewCellForRowAtIndexPath(this, indexPath);
    if (!cell) {
        read(nullptr);
        return;
    }
    adopt(cell);
    // Shown where the row lies, outside the view: laid out as it would be
    // there, and never painted.
    cell->setGeometry(rectForRowAtIndexPath(indexPath).translated(0, -contentOffset()));
    cell->show();
    read(cell);
    recycleCell(cell);
    trimPool();
}

void TableView::readHeaderInSection(int section, const std::function<void(QWidget *)> &read)
{
    if (!read || section < 0 || section >= m_sections.size())
        return;
    const Section &s = m_sections.at(section);
    if (s.header || s.headerHeight <= 0 || !m_delegate) {
        read(s.header);
        return;
    }
    QPointer<QWidget> header = m_delegate->tableViewViewForHeaderInSection(this, section);
    if (!header) {
        read(nullptr);
        return;
    }
    header->setParent(m_plane);
    header->setGeometry(0, m_sections.at(section).top - contentOffset(), viewport()->width(),
                        m_sections.at(section).headerHeight);
    header->show();
    read(header);
    if (header) {
        header->hide();
        header->deleteLater();
    }
}

void TableView::placeBackground()
{
    if (!m_backgroundView)
        return;
    m_backgroundView->setGeometry(0, 0, viewport()->width(), viewport()->height());
    m_backgroundView->lower();
}

void TableView::resizeEvent(QResizeEvent *event)
{
    QAbstractScrollArea::resizeEvent(event);
    layoutPlane();
}

void TableView::scrollToRowAtIndexPath(const IndexPath &indexPath, ScrollPosition position)
{
    // A scroll asked now wins over one still animating.
    if (m_scrollAnimation)
        static_cast<ViewAnimation *>(m_scrollAnimation.data())->cancel();
    if (indexPath.section < 0 || indexPath.section >= m_sections.size())
        return;
    const Section &s = m_sections.at(indexPath.section);
    const bool known = indexPath.row >= 0 && indexPath.row < s.heights.size();
    const int y = known ? rowTop(indexPath) : (indexPath.row < 0 ? s.rowsTop() : s.bottom());
    if (position == ScrollPosition::Middle) {
        const int rowHeight = known ? s.heights.at(indexPath.row) : 0;
        verticalScrollBar()->setValue(y + rowHeight / 2 - visibleHeight() / 2);
        return;
    }
    verticalScrollBar()->setValue(indexPath.row <= 0 ? s.top : y);
}

void TableView::selectRowAtIndexPath(const IndexPath &indexPath)
{
    if (!hasRow(indexPath))
        return;
    // A row the data source gave no cell is no row to select.
    if (const qsizetype at = builtIndex(indexPath); at >= 0 && !m_built.at(at).cell)
        return;
    if (m_delegate)
        m_delegate->tableViewDidSelectRowAtIndexPath(this, indexPath);
}

void TableView::beginUpdates()
{
    if (m_updateDepth++ > 0)
        return;
    hideDeleteButton();
    m_anchor = indexPathForRowAtPoint(QPoint(0, contentOffset()));
    m_anchorShift = m_anchor.section >= 0 ? contentOffset() - rowTop(m_anchor) : 0;
    m_anchorMoved = false;
}

void TableView::endUpdates()
{
    if (m_updateDepth == 0 || --m_updateDepth > 0)
        return;
    arrange();
    if (m_anchorMoved && hasRow(m_anchor)) {
        m_laying = true;
        verticalScrollBar()->setValue(rowTop(m_anchor) + m_anchorShift);
        m_laying = false;
        placeBackground();
    }
    m_anchor = {-1, -1};
    tile();
}

void TableView::insertRowsAtIndexPaths(const QList<IndexPath> &indexPaths)
{
    if (!m_dataSource)
        return;
    QList<IndexPath> sorted = indexPaths;
    std::sort(sorted.begin(), sorted.end());
    beginUpdates();
    for (const IndexPath &path : std::as_const(sorted)) {
        if (path.section < 0 || path.section >= m_sections.size()) {
            // The list never loaded that section: load it whole.
            m_anchor = {-1, -1};
            reloadData();
            break;
        }
        Section &s = m_sections[path.section];
        if (path.row < 0 || path.row > s.heights.size())
            continue;
        s.heights.insert(path.row, heightFor(path));
        for (Built &b : m_built)
            if (b.path.section == path.section && b.path.row >= path.row)
                ++b.path.row;
        if (m_anchor.section >= 0 && (path.section < m_anchor.section ||
                                      (path.section == m_anchor.section && path.row <= m_anchor.row))) {
            if (path.section == m_anchor.section)
                ++m_anchor.row;
            m_anchorMoved = true;
        }
    }
    measureSections();
    endUpdates();
}

void TableView::deleteRowsAtIndexPaths(const QList<IndexPath> &indexPaths)
{
    QList<IndexPath> sorted = indexPaths;
    // From the last row up, so earlier positions stay right.
    std::sort(sorted.begin(), sorted.end(), std::greater<IndexPath>());
    sorted.erase(std::unique(sorted.begin(), sorted.end()), sorted.end());
    beginUpdates();
    for (const IndexPath &path : std::as_const(sorted)) {
        if (!hasRow(path))
            continue;
        if (const qsizetype at = builtIndex(path); at >= 0) {
            recycleCell(m_built.at(at).cell);
            m_built.removeAt(at);
        }
        for (Built &b : m_built)
            if (b.path.section == path.section && b.path.row > path.row)
                --b.path.row;
        // A row that goes from above the view keeps the view where it is; the
        // top row itself going lets the next one take its place.
        if (m_anchor.section >= 0 && (path.section < m_anchor.section ||
                                      (path.section == m_anchor.section && path.row < m_anchor.row))) {
            if (path.section == m_anchor.section)
                --m_anchor.row;
            m_anchorMoved = true;
        }
        m_sections[path.section].heights.removeAt(path.row);
    }
    // Rows stay findable by their place while the brackets are open.
    measureSections();
    endUpdates();
}

void TableView::reloadRowsAtIndexPaths(const QList<IndexPath> &indexPaths)
{
    if (!m_dataSource)
        return;
    for (const IndexPath &path : indexPaths) {
        if (!hasRow(path))
            continue;
        m_sections[path.section].heights[path.row] = heightFor(path);
        // The old cell goes back first, so the data source may take it again;
        // a row in view is asked for once the list is laid out.
        if (const qsizetype at = builtIndex(path); at >= 0) {
            recycleCell(m_built.at(at).cell);
            m_built.removeAt(at);
        }
    }
    if (m_updateDepth > 0)
        measureSections();
    else
        layoutPlane();
}

IndexPath TableView::indexPathForRowAtPoint(const QPoint &contentPoint) const
{
    const int y = contentPoint.y();
    const auto it = std::partition_point(m_sections.cbegin(), m_sections.cend(),
                                         [y](const Section &s) { return s.bottom() <= y; });
    if (it == m_sections.cend() || y < it->rowsTop())
        return {-1, -1};
    const auto row = std::upper_bound(it->ends.cbegin(), it->ends.cend(), y - it->rowsTop());
    if (row == it->ends.cend())
        return {-1, -1};
    return {int(it - m_sections.cbegin()), int(row - it->ends.cbegin())};
}

int TableView::contentOffset() const
{
    return verticalScrollBar()->value();
}

void TableView::setContentOffset(int y, bool animated)
{
    if (m_scrollAnimation)
        static_cast<ViewAnimation *>(m_scrollAnimation.data())->cancel();
    const int target = qBound(0, y, qMax(0, m_contentHeight - visibleHeight()));
    if (!animated) {
        verticalScrollBar()->setValue(target);
        return;
    }
    const int from = verticalScrollBar()->value();
    m_scrollAnimation = ViewAnimation::animate(this, 300, [this, from, target](double t) {
        verticalScrollBar()->setValue(int(std::lround(ViewAnimation::lerp(from, target, t))));
    });
}

void TableView::setBackgroundView(QWidget *view)
{
    if (m_backgroundView && m_backgroundView != view)
        m_backgroundView->deleteLater();
    m_backgroundView = view;
    if (view) {
        view->setParent(m_plane);
        view->setAttribute(Qt::WA_TransparentForMouseEvents);
        m_plane->setAutoFillBackground(false);
        view->show();
    }
    layoutPlane();
}

bool TableView::swipeMayBeginAt(const QPoint &viewportPoint)
{
    m_swipePath = {-1, -1};
    if (!m_dataSource)
        return false;
    const IndexPath path = indexPathForRowAtPoint(viewportPoint + QPoint(0, contentOffset()));
    if (path.section < 0 || !cellForRowAtIndexPath(path) ||
        !m_dataSource->tableViewCanEditRowAtIndexPath(this, path))
        return false;
    m_swipePath = path;
    return true;
}

void TableView::swipeEnded(const QPointF &moved)
{
    const IndexPath path = m_swipePath;
    m_swipePath = {-1, -1};
    // A swipe back to the right, or one too short, puts the button away.
    if (moved.x() <= -kSwipeDistance && path.section >= 0)
        showDeleteButtonForRowAtIndexPath(path);
    else
        hideDeleteButton();
}

void TableView::showDeleteButtonForRowAtIndexPath(const IndexPath &indexPath)
{
    hideDeleteButton();
    const qsizetype at = builtIndex(indexPath);
    if (at < 0 || !m_built.at(at).cell || !m_dataSource ||
        !m_dataSource->tableViewCanEditRowAtIndexPath(this, indexPath))
        return;
    auto *button = new QPushButton(QStringLiteral("删除"), m_plane);
    button->setObjectName(QStringLiteral("deleteButton"));
    button->setFlat(true);
    button->setStyleSheet(
        QStringLiteral("QPushButton{background:rgb(255,59,48);color:white;border:none;font-size:15px;}"));
    m_deleteButton = button;
    m_editingPath = indexPath;
    place(m_built.at(at));
    button->show();
    button->raise();
    connect(button, &QPushButton::clicked, this, [this] {
        const IndexPath path = m_editingPath;
        hideDeleteButton();
        if (m_dataSource && path.section >= 0)
            m_dataSource->tableViewCommitDeleteRowAtIndexPath(this, path);
    });
}

void TableView::hideDeleteButton()
{
    if (m_deleteButton)
        m_deleteButton->deleteLater();
    m_deleteButton = nullptr;
    if (m_editingPath.section < 0)
        return;
    const IndexPath was = std::exchange(m_editingPath, IndexPath{-1, -1});
    // The row slides back.
    if (const qsizetype at = builtIndex(was); at >= 0)
        place(m_built.at(at));
}
