// A screen of the app left alone, on real time, for bench/figures.py, which
// runs it in turn with the same figure of bench_bare_idle (a bare label
// changed once a second in a window of the same size):
//
//     bench_idle countdown SECONDS   an activity page counting down to its end,
//                                    three days away
//
// The app runs in process with the tests' harness, logged in against a fake
// back end; once the page has its answers and has come to rest, nothing is
// asked of it. See IdleBench.h for what it prints.

#include "AppProcess.h"
#include "IdleBench.h"
#include "support/AppHarness.h"
#include "support/FakeBackend.h"
#include "support/FixtureLogin.h"

#include "home/ActivityDetailController.h"
#include "net/BVNetworkHandler.h"
#include "platform/Clock.h"
#include "platform/NavigationController.h"
#include "platform/Preferences.h"
#include "platform/Settings.h"
#include "platform/Window.h"
#include "shell/KorvelApplication.h"

#include <QApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QStandardPaths>
#include <functional>
#include <memory>

namespace {

const QString kDetail = QStringLiteral("/app/business/findActivityDetial.html");

bool spinUntil(const std::function<bool()> &pred, int timeoutMs = 60000)
{
    QElapsedTimer t;
    t.start();
    while (!pred()) {
        if (t.elapsed() > timeoutMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return true;
}

} // namespace

int main(int argc, char *argv[])
{
    const QByteArray figure = argc > 1 ? argv[1] : "";
    const int seconds = argc > 2 ? QByteArray(argv[2]).toInt() : 0;
    if (figure != "countdown" || seconds <= 0) {
        std::fprintf(stderr, "bench_idle: countdown SECONDS\n");
        return 2;
    }
    const auto app = AppProcess::start(argc, argv);

    auto harness = std::make_unique<AppHarness>();
    FakeBackend backend;
    if (!backend.start())
        BenchReport::failAndLeave("the local back end cannot listen");
    Settings::instance().set("baseUrl", backend.baseUrl());
    const QString login = FixtureLogin::store(FixtureLogin::answer(&backend, backend.baseUrl()));
    if (!login.isEmpty())
        BenchReport::failAndLeave(qPrintable(login));
    Preferences::standardUserDefaults().setObject(QStringLiteral("1"), "wanshan");
    harness->boot();
    harness->settleLaunch();
    harness->advance(1000);

    // Real time from here on: the page's timers are the system's.
    Clock::useRealTime();
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    backend.setAnswer(kDetail,
                      QVariantMap{{"status", 1},
                                  {"msg", "ok"},
                                  {"data", QVariantMap{{"id", 7001},
                                                       {"name", "摇一摇送咖啡"},
                                                       {"start_time", now - 60000},
                                                       {"end_time", now + 3 * 86400000LL},
                                                       {"rule", "1. 每天可摇3次；\n2. 中奖后到店兑换。"},
                                                       {"description", "小城咖啡周年庆，摇一摇赢咖啡券。"},
                                                       {"userlimit", 100},
                                                       {"attendNum", 37},
                                                       {"activitying", "1"},
                                                       {"attend", QVariant::fromValue(nullptr)},
                                                       {"game", "0"}}}});
    auto *page = new ActivityDetailController;
    page->setActivityId(QStringLiteral("7001"));
    auto *nav = qobject_cast<NavigationController *>(Window::shared().rootViewController());
    if (!nav)
        BenchReport::failAndLeave("no navigation at the root");
    // Pushed as the merchant page pushes it.
    nav->pushViewController(page, true);
    if (!spinUntil([&] {
            return !backend.requestsFor(kDetail).isEmpty() &&
                   BVNetworkHandler::sharedInstance().networkItems().isEmpty() && page->timeControl() &&
                   page->timeControl()->isCounting();
        }))
        BenchReport::failAndLeave("the activity did not show");
    // The indicator's fade and the page's first frames over before the count.
    QTimer::singleShot(2000, [&] { IdleBench::measureAndLeave(page->timeControl(), seconds); });
    return QApplication::exec();
}
