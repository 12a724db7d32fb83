#pragma once

#include "IndexPath.h"

#include <QHash>
#include <QList>
#include <QPointer>
#include <QScrollArea>
#include <functional>

class GestureRecognizer;
class QLabel;
class TableView;
class TableViewCell;

// What a TableView shows. Sections default to one.
class TableViewDataSource
{
public:
    virtual ~TableViewDataSource() = default;
    virtual int numberOfSectionsInTableView(TableView *tableView);
    virtual int tableViewNumberOfRowsInSection(TableView *tableView, int section) = 0;
    virtual TableViewCell *tableViewCellForRowAtIndexPath(TableView *tableView,
                                                          const IndexPath &indexPath) = 0;
};

// How a TableView lays out and what a tap does. A negative height means the
// table's own default (its row height; no section header).
class TableViewDelegate
{
public:
    virtual ~TableViewDelegate() = default;
    virtual double tableViewHeightForRowAtIndexPath(TableView *tableView, const IndexPath &indexPath);
    virtual double tableViewHeightForHeaderInSection(TableView *tableView, int section);
    virtual QWidget *tableViewViewForHeaderInSection(TableView *tableView, int section);
    virtual void tableViewDidSelectRowAtIndexPath(TableView *tableView, const IndexPath &indexPath);
};

// A scrolling list of sections of rows, each section under an optional header,
// with an optional footer view after the last section. Rows are built by the
// data source on reloadData(); cells given back by a reload are reused through
// dequeueReusableCellWithIdentifier().
class TableView : public QScrollArea
{
    Q_OBJECT
public:
    enum class Style
    {
        Plain,
        Grouped
    };

    TableView(const QRect &frame, Style style, QWidget *parent = nullptr);
    ~TableView() override;

    Style style() const { return m_style; }
    void setDataSource(TableViewDataSource *dataSource) { m_dataSource = dataSource; }
    void setDelegate(TableViewDelegate *delegate) { m_delegate = delegate; }
    TableViewDataSource *dataSource() const { return m_dataSource; }
    TableViewDelegate *delegate() const { return m_delegate; }

    int rowHeight() const { return m_rowHeight; }
    void setRowHeight(int height) { m_rowHeight = height; }
    void setShowsVerticalScrollIndicator(bool shows);
    void setTableFooterView(QWidget *view);
    QWidget *tableFooterView() const { return m_footer; }
    // A view above the first section, as tall as it is; setting it again takes
    // a changed height into account.
    void setTableHeaderView(QWidget *view);
    QWidget *tableHeaderView() const { return m_header; }

    void reloadData();
    TableViewCell *dequeueReusableCellWithIdentifier(const QString &identifier);

    int numberOfSections() const { return int(m_sections.size()); }
    int numberOfRowsInSection(int section) const;
    // The cell on the plane for that row, or null.
    TableViewCell *cellForRowAtIndexPath(const IndexPath &indexPath) const;
    QWidget *headerViewForSection(int section) const;
    enum class ScrollPosition
    {
        Top,
        Middle
    };
    // Top puts the row (the section's top for its first row) at the top edge;
    // Middle centres the row as far as the content allows.
    void scrollToRowAtIndexPath(const IndexPath &indexPath, ScrollPosition position = ScrollPosition::Top);
    // Selects as a tap does: the delegate hears of it.
    void selectRowAtIndexPath(const IndexPath &indexPath);

    // Pull to refresh and load more. A list with either action follows a finger
    // drag (which scrolls it); pulling it past its top, or past its bottom, by
    // kPullDistance points and letting go runs the action once and shows
    // "正在刷新…" or "正在加载…" until the screen calls the matching end.
    static constexpr int kPullDistance = 60;
    void setRefreshAction(std::function<void()> action);
    void setLoadMoreAction(std::function<void()> action);
    bool hasRefreshAction() const { return bool(m_refreshAction); }
    bool hasLoadMoreAction() const { return bool(m_loadMoreAction); }
    bool isRefreshing() const { return m_refreshing; }
    bool isLoadingMore() const { return m_loadingMore; }
    void endRefreshing();
    void endLoadingMore();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    struct Section
    {
        QPointer<QWidget> header;
        int headerHeight = 0;
        int top = 0;
        QList<QPointer<TableViewCell>> cells;
        QList<int> heights;
    };
    void layoutPlane();
    void recycle();
    void followFinger();
    void fingerMoved(GestureRecognizer *pan);
    void placePullLabels();

    Style m_style;
    QWidget *m_plane;
    TableViewDataSource *m_dataSource = nullptr;
    TableViewDelegate *m_delegate = nullptr;
    int m_rowHeight = 44;
    QPointer<QWidget> m_footer;
    QPointer<QWidget> m_header;
    QList<Section> m_sections;
    QHash<QString, QList<QPointer<TableViewCell>>> m_reusable;

    std::function<void()> m_refreshAction;
    std::function<void()> m_loadMoreAction;
    QPointer<GestureRecognizer> m_finger;
    // How far the list is pulled past its top (positive) or bottom (negative).
    int m_pulled = 0;
    bool m_refreshing = false;
    bool m_loadingMore = false;
    QLabel *m_refreshLabel = nullptr;
    QLabel *m_loadMoreLabel = nullptr;
};
