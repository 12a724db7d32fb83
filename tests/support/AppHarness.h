#pragma once

#include <QImage>
#include <QSize>
#include <QStringList>
#include <QTemporaryDir>
#include <QWidget>
#include <functional>

class AlertView;
class ProgressHud;
class ViewController;

// Runs the app's window headless for one test: a fresh preferences file, a
// virtual clock, a settable screen size and a captured log. Finds controls by
// objectName or visible text, taps and types like a person, and reads alerts,
// toasts and the screen stack.
class AppHarness
{
public:
    // The virtual clock starts at 2026-12-13 10:00:00 in Asia/Shanghai.
    static constexpr qint64 kStartMSecs = 1797127200000LL;

    explicit AppHarness(QSize screen = QSize(320, 568));
    // Keeps the app's data (preferences, remembered credentials, object store) in
    // the given folder, so a later harness on the same folder is a relaunch.
    AppHarness(QSize screen, const QString &dataDir);
    ~AppHarness();
    AppHarness(const AppHarness &) = delete;
    AppHarness &operator=(const AppHarness &) = delete;

    // Boots the app exactly as main() does, against the given back-end address.
    void boot(const QStringList &arguments = {});
    // After boot(): waits for the launch requests to end and takes the splash and
    // the intro away, leaving the root screen to the test.
    void settleLaunch();
    QWidget *window() const;

    // Lookup: the first visible widget with that objectName, or showing that text.
    QWidget *find(const QString &objectName) const;
    QWidget *findText(const QString &text) const;
    template <typename T> T *find(const QString &objectName) const
    {
        return qobject_cast<T *>(find(objectName));
    }
    QList<QWidget *> findAll(const QString &objectName) const;

    // Person-like input. tap() clicks buttons through their own click path and
    // other widgets with a mouse press/release at their centre. Like a person,
    // each of these (taps, tapAt, drag, tapAlertButton) first lets a screen that
    // has just changed come to rest (waitForTransitions), so it is never the
    // stray tap the window swallows; a finger on the window at a given moment
    // is WindowPointer's.
    bool tap(QWidget *w);
    bool tap(const QString &objectNameOrText);
    void tapAt(QWidget *w, QPoint pos);
    // A finger drag in window points: press at `from`, move in even steps,
    // release, every point handed to the window (the rest of a touch goes to
    // what took its press, as long as that is on the window).
    void drag(QPoint from, QPoint to, int steps = 6);
    void type(QWidget *w, const QString &text);
    bool tapAlertButton(const QString &title);

    // Runs queued main-thread work, then moves the virtual clock.
    void advance(qint64 msecs);
    // Stops the app for that long, as a laptop's lid, a debugger or a machine
    // too busy to run it does: the clock moves and nothing runs. Then the event
    // loop wakes and delivers what fell due meanwhile, each timer once and late,
    // a repeating one going on an interval from then.
    void stall(qint64 msecs);
    // Part of waiting until the app is idle: while the window takes no tap after a
    // screen change (TransitionGuard), moves the virtual clock to the change's
    // end and no further. Returns how far it moved the clock.
    qint64 waitForTransitions();
    void processEvents();
    // Spins the real event loop (network replies) until pred() or the real
    // time-out. The default is generous: it only bounds a hang, and a machine
    // busy with other builds can take many seconds to answer on loopback.
    bool waitUntil(const std::function<bool()> &pred, int realTimeoutMs = 30000);
    // Until no request to the back end is in flight: every answer sent so far
    // has reached the screen that asked.
    bool waitForRequestsToEnd(int realTimeoutMs = 30000);
    // Until what the app has just asked of the network has come back: the
    // requests in flight and the pictures being fetched, after the events
    // already posted have run (a screen often asks from a queued call).
    bool waitForAnswers(int realTimeoutMs = 30000);
    // Until the app has nothing left on the network: what it asked has come back
    // and been handled, so has what that handling asked in turn, and the events
    // posted meanwhile have run and started nothing more. A request that an
    // action would send, at once, from a queued call or from an answer, has
    // been sent and seen by the back end by then, so the check that it was not
    // sent can follow. The virtual clock stays (advance() for what waits on it).
    bool waitForIdle(int realTimeoutMs = 30000);

    QList<AlertView *> alerts() const;
    // "title|message" of every visible alert.
    QStringList alertTexts() const;
    QList<ProgressHud *> huds() const;
    // Label texts of the visible indicators and toasts.
    QStringList toasts() const;
    // Class names of the root navigation stack, bottom first, then modals.
    QStringList screenStack() const;
    // The screens on the window, the very objects, bottom to top: the root's
    // (through its navigation stack and the drawer's centre), then each modal's.
    QList<ViewController *> screens() const;
    ViewController *topScreen() const;

    QImage grab() const;
    // Saves a screenshot under the build's test-output folder; returns its path.
    QString screenshot(const QString &name) const;

    QStringList logLines() const { return m_log; }
    void clearLog() { m_log.clear(); }
    // The folder of the app's data.
    QString tempPath() const { return m_dataDir; }

private:
    void setUp(QSize screen);

    QTemporaryDir m_dir;
    QString m_dataDir;
    QStringList m_log;
};
