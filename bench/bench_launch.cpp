// One start of the app per process, as main() starts it (KorvelApplication::run),
// stopped at a measured moment; bench/figures.py times the process from outside
// and runs it in turn with the bare window (bench_bare_window). See
// BenchReport.h for what it prints.
//
//     bench_launch login [--config FILE]   a logged-out start (the intro seen before),
//                                          until its first frame is painted
//     bench_launch home [--config FILE]    a logged-in start, until the home screen is up,
//                                          every request of the launch has ended and the
//                                          frame is painted
//     bench_launch prepare-login|prepare-home [--config FILE]
//                                          leaves the preferences for those starts
//                                          (the fixture member's login for home); untimed

#include "BenchReport.h"

#include "account/MemberRecord.h"
#include "home/HomeViewController.h"
#include "net/BBExtensions.h"
#include "net/BVNetworkHandler.h"
#include "net/JsonHandler.h"
#include "platform/NavigationController.h"
#include "platform/Preferences.h"
#include "platform/Settings.h"
#include "platform/ViewController.h"
#include "platform/Window.h"
#include "shell/AppDelegate.h"
#include "shell/KorvelApplication.h"
#include "shell/ZYMenuController.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QFile>
#include <QWindow>
#include <cstring>
#include <vector>

namespace {

QElapsedTimer g_sinceMain;

void grabAndLeave()
{
    const QImage frame = Window::shared().grab().toImage();
    if (frame.isNull())
        BenchReport::failAndLeave("no frame");
    BenchReport::frameAndLeave(g_sinceMain);
}

// The first frame of the window: taken as the first expose is delivered,
// before the start-up's own after-frame work, which it would otherwise count.
class FirstExpose : public QObject
{
protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Expose && Window::shared().windowHandle()->isExposed())
            grabAndLeave();
        return QObject::eventFilter(watched, event);
    }
};

bool homeIsDone()
{
    ViewController *top = Window::shared().topViewController();
    if (auto *nav = qobject_cast<NavigationController *>(top))
        top = nav->topViewController();
    auto *menu = qobject_cast<ZYMenuController *>(top);
    return menu && qobject_cast<HomeViewController *>(menu->rootViewController()) &&
           AppDelegate::sharedInstance()->servicesStarted() &&
           BVNetworkHandler::sharedInstance().networkItems().isEmpty();
}

int prepare(int argc, char *argv[], bool loggedIn)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName("korvel");
    QCoreApplication::setOrganizationName("korvel");
    KorvelApplication::loadSettings(QCoreApplication::arguments());
    Preferences &prefs = Preferences::standardUserDefaults();
    prefs.setBool(true, "showGuide");
    if (!loggedIn) {
        prefs.removeObjectForKey("login");
        return 0;
    }
    QFile f(QStringLiteral(KORVEL_SOURCE_DIR "/tests/backend/answers/app/new/login.html.json"));
    if (!f.open(QIODevice::ReadOnly))
        return 1;
    const QByteArray answer =
        f.readAll().replace("{{BASE}}", Settings::instance().string("baseUrl").toUtf8());
    const QVariantMap root = dictionaryIngoreNullWithDictionary(JsonHandler::answerFromBody(answer));
    const QVariantMap member = dictionaryIngoreNullWithDictionary(
        dictionaryIngoreNullWithDictionary(root.value("data")).value("member"));
    if (member.value("id").toString().isEmpty())
        return 1;
    MemberRecord::storeLogin(member);
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    g_sinceMain.start();
    const QByteArray mode = argc > 1 ? argv[1] : "";
    // The mode is the benchmark's, not the app's: the app sees the rest.
    std::vector<char *> args{argv[0]};
    for (int i = 2; i < argc; ++i)
        args.push_back(argv[i]);
    args.push_back(nullptr);
    int appArgc = argc > 1 ? argc - 1 : 1;
    char **appArgv = args.data();

    if (mode == "prepare-login" || mode == "prepare-home")
        return prepare(appArgc, appArgv, mode == "prepare-home");
    if (mode != "login" && mode != "home") {
        std::fprintf(stderr, "bench_launch: login, home, prepare-login or prepare-home\n");
        return 2;
    }
    static FirstExpose firstExpose;
    return KorvelApplication::run(appArgc, appArgv, [mode] {
        if (mode == "login") {
            if (Preferences::standardUserDefaults().integerForKey("login") == 1)
                BenchReport::failAndLeave("logged in; run prepare-login");
            Window::shared().windowHandle()->installEventFilter(&firstExpose);
            return;
        }
        // Checked each time the event loop has nothing left to do and is about
        // to wait: the moment the launch's work has run out, found without a
        // polling timer whose wake-ups would count as the app's own time.
        QObject::connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, [] {
            if (homeIsDone())
                grabAndLeave();
        });
    });
}
