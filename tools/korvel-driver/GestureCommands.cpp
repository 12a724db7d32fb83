/*
 * Turns driver commands into synthetic gestures on the app's shared window: finger drags and
 * swipes, pulls on lists that refresh or load more, mouse wheel turns, and a shake of the device.
 * Each command checks its fields with DriverArgs. It then takes a start point, either from "from"
 * or from the middle of a target that WidgetFinder resolves, sends the events, and answers with
 * JSON. drag and swipe hand the motion to AppHarness::drag. pull uses its own fingerDrag so it can
 * read the list's state at the moment the finger lifts. wheel sends QWheelEvents to the native
 * window. registerAll binds each command to a captured Driver pointer, so the driver must outlive
 * its commands.
 */
#include "GestureCommands.h"

#include "CommandError.h"
#include "Driver.h"
#include "DriverArgs.h"
#include "WidgetFinder.h"

#include "support/AppHarness.h"

#include "platform/MotionEvents.h"
#include "platform/PullToRefresh.h"
#include "platform/ViewController.h"
#include "platform/Window.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QJsonArray>
#include <QMouseEvent>
#include <QPointer>
#include <QScrollBar>
#include <QWheelEvent>
#include <QWindow>
#include <functional>

namespace {

// Points go out in answers as a two-element JSON array [x, y].
QJsonArray point(QPoint p)
{
    return QJsonArray{p.x(), p.y()};
}

// Where a finger starts: a given point, or the middle of the target a person can touch.
QPoint startOf(AppHarness &h, const QJsonObject &c)
{
    // "from" and "target" exclude each other, and a point outside the window rect fails with the
    // screen size in the message; without "from", the target must be reachable and its touch point
    // in window coordinates is used.
    if (c.contains("from")) {
        if (c.contains("target"))
            fail(QStringLiteral("give \"target\" or \"from\", not both"));
        const QPoint from = DriverArgs::requirePoint(c, "from");
        if (!Window::shared().rect().contains(from))
            fail(QStringLiteral("\"from\" lies outside the %1 × %2 screen")
                     .arg(Window::shared().width())
                     .arg(Window::shared().height()));
        return from;
    }
    QWidget *w = WidgetFinder::find(h, c, WidgetFinder::Need::Reachable);
    return WidgetFinder::touch(w).inWindow;
}

QString underFinger(QPoint at)
{
    // childAt gives the deepest child widget at the point; with none, the window itself is named.
    // Callers read this before the gesture runs, since a drag may change what lies under the
    // start.
    QWidget *w = Window::shared().childAt(at);
    return w ? WidgetFinder::describe(w) : QStringLiteral("window");
}

QJsonObject drag(Driver &driver, const QJsonObject &c)
{
    // "row", "section" and "control" are read by WidgetFinder from the same object when a target
    // is named.
    DriverArgs::allowOnly(c, {"target", "row", "section", "control", "from", "by", "to", "steps"});
    AppHarness &h = driver.harness();
    const QPoint from = startOf(h, c);
    // Comparing the two contains() checks catches both the case where neither is given and the
    // case where both are.
    if (c.contains("by") == c.contains("to"))
        fail(QStringLiteral("give \"by\": [dx, dy] or \"to\": [x, y]"));
    const QPoint to =
        c.contains("to") ? DriverArgs::requirePoint(c, "to") : from + DriverArgs::requirePoint(c, "by");
    // Between 1 and 200 moves, 6 when not given.
    const int steps = int(DriverArgs::optionalInteger(c, "steps", 1, 200, 6));
    const QString under = underFinger(from);
    h.drag(from, to, steps);
    return {{"from", point(from)}, {"to", point(to)}, {"under", under}};
}

QJsonObject swipe(Driver &driver, const QJsonObject &c)
{
    DriverArgs::allowOnly(c, {"target", "row", "section", "control", "direction", "distance"});
    AppHarness &h = driver.harness();
    QWidget *w = WidgetFinder::find(h, c, WidgetFinder::Need::Reachable);
    const QString direction = DriverArgs::requireChoice(c, "direction", {"left", "right", "up", "down"});
    const bool across = direction == QLatin1String("left") || direction == QLatin1String("right");
    // Clipping to the window means a target partly off screen gets a distance based on its visible
    // part.
    const QRect area = WidgetFinder::windowRect(w).intersected(Window::shared().rect());
    // Most of the way across the target, through its middle, in a few quick steps.
    const int fallback = qMax(20, (across ? area.width() : area.height()) * 3 / 4);
    // An explicit distance must lie in 10..2000 points.
    const int distance = int(DriverArgs::optionalInteger(c, "distance", 10, 2000, fallback));
    const QPoint middle = WidgetFinder::touch(w).inWindow;
    QPoint step;
    if (direction == QLatin1String("left"))
        step = QPoint(-distance, 0);
    else if (direction == QLatin1String("right"))
        step = QPoint(distance, 0);
    else if (direction == QLatin1String("up"))
        step = QPoint(0, -distance);
    else
        step = QPoint(0, distance);
    // The swipe is centred on the target's middle: a middle of (160, 300) with a left step of
    // (-240, 0) starts at (280, 300) and ends at (40, 300).
    const QPoint from = middle - step / 2;
    const QPoint to = from + step;
    const QString under = underFinger(from);
    // Three moves make the swipe quick, unlike drag's default of six.
    h.drag(from, to, 3);
    return {{"from", point(from)}, {"to", point(to)}, {"under", under}};
}

// A finger drag in window points, as AppHarness::drag does it (every event to
// the widget under the start, as a touch stays with its view), with a look at
// the app between the lift and any event the lift lets run.
void fingerDrag(QPoint from, QPoint to, int steps, const std::function<void()> &lifted)
{
    Window &win = Window::shared();
    // A QPointer goes null if the widget is deleted, so events after a move or release that
    // destroys it are skipped instead of being sent to a freed widget.
    QPointer<QWidget> target = win.childAt(from);
    if (!target)
        target = &win;
    auto send = [&](QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons buttons) {
        if (!target)
            return;
        // Every point is mapped into the start widget's coordinates, even once the finger has left
        // it, because all events stay with that widget.
        const QPointF local = target->mapFrom(&win, at);
        QMouseEvent event(type, local, local, win.mapToGlobal(at), button, buttons, Qt::NoModifier);
        QApplication::sendEvent(target, &event);
    };
    send(QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
    for (int i = 1; i <= steps; ++i)
        send(QEvent::MouseMove, from + (to - from) * i / steps, Qt::NoButton, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton);
    // The callback runs right after the release is delivered, before any queued event is
    // processed.
    lifted();
}

QJsonObject pull(Driver &driver, const QJsonObject &c)
{
    DriverArgs::allowOnly(c, {"target", "direction"});
    AppHarness &h = driver.harness();
    // "target" is required here as a string, both for aim and for the error message when it is not
    // in a list.
    const QString target = DriverArgs::requireString(c, "target");
    qint64 waited = 0;
    QWidget *w = WidgetFinder::aim(h, c, &waited);
    // The scrolling area the target is, or lies in.
    QAbstractScrollArea *area = nullptr;
    // The walk starts at the widget itself, so a target that is a scroll area is taken as it is,
    // and otherwise the nearest scroll-area ancestor is used.
    for (QWidget *p = w; p && !area; p = p->parentWidget())
        area = qobject_cast<QAbstractScrollArea *>(p);
    if (!area)
        fail(QStringLiteral("\"%1\" is not in a list").arg(target));
    const QString direction =
        DriverArgs::optionalChoice(c, "direction", {"down", "up"}, QStringLiteral("down"));
    const bool down = direction == QLatin1String("down");
    // PullToRefresh::of may give null; each direction's check below fails unless bars exists,
    // which keeps the later uses of bars valid.
    PullToRefresh *bars = PullToRefresh::of(area);
    if (down && !(bars && bars->hasHeader()))
        fail(QStringLiteral("list %1 does not refresh when pulled down").arg(WidgetFinder::describe(area)));
    // Pulling up needs a footer that is present and not hidden.
    if (!down && !(bars && bars->hasFooter() && !bars->isFooterHidden()))
        fail(QStringLiteral("list %1 does not load more when pulled up").arg(WidgetFinder::describe(area)));
    // The finger starts on the list's viewport, and any reason it cannot be touched is reported.
    const WidgetFinder::Touch t = WidgetFinder::touch(area->viewport());
    if (!t.problem.isEmpty())
        fail(QStringLiteral("list %1 cannot be touched: %2").arg(WidgetFinder::describe(area), t.problem));
    // Past whatever is scrolled away, then past the end by more than the pull distance.
    const QScrollBar *bar = area->verticalScrollBar();
    // For a downward pull with the scroll value at 300 and a minimum of 0, travel is 300 +
    // kTriggerDistance + 20 points.
    const int travel = (down ? bar->value() - bar->minimum() : bar->maximum() - bar->value()) +
                       PullToRefresh::kTriggerDistance + 20;
    const QPoint from = t.inWindow;
    // Pulling down moves the finger toward larger y, and pulling up toward smaller y.
    const QPoint to = from + QPoint(0, down ? travel : -travel);
    // The state the pull leaves the list in is read as the finger lifts: a quick
    // answer may end the refresh before the next command could look.
    bool refreshing = false;
    bool loadingMore = false;
    // About one move per 20 points, with at least 4: a travel of 400 makes 20 moves.
    fingerDrag(from, to, qMax(4, travel / 20), [&] {
        refreshing = bars->isHeaderRefreshing();
        loadingMore = bars->isFooterRefreshing();
    });
    // Events are processed only after the state has been read, so the header and footer text
    // reflect whatever ran once the finger lifted.
    h.processEvents();
    return {{"list", WidgetFinder::describe(area)},
            {"direction", direction},
            {"refreshing", refreshing},
            {"loadingMore", loadingMore},
            {"header", bars->headerText()},
            {"footer", bars->footerText()}};
}

// A turn of the mouse wheel over a point, handed to the window as the
// platform hands it over, so Qt gives it to the widget under the pointer.
QJsonObject wheel(Driver &driver, const QJsonObject &c)
{
    DriverArgs::allowOnly(c, {"target", "row", "section", "control", "from", "direction", "notches"});
    AppHarness &h = driver.harness();
    const QPoint at = startOf(h, c);
    const QString direction = DriverArgs::requireChoice(c, "direction", {"up", "down"});
    const int notches = int(DriverArgs::optionalInteger(c, "notches", 1, 100, 1));
    // One event a notch, as a wheel clicks; "down" brings what lies further down into view.
    const int delta = direction == QLatin1String("down") ? -120 : 120;
    const QString under = underFinger(at);
    // winId() creates the native window, without which windowHandle() would return null.
    Window::shared().winId();
    QWindow *window = Window::shared().windowHandle();
    for (int i = 0; i < notches; ++i) {
        // No pixel delta is given, no scroll phase is set, and the direction is not inverted.
        QWheelEvent e(QPointF(at), QPointF(window->mapToGlobal(at)), QPoint(), QPoint(0, delta), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
        // Sending to the QWindow rather than a widget lets Qt route the event to the widget under
        // the pointer.
        QCoreApplication::sendEvent(window, &e);
    }
    h.processEvents();
    return {{"at", point(at)}, {"under", under}, {"notches", notches}};
}

QJsonObject shake(Driver &driver, const QJsonObject &c)
{
    DriverArgs::allowOnly(c, {});
    // A null result means no screen was in front to receive the shake.
    ViewController *screen = MotionEvents::shake();
    if (!screen)
        fail(QStringLiteral("no screen is in front to feel the shake"));
    // The front screen's class name is taken before events are processed.
    const QString name = QString::fromLatin1(screen->metaObject()->className());
    driver.harness().processEvents();
    return {{"screen", name}};
}

} // namespace

void GestureCommands::registerAll(Driver &driver)
{
    // Every gesture command is registered with the same captured Driver pointer.
    Driver *d = &driver;
    driver.registerCommand("drag", {[d](const QJsonObject &c) { return drag(*d, c); }, true,
                                    "target | from: [x, y], by: [dx, dy] | to: [x, y] [steps]: a finger drag "
                                    "in window points"});
    driver.registerCommand("swipe", {[d](const QJsonObject &c) { return swipe(*d, c); }, true,
                                     "target, direction: left|right|up|down [distance]: a quick swipe"});
    driver.registerCommand("pull",
                           {[d](const QJsonObject &c) { return pull(*d, c); }, true,
                            "target (a list) [direction: down|up]: pull to refresh or to load more; "
                            "answers whether the list was refreshing or loading more as the finger lifted"});
    driver.registerCommand("wheel",
                           {[d](const QJsonObject &c) { return wheel(*d, c); }, true,
                            "target | from: [x, y], direction: up|down [notches]: turns the mouse wheel over "
                            "the target's middle or a point, one notch by default"});
    driver.registerCommand("shake", {[d](const QJsonObject &c) { return shake(*d, c); }, true,
                                     "shakes the phone: the front screen feels it"});
}
