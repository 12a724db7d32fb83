/*
 * Registers the driver commands that read what the app's window shows and the app's own record of
 * itself, plus a few that act on it: posting a notification, moving the virtual clock and closing
 * the intro page. Each command first rejects unknown fields through DriverArgs::allowOnly. It then
 * reads or drives the AppHarness the Driver holds and returns a JSON answer. registerAll installs
 * a notification spy and shares one Posted object between that spy and the notifications command,
 * so the command drains everything posted since its previous read. Other subsystems may add Detail
 * callbacks, kept in a function-local static list, and each screen answer passes through them.
 */
#include "ScreenCommands.h"

#include "AppActivity.h"
#include "CommandError.h"
#include "Driver.h"
#include "DriverArgs.h"
#include "DriverJson.h"
#include "WidgetFinder.h"

#include "support/AppHarness.h"

#include "app/Screens.h"
#include "platform/AlertView.h"
#include "platform/Application.h"
#include "platform/Clock.h"
#include "platform/NotificationCenter.h"
#include "platform/Preferences.h"
#include "platform/Settings.h"
#include "platform/TransitionGuard.h"
#include "platform/ViewController.h"
#include "platform/WebView.h"
#include "platform/Window.h"
#include "shell/LanchView.h"
#include "shell/ZYMenuController.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QJsonArray>
#include <QUrl>
#include <memory>

namespace {

// Gives an empty string for null, so a missing top screen reads as "" in answers and never equals
// a non-empty class name given to wait.
QString className(const QObject *o)
{
    return o ? QString::fromLatin1(o->metaObject()->className()) : QString();
}

// The screen a person sees inside a container: the drawer shows its root screen.
ViewController *visibleContent(ViewController *top)
{
    // Only a ZYMenuController counts as a container; for any other top screen, or null, there is
    // no separate content and callers leave it out.
    if (auto *menu = qobject_cast<ZYMenuController *>(top))
        return menu->rootViewController();
    return nullptr;
}

// Checks only the shared window's direct children, in child order, keeping those marked with the
// korvelOverlay property that are visible. The list is empty when no window exists.
QList<QWidget *> visibleOverlays()
{
    QList<QWidget *> out;
    if (!Window::exists())
        return out;
    for (QObject *child : Window::shared().children()) {
        auto *w = qobject_cast<QWidget *>(child);
        if (w && w->property("korvelOverlay").toBool() && w->isVisible())
            out.append(w);
    }
    return out;
}

// Searches recursively under the window and returns the first visible LanchView, or null.
// closeIntro uses it both to find the page and, afterwards, to see whether it went away.
LanchView *visibleIntro()
{
    if (!Window::exists())
        return nullptr;
    for (LanchView *intro : Window::shared().findChildren<LanchView *>())
        if (intro->isVisible())
            return intro;
    return nullptr;
}

// A function-local static, so the list exists before any addDetail call whatever order
// registration runs in. It lives for the rest of the process, and nothing here removes a callback.
std::vector<ScreenCommands::Detail> &details()
{
    static std::vector<ScreenCommands::Detail> list;
    return list;
}

// Every answer holds stack, top, title and overlays, which may be empty. content appears only
// inside a drawer, and size only when the window exists. The registered details then edit the
// answer in the order they were added, so a later detail can overwrite a key an earlier one set.
QJsonObject screen(Driver &driver, const QJsonObject &c)
{
    DriverArgs::allowOnly(c, {});
    AppHarness &h = driver.harness();
    ViewController *top = h.topScreen();
    QJsonObject out{{"stack", QJsonArray::fromStringList(h.screenStack())},
                    {"top", className(top)},
                    {"title", top ? top->title() : QString()}};
    if (ViewController *content = visibleContent(top))
        out.insert("content", QJsonObject{{"class", className(content)}, {"title", content->title()}});
    QJsonArray overlays;
    for (QWidget *w : visibleOverlays())
        overlays.append(WidgetFinder::describe(w));
    out.insert("overlays", overlays);
    if (Window::exists())
        out.insert("size", QJsonArray{Window::shared().width(), Window::shared().height()});
    for (const ScreenCommands::Detail &detail : details())
        detail(top, out);
    return out;
}

// One entry per alert the harness reports, in its order, with the button titles as plain strings.
QJsonObject alerts(Driver &driver, const QJsonObject &c)
{
    DriverArgs::allowOnly(c, {});
    QJsonArray list;
    for (AlertView *a : driver.harness().alerts())
        list.append(QJsonObject{{"title", a->title()},
                                {"message", a->message()},
                                {"buttons", QJsonArray::fromStringList(a->buttonTitles())}});
    return {{"alerts", list}};
}

QJsonObject toasts(Driver &driver, const QJsonObject &c)
{
    DriverArgs::allowOnly(c, {});
    return {{"toasts", QJsonArray::fromStringList(driver.harness().toasts())}};
}

// Makes the folder first so a script can name a fresh path. The suffix picks the image format,
// with png when there is none, so "out/a" gets PNG data at out/a and "out/a.jpg" is written as
// JPEG. The answer gives the absolute path and the grabbed image's size.
QJsonObject shot(Driver &driver, const QJsonObject &c)
{
    DriverArgs::allowOnly(c, {"file"});
    const QString file = DriverArgs::requireString(c, "file");
    if (file.isEmpty())
        fail(QStringLiteral("\"file\" is empty"));
    const QFileInfo info(file);
    if (!QDir().mkpath(info.absolutePath()))
        fail(QStringLiteral("cannot make the folder %1").arg(info.absolutePath()));
    const QImage image = driver.harness().grab();
    const QString format = info.suffix().isEmpty() ? QStringLiteral("png") : info.suffix();
    if (!image.save(info.absoluteFilePath(), format.toLatin1().constData()))
        fail(QStringLiteral("cannot write %1").arg(info.absoluteFilePath()));
    return {{"file", info.absoluteFilePath()}, {"width", image.width()}, {"height", image.height()}};
}

// Navigates the page's web view to the configured close address, lets events run, and answers
// closed true only if no visible intro remains. A page that ignores the address yields closed
// false rather than a failure.
QJsonObject closeIntro(Driver &driver, const QJsonObject &c)
{
    DriverArgs::allowOnly(c, {});
    LanchView *intro = visibleIntro();
    if (!intro)
        fail(QStringLiteral("no intro page on screen"));
    // What tapping the page's close link does: the address goes to the page's load check.
    intro->webView()->navigate(QUrl(Settings::instance().string("introCloseUrl")));
    driver.harness().processEvents();
    return {{"closed", visibleIntro() == nullptr}};
}

// Passes a one-day value to requireMsecs along with the field name. The answer gives the app
// clock's time after the step, with milliseconds.
QJsonObject advance(Driver &driver, const QJsonObject &c)
{
    DriverArgs::allowOnly(c, {"ms"});
    const qint64 ms = DriverArgs::requireMsecs(c, "ms", 24LL * 3600 * 1000);
    driver.harness().advance(ms);
    return {{"now", Clock::now().toString(Qt::ISODateWithMs)}};
}

// A text shown anywhere a person reads it: a widget, an alert or a toast.
bool showsText(AppHarness &h, const QString &text)
{
    // Each comparison is exact and whole-string: alert titles, messages and button titles first,
    // then toasts, then every shown widget under the window. So "Save" does not match a label that
    // reads "Save all".
    for (AlertView *a : h.alerts())
        if (a->title() == text || a->message() == text || a->buttonTitles().contains(text))
            return true;
    if (h.toasts().contains(text))
        return true;
    // Without a window, only alerts and toasts can match.
    if (!Window::exists())
        return false;
    for (QWidget *w : Window::shared().findChildren<QWidget *>())
        if (WidgetFinder::isShown(w) && WidgetFinder::textOf(w) == text)
            return true;
    return false;
}

// How long a wait for a condition lasts when the command gives no "ms".
constexpr qint64 kConditionWaitMs = 60000;

// With no condition given, the command just lets the app run for ms. Otherwise every given
// condition must hold at the same time within ms, which defaults to kConditionWaitMs when absent.
QJsonObject wait(Driver &driver, const QJsonObject &c)
{
    DriverArgs::allowOnly(c, {"ms", "until", "top", "text", "target", "row", "section", "control"});
    const QString until = DriverArgs::optionalChoice(c, "until", {"idle", "alert", "toast"}, QString());
    const QString top = DriverArgs::optionalString(c, "top");
    const QString text = DriverArgs::optionalString(c, "text");
    // The presence of target alone turns the reachability check on. row, section and control only
    // refine a target, so they are refused without one.
    const bool reach = c.contains("target");
    if (!reach && (c.contains("row") || c.contains("section") || c.contains("control")))
        fail(QStringLiteral("\"row\", \"section\" and \"control\" go with \"target\""));
    AppHarness &h = driver.harness();

    if (until.isEmpty() && top.isEmpty() && text.isEmpty() && !reach) {
        const qint64 ms = DriverArgs::requireMsecs(c, "ms", 120000);
        // A predicate that never holds makes waitUntil run the app for the full time. Its result
        // is ignored, and the answer still says met.
        h.waitUntil([] { return false; }, int(ms));
        return {{"met", true}};
    }
    const qint64 ms = c.contains("ms") ? DriverArgs::requireMsecs(c, "ms", 120000) : kConditionWaitMs;

    // A drawer's root screen also counts as on top, so waiting for a class shown inside a
    // ZYMenuController succeeds.
    auto topIs = [&h](const QString &name) {
        ViewController *vc = h.topScreen();
        return className(vc) == name || className(visibleContent(vc)) == name;
    };
    // What still keeps the wait from ending; empty once every condition holds.
    auto unmet = [&]() -> QString {
        // Conditions are checked in a fixed order and the first unmet one is reported. With until
        // idle and text both given, for example, a busy app is named before the missing text.
        if (until == QLatin1String("idle")) {
            const QString busy = AppActivity::busyWith();
            if (!busy.isEmpty())
                return busy;
        }
        if (until == QLatin1String("alert") && h.alerts().isEmpty())
            return QStringLiteral("no alert is up");
        if (until == QLatin1String("toast") && !AppActivity::toastUp())
            return QStringLiteral("no toast is up");
        if (!top.isEmpty() && !topIs(top)) {
            ViewController *vc = h.topScreen();
            ViewController *content = visibleContent(vc);
            // Names the drawer's content when there is one, since topIs also compared that class.
            return QStringLiteral("the top screen is %1, not %2")
                .arg(content ? className(content) : className(vc), top);
        }
        if (!text.isEmpty() && !showsText(h, text))
            return QStringLiteral("nothing shows \"%1\"").arg(text);
        // Waiting only looks: a row out of sight stays so until the script moves it.
        if (reach) {
            try {
                // Need::Reachable with an empty action only checks. A CommandError's message
                // becomes the reason to keep waiting, so an out-of-sight row keeps the wait going
                // instead of failing it at once.
                WidgetFinder::look(h, c, WidgetFinder::Need::Reachable, [](QWidget *) {});
            } catch (const CommandError &e) {
                return e.message;
            }
        }
        return QString();
    };

    // Measures real time, not the app's clock: both waitUntil and transition waits use up the same
    // ms.
    QElapsedTimer clock;
    clock.start();
    QString missing;
    // met stores the latest reason in missing, so a timeout reports what was still unmet at the
    // last check.
    auto met = [&] {
        missing = unmet();
        return missing.isEmpty();
    };
    for (;;) {
        // left can go negative after a long transition wait; the loop then fails without checking
        // again.
        const qint64 left = ms - clock.elapsed();
        if (left < 0 || !h.waitUntil(met, int(left)))
            fail(QStringLiteral("not met within %1 ms: %2").arg(ms).arg(missing));
        // Idle includes the end of a screen change: the window takes no tap
        // until then, and the app's clock runs to it, no further. What the
        // clock's work starts is waited for in turn.
        if (until == QLatin1String("idle") && TransitionGuard::isActive()) {
            // Once transitions end, the loop goes back to waitUntil with the time that is left and
            // rechecks every condition from scratch.
            h.waitForTransitions();
            continue;
        }
        // waitUntil has run the work the app had queued: idle is idle only if
        // that work started nothing new.
        if (met())
            break;
    }
    return {{"met", true}};
}

// Reads only process-wide Application state, so the driver goes unused. opened lists, as strings,
// every URL the app asked to open.
QJsonObject system(Driver &driver, const QJsonObject &c)
{
    Q_UNUSED(driver)
    DriverArgs::allowOnly(c, {});
    QJsonArray opened;
    for (const QUrl &url : Application::openedURLs())
        opened.append(url.toString());
    return {{"badge", Application::applicationIconBadgeNumber()}, {"opened", opened}};
}

// The lines come from the driver's takeLog and go out as a plain string array.
QJsonObject log(Driver &driver, const QJsonObject &c)
{
    DriverArgs::allowOnly(c, {});
    return {{"lines", QJsonArray::fromStringList(driver.takeLog())}};
}

// Shared between the spy installed in registerAll and the notifications command; it collects posts
// until the command drains them.
struct Posted
{
    // Each entry is {name, object}, with the object converted by DriverJson::fromVariant when the
    // post happens.
    QJsonArray since;
};

// Hands back the collected posts and empties the list, so two calls in a row give everything and
// then an empty array.
QJsonObject notifications(const std::shared_ptr<Posted> &posted, const QJsonObject &c)
{
    DriverArgs::allowOnly(c, {});
    QJsonArray out = posted->since;
    posted->since = QJsonArray();
    return {{"notifications", out}};
}

// Pairs the text a script gives in {"screen": ...} with the Screens role to make.
struct RoleName
{
    const char *name;
    Screens::Role role;
};

// Supplies both the lookup and the list of accepted names in the error message, in this order.
const RoleName kRoles[] = {
    {"HomeTab", Screens::Role::HomeTab},           {"ChatTab", Screens::Role::ChatTab},
    {"PelmoTab", Screens::Role::PelmoTab},         {"TaskTab", Screens::Role::TaskTab},
    {"PersonalTab", Screens::Role::PersonalTab},   {"Login", Screens::Role::Login},
    {"LoggedInRoot", Screens::Role::LoggedInRoot},
};

// The object is posted as plain data unless it is exactly {"screen": name}; in that case a new
// screen of that role is made and wrapped instead. An object with other keys alongside screen is
// posted as data.
QJsonObject post(Driver &driver, const QJsonObject &c)
{
    DriverArgs::allowOnly(c, {"name", "object"});
    const QString name = DriverArgs::requireString(c, "name");
    if (name.isEmpty())
        fail(QStringLiteral("\"name\" is empty"));
    const QJsonValue object = c.value("object");
    // {"screen": role} stands for a new screen, as a tab switch posts one.
    const QJsonObject o = object.toObject();
    // A QPointer, so the ownership check after processEvents sees null if an observer destroyed
    // the screen.
    QPointer<ViewController> screen;
    if (object.isObject() && o.size() == 1 && o.contains("screen")) {
        const QString role = DriverArgs::requireString(o, "screen");
        QStringList names;
        // Runs through every entry even after a match, so names holds every choice for the error
        // message.
        for (const RoleName &r : kRoles) {
            names.append(QLatin1String(r.name));
            if (role == QLatin1String(r.name))
                screen = Screens::make(r.role);
        }
        if (!screen)
            fail(QStringLiteral("\"screen\" takes \"%1\"").arg(names.join("\", \"")));
    }
    NotificationCenter::defaultCenter().post(name, screen ? NotificationCenter::wrap(screen.data())
                                                          : DriverJson::toVariant(object));
    // Observers act during the post or in events it queues, so ownership of the screen can be
    // judged only after they run.
    driver.harness().processEvents();
    // A screen that no observer took in is let go.
    if (screen && !screen->navigationController() && !screen->parentViewController() &&
        (!Window::exists() || Window::shared().rootViewController() != screen))
        screen->dispose();
    return {{"name", name}};
}

// With key, a missing key answers value null and has no type field, which tells it apart from a
// stored value. Without key, the answer holds every stored key in two parallel objects, one of
// values and one of types.
QJsonObject prefs(Driver &driver, const QJsonObject &c)
{
    Q_UNUSED(driver)
    DriverArgs::allowOnly(c, {"key"});
    Preferences &p = Preferences::standardUserDefaults();
    if (c.contains("key")) {
        const QString key = DriverArgs::requireString(c, "key");
        if (!p.hasKey(key))
            return {{"key", key}, {"value", QJsonValue()}};
        const QVariant v = p.objectForKey(key);
        return {{"key", key}, {"value", DriverJson::fromVariant(v)}, {"type", DriverJson::typeName(v)}};
    }
    QJsonObject all;
    QJsonObject types;
    for (const QString &key : p.allKeys()) {
        const QVariant v = p.objectForKey(key);
        all.insert(key, DriverJson::fromVariant(v));
        types.insert(key, DriverJson::typeName(v));
    }
    return {{"prefs", all}, {"types", types}};
}

} // namespace

// Each handler captures the driver by pointer, so the driver must outlive the handlers. The flag
// beside the handler is false only for log and notifications, the two commands that drain what
// they read.
void ScreenCommands::registerAll(Driver &driver)
{
    Driver *d = &driver;
    auto posted = std::make_shared<Posted>();
    // Every post of the whole run is heard, launches included.
    NotificationCenter::defaultCenter().setSpy([posted](const QString &name, const QVariant &object) {
        posted->since.append(QJsonObject{{"name", name}, {"object", DriverJson::fromVariant(object)}});
    });

    driver.registerCommand("screen", {[d](const QJsonObject &c) { return screen(*d, c); }, true,
                                      "the screen stack, the top screen, its content and the overlays"});
    driver.registerCommand("alerts", {[d](const QJsonObject &c) { return alerts(*d, c); }, true,
                                      "the alerts up, with their buttons"});
    driver.registerCommand("toasts", {[d](const QJsonObject &c) { return toasts(*d, c); }, true,
                                      "the texts of the indicators and toasts up"});
    driver.registerCommand("shot", {[d](const QJsonObject &c) { return shot(*d, c); }, true,
                                    "file: a screenshot of the window"});
    driver.registerCommand("closeIntro", {[d](const QJsonObject &c) { return closeIntro(*d, c); }, true,
                                          "the intro page's close link"});
    driver.registerCommand("advance", {[d](const QJsonObject &c) { return advance(*d, c); }, true,
                                       "ms: moves the app's virtual clock"});
    driver.registerCommand("wait",
                           {[d](const QJsonObject &c) { return wait(*d, c); }, true,
                            "[ms] [until: idle|alert|toast] [top: class] [text] [target [row [section] "
                            "[control]]]: waits in real time (60000 ms at most by default) until "
                            "the app is idle (a screen change's transition run to its end on the "
                            "app's clock), an alert or a toast is up, that screen is on top, "
                            "that text is shown, that control can be touched; fails if not; "
                            "ms alone just waits"});
    driver.registerCommand("system", {[d](const QJsonObject &c) { return system(*d, c); }, true,
                                      "what the app asked of the phone: the icon badge, addresses opened "
                                      "outside the app"});
    driver.registerCommand("log", {[d](const QJsonObject &c) { return log(*d, c); }, false,
                                   "the app's log lines since the last read"});
    driver.registerCommand("notifications",
                           {[posted](const QJsonObject &c) { return notifications(posted, c); }, false,
                            "the notifications posted since the last read, with their objects"});
    driver.registerCommand("post", {[d](const QJsonObject &c) { return post(*d, c); }, true,
                                    "name [object]: posts a notification in the app"});
    driver.registerCommand("prefs", {[d](const QJsonObject &c) { return prefs(*d, c); }, true,
                                     "[key]: the preferences with their types"});
}

// Details added here apply to every screen call that follows.
void ScreenCommands::addDetail(Detail detail)
{
    details().push_back(std::move(detail));
}
