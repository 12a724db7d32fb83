#include "TableView.h"

#include "PullToRefresh.h"
#include "TableViewCell.h"

#include <QScrollBar>
#include <cmath>

int TableViewDataSource::numberOfSectionsInTableView(TableView *)
{
    return 1;
}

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
}

TableView::~TableView()
{
    // The refresh bars watch this list's events: they go while it is still whole.
    delete PullToRefresh::of(this);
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

void TableView::recycle()
{
    for (Section &s : m_sections) {
        if (s.header)
            s.header->deleteLater();
        for (const QPointer<TableViewCell> &cell : s.cells) {
            if (!cell)
                continue;
            cell->hide();
            if (cell->reuseIdentifier().isEmpty())
                cell->deleteLater();
            else
                m_reusable[cell->reuseIdentifier()].append(cell);
        }
    }
    m_sections.clear();
}

void TableView::reloadData()
{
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
            const double h = m_delegate ? m_delegate->tableViewHeightForRowAtIndexPath(this, path) : -1;
            section.heights.append(h >= 0 ? int(std::lround(h)) : m_rowHeight);
            section.cells.append(cell);
            if (!cell)
                continue;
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
    m_plane->resize(width, qMax(y, viewport()->height()));
}

void TableView::resizeEvent(QResizeEvent *event)
{
    QScrollArea::resizeEvent(event);
    layoutPlane();
}

void TableView::scrollToRowAtIndexPath(const IndexPath &indexPath, ScrollPosition position)
{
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
