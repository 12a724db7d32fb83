/*
 * Drives the app's one window inside the test process. Setup resets the app's global singletons
 * (window, device, virtual clock, settings, storage paths, kits, audio, read state) so they point
 * at this harness's data folder, and sends the log into m_log; the destructor takes the window
 * down and gives the clock back to real time. Input helpers first wait out any TransitionGuard
 * period, then deliver clicks, drags or key events and call processEvents, so queued work, timers
 * due on the virtual clock and deferred deletions run before the test looks. Waits spin the real
 * event loop through waitUntil until the network handler and the image loader report nothing in
 * flight.
 */
#include "AppHarness.h"

#include "app/BufferView.h"
#include "chat/ApplyViewController.h"
#include "chat/MessageReadManager.h"
#include "kits/KitJournal.h"
#include "kits/Kits.h"
#include "kits/LocalMessagingKit.h"
#include "net/BVNetworkHandler.h"
#include "platform/AddressBook.h"
#include "platform/AlertView.h"
#include "platform/Application.h"
#include "platform/AudioPlayer.h"
#include "platform/AudioRecorder.h"
#include "platform/AudioSession.h"
#include "platform/Clock.h"
#include "platform/CredentialStore.h"
#include "platform/Device.h"
#include "platform/ImageLoader.h"
#include "platform/LocalNotifications.h"
#include "platform/LocationPermission.h"
#include "platform/Log.h"
#include "platform/NavigationController.h"
#include "platform/ObjectStore.h"
#include "platform/Preferences.h"
#include "platform/ProgressHud.h"
#include "platform/Settings.h"
#include "platform/SimulatedRecorder.h"
#include "platform/TransitionGuard.h"
#include "platform/Window.h"
#include "shell/AppDelegate.h"
#include "shell/KorvelApplication.h"
#include "shell/LanchView.h"
#include "shell/ZYMenuController.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QTest>
#include <QTextEdit>
#include <QThread>
#include <QWindow>

// m_dir is declared before m_dataDir, so the temporary folder exists by the time its path is
// copied here, and the data goes with the harness.
AppHarness::AppHarness(QSize screen) : m_dataDir(m_dir.path())
{
    setUp(screen);
}

AppHarness::AppHarness(QSize screen, const QString &dataDir) : m_dataDir(dataDir)
{
    // The data lives in the caller's folder, which outlives this harness, so the unused temporary
    // folder is removed at once; a later harness given the same folder finds the preferences,
    // credentials and store written here.
    m_dir.remove();
    setUp(screen);
}

void AppHarness::setUp(QSize screen)
{
    const QDir data(m_dataDir);
    Window::destroy();
    Device::resetToDefaults();
    Device::setScreenSize(screen);
    Clock::useVirtualTime(kStartMSecs);
    Clock::setTimeZone(QTimeZone("Asia/Shanghai"));
    Preferences::setStoragePath(data.filePath("preferences.json"));
    CredentialStore::setStorageDirectory(data.filePath("credentials"));
    // Cleared, then given the built-in defaults, so values set by an earlier test do not carry
    // over; the test-wide overrides below are set on top of them.
    Settings::instance().clear();
    Settings::instance().setDefaults(KorvelApplication::builtInDefaults());
    // No real position source: tests that need a fix install a fake one.
    Settings::instance().set("positionSource", "none");
    Application::setLaunchesBrowser(false);
    Application::setApplicationIconBadgeNumber(0);
    Application::setApplicationState(Application::State::Active);
    LocalNotifications::shared().reset();
    AddressBook::shared().reset();
    AppDelegate::reset();
    Kits::reset();
    KitJournal::clear();
    LocationPermission::shared().reset();
    // The messaging client keeps its data here; sound devices are simulated.
    LocalMessagingKit::setStorageDirectory(data.filePath("messaging"));
    Settings::instance().set("audioDevices", "simulated");
    Settings::instance().set("chatPeersAnswer", false);
    ObjectStore::setDirectory(data.filePath("store"));
    ApplyViewController::shareController()->clear();
    AudioSession::shared().reset();
    AudioRecorder::setFactory({});
    AudioPlayer::setFactory({});
    SimulatedRecorder::setSimulatedLevel(0);
    SimulatedRecorder::setFailNextStart(false);
    MessageReadManager::defaultManager()->reset();
    // The sink captures this, so it must be replaced before the harness is gone; the destructor
    // does that.
    Log::setSink([this](const QString &line) { m_log.append(line); });
}

AppHarness::~AppHarness()
{
    // The delegate's last words stay in this harness's log, not on the console.
    AppDelegate::reset();
    // Cleared while this object still exists, since the sink above writes into m_log.
    Log::setSink({});
    Window::destroy();
    // Closed in the body because m_dir, and with it the store's files, is destroyed only after the
    // body ends.
    ObjectStore::close();
    // Let disposed screens and deferred deletions finish inside this test.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    Clock::useRealTime();
}

void AppHarness::boot(const QStringList &arguments)
{
    KorvelApplication::launch(arguments);
    // One processEvents runs the launch's queued work; answers from the network need the
    // waitUntil-based helpers.
    processEvents();
}

bool AppHarness::waitForRequestsToEnd(int realTimeoutMs)
{
    // Looks only at back-end requests; pictures still loading do not count here, unlike
    // waitForAnswers.
    return waitUntil([] { return BVNetworkHandler::sharedInstance().networkItems().isEmpty(); },
                     realTimeoutMs);
}

bool AppHarness::waitForAnswers(int realTimeoutMs)
{
    // Run first so a request posted from a queued call is already in flight at the first look;
    // otherwise the check could pass before it was sent.
    processEvents();
    return waitUntil(
        [] {
            return BVNetworkHandler::sharedInstance().networkItems().isEmpty() &&
                   ImageLoader::shared().loadsInFlight() == 0;
        },
        realTimeoutMs);
}

bool AppHarness::waitForIdle(int realTimeoutMs)
{
    QElapsedTimer t;
    t.start();
    const auto quiet = [] {
        return BVNetworkHandler::sharedInstance().networkItems().isEmpty() &&
               ImageLoader::shared().loadsInFlight() == 0;
    };
    // Quiet on two looks in a row with the posted work run before each: an
    // answer whose handling asks again from a queued call is quiet on the first
    // look only.
    for (int quietLooks = 0; quietLooks < 2;) {
        processEvents();
        if (quiet()) {
            // A quiet look does not end the loop yet; the next pass runs posted work again and
            // must also find nothing in flight.
            ++quietLooks;
            continue;
        }
        quietLooks = 0;
        // One budget for the whole call: with 30000 ms allowed and 12000 used, waitUntil is given
        // the remaining 18000, and a spent budget returns false.
        const qint64 left = realTimeoutMs - t.elapsed();
        if (left <= 0 || !waitUntil(quiet, int(left)))
            return false;
    }
    return true;
}

void AppHarness::settleLaunch()
{
    waitForRequestsToEnd(60000);
    for (auto *intro : Window::shared().findChildren<LanchView *>())
        intro->shouldStartLoad(QUrl(Settings::instance().string("introCloseUrl")));
    for (auto *splash : Window::shared().findChildren<BufferView *>())
        splash->fadeAway();
    // Moves the virtual clock 400 ms so timer-driven closing can run; the deferred deletions after
    // it remove the closed views before the transitions are waited out.
    advance(400);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The launch picture and the intro gone, the root screen comes to rest.
    waitForTransitions();
}

QWidget *AppHarness::window() const
{
    return &Window::shared();
}

static bool reallyVisible(const QWidget *w)
{
    // isVisibleTo excludes widgets under a hidden ancestor; isVisible also requires the widget to
    // be shown now. A null widget gives false.
    return w && w->isVisibleTo(&Window::shared()) && w->isVisible();
}

static QString visibleTextOf(const QWidget *w)
{
    // Only buttons, labels and line edits carry a text here; any other widget gives an empty
    // string, so an empty text matches it in findText.
    if (auto *b = qobject_cast<const QAbstractButton *>(w))
        return b->text();
    if (auto *l = qobject_cast<const QLabel *>(w))
        return l->text();
    if (auto *e = qobject_cast<const QLineEdit *>(w))
        return e->text().isEmpty() ? e->placeholderText() : e->text();
    return QString();
}

QList<QWidget *> AppHarness::findAll(const QString &objectName) const
{
    QList<QWidget *> out;
    // Checked first so a lookup after Window::destroy returns an empty list instead of reaching
    // Window::shared.
    if (!Window::exists())
        return out;
    const auto all = Window::shared().findChildren<QWidget *>(objectName);
    for (QWidget *w : all)
        if (reallyVisible(w))
            out.append(w);
    return out;
}

QWidget *AppHarness::find(const QString &objectName) const
{
    // The topmost match wins: overlays and modals come later in child order.
    const auto all = findAll(objectName);
    return all.isEmpty() ? nullptr : all.last();
}

QWidget *AppHarness::findText(const QString &text) const
{
    if (!Window::exists())
        return nullptr;
    QWidget *hit = nullptr;
    const auto all = Window::shared().findChildren<QWidget *>();
    for (QWidget *w : all)
        if (reallyVisible(w) && visibleTextOf(w) == text)
            hit = w;
    return hit;
}

bool AppHarness::tap(QWidget *w)
{
    if (!w || !w->isEnabled())
        return false;
    if (TransitionGuard::isActive()) {
        // Waiting moves the virtual clock, which can delete or disable the widget; the QPointer
        // turns a deleted one into a false result.
        const QPointer<QWidget> aimed(w);
        waitForTransitions();
        if (!aimed || !aimed->isEnabled())
            return false;
    }
    if (auto *b = qobject_cast<QAbstractButton *>(w)) {
        // A button's own click path emits clicked and updates checkable state without depending on
        // its geometry.
        b->click();
    } else {
        QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, w->rect().center());
    }
    processEvents();
    return true;
}

bool AppHarness::tap(const QString &objectNameOrText)
{
    QWidget *w = find(objectNameOrText);
    // objectName is tried first, so a widget named like another widget's text wins over that one.
    if (!w)
        w = findText(objectNameOrText);
    return tap(w);
}

void AppHarness::tapAt(QWidget *w, QPoint pos)
{
    // Unlike tap, no enabled check: the press is delivered to whatever widget is still there after
    // the wait.
    const QPointer<QWidget> aimed(w);
    waitForTransitions();
    if (!aimed)
        return;
    QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, pos);
    processEvents();
}

void AppHarness::drag(QPoint from, QPoint to, int steps)
{
    waitForTransitions();
    // The finger is on the window, not on the widget it began on: each point
    // goes to the window as the platform hands it over, and Qt gives the rest
    // of the touch to what took the press, or to nothing once that has gone
    // (a picker that a press outside its buttons takes away).
    Window::shared().winId();
    QWindow *window = Window::shared().windowHandle();
    QTest::mousePress(window, Qt::LeftButton, Qt::NoModifier, from);
    // Clamped so a zero or negative step count cannot divide by zero; from (0,0) to (60,0) in 6
    // steps moves through x = 10, 20 … 60, ending exactly at `to`.
    steps = qMax(1, steps);
    for (int i = 1; i <= steps; ++i)
        QTest::mouseMove(window, from + (to - from) * i / steps);
    QTest::mouseRelease(window, Qt::LeftButton, Qt::NoModifier, to);
    processEvents();
}

void AppHarness::type(QWidget *w, const QString &text)
{
    if (!w)
        return;
    w->setFocus();
    // One key event carrying the whole text, as an input method delivers Chinese.
    QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, text);
    QApplication::sendEvent(w, &press);
    QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, text);
    QApplication::sendEvent(w, &release);
    processEvents();
}

bool AppHarness::tapAlertButton(const QString &title)
{
    waitForTransitions();
    const auto list = alerts();
    if (list.isEmpty())
        return false;
    // Only the last visible alert is tried, and the title must match exactly.
    AlertView *a = list.last();
    const int idx = a->buttonTitles().indexOf(title);
    if (idx < 0)
        return false;
    a->dismissWithClickedButtonIndex(idx);
    processEvents();
    return true;
}

// The app's event loop deletes what was let go (deleteLater) once control is back
// in the loop; ours runs at no loop level, where Qt runs those deletions only when
// asked by name. Without them no closed screen would ever go.
static void runDeferredDeletions()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void AppHarness::processEvents()
{
    // Three rounds so work posted while handling earlier posted events also runs; longer chains
    // continue on the next call.
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        runDeferredDeletions();
    }
    // A zero advance fires virtual timers already due without moving the time.
    Clock::advance(0);
    runDeferredDeletions();
}

void AppHarness::advance(qint64 msecs)
{
    // Posted work runs first so timers it starts count from the current virtual time; the second
    // round handles what fired.
    processEvents();
    Clock::advance(msecs);
    processEvents();
}

void AppHarness::stall(qint64 msecs)
{
    processEvents();
    Clock::stall(msecs);
    processEvents();
}

qint64 AppHarness::waitForTransitions()
{
    // A change that the clock's work makes meanwhile (a toast's end opening a
    // screen) is waited for too; a chain of them is bounded.
    qint64 moved = 0;
    // Twenty rounds bound a chain of changes that each start another; the sum of the moves is
    // returned.
    for (int i = 0; i < 20 && TransitionGuard::isActive(); ++i) {
        const qint64 rest = TransitionGuard::remainingMs();
        advance(rest);
        moved += rest;
    }
    return moved;
}

bool AppHarness::waitUntil(const std::function<bool()> &pred, int realTimeoutMs)
{
    QElapsedTimer t;
    t.start();
    // A predicate already true returns after a single processEvents; the time-out is checked only
    // after a false look, so the loop sleeps at most about 20 ms plus 1 ms between looks.
    while (!pred()) {
        if (t.elapsed() > realTimeoutMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        Clock::advance(0);
        runDeferredDeletions();
        QThread::msleep(1);
    }
    processEvents();
    return true;
}

QList<AlertView *> AppHarness::alerts() const
{
    return AlertView::visibleAlerts();
}

QStringList AppHarness::alertTexts() const
{
    QStringList out;
    for (AlertView *a : alerts())
        out.append(a->title() + "|" + a->message());
    return out;
}

QList<ProgressHud *> AppHarness::huds() const
{
    return ProgressHud::visibleHuds();
}

QStringList AppHarness::toasts() const
{
    QStringList out;
    for (ProgressHud *h : huds()) {
        QString t = h->labelText();
        // Details follow the label on a new line, or stand alone when the label is empty.
        if (!h->detailsLabelText().isEmpty())
            t += (t.isEmpty() ? "" : "\n") + h->detailsLabelText();
        out.append(t);
    }
    return out;
}

QStringList AppHarness::screenStack() const
{
    QStringList out;
    if (!Window::exists())
        return out;
    // A navigation controller is expanded one level into its screens; any other controller, a
    // drawer included, shows as its own class name.
    auto describe = [&](ViewController *vc) {
        if (auto *nav = qobject_cast<NavigationController *>(vc)) {
            for (ViewController *c : nav->viewControllers())
                out.append(QString::fromLatin1(c->metaObject()->className()));
        } else if (vc) {
            out.append(QString::fromLatin1(vc->metaObject()->className()));
        }
    };
    describe(Window::shared().rootViewController());
    for (ViewController *m : Window::shared().modalStack())
        describe(m);
    return out;
}

QList<ViewController *> AppHarness::screens() const
{
    QList<ViewController *> out;
    if (!Window::exists())
        return out;
    // Held in a std::function so the lambda can call itself; each container is listed before its
    // children.
    std::function<void(ViewController *)> walk = [&](ViewController *vc) {
        if (!vc)
            return;
        out.append(vc);
        if (auto *nav = qobject_cast<NavigationController *>(vc)) {
            for (ViewController *c : nav->viewControllers())
                walk(c);
        } else if (auto *menu = qobject_cast<ZYMenuController *>(vc)) {
            walk(menu->rootViewController());
        }
    };
    walk(Window::shared().rootViewController());
    for (ViewController *m : Window::shared().modalStack())
        walk(m);
    return out;
}

ViewController *AppHarness::topScreen() const
{
    if (!Window::exists())
        return nullptr;
    // Unwraps one navigation level to its top screen.
    ViewController *vc = Window::shared().topViewController();
    if (auto *nav = qobject_cast<NavigationController *>(vc))
        return nav->topViewController();
    return vc;
}

QImage AppHarness::grab() const
{
    return Window::shared().grab().toImage();
}

QString AppHarness::screenshot(const QString &name) const
{
    QDir().mkpath(KORVEL_TEST_OUTPUT_DIR);
    // A second screenshot under the same name replaces the first.
    const QString path = QStringLiteral(KORVEL_TEST_OUTPUT_DIR) + "/" + name + ".png";
    grab().save(path);
    return path;
}
