#pragma once

#include <QObject>
#include <QPoint>
#include <QPointer>

class QAbstractScrollArea;
class QWidget;

// Scrolling by finger, mouse drag and wheel for every scrolling area of the
// app, as on the phone, with no switch for a screen to set.
//
// A touch that moves up or down further than a tap may belongs to the
// innermost scrolling area around it that can take it: an area whose
// scrolling is switched off (its vertical scroll bar disabled), or that has
// nothing to scroll and no pull-to-refresh, hands the drag and the wheel to
// the area around it. So does a list at its end for a drag or wheel turn
// that goes further that way with no pull to offer there: a page with a
// short list on it is not stuck under a thumb that began on the list. From
// the moment the drag begins the control it began on lets go without a
// click. Sideways drags are left alone: the drawer's swipe, a row's swipe to
// delete and the picture carousels follow those.
//
// Views that follow a finger themselves (a scratch card, a map, a web page)
// keep their touches: keepTouches() marks them once, where they are built.
// Pull-to-refresh (PullToRefresh) takes the drag past an edge of its list.
class DragScroll : public QObject
{
    Q_OBJECT
public:
    // A drag shorter than this is still a tap.
    static constexpr int kSlop = 8;

    // Watches the application's touches; once per run, further calls do nothing.
    static void install();
    // The view (and everything inside it) keeps the touches that begin on it.
    static void keepTouches(QWidget *view);
    // The area that a vertical drag or wheel beginning on the widget moves,
    // or null when none around it can move (or the widget keeps its touches).
    static QAbstractScrollArea *areaFor(QWidget *widget);
    // The area that a vertical drag or wheel turn in that direction moves
    // (dy > 0 brings the top into sight): the innermost one that can still
    // move that way, else the innermost one, or null as areaFor().
    static QAbstractScrollArea *areaFor(QWidget *widget, int dy);
    // Whether the area moves under a finger: its scrolling is on and it has
    // something to scroll or a pull to offer.
    static bool scrolls(const QAbstractScrollArea *area);
    // The widget a touch still down began on (a scroll, a swipe or a press),
    // or null. A list keeps that row's cell while the finger is down: a
    // hidden widget would lose the rest of the touch.
    static QWidget *touchedWidget();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    DragScroll();
    void cancelPress(QWidget *pressed);
    void moveBy(int dy);
    void endDrag();
    bool wheel(QWidget *under, int dy, QEvent *event);

    bool m_pressed = false;
    bool m_dragging = false;
    bool m_cancelling = false;
    QPoint m_pressPos;
    quint64 m_pressTime = 0;
    QPoint m_lastPos;
    QPointer<QWidget> m_pressedWidget;
    QPointer<QWidget> m_touched;
    QPointer<QAbstractScrollArea> m_area;
};
