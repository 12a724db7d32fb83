// Scrolling the Pelmo feed, beside a bare list in the same run:
//   BareListScroll   a QListView of 200 plain text rows, scrolled top to bottom (the reference)
//   FeedScroll       the Pelmo tab holding 200 posts with avatars and pictures served by a
//                    back end on loopback, scrolled top to bottom the same way
// A frame is one scroll step of 24 points and the window painted again; the time
// is real wall-clock time per frame. Counters:
//   p50_ms, p99_ms   median and 99th percentile frame time over every frame of the run
//   x_bare_p50       the feed's median frame over the bare list's
//   rss_mb           what building the list (and loading its pictures) added to the resident memory
//   peak_mb          the process's peak resident memory so far

#include "support/AppHarness.h"
#include "support/FakeBackend.h"
#include "support/FixtureLogin.h"

#include "app/BVBaseViewController.h"
#include "feed/PelmoForumViewController.h"
#include "net/BVNetworkHandler.h"
#include "platform/Clock.h"
#include "platform/ImageLoader.h"
#include "platform/Preferences.h"
#include "platform/Settings.h"
#include "platform/TableView.h"
#include "platform/Window.h"
#include "shell/KorvelApplication.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QListView>
#include <QScrollBar>
#include <QStandardPaths>
#include <QStringListModel>
#include <QTimer>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <functional>
#include <memory>

namespace {

// Row count for both lists. FeedWorld waits for exactly this many rows in the feed's table.
constexpr int kRows = 200;
// Scroll-bar value added per frame.
constexpr int kStep = 24;
// Set by BM_BareListScroll. BM_FeedScroll divides by it only when it is above 0, so a feed run
// without the bare run reports no x_bare_p50.
double g_bareP50 = 0;

// "VmRSS" or "VmHWM" of this process, in megabytes.
double memoryMb(const char *field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    // `field` includes its colon, and one more character is skipped before trimming. The value is
    // in kB, so "VmRSS:  204800 kB" gives 200.0. An unreadable file or a missing field gives 0.
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith(field))
            return line.mid(int(qstrlen(field)) + 1).trimmed().split(' ').value(0).toDouble() / 1024.0;
    return 0;
}

bool spinUntil(const std::function<bool()> &pred, int timeoutMs = 30000)
{
    QElapsedTimer t;
    t.start();
    // The 5 ms timer makes the waiting processEvents return at least that often, so `pred` and the
    // timeout are checked again even when no other event arrives.
    QTimer wake;
    wake.start(5);
    while (!pred()) {
        // Gives up with false after timeoutMs, 30 s by default, even if `pred` never held.
        if (t.elapsed() > timeoutMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        Clock::advance(0);
    }
    return true;
}

double percentile(QList<double> values, double p)
{
    if (values.isEmpty())
        return 0;
    std::sort(values.begin(), values.end());
    // Nearest rank, rounded. For 200 frames at 0.99: 0.99 × 199 + 0.5 = 197.51, giving index 197.
    // For 10 frames at 0.5: 4.5 + 0.5 = 5, giving index 5.
    const int index = qBound(0, int(p * (values.size() - 1) + 0.5), int(values.size()) - 1);
    return values.at(index);
}

// One pass from the top of the list to its bottom; each frame's time is added.
void scrollPass(QAbstractScrollArea *area, QWidget *painted, QList<double> *frames)
{
    QScrollBar *bar = area->verticalScrollBar();
    bar->setValue(0);
    // The jump back to the top is settled before any frame is timed.
    QCoreApplication::processEvents();
    // Stops at the last multiple of kStep not past the maximum. A maximum of 100 gives frames at
    // 0, 24, 48, 72 and 96. The first frame repeats the reset position.
    for (int value = 0; value <= bar->maximum(); value += kStep) {
        QElapsedTimer t;
        t.start();
        bar->setValue(value);
        // repaint() paints synchronously, so the timed span covers the paint and not just a
        // scheduled update.
        painted->repaint();
        // Frames accumulate across every pass of the run, so the percentiles span all iterations.
        frames->append(t.nsecsElapsed() / 1e6);
    }
}

void report(benchmark::State &state, const QList<double> &frames, double rssMb)
{
    state.counters["p50_ms"] = percentile(frames, 0.5);
    state.counters["p99_ms"] = percentile(frames, 0.99);
    state.counters["frames"] = double(frames.size());
    state.counters["rss_mb"] = rssMb;
    // Read when reporting, so this is the peak of the whole process up to the end of this
    // benchmark, earlier benchmarks included.
    state.counters["peak_mb"] = memoryMb("VmHWM:");
}

void BM_BareListScroll(benchmark::State &state)
{
    const double before = memoryMb("VmRSS:");
    QStringList rows;
    for (int i = 0; i < kRows; ++i)
        rows.append(QStringLiteral("第%1行 普通的一行文字").arg(i + 1));
    QStringListModel model(rows);
    QListView view;
    view.setModel(&model);
    view.setUniformItemSizes(true);
    view.setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    view.resize(320, 568);
    view.show();
    QCoreApplication::processEvents();
    // Covers building the rows and the model, plus showing the view once with its events
    // processed.
    const double rss = memoryMb("VmRSS:") - before;
    QList<double> frames;
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        scrollPass(&view, &view, &frames);
        // With UseManualTime, the reported time is this pass's wall-clock time.
        state.SetIterationTime(t.nsecsElapsed() / 1e9);
    }
    // Stored before the feed runs, for its x_bare_p50 ratio. The bare list's own ratio is 1 by
    // definition.
    g_bareP50 = percentile(frames, 0.5);
    report(state, frames, rss);
    state.counters["x_bare_p50"] = 1.0;
}

// The app with its feed of 200 posts, built once for the whole run.
struct FeedWorld
{
    FakeBackend backend;
    std::unique_ptr<AppHarness> harness;
    PelmoForumViewController *feed = nullptr;
    double rssMb = 0;
    // Non-empty when setup stopped early. `feed` may then be null, and BM_FeedScroll skips.
    QString error;

    FeedWorld()
    {
        if (!backend.start()) {
            error = QStringLiteral("the local back end cannot listen");
            return;
        }
        const QString base = backend.baseUrl();
        QVariantList rows;
        QStringList pictures;
        for (int i = 0; i < kRows; ++i) {
            QStringList imgs;
            // Each post gets 1 + i % 3 pictures, one to three, numbered (i + k) % 10 + 1 and
            // padded. For i = 12, k = 1: 13 % 10 + 1 = 4, giving post_04.png.
            for (int k = 0; k < 1 + i % 3; ++k)
                imgs.append(QStringLiteral("%1/pictures/post_%2.png")
                                .arg(base)
                                .arg((i + k) % 10 + 1, 2, 10, QChar('0')));
            // Members cycle through 10001 to 10006, so avatars repeat across posts. This is why
            // `pictures` is deduplicated later.
            const int member = 10001 + i % 6;
            const QString avatar = QStringLiteral("%1/pictures/avatar_%2.png").arg(base).arg(member);
            pictures << imgs << avatar;
            rows.append(QVariantMap{
                {"id", 20000 + i},
                {"member", member},
                {"nickname", QStringLiteral("会员%1").arg(member)},
                {"headimg", avatar},
                {"gender", i % 2},
                {"content", QStringLiteral("第%1条Pelmo：周末去婺江边走走，风景很好。").arg(i + 1)},
                {"create_date", 1797127200000LL - qint64(i) * 3600000},
                {"imgs", imgs.join(',')},
                {"love", i % 9},
                {"tread", i % 3},
                {"reply", i % 5},
                {"gift", i % 4},
                {"appointments", i % 7 == 0 ? 1 : 0}});
        }
        // The answer must be in place before the feed screen asks for it. Its rows sit under
        // data.fromuList.rows.
        backend.setAnswer(
            QStringLiteral("/app/new/member/getFromuList.html"),
            QVariantMap{{"status", 1}, {"data", QVariantMap{{"fromuList", QVariantMap{{"rows", rows}}}}}});

        harness = std::make_unique<AppHarness>();
        // The base URL, the stored login and the preference are all set before boot(), so the
        // booted app starts from them.
        Settings::instance().set("baseUrl", base);
        FixtureLogin::store(FixtureLogin::answer(&backend, base));
        Preferences::standardUserDefaults().setObject(QStringLiteral("1"), "wanshan");
        harness->boot();
        harness->settleLaunch();
        // Measured after launch has settled, so rss_mb counts only pushing the feed and loading
        // its pictures.
        const double before = memoryMb("VmRSS:");
        BVBaseViewController::postTabbar(new PelmoForumViewController);
        harness->advance(1000);
        // Loaded means the top screen is the feed, section 0 holds kRows rows, and no network item
        // is pending.
        const bool loaded = spinUntil([&] {
            feed = qobject_cast<PelmoForumViewController *>(harness->topScreen());
            return feed && feed->tableView() && feed->tableView()->numberOfRowsInSection(0) == kRows &&
                   BVNetworkHandler::sharedInstance().networkItems().isEmpty();
        });
        if (!loaded) {
            error = QStringLiteral("the feed did not load its 200 posts");
            return;
        }
        pictures.removeDuplicates();
        // Waits until every distinct picture is in the image cache. The result is ignored, so
        // after its timeout the run goes on anyway.
        spinUntil([&] {
            for (const QString &address : std::as_const(pictures))
                if (ImageLoader::shared().cachedImage(ImageLoader::urlFromString(address)).isNull())
                    return false;
            return true;
        });
        harness->advance(1000);
        rssMb = memoryMb("VmRSS:") - before;
    }
};

void BM_FeedScroll(benchmark::State &state)
{
    // Built on the first call and kept for the rest of the process.
    static FeedWorld *world = new FeedWorld;
    if (!world->error.isEmpty()) {
        state.SkipWithError(qPrintable(world->error));
        return;
    }
    QList<double> frames;
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        // The table lives inside the shared Window, so that whole window is what is repainted each
        // frame.
        scrollPass(world->feed->tableView(), &Window::shared(), &frames);
        state.SetIterationTime(t.nsecsElapsed() / 1e9);
    }
    report(state, frames, world->rssMb);
    if (g_bareP50 > 0)
        state.counters["x_bare_p50"] = percentile(frames, 0.5) / g_bareP50;
}

} // namespace

// Three timed passes each. Benchmarks run in registration order, so the bare list runs first and
// sets g_bareP50 before the feed divides by it.
BENCHMARK(BM_BareListScroll)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_FeedScroll)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

int main(int argc, char *argv[])
{
    // Headless unless a display is named, as BenchReport::prepareEnvironment decides. The
    // web-engine switch is set only when empty, so a caller's value stands.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY") &&
        qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("KORVEL_NO_WEBENGINE"))
        qputenv("KORVEL_NO_WEBENGINE", "1");
    // Test mode and the shared-context attribute are set before QApplication is constructed; Qt
    // requires the attribute at that point.
    QStandardPaths::setTestModeEnabled(true);
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    QApplication::setApplicationName("korvel-bench");
    QApplication::setOrganizationName("korvel");
    Settings::instance().setDefaults(KorvelApplication::builtInDefaults());

    // Runs after QApplication has taken the Qt options out of argc/argv, so those options are not
    // reported as unrecognised.
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // The shared window is destroyed while the application still exists, since `app` is destroyed
    // only at return.
    Window::destroy();
    return 0;
}
