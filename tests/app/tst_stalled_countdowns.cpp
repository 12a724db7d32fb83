// Every countdown of the app shows a moment minus the clock. A process stopped
// for a while (a laptop's lid, a debugger, a machine too busy to run it) gets
// no tick meanwhile; the first tick after it shows what is really left, or
// ends the wait, rather than going on from where it stopped. The SMS code's
// resend wait is timed by the app itself, on the monotonic clock; the older
// game page counts to a moment on the wall clock. (The activity page has its
// own case in tst_activity_detail.)

#include "home/HomeSteps.h"
#include "support/TestMain.h"

#include "account/ForgetPasswordViewController.h"
#include "account/RegisterViewController.h"
#include "home/unopened/GameDetailViewController.h"
#include "platform/Clock.h"
#include "platform/StateButton.h"

#include <QLineEdit>
#include <functional>

using namespace homesteps;

namespace {

// The code button as a person sees it: its title, and whether it takes a tap.
QString codeButton(HomeApp &app)
{
    auto *button = app.find<StateButton>("identifyingButton");
    if (!button)
        return QStringLiteral("<no code button>");
    return button->text() +
           (button->isEnabled() ? QStringLiteral(", enabled") : QStringLiteral(", disabled"));
}

// Asks for the code on a screen just pushed; the wait starts at the answer
// (registration) or at the tap (reset). Returns when the answer has landed.
void askForCode(HomeApp &app, ViewController *screen, const QString &path)
{
    app.push(screen);
    app.settle();
    auto *phone = app.find<QLineEdit>("phoneField");
    QVERIFY(phone);
    app.h.type(phone, QStringLiteral("13812345678"));
    app.tap("identifyingButton");
    QVERIFY(app.waitForRequest(path));
}

// The older game page's minute and second boxes, and what the clock says they
// are: the moment lies in the past, on a whole hour, so they count the
// clock's own minutes and seconds, negative.
QString gameBoxes(HomeApp &app)
{
    auto *page = app.topAs<GameDetailViewController>();
    return page ? page->minuteLa()->text() + ":" + page->secondLa()->text() : QStringLiteral("<no page>");
}
QString boxesByTheClock()
{
    const QTime now = Clock::now().time();
    const auto negative = [](int v) { return v ? QString::number(-v) : QStringLiteral("0"); };
    return negative(now.minute()) + ":" + negative(now.second());
}

struct Row
{
    const char *name;
    // Opens the screen and starts its countdown; then one second of ticks passes.
    std::function<void(HomeApp &)> start;
    qint64 stall;
    // What shows at the first tick after the stall, and what should.
    std::function<QString(HomeApp &)> shown;
    std::function<QString()> expected;
    // Whether the countdown still runs then.
    std::function<bool(HomeApp &)> counting;
    bool stillCounting;
};

const QList<Row> &rows()
{
    const auto registration = [](HomeApp &app) {
        askForCode(app, new RegisterViewController, QStringLiteral("/app/sendRegistMessage.html"));
    };
    const auto reset = [](HomeApp &app) {
        askForCode(app, new ForgetPasswordViewController, QStringLiteral("/app/sendMessage.html"));
    };
    const auto registering = [](HomeApp &app) {
        auto *screen = app.topAs<RegisterViewController>();
        return screen && screen->isCountingDown();
    };
    const auto resetting = [](HomeApp &app) {
        auto *screen = app.topAs<ForgetPasswordViewController>();
        return screen && screen->isCountingDown();
    };
    static const QList<Row> table{
        // From "60秒" at the first second, 30 s on: 30 s of the wait are left.
        {"registration's resend wait, 30 s", registration, 30000, codeButton, [] { return "30秒, disabled"; },
         registering, true},
        {"registration's resend wait, two minutes", registration, 120000, codeButton,
         [] { return "发送验证码, enabled"; }, registering, false},
        {"password reset's resend wait, 30 s", reset, 30000, codeButton, [] { return "30秒, disabled"; },
         resetting, true},
        {"password reset's resend wait, two minutes", reset, 120000, codeButton,
         [] { return "发送验证码, enabled"; }, resetting, false},
        {"older game page's countdown, two minutes",
         [](HomeApp &app) {
             auto *page = new GameDetailViewController;
             page->setGameName(QStringLiteral("摇一摇"));
             app.push(page);
             app.settle();
         },
         120000, gameBoxes, boxesByTheClock,
         [](HomeApp &app) {
             auto *page = app.topAs<GameDetailViewController>();
             return page && page->timer()->isActive();
         },
         true},
    };
    return table;
}

} // namespace

class StalledCountdownsTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void theFirstTickAfterAStallFollowsTheClock_data()
    {
        QTest::addColumn<int>("row");
        for (int i = 0; i < rows().size(); ++i)
            QTest::addRow("%s", rows().at(i).name) << i;
    }
    void theFirstTickAfterAStallFollowsTheClock()
    {
        QFETCH(int, row);
        const Row &r = rows().at(row);
        HomeApp app;
        app.boot();
        r.start(app);
        if (QTest::currentTestFailed())
            return;
        app.h.advance(1000);
        const QString before = r.shown(app);
        app.h.stall(r.stall);
        QCOMPARE(r.shown(app), r.expected());
        QVERIFY2(r.shown(app) != before, "no tick came after the stall");
        QCOMPARE(r.counting(app), r.stillCounting);
    }
};

KORVEL_TEST_MAIN(StalledCountdownsTest)
#include "tst_stalled_countdowns.moc"
