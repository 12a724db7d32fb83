// Start-up, each beside a bare Qt window shown and grabbed in the same run:
//   BareWindowStart         a plain QWidget of the phone's size, shown and grabbed (the reference)
//   ColdStartToLoginFrame   a logged-out launch until the login screen's first frame is painted
//   LoggedInStartToHome     a logged-in launch until the home screen and the data it asked
//                           for have arrived from a local back end, then painted
// Times are real wall-clock milliseconds of the launch itself; the fresh
// preferences and teardown around each launch are not counted. Counters:
//   x_bare    the launch's mean time over the bare window's mean time
//   first_ms  the benchmark's first launch; the process's first one starts with cold
//             fonts, pictures and caches

#include "support/AppHarness.h"
#include "support/FakeBackend.h"
#include "support/FixtureLogin.h"

#include "app/BufferView.h"
#include "home/HomeViewController.h"
#include "net/BVNetworkHandler.h"
#include "platform/Clock.h"
#include "platform/Preferences.h"
#include "platform/Settings.h"
#include "platform/ViewController.h"
#include "platform/Window.h"
#include "shell/KorvelApplication.h"
#include "shell/ZYMenuController.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QStandardPaths>
#include <QTimer>
#include <QWidget>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <functional>

namespace {

double g_bareWindowMs = 0;

FakeBackend &backend()
{
    static FakeBackend *fb = [] {
        auto *b = new FakeBackend;
        if (!b->start())
            std::fprintf(stderr, "bench_startup: the local back end cannot listen\n");
        return b;
    }();
    return *fb;
}

// Spins the real event loop (the back end and the client share this thread)
// until pred() holds; false after the real time-out.
bool spinUntil(const std::function<bool()> &pred, int timeoutMs = 15000)
{
    QElapsedTimer t;
    t.start();
    // Wakes the loop now and then, so a check that turns true without an event is seen.
    QTimer wake;
    wake.start(5);
    while (!pred()) {
        if (t.elapsed() > timeoutMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        Clock::advance(0);
    }
    return true;
}

double bareWindowStartMs()
{
    QElapsedTimer t;
    t.start();
    QWidget w;
    w.resize(320, 568 + 20);
    w.show();
    QCoreApplication::processEvents();
    const QImage frame = w.grab().toImage();
    benchmark::DoNotOptimize(frame.constBits());
    return t.nsecsElapsed() / 1e6;
}

// The reference for the ratio: what BareWindowStart measured, or a quick
// measure of its own when that benchmark was filtered out.
double bareWindowMs()
{
    if (g_bareWindowMs <= 0) {
        double sum = 0;
        for (int i = 0; i < 20; ++i)
            sum += bareWindowStartMs();
        g_bareWindowMs = sum / 20;
    }
    return g_bareWindowMs;
}

// Times launches: setUp (untimed) builds the fresh app state, launch (timed)
// runs until its frame is painted.
void measureLaunches(benchmark::State &state, const std::function<void()> &setUp,
                     const std::function<bool(AppHarness &)> &launch, double *firstMs)
{
    double sumMs = 0;
    for (auto _ : state) {
        AppHarness h;
        Settings::instance().set("baseUrl", backend().baseUrl());
        setUp();
        QElapsedTimer t;
        t.start();
        const bool reached = launch(h);
        const double ms = t.nsecsElapsed() / 1e6;
        if (!reached) {
            state.SkipWithError("the launch did not reach its screen");
            break;
        }
        if (*firstMs <= 0)
            *firstMs = ms;
        sumMs += ms;
        state.SetIterationTime(ms / 1000.0);
        // Lets the launch's leftover requests end before the next app.
        spinUntil([] { return BVNetworkHandler::sharedInstance().networkItems().isEmpty(); });
    }
    if (state.iterations() > 0) {
        state.counters["x_bare"] = (sumMs / double(state.iterations())) / bareWindowMs();
        state.counters["first_ms"] = *firstMs;
    }
}

void BM_BareWindowStart(benchmark::State &state)
{
    double sumMs = 0;
    for (auto _ : state) {
        const double ms = bareWindowStartMs();
        sumMs += ms;
        state.SetIterationTime(ms / 1000.0);
    }
    if (state.iterations() > 0) {
        g_bareWindowMs = sumMs / double(state.iterations());
        state.counters["x_bare"] = 1.0;
    }
}

void BM_ColdStartToLoginFrame(benchmark::State &state)
{
    static double firstMs = 0;
    measureLaunches(
        state,
        [] {
            // Not the first launch: the login screen, under the splash, is the start.
            Preferences::standardUserDefaults().setBool(true, "showGuide");
        },
        [](AppHarness &h) {
            h.boot();
            ViewController *top = h.topScreen();
            if (!top || QString::fromLatin1(top->metaObject()->className()) != "LoginViewController")
                return false;
            // The splash waits for a tap; the frame asked for is the login screen's own.
            for (auto *splash : Window::shared().findChildren<BufferView *>())
                splash->hide();
            const QImage frame = h.grab();
            benchmark::DoNotOptimize(frame.constBits());
            return !frame.isNull();
        },
        &firstMs);
}

void BM_LoggedInStartToHome(benchmark::State &state)
{
    static double firstMs = 0;
    measureLaunches(
        state, [] { FixtureLogin::store(FixtureLogin::answer(&backend(), backend().baseUrl())); },
        [](AppHarness &h) {
            h.boot();
            const bool home = spinUntil([&] {
                auto *menu = qobject_cast<ZYMenuController *>(h.topScreen());
                return menu && qobject_cast<HomeViewController *>(menu->rootViewController()) &&
                       BVNetworkHandler::sharedInstance().networkItems().isEmpty();
            });
            if (!home)
                return false;
            // The splash's three seconds pass on the virtual clock, not in the figure.
            h.advance(3400);
            const QImage frame = h.grab();
            benchmark::DoNotOptimize(frame.constBits());
            return !frame.isNull();
        },
        &firstMs);
}

} // namespace

BENCHMARK(BM_BareWindowStart)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ColdStartToLoginFrame)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoggedInStartToHome)->UseManualTime()->Unit(benchmark::kMillisecond);

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY") &&
        qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("KORVEL_NO_WEBENGINE"))
        qputenv("KORVEL_NO_WEBENGINE", "1");
    QStandardPaths::setTestModeEnabled(true);
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    QApplication::setApplicationName("korvel-bench");
    QApplication::setOrganizationName("korvel");
    Settings::instance().setDefaults(KorvelApplication::builtInDefaults());

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    Window::destroy();
    return 0;
}
