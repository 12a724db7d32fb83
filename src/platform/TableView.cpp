#include "TableView.h"

#include "GestureRecognizer.h"
#include "TableViewCell.h"

#include <QLabel>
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

TableView::~TableView() = default;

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
    placePullLabels();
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

void TableView::setRefreshAction(std::function<void()> action)
{
    m_refreshAction = std::move(action);
    followFinger();
}

void TableView::setLoadMoreAction(std::function<void()> action)
{
    m_loadMoreAction = std::move(action);
    followFinger();
}

void TableView::followFinger()
{
    if (m_finger || (!m_refreshAction && !m_loadMoreAction))
        return;
    m_finger = new GestureRecognizer(GestureRecognizer::Kind::Pan, viewport(),
                                     [this](GestureRecognizer *pan) { fingerMoved(pan); });
    auto makeLabel = [this](const QString &name, const QString &text) {
        auto *label = new QLabel(text, viewport());
        label->setObjectName(name);
        label->setAlignment(Qt::AlignCenter);
        label->setAutoFillBackground(true);
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
        QFont font = label->font();
        font.setPixelSize(13);
        label->setFont(font);
        label->hide();
        return label;
    };
    m_refreshLabel = makeLabel(QStringLiteral("refreshIndicator"), QStringLiteral("正在刷新…"));
    m_loadMoreLabel = makeLabel(QStringLiteral("loadMoreIndicator"), QStringLiteral("正在加载…"));
    placePullLabels();
}

void TableView::placePullLabels()
{
    if (!m_refreshLabel)
        return;
    const int w = viewport()->width();
    m_refreshLabel->setGeometry(0, 0, w, 30);
    m_loadMoreLabel->setGeometry(0, viewport()->height() - 30, w, 30);
}

void TableView::fingerMoved(GestureRecognizer *pan)
{
    using State = GestureRecognizer::State;
    if (pan->state() == State::Began)
        m_pulled = 0;
    if (pan->state() == State::Began || pan->state() == State::Changed) {
        int dy = int(std::lround(pan->translationInView().y()));
        pan->setTranslation(QPointF());
        // A pull is taken back before the list scrolls again.
        if (m_pulled != 0) {
            const int before = m_pulled;
            m_pulled += dy;
            if ((before > 0 && m_pulled >= 0) || (before < 0 && m_pulled <= 0))
                return;
            dy = m_pulled;
            m_pulled = 0;
        }
        QScrollBar *bar = verticalScrollBar();
        const int wanted = bar->value() - dy;
        if (wanted < bar->minimum())
            m_pulled = bar->minimum() - wanted;
        else if (wanted > bar->maximum())
            m_pulled = bar->maximum() - wanted;
        bar->setValue(qBound(bar->minimum(), wanted, bar->maximum()));
        return;
    }
    if (pan->state() != State::Ended) {
        m_pulled = 0;
        return;
    }
    const int pulled = m_pulled;
    m_pulled = 0;
    if (pulled >= kPullDistance && m_refreshAction && !m_refreshing) {
        m_refreshing = true;
        m_refreshLabel->show();
        m_refreshLabel->raise();
        const auto action = m_refreshAction;
        action();
    } else if (-pulled >= kPullDistance && m_loadMoreAction && !m_loadingMore) {
        m_loadingMore = true;
        m_loadMoreLabel->show();
        m_loadMoreLabel->raise();
        const auto action = m_loadMoreAction;
        action();
    }
}

void TableView::endRefreshing()
{
    m_refreshing = false;
    if (m_refreshLabel)
        m_refreshLabel->hide();
}

void TableView::endLoadingMore()
{
    m_loadingMore = false;
    if (m_loadMoreLabel)
        m_loadMoreLabel->hide();
}
