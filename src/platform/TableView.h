#pragma once

#include "IndexPath.h"

#include <QHash>
#include <QList>
#include <QPointer>
#include <QScrollArea>
#include <functional>

class GestureRecognizer;
class PullToRefresh;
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
    // Rows that a swipe to the left offers to delete; the data source removes
    // the row itself (and tells the list) when the delete button is tapped.
    virtual bool tableViewCanEditRowAtIndexPath(TableView *tableView, const IndexPath &indexPath);
    virtual void tableViewCommitDeleteRowAtIndexPath(TableView *tableView, const IndexPath &indexPath);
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

    // Pull-down refresh and pull-up load-more (see PullToRefresh).
    void addHeaderWithCallback(std::function<void()> callback);
    void addFooterWithCallback(std::function<void()> callback);
    void headerBeginRefreshing();
    void headerEndRefreshing();
    void footerEndRefreshing();
    PullToRefresh *refresh();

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

    // Changing some rows without a full reload, once the data source holds the
    // new state: only the rows named are asked for again. The update brackets
    // only group the calls.
    void beginUpdates() {}
    void endUpdates() {}
    void insertRowsAtIndexPaths(const QList<IndexPath> &indexPaths);
    void deleteRowsAtIndexPaths(const QList<IndexPath> &indexPaths);
    void reloadRowsAtIndexPaths(const QList<IndexPath> &indexPaths);
    // The row under a point of the content (the scrolled plane's coordinates);
    // section -1 when no row is there.
    IndexPath indexPathForRowAtPoint(const QPoint &contentPoint) const;
    // The rows' and headers' total height, and how far the content is scrolled.
    int contentHeight() const { return m_contentHeight; }
    int contentOffset() const;
    // Scrolls to that offset (kept inside the content), in a short animation when asked.
    void setContentOffset(int y, bool animated);
    // The delete button a swipe to the left across an editable row reveals
    // (objectName "deleteButton"): shown for that row until a tap elsewhere in
    // the list, a reload or another swipe. The swipe is the touch's: the row
    // under it takes no tap.
    void showDeleteButtonForRowAtIndexPath(const IndexPath &indexPath);
    void hideDeleteButton();
    // The row whose delete button shows; section -1 when none.
    IndexPath editingIndexPath() const { return m_editingPath; }
    // A view behind the rows, filling the list; the rows' white plane becomes clear.
    void setBackgroundView(QWidget *view);
    QWidget *backgroundView() const { return m_backgroundView; }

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
    void recycleCell(TableViewCell *cell);
    void placeBackground();
    void adopt(TableViewCell *cell);
    int heightFor(const IndexPath &path) const;
    bool swipeMayBeginAt(const QPoint &viewportPoint);
    void swipeEnded(const QPointF &moved);

    Style m_style;
    QWidget *m_plane;
    TableViewDataSource *m_dataSource = nullptr;
    TableViewDelegate *m_delegate = nullptr;
    int m_rowHeight = 44;
    QPointer<QWidget> m_footer;
    QPointer<QWidget> m_header;
    QList<Section> m_sections;
    QHash<QString, QList<QPointer<TableViewCell>>> m_reusable;
    int m_contentHeight = 0;
    QPointer<QWidget> m_backgroundView;
    QPointer<QObject> m_scrollAnimation;
    QPointer<QWidget> m_deleteButton;
    IndexPath m_editingPath{-1, -1};
    IndexPath m_swipePath{-1, -1};
    GestureRecognizer *m_swipe = nullptr;
    GestureRecognizer *m_dismissTap = nullptr;
};
