#pragma once

#include <QObject>
#include <QPoint>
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
// Dragging the list also scrolls it, as on a phone; a drag never counts as a
// tap on the row it started on.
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

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    enum class Edge
    {
        None,
        Top,
        Bottom
    };
    bool insideList(QObject *watched) const;
    void beginDrag(const QPoint &globalPos);
    void dragTo(const QPoint &globalPos);
    void endDrag();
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

    // Drag state
    bool m_pressed = false;
    bool m_dragging = false;
    QPoint m_pressPos;
    quint64 m_pressTime = 0;
    QPoint m_lastPos;
    Edge m_pullEdge = Edge::None;
    int m_pullDistance = 0;
    int m_wheelTop = 0;
    int m_wheelBottom = 0;
};
