// A countdown shows a moment minus the clock: it calls back on the whole
// seconds of its moment, reads what is left from its clock at every call, and
// after a stall (a laptop's lid, a machine too busy to run the app) its first
// call is already right. Moments the back end names follow the wall clock,
// waits the app times itself the monotonic clock.

#include "support/AppHarness.h"
#include "support/TestMain.h"

#include "platform/Clock.h"
#include "platform/Countdown.h"

#include <QScopeGuard>

namespace {

// Each call: when it came (from the start) and the whole seconds left then.
using Ticks = QList<QPair<qint64, qint64>>;

struct Calls
{
    qint64 startedAt = 0;
    Ticks list;

    void listen(Countdown &countdown)
    {
        startedAt = Clock::monotonicMSecs();
        countdown.setOnTick([this, &countdown] {
            list.append({Clock::monotonicMSecs() - startedAt, countdown.secondsLeft()});
        });
    }
};

} // namespace

class CountdownTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void secondsLeft_data()
    {
        QTest::addColumn<qint64>("msecs");
        QTest::addColumn<qint64>("seconds");
        QTest::newRow("past") << qint64(-1500) << qint64(0);
        QTest::newRow("the moment") << qint64(0) << qint64(0);
        QTest::newRow("a millisecond") << qint64(1) << qint64(1);
        QTest::newRow("a second") << qint64(1000) << qint64(1);
        QTest::newRow("a second begun") << qint64(1001) << qint64(2);
        QTest::newRow("a day") << qint64(86400000) << qint64(86400);
    }
    void secondsLeft()
    {
        QFETCH(qint64, msecs);
        QFETCH(qint64, seconds);
        QCOMPARE(Countdown::wholeSecondsIn(msecs), seconds);
    }

    // A call at each change of the whole seconds left, none between.
    void callsOnTheWholeSecondsOfItsMoment_data()
    {
        QTest::addColumn<int>("clock");
        QTest::newRow("wall clock") << int(Countdown::On::WallClock);
        QTest::newRow("monotonic clock") << int(Countdown::On::MonotonicClock);
    }
    void callsOnTheWholeSecondsOfItsMoment()
    {
        QFETCH(int, clock);
        AppHarness h;
        Countdown countdown{Countdown::On(clock)};
        Calls calls;
        calls.listen(countdown);
        countdown.startFor(3400);
        QCOMPARE(countdown.secondsLeft(), qint64(4));
        h.advance(10000);
        const Ticks expected{{400, 3}, {1400, 2}, {2400, 1}, {3400, 0}};
        QCOMPARE(calls.list, expected);
        QVERIFY(!countdown.isRunning());
    }

    // Nothing runs while the process is stopped; the call due meanwhile comes
    // once, late, and reads the clock; the next is back on the second.
    void theFirstCallAfterAStallReadsTheClock_data()
    {
        QTest::addColumn<int>("clock");
        QTest::addColumn<qint64>("stall");
        QTest::addColumn<Ticks>("expected");
        QTest::addColumn<bool>("running");
        for (int clock : {int(Countdown::On::WallClock), int(Countdown::On::MonotonicClock)}) {
            const char *name = clock == int(Countdown::On::WallClock) ? "wall clock" : "monotonic clock";
            // From 10 s: the call at 1 s, a stall to 5.5 s, then the calls at 6 s and 7 s.
            QTest::addRow("%s, a stall of 4.5 s", name)
                << clock << qint64(4500) << Ticks{{1000, 9}, {5500, 5}, {6000, 4}, {7000, 3}} << true;
            QTest::addRow("%s, a stall past the moment", name)
                << clock << qint64(120000) << Ticks{{1000, 9}, {121000, 0}} << false;
        }
    }
    void theFirstCallAfterAStallReadsTheClock()
    {
        QFETCH(int, clock);
        QFETCH(qint64, stall);
        QFETCH(Ticks, expected);
        QFETCH(bool, running);
        AppHarness h;
        Countdown countdown{Countdown::On(clock)};
        Calls calls;
        calls.listen(countdown);
        countdown.startFor(10000);
        h.advance(1000);
        h.stall(stall);
        h.advance(1500);
        QCOMPARE(calls.list, expected);
        QCOMPARE(countdown.isRunning(), running);
    }

    // On real time, with stand-ins for the system's clocks that the test sets
    // as a person or a time server does: at its next call, a countdown to a
    // moment on the wall clock shows what the new wall clock leaves, and a wait
    // on the monotonic clock goes on as it was.
    void eachCountdownFollowsItsOwnClock_data()
    {
        QTest::addColumn<qint64>("wallMoves");
        QTest::addColumn<qint64>("wallLeft");
        QTest::addColumn<bool>("wallRunning");
        QTest::newRow("wall clock set two hours on") << qint64(7200000) << qint64(0) << false;
        QTest::newRow("wall clock set a day back") << qint64(-86400000) << qint64(3601 + 86400) << true;
    }
    void eachCountdownFollowsItsOwnClock()
    {
        QFETCH(qint64, wallMoves);
        QFETCH(qint64, wallLeft);
        QFETCH(bool, wallRunning);
        AppHarness h;
        qint64 wall = Clock::currentMSecsSinceEpoch();
        qint64 monotonic = 7'000'000;
        Clock::setSystemClocks([&wall] { return wall; }, [&monotonic] { return monotonic; });
        Clock::useRealTime();
        const auto restore = qScopeGuard([&] {
            Clock::setSystemClocks({}, {});
            Clock::useVirtualTime(AppHarness::kStartMSecs);
        });

        Countdown toMoment(Countdown::On::WallClock);
        Countdown wait(Countdown::On::MonotonicClock);
        int momentCalls = 0;
        int waitCalls = 0;
        toMoment.setOnTick([&] { ++momentCalls; });
        wait.setOnTick([&] { ++waitCalls; });
        // An hour and a few milliseconds: the first calls come a few real milliseconds on.
        toMoment.startFor(3600000 + 30);
        wait.startFor(3600000 + 30);
        wall += wallMoves;
        QVERIFY(h.waitUntil([&] { return momentCalls > 0 && waitCalls > 0; }, 5000));
        QCOMPARE(toMoment.secondsLeft(), wallLeft);
        QCOMPARE(toMoment.isRunning(), wallRunning);
        QCOMPARE(wait.secondsLeft(), qint64(3601));
        QVERIFY(wait.isRunning());
    }
};

KORVEL_TEST_MAIN(CountdownTest)
#include "tst_countdown.moc"
