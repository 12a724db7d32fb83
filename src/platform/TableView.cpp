#include "TableView.h"

#include "DragScroll.h"
#include "GestureRecognizer.h"
#include "PhoneStyle.h"
#include "PullToRefresh.h"
#include "TableViewCell.h"
#include "ViewAnimation.h"

#include <QPushButton>
#include <QScrollBar>
#include <algorithm>
#include <cmath>

namespace {
// How far to the left a swipe must travel to reveal the delete button.
constexpr int kSwipeDistance = 30;
constexpr int kDeleteButtonWidth = 74;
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
               !m_deleteButton->geometry().contains(m_plane->mapFrom(viewport(), at.toPoint()));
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
    return section >= 0 && section < m_sections.size() ? int(m_sections.at(section).cells.size()) : 0;
}

TableViewCell *TableView::cellForRowAtIndexPath(const IndexPath &indexPath) const
{
    if (indexPath.section < 0 || indexPath.section >= m_sections.size())
        return nullptr;
    return m_sections.at(indexPath.section).cells.value(indexPath.row);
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

void TableView::recycleCell(TableViewCell *cell)
{
    if (!cell)
        return;
    cell->hide();
    if (cell->reuseIdentifier().isEmpty())
        cell->deleteLater();
    else
        m_reusable[cell->reuseIdentifier()].append(cell);
}

void TableView::recycle()
{
    for (Section &s : m_sections) {
        if (s.header)
            s.header->deleteLater();
        for (const QPointer<TableViewCell> &cell : s.cells)
            recycleCell(cell);
    }
    m_sections.clear();
}

void TableView::adopt(TableViewCell *cell)
{
    if (!cell)
        return;
    cell->setParent(m_plane);
    disconnect(cell, &TableViewCell::tapped, this, nullptr);
    // The cell may move to another row on the next reload; ask where it is now.
    connect(cell, &TableViewCell::tapped, this, [this, cell] {
        for (int si = 0; si < m_sections.size(); ++si) {
            const int ri = int(m_sections.at(si).cells.indexOf(cell));
            if (ri >= 0) {
                selectRowAtIndexPath({si, ri});
                return;
            }
        }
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
    recycle();
    if (!m_dataSource) {
        layoutPlane();
        return;
    }
    const int sections = qMax(0, m_dataSource->numberOfSectionsInTableView(this));
    for (int s = 0; s < sections; ++s) {
        Section section;
        const double headerHeight = m_delegate ? m_delegate->tableViewHeightForHeaderInSection(this, s) : -1;
        section.headerHeight = headerHeight > 0 ? int(std::lround(headerHeight)) : 0;
        if (section.headerHeight > 0 && m_delegate) {
            section.header = m_delegate->tableViewViewForHeaderInSection(this, s);
            if (section.header)
                section.header->setParent(m_plane);
        }
        const int rows = qMax(0, m_dataSource->tableViewNumberOfRowsInSection(this, s));
        for (int r = 0; r < rows; ++r) {
            const IndexPath path{s, r};
            TableViewCell *cell = m_dataSource->tableViewCellForRowAtIndexPath(this, path);
            section.heights.append(heightFor(path));
            section.cells.append(cell);
            adopt(cell);
        }
        m_sections.append(section);
    }
    layoutPlane();
}

void TableView::layoutPlane()
{
    const int width = viewport()->width();
    int y = 0;
    if (m_header) {
        m_header->setGeometry(0, 0, width, m_header->height());
        m_header->show();
        y = m_header->height();
    }
    for (Section &s : m_sections) {
        s.top = y;
        if (s.header) {
            s.header->setGeometry(0, y, width, s.headerHeight);
            s.header->show();
        }
        y += s.headerHeight;
        for (int r = 0; r < s.cells.size(); ++r) {
            if (TableViewCell *cell = s.cells.at(r)) {
                cell->setGeometry(0, y, width, s.heights.at(r));
                cell->show();
            }
            y += s.heights.at(r);
        }
    }
    if (m_footer) {
        m_footer->setGeometry(0, y, width, m_footer->height());
        m_footer->show();
        y += m_footer->height();
    }
    m_contentHeight = y;
    m_plane->resize(width, qMax(y, viewport()->height()));
    // A list not on screen yet hears of its new size only when shown; where it
    // may scroll to is known now.
    verticalScrollBar()->setRange(0, qMax(0, m_plane->height() - viewport()->height()));
    placeBackground();
}

void TableView::placeBackground()
{
    if (!m_backgroundView)
        return;
    m_backgroundView->setGeometry(0, contentOffset(), viewport()->width(), viewport()->height());
    m_backgroundView->lower();
}

void TableView::resizeEvent(QResizeEvent *event)
{
    QScrollArea::resizeEvent(event);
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
    int y = s.top + s.headerHeight;
    for (int r = 0; r < indexPath.row && r < s.heights.size(); ++r)
        y += s.heights.at(r);
    if (position == ScrollPosition::Middle) {
        const int rowHeight =
            indexPath.row >= 0 && indexPath.row < s.heights.size() ? s.heights.at(indexPath.row) : 0;
        verticalScrollBar()->setValue(y + rowHeight / 2 - viewport()->height() / 2);
        return;
    }
    verticalScrollBar()->setValue(indexPath.row <= 0 ? s.top : y);
}

void TableView::selectRowAtIndexPath(const IndexPath &indexPath)
{
    if (!cellForRowAtIndexPath(indexPath))
        return;
    if (m_delegate)
        m_delegate->tableViewDidSelectRowAtIndexPath(this, indexPath);
}

void TableView::insertRowsAtIndexPaths(const QList<IndexPath> &indexPaths)
{
    hideDeleteButton();
    if (!m_dataSource)
        return;
    QList<IndexPath> sorted = indexPaths;
    std::sort(sorted.begin(), sorted.end(), [](const IndexPath &a, const IndexPath &b) {
        return a.section != b.section ? a.section < b.section : a.row < b.row;
    });
    for (const IndexPath &path : sorted) {
        if (path.section < 0 || path.section >= m_sections.size()) {
            // The list never loaded that section: load it whole.
            reloadData();
            return;
        }
        Section &s = m_sections[path.section];
        if (path.row < 0 || path.row > s.cells.size())
            continue;
        TableViewCell *cell = m_dataSource->tableViewCellForRowAtIndexPath(this, path);
        s.cells.insert(path.row, cell);
        s.heights.insert(path.row, heightFor(path));
        adopt(cell);
    }
    layoutPlane();
}

void TableView::deleteRowsAtIndexPaths(const QList<IndexPath> &indexPaths)
{
    hideDeleteButton();
    QList<IndexPath> sorted = indexPaths;
    // From the last row up, so earlier positions stay right.
    std::sort(sorted.begin(), sorted.end(), [](const IndexPath &a, const IndexPath &b) {
        return a.section != b.section ? a.section > b.section : a.row > b.row;
    });
    sorted.erase(std::unique(sorted.begin(), sorted.end()), sorted.end());
    for (const IndexPath &path : sorted) {
        if (path.section < 0 || path.section >= m_sections.size())
            continue;
        Section &s = m_sections[path.section];
        if (path.row < 0 || path.row >= s.cells.size())
            continue;
        recycleCell(s.cells.takeAt(path.row));
        s.heights.removeAt(path.row);
    }
    layoutPlane();
}

void TableView::reloadRowsAtIndexPaths(const QList<IndexPath> &indexPaths)
{
    if (!m_dataSource)
        return;
    for (const IndexPath &path : indexPaths) {
        if (path.section < 0 || path.section >= m_sections.size())
            continue;
        Section &s = m_sections[path.section];
        if (path.row < 0 || path.row >= s.cells.size())
            continue;
        // The old cell goes back first, so the data source may take it again.
        recycleCell(s.cells.at(path.row));
        s.cells[path.row] = nullptr;
        TableViewCell *cell = m_dataSource->tableViewCellForRowAtIndexPath(this, path);
        s.cells[path.row] = cell;
        s.heights[path.row] = heightFor(path);
        adopt(cell);
    }
    layoutPlane();
}

IndexPath TableView::indexPathForRowAtPoint(const QPoint &contentPoint) const
{
    for (int si = 0; si < m_sections.size(); ++si) {
        const Section &s = m_sections.at(si);
        int y = s.top + s.headerHeight;
        for (int r = 0; r < s.heights.size(); ++r) {
            if (contentPoint.y() >= y && contentPoint.y() < y + s.heights.at(r))
                return {si, r};
            y += s.heights.at(r);
        }
    }
    return {-1, -1};
}

int TableView::contentOffset() const
{
    return verticalScrollBar()->value();
}

void TableView::setContentOffset(int y, bool animated)
{
    if (m_scrollAnimation)
        static_cast<ViewAnimation *>(m_scrollAnimation.data())->cancel();
    const int target = qBound(0, y, qMax(0, m_plane->height() - viewport()->height()));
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
        // It stays put while the rows scroll over it.
        connect(verticalScrollBar(), &QScrollBar::valueChanged, view, [this](int) { placeBackground(); });
        view->show();
    }
    layoutPlane();
}

bool TableView::swipeMayBeginAt(const QPoint &viewportPoint)
{
    m_swipePath = {-1, -1};
    if (!m_dataSource)
        return false;
    const IndexPath path = indexPathForRowAtPoint(m_plane->mapFrom(viewport(), viewportPoint));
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
    TableViewCell *cell = cellForRowAtIndexPath(indexPath);
    if (!cell || !m_dataSource || !m_dataSource->tableViewCanEditRowAtIndexPath(this, indexPath))
        return;
    auto *button = new QPushButton(QStringLiteral("删除"), m_plane);
    button->setObjectName(QStringLiteral("deleteButton"));
    button->setFlat(true);
    button->setStyleSheet(
        QStringLiteral("QPushButton{background:rgb(255,59,48);color:white;border:none;font-size:15px;}"));
    const QRect row = cell->geometry();
    button->setGeometry(row.right() + 1 - kDeleteButtonWidth, row.y(), kDeleteButtonWidth, row.height());
    cell->move(row.x() - kDeleteButtonWidth, row.y());
    button->show();
    button->raise();
    m_deleteButton = button;
    m_editingPath = indexPath;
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
    if (m_editingPath.section >= 0) {
        m_editingPath = {-1, -1};
        layoutPlane();
    }
}
