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
// with an optional footer view after the last section. A list asks its
// delegate for the height of every row (that must be cheap: from the row's
// model, never by building a cell) and its data source for a cell only for the
// rows in view and within half a view above and below. A row that scrolls
// away gives its cell back to the reuse pool, where
// dequeueReusableCellWithIdentifier() finds it for the next row; a cell
// without an identifier is deleted instead. So a list costs what it shows,
// however many rows it holds, and no screen may keep a cell or assume that
// every row has one.
//
// Rows are placed in the content's coordinates (rectForRowAtIndexPath,
// indexPathForRowAtPoint), which run from the top of the table header to the
// bottom of the footer: an int, so any length a list can count. No widget is
// that tall (Qt caps one at 16,777,215 points): the list's widget() is a plane
// as large as its view, and each view on it (a cell, a header, the table
// header and footer, the delete button) sits at its content y less
// contentOffset(). A point of the viewport is the same point of the plane.
//
// A row a finger holds keeps its cell while the list scrolls. When the list
// must give that cell back (a reload, the row reloaded or deleted) the cell
// stays with the finger, off the side of the plane, until it lifts: the row
// is built afresh, a drag goes on, and the lift lands outside the cell, which
// lets go of its grey and taps nothing.
class TableView : public QScrollArea
{
    Q_OBJECT
public:
    enum class Style
    {
        Plain,
        Grouped
    };

    // How much of a view's height the list builds above and below what it
    // shows, so a drag reveals rows that are ready.
    static constexpr double kBuildMargin = 0.5;
    // Cells kept for reuse per identifier once the rows in view have taken theirs.
    static constexpr int kReusePoolLimit = 8;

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

    // Asks the data source for its sections and rows and the delegate for
    // every height again, then for the cells of the rows in view.
    void reloadData();
    TableViewCell *dequeueReusableCellWithIdentifier(const QString &identifier);

    int numberOfSections() const { return int(m_sections.size()); }
    int numberOfRowsInSection(int section) const;
    // The cell of that row when it is built (in view or near it), else null.
    TableViewCell *cellForRowAtIndexPath(const IndexPath &indexPath) const;
    // The row a built cell shows now; section -1 for a cell the list does not show.
    IndexPath indexPathForCell(const TableViewCell *cell) const;
    // The rows whose cells are built, in order.
    QList<IndexPath> indexPathsForBuiltRows() const;
    // Where the row lies in the content's coordinates (on the plane, less
    // contentOffset()); empty for a row the list does not have.
    QRect rectForRowAtIndexPath(const IndexPath &indexPath) const;
    // Where the section's header lies in the content; empty when it has none.
    QRect rectForHeaderInSection(int section) const;
    // The section's header view when it is built (in view or near it), else null.
    QWidget *headerViewForSection(int section) const;
    // Reading a row or header without scrolling (the driver's list): the built
    // one, else one built for the moment at its place on the plane and given
    // back as soon as `read` returns, out of sight. Nothing the person sees moves.
    void readRowAtIndexPath(const IndexPath &indexPath, const std::function<void(TableViewCell *)> &read);
    void readHeaderInSection(int section, const std::function<void(QWidget *)> &read);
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
    // new state: only the rows named are measured again, and asked for again
    // when they are in view. Rows put in or taken out above what the person
    // sees keep it in place, as a chat does when older messages come in on
    // top; a row taken out of the top of the view lets the rows below it take
    // its place. Inside the update brackets (which nest) the list is laid out
    // and its rows asked for once, when the outermost one closes, so deletions
    // named in the old rows and insertions named in the new can be given one
    // after the other with the data source already in its final state.
    void beginUpdates();
    void endUpdates();
    void insertRowsAtIndexPaths(const QList<IndexPath> &indexPaths);
    void deleteRowsAtIndexPaths(const QList<IndexPath> &indexPaths);
    void reloadRowsAtIndexPaths(const QList<IndexPath> &indexPaths);
    // The row under a point of the content (a viewport point plus
    // contentOffset() down); section -1 when no row is there.
    IndexPath indexPathForRowAtPoint(const QPoint &contentPoint) const;
    // The rows' and headers' total height, and how far the content is scrolled.
    int contentHeight() const { return m_contentHeight; }
    int contentOffset() const;
    // Scrolls to that offset (kept inside the content), in a short animation when asked.
    void setContentOffset(int y, bool animated);
    // The delete button a swipe to the left across an editable row reveals
    // (objectName "deleteButton"): shown for that row until a tap elsewhere in
    // the list, a reload, another swipe or the row scrolling away. The swipe
    // is the touch's: the row under it takes no tap.
    void showDeleteButtonForRowAtIndexPath(const IndexPath &indexPath);
    void hideDeleteButton();
    // The row whose delete button shows; section -1 when none.
    IndexPath editingIndexPath() const { return m_editingPath; }
    // A view behind the rows, filling the list; the rows' white plane becomes clear.
    void setBackgroundView(QWidget *view);
    QWidget *backgroundView() const { return m_backgroundView; }

    // Tab moves the focus to the next control and brings it into view.
    bool focusNextPrevChild(bool next) override;

protected:
    // The plane is the list's own business: the scroll area's handling of its
    // widget (sizing the bars from it, moving it) stays out.
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    struct Section
    {
        QPointer<QWidget> header;
        int headerHeight = 0;
        // Where the section's header begins on the plane.
        int top = 0;
        QList<int> heights;
        // ends[r]: the bottom of row r below the header, so a row is found by
        // a binary search and a page appended costs a height per row.
        QList<int> ends;
        int rowsTop() const { return top + headerHeight; }
        int rowsHeight() const { return ends.isEmpty() ? 0 : ends.last(); }
        int bottom() const { return rowsTop() + rowsHeight(); }
    };
    // A row asked for while in or near view; its cell may be null when the
    // data source gave none.
    struct Built
    {
        IndexPath path;
        QPointer<TableViewCell> cell;
    };
    // Places the header, sections and footer and sizes the plane; layoutPlane
    // then builds what is in view.
    void arrange();
    void layoutPlane();
    void measureSections();
    // Builds the rows and headers in or near view, gives back the others and
    // puts every built one in its place.
    void tile();
    // Puts every view on the plane where the offset shows its content.
    void placeAll();
    void place(const Built &built);
    // Whether a finger that is still down began on the view or inside it.
    static bool isHeld(const QWidget *view);
    // Gives back the cells put aside under a finger once it is up.
    void releaseParked();
    int visibleHeight() const;
    qsizetype builtIndex(const IndexPath &path) const;
    void recycleCell(TableViewCell *cell);
    void releaseAll();
    void trimPool();
    void placeBackground();
    void adopt(TableViewCell *cell);
    int heightFor(const IndexPath &path) const;
    int rowTop(const IndexPath &path) const;
    bool hasRow(const IndexPath &path) const;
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
    QList<Built> m_built;
    QHash<QString, QList<QPointer<TableViewCell>>> m_reusable;
    // Cells without an identifier given back during a pass: deleted at its
    // end unless the data source took them again.
    QList<QPointer<TableViewCell>> m_discarded;
    // Cells given back while a finger held them, off the plane's side until it lifts.
    QList<QPointer<TableViewCell>> m_parked;
    bool m_tiling = false;
    bool m_retile = false;
    bool m_laying = false;
    // Open update brackets, and the row at the top of the view when the first
    // opened with how far the view lies below that row's top.
    int m_updateDepth = 0;
    IndexPath m_anchor{-1, -1};
    int m_anchorShift = 0;
    bool m_anchorMoved = false;
    int m_contentHeight = 0;
    // Where the table footer begins in the content.
    int m_footerTop = 0;
    QPointer<QWidget> m_backgroundView;
    QPointer<QObject> m_scrollAnimation;
    QPointer<QWidget> m_deleteButton;
    IndexPath m_editingPath{-1, -1};
    IndexPath m_swipePath{-1, -1};
    GestureRecognizer *m_swipe = nullptr;
    GestureRecognizer *m_dismissTap = nullptr;
};
