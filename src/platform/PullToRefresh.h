#pragma once

#include <QObject>
#include <QPointer>
#include <functional>

class QAbstractScrollArea;
class QLabel;
class QWidget;

// Pull-down-to-refresh and pull-up-to-load-more for any scrolling list.
//
// A person drags the list (mouse or touch) past its top or bottom edge by more
// than kTriggerDistance and lets go, or turns the wheel past an edge; the
// header or footer then shows its busy line and calls its callback. The list
// stays in that state until the screen ends it (headerEndRefreshing /
// footerEndRefreshing), normally when the request's answer has come. Both ends
// can also be started as plain calls (headerBeginRefreshing), which is what a
// screen does to load its first page, and what tests and the driver do.
//
// The drag itself is DragScroll's, which scrolls every list; it hands the
// bars the part of a drag or wheel turn that goes past an edge of this list.
//
// The list must delete its PullToRefresh in its own destructor (TableView
// does), since the bars watch the list's events until they go.
class PullToRefresh : public QObject
{
    Q_OBJECT
public:
    static constexpr int kTriggerDistance = 60;
    static constexpr int kBarHeight = 50;

    explicit PullToRefresh(QAbstractScrollArea *area);
    ~PullToRefresh() override;

    // The one attached to that list, or null.
    static PullToRefresh *of(QAbstractScrollArea *area);
    // The one attached to that list, attached now if there was none.
    static PullToRefresh *ensure(QAbstractScrollArea *area);

    void addHeaderWithCallback(std::function<void()> callback);
    void addFooterWithCallback(std::function<void()> callback);
    bool hasHeader() const { return bool(m_headerCallback); }
    bool hasFooter() const { return bool(m_footerCallback); }

    // Shows the busy header and calls the header callback, as a pull-down does.
    // A refresh already under way is not started twice.
    void headerBeginRefreshing();
    void footerBeginRefreshing();
    void headerEndRefreshing();
    void footerEndRefreshing();
    void endRefreshing();
    bool isHeaderRefreshing() const { return m_headerRefreshing; }
    bool isFooterRefreshing() const { return m_footerRefreshing; }
    // A hidden footer takes no pull-up (nothing more to load).
    void setFooterHidden(bool hidden);
    bool isFooterHidden() const { return m_footerHidden; }

    // The text the header or footer shows now (for tests and the driver).
    QString headerText() const;
    QString footerText() const;

    // A finger on the list moved dy points (down is positive): the list
    // scrolls, and past an edge the bar follows. dragEnded() is the lift,
    // which starts the refresh when the pull went far enough.
    void dragBy(int dy);
    void dragEnded();
    // A wheel turn (in eighths of a degree, up positive) over the list, before
    // the list moves: turns past an edge add up to a pull.
    void wheelBy(int notches);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    enum class Edge
    {
        None,
        Top,
        Bottom
    };
    void setPull(Edge edge, int distance);
    void layoutBars();
    void updateTexts();

    QAbstractScrollArea *m_area;
    QLabel *m_header = nullptr;
    QLabel *m_footer = nullptr;
    std::function<void()> m_headerCallback;
    std::function<void()> m_footerCallback;
    bool m_headerRefreshing = false;
    bool m_footerRefreshing = false;
    bool m_footerHidden = false;

    Edge m_pullEdge = Edge::None;
    int m_pullDistance = 0;
    int m_wheelTop = 0;
    int m_wheelBottom = 0;
};
