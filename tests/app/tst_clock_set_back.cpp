// Whatever measures how long since something happened does it on a clock
// that only moves forward. The wall clock may be set back at any time, by the
// person or by a time server; a control given back after a double tap's
// interval, an animation and the drawer's slide each end on time all the same,
// rather than a minute later with the control, the alert or the panes held
// meanwhile. (The transition guard has its own case in tst_transition_guard.)
//
// The app runs on real time here, on stand-ins for the system's clocks that
// the test moves; the animations' frames are real timer events, waited for as
// they come.

#include "home/HomeSteps.h"
#include "support/TestMain.h"

#include "app/OneTap.h"
#include "platform/Clock.h"
#include "platform/ViewAnimation.h"

#include <QPushButton>
#include <QScopeGuard>
#include <functional>

using namespace homesteps;

namespace {

// Real time on clocks the test moves.
struct SteppedClocks
{
    qint64 wall = 0;
    qint64 monotonic = 7'000'000;

    SteppedClocks()
    {
        wall = Clock::currentMSecsSinceEpoch();
        Clock::setSystemClocks([this] { return wall; }, [this] { return monotonic; });
        Clock::useRealTime();
    }
    ~SteppedClocks()
    {
        Clock::setSystemClocks({}, {});
        Clock::useVirtualTime(wall + 120000);
    }
    // The person sets the wall clock back a minute; then `ms` pass.
    void setBackAndPass(qint64 ms)
    {
        wall -= 60000;
        wall += ms;
        monotonic += ms;
    }
};

struct Row
{
    const char *name;
    // Starts what measures its time; returns whether it has ended.
    std::function<std::function<bool()>(HomeApp &)> start;
    // Long enough for it to end.
    qint64 takes;
};

const QList<Row> &rows()
{
    static const QList<Row> table{
        {"a control given back after a refusal",
         [](HomeApp &app) -> std::function<bool()> {
             auto *button = new QPushButton(QStringLiteral("兑换"), app.top()->view());
             const OneTap tap = OneTap::take(button);
             // Answered at once with a refusal, after the wall clock went back.
             return [button, tap, answered = false]() mutable {
                 if (!answered) {
                     answered = true;
                     tap.success({})(QVariantMap{{"status", 0}, {"msg", "余额不足"}});
                 }
                 return button->isEnabled();
             };
         },
         500},
        {"an animation",
         [](HomeApp &app) -> std::function<bool()> {
             auto ended = std::make_shared<bool>(false);
             ViewAnimation::animate(app.top()->view(), 200, {},
                                    [ended](bool finished) { *ended = finished; });
             return [ended] { return *ended; };
         },
         300},
        {"the drawer's slide",
         [](HomeApp &app) -> std::function<bool()> {
             auto *menu = qobject_cast<ZYMenuController *>(app.nav()->rootViewController());
             menu->showRightViewController(true);
             return [menu] { return !menu->rootTakesTouches(); };
         },
         400},
    };
    return table;
}

} // namespace

class ClockSetBackTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void aWallClockSetBackHoldsNothing_data()
    {
        QTest::addColumn<int>("row");
        for (int i = 0; i < rows().size(); ++i)
            QTest::addRow("%s", rows().at(i).name) << i;
    }
    void aWallClockSetBackHoldsNothing()
    {
        QFETCH(int, row);
        HomeApp app;
        app.boot();
        SteppedClocks clocks;
        const std::function<bool()> ended = rows().at(row).start(app);
        clocks.setBackAndPass(rows().at(row).takes);
        // Its next frame or answer, on a real timer: a quick one, not a minute away.
        QVERIFY2(app.h.waitUntil(ended, 2000), "still held after the wall clock went back");
    }
};

KORVEL_TEST_MAIN(ClockSetBackTest)
#include "tst_clock_set_back.moc"
