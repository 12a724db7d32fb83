/*
 * Adds four commands for the activity and game screens. "activity" pushes an
 * ActivityDetailController onto the front screen's navigation stack; "stroke" sends a press, moves
 * and a release through the window; "page" and "keys" act on the WebView found inside the front
 * screen's view. Each handler checks its fields with allowOnly first, fails before acting when
 * what it needs is missing, and lets the harness process events before building its answer.
 */
#include "GameCommands.h"

#include "CommandError.h"
#include "Driver.h"
#include "DriverArgs.h"
#include "WidgetFinder.h"

#include "support/AppHarness.h"

#include "home/ActivityDetailController.h"
#include "platform/MotionEvents.h"
#include "platform/NavigationController.h"
#include "platform/WebView.h"
#include "platform/Window.h"

#include <QApplication>
#include <QJsonArray>
#include <QKeyEvent>
#include <QMouseEvent>

namespace {

NavigationController *frontNavigation()
{
    // Null when no screen is in front; otherwise whatever the front screen's
    // navigationController() gives, which callers check for null.
    ViewController *front = MotionEvents::frontScreen();
    return front ? front->navigationController() : nullptr;
}

QJsonObject activity(Driver &driver, const QJsonObject &c)
{
    DriverArgs::allowOnly(c, {"id"});
    const QString id = DriverArgs::requireString(c, "id");
    NavigationController *nav = frontNavigation();
    if (!nav)
        fail(QStringLiteral("no navigation stack is in front to open the activity on"));
    auto *page = new ActivityDetailController;
    // The id is set before the push, so the page already has it when the stack takes it.
    page->setActivityId(id);
    nav->pushViewController(page, false);
    driver.harness().processEvents();
    return {{"top", QStringLiteral("ActivityDetailController")}, {"id", id}};
}

// A finger laid on the target and drawn through the points (in the target's
// own points), then lifted.
QJsonObject stroke(Driver &driver, const QJsonObject &c)
{
    DriverArgs::allowOnly(c, {"target", "row", "section", "control", "points"});
    AppHarness &h = driver.harness();
    qint64 waited = 0;
    QWidget *w = WidgetFinder::aim(h, c, &waited);
    const QJsonArray points = c.value("points").toArray();
    // Two points at least, so the finger moves between press and release.
    if (points.size() < 2)
        fail(QStringLiteral("\"points\" takes at least two [x, y] points inside the target"));
    // Points are offsets from the target's top-left in window coordinates: a target at (40, 100)
    // with point [10, 5] gives (50, 105) in the window.
    const QRect area = WidgetFinder::windowRect(w);
    QList<QPoint> path;
    for (const QJsonValue &v : points) {
        const QJsonArray p = v.toArray();
        if (p.size() != 2 || !p.at(0).isDouble() || !p.at(1).isDouble())
            fail(QStringLiteral("every point is [x, y] in the target's points"));
        path << area.topLeft() + QPoint(p.at(0).toInt(), p.at(1).toInt());
    }
    Window &win = Window::shared();
    // The widget under the first point gets every event of the stroke, even when later points
    // leave it, and each position is mapped into its own coordinates.
    QWidget *receiver = win.childAt(path.first());
    if (!receiver)
        fail(QStringLiteral("nothing lies under the first point"));
    auto send = [&](QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons buttons) {
        const QPointF local = receiver->mapFrom(&win, at);
        QMouseEvent event(type, local, local, win.mapToGlobal(at), button, buttons, Qt::NoModifier);
        QApplication::sendEvent(receiver, &event);
    };
    // Press and release carry the left button as the changing button; moves carry no changing
    // button but the left button held, and the release holds none.
    send(QEvent::MouseButtonPress, path.first(), Qt::LeftButton, Qt::LeftButton);
    for (int i = 1; i < path.size(); ++i)
        send(QEvent::MouseMove, path.at(i), Qt::NoButton, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, path.last(), Qt::LeftButton, Qt::NoButton);
    // Events run once after the whole stroke, not after each point.
    h.processEvents();
    return {{"under", WidgetFinder::describe(receiver)}, {"points", int(path.size())}};
}

WebView *frontWebView()
{
    ViewController *front = MotionEvents::frontScreen();
    // isViewLoaded() is checked before view(), so a screen whose view is not loaded counts as
    // showing no web page.
    if (!front || !front->isViewLoaded())
        return nullptr;
    return front->view()->findChild<WebView *>();
}

QJsonObject page(Driver &driver, const QJsonObject &c)
{
    DriverArgs::allowOnly(c, {"url"});
    const QString url = DriverArgs::requireString(c, "url");
    WebView *web = frontWebView();
    if (!web)
        fail(QStringLiteral("the screen in front shows no web page"));
    // The address is not checked beyond what QUrl makes of the text; "page" is read after events
    // run, so it can differ from the "url" asked for.
    web->navigate(QUrl(url));
    driver.harness().processEvents();
    return {{"url", url}, {"page", web->pageUrl().toString()}};
}

QJsonObject keys(Driver &driver, const QJsonObject &c)
{
    DriverArgs::allowOnly(c, {"keys"});
    const QStringList names = DriverArgs::optionalStringList(c, "keys");
    static const QHash<QString, Qt::Key> arrows{
        {"left", Qt::Key_Left}, {"right", Qt::Key_Right}, {"up", Qt::Key_Up}, {"down", Qt::Key_Down}};
    // An absent or empty list fails here, since optionalStringList gives an empty list for both.
    if (names.isEmpty())
        fail(QStringLiteral("\"keys\" takes a list of left, right, up and down"));
    // Every name is checked before any key is sent, so one bad name sends none of them.
    for (const QString &name : names)
        if (!arrows.contains(name))
            fail(QStringLiteral("\"%1\" is not one of left, right, up, down").arg(name));
    WebView *web = frontWebView();
    if (!web)
        fail(QStringLiteral("the screen in front shows no web page"));
    // Without the web engine there is no page script to take the keys, so the command fails
    // instead of sending them.
    if (!web->usesEngine())
        fail(QStringLiteral("the page is shown without the web engine, which runs no scripts"));
    for (const QString &name : names) {
        // The key target is fetched again for each key, and events run after each press and
        // release pair, so the page handles one key before the next is sent.
        QWidget *target = web->keyTarget();
        QKeyEvent press(QEvent::KeyPress, arrows.value(name), Qt::NoModifier);
        QApplication::sendEvent(target, &press);
        QKeyEvent release(QEvent::KeyRelease, arrows.value(name), Qt::NoModifier);
        QApplication::sendEvent(target, &release);
        driver.harness().processEvents();
    }
    return {{"sent", int(names.size())}};
}

} // namespace

// All four commands are registered with needsApp true.
void GameCommands::registerAll(Driver &driver)
{
    Driver *d = &driver;
    driver.registerCommand("activity",
                           {[d](const QJsonObject &c) { return activity(*d, c); }, true,
                            "id: opens that activity's page, as the merchant page's activity row does"});
    driver.registerCommand("stroke",
                           {[d](const QJsonObject &c) { return stroke(*d, c); }, true,
                            "target, points: [[x, y], ...] in the target's points: a finger laid on, "
                            "drawn through the points and lifted"});
    driver.registerCommand("page",
                           {[d](const QJsonObject &c) { return page(*d, c); }, true,
                            "url: the front web page asks for the address, as its links and scripts do"});
    driver.registerCommand("keys", {[d](const QJsonObject &c) { return keys(*d, c); }, true,
                                    "keys: [left|right|up|down, ...]: arrow keys to the front web page"});
}
