#include "KorvelApplication.h"

#include "AppDelegate.h"
#include "DataFolderLock.h"
#include "OpenedAddressChannel.h"

#include "ShellLog.h"
#include "home/GameOneViewController.h"
#include "kits/KitSettings.h"
#include "platform/Device.h"
#include "platform/DiskRoom.h"
#include "platform/MainQueue.h"
#include "platform/MotionEvents.h"
#include "platform/NavigationController.h"
#include "platform/PhoneStyle.h"
#include "platform/PrivateFiles.h"
#include "platform/Settings.h"
#include "platform/WebEngineModule.h"
#include "platform/Window.h"

#include <QApplication>
#include <QFileInfo>
#include <QKeySequence>
#include <QMessageBox>
#include <QShortcut>
#include <QSocketNotifier>
#include <QStandardPaths>
#include <QTimer>
#include <csignal>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr int kTerminationSignals[] = {SIGTERM, SIGINT, SIGHUP};
int terminationPipe[2] = {-1, -1};

void onTerminationSignal(int)
{
    // Only what is safe inside a signal handler: the event loop does the rest.
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(terminationPipe[1], &byte, 1);
}

} // namespace

QVariantMap KorvelApplication::builtInDefaults()
{
    QVariantMap d{
        {"baseUrl", "http://127.0.0.1:8080/korvel"},
        {"timeoutSeconds", 10},
        {"maxAnswerBytes", 8 * 1024 * 1024},
        {"bundleIdentifier", "com.korvel.app"},
        {"bundleVersion", "1.0"},
        {"systemVersion", "7.1"},
        {"screenWidth", 320},
        {"screenHeight", 568},
        // Install-token markers the back end recognises (4 digits and 1 digit).
        {"installTokenMarker", "2046"},
        {"installTokenEndMarker", "7"},
        // The intro page asks for this address when the member closes it.
        {"introCloseUrl", "http://korvel.local/intro/close"},
        // Where positions come from: "system", "nmea:<file>", "fixed:<lat>,<lng>" or "none".
        {"positionSource", "system"},
        {"locationServices", true},
        {"locationPermission", "undetermined"},
        {"locationPermissionAnswer", "allow"},
        // "auto": the system keyring when one runs, else an encrypted user-only file; "file": always the
        // file.
        {"credentialStore", "auto"},
        // Local socket for opened addresses, in the user's runtime folder; empty: "korvel-addresses".
        {"openedAddressSocket", ""},
        // Request time-out in milliseconds; 0 uses timeoutSeconds.
        {"timeoutMs", 0},
        // "system": the machine's microphone and speakers where it has them; "simulated": neither.
        {"audioDevices", "system"},
        // The local messaging service lets the members written to answer after a moment.
        {"chatPeersAnswer", true},
        // The phone's address book: a vCard file (none: an empty book); "denied" refuses access to it.
        {"addressBookFile", ""},
        {"addressBookAccess", "granted"},
        // Free space the app's caches (pictures, map tiles) leave to the member's data.
        {"cacheFloorBytes", DiskRoom::kDefaultFloorBytes},
    };
    d.insert(KitSettings::defaults());
    return d;
}

QString KorvelApplication::defaultSettingsPath()
{
    // ~/.config/korvel/korvel.json: the app's own config folder (the preferences'
    // home) is one level deeper, named by organisation and application.
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/korvel/korvel.json");
}

void KorvelApplication::loadSettings(const QStringList &arguments)
{
    Settings &s = Settings::instance();
    s.setDefaults(builtInDefaults());
    QString path;
    const int i = arguments.indexOf("--config");
    if (i >= 0 && i + 1 < arguments.size())
        path = arguments.at(i + 1);
    if (path.isEmpty())
        path = qEnvironmentVariable("KORVEL_CONFIG");
    if (path.isEmpty()) {
        const QString def = defaultSettingsPath();
        if (QFileInfo::exists(def))
            path = def;
    }
    if (!path.isEmpty()) {
        QString error;
        if (!s.load(path, &error))
            Log::line(lcShell(), QStringLiteral("settings: %1; using the built-in defaults").arg(error));
    }
    // A phone's screen in points; a size no phone has keeps the default.
    Device::setScreenSize(
        QSize(int(s.integer("screenWidth", 160, 2048, 320)), int(s.integer("screenHeight", 240, 4096, 568))));
    Device::setSystemVersion(s.string("systemVersion"));
    Device::setBundleIdentifier(s.string("bundleIdentifier"));
    Device::setBundleVersion(s.string("bundleVersion"));
}

void KorvelApplication::launch(const QStringList &)
{
    // The app's own look before any widget exists: its light colours, whatever
    // the desktop's scheme, and its style.
    PhoneStyle::install();
    // What earlier runs left in the app's folders is narrowed to the user alone.
    PrivateFiles::restrictAppFolders();
    // Each boot starts from a fresh delegate (tests boot many times in one process).
    AppDelegate::reset();
    AppDelegate::sharedInstance()->application();
    installShakeKey();
}

void KorvelApplication::registerUrlSchemes()
{
    // The 2048 page reports its score by asking for "testapp:" and the score.
    WebEngineModule::declareUrlScheme(QByteArray(GameOneViewController::kScoreScheme));
}

void KorvelApplication::installShakeKey()
{
    // A desktop has no motion sensor: Ctrl+Shift+S shakes the phone. One key
    // per window, however often the app is launched on it.
    if (!Window::exists() || Window::shared().findChild<QShortcut *>(QStringLiteral("shakeKey")))
        return;
    auto *key = new QShortcut(QKeySequence(QStringLiteral("Ctrl+Shift+S")), &Window::shared());
    key->setObjectName(QStringLiteral("shakeKey"));
    key->setContext(Qt::ApplicationShortcut);
    QObject::connect(key, &QShortcut::activated, key, [] { MotionEvents::shake(); });
}

void KorvelApplication::quitOnTerminationSignals(QCoreApplication *app)
{
    if (terminationPipe[0] >= 0 || ::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, terminationPipe) != 0)
        return;
    auto *notifier = new QSocketNotifier(terminationPipe[0], QSocketNotifier::Read, app);
    QObject::connect(notifier, &QSocketNotifier::activated, app, [notifier] {
        notifier->setEnabled(false);
        char byte;
        [[maybe_unused]] const ssize_t got = ::read(terminationPipe[0], &byte, 1);
        // A second signal ends the process at once, should leaving hang.
        for (int number : kTerminationSignals)
            std::signal(number, SIG_DFL);
        Log::line(lcShell(), QStringLiteral("leaving on a termination signal"));
        QCoreApplication::quit();
    });
    struct sigaction action = {};
    action.sa_handler = onTerminationSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int number : kTerminationSignals)
        ::sigaction(number, &action, nullptr);
}

namespace {

// Whether a person sees the app's windows: not where it runs without a screen,
// as tests and scripts run it (offscreen, or the minimal platform).
bool aPersonSeesWindows()
{
    const QString platform = QGuiApplication::platformName();
    return platform != QLatin1String("offscreen") && platform != QLatin1String("minimal");
}

void forwardState(Qt::ApplicationState state)
{
    static Qt::ApplicationState previous = Qt::ApplicationActive;
    AppDelegate *d = AppDelegate::sharedInstance();
    switch (state) {
    case Qt::ApplicationActive:
        if (previous == Qt::ApplicationHidden || previous == Qt::ApplicationSuspended)
            d->applicationWillEnterForeground();
        d->applicationDidBecomeActive();
        break;
    case Qt::ApplicationInactive:
        if (previous == Qt::ApplicationActive)
            d->applicationWillResignActive();
        break;
    case Qt::ApplicationHidden:
    case Qt::ApplicationSuspended:
        if (previous == Qt::ApplicationActive)
            d->applicationWillResignActive();
        d->applicationDidEnterBackground();
        break;
    }
    previous = state;
}

} // namespace

void KorvelApplication::forwardLifeCycle(QGuiApplication *app)
{
    QObject::connect(app, &QGuiApplication::applicationStateChanged, app, [app](Qt::ApplicationState state) {
        // The phone tells an app it became active once its launch has finished.
        // The launch's last steps follow the first frame here
        // (AppDelegate::startServices), so a change that comes before that frame
        // (the window's first activation) waits behind them, and so does any
        // change that comes while one still waits, to keep their order.
        static int waiting = 0;
        auto forward = [state] {
            --waiting;
            forwardState(state);
        };
        if (Window::exists() && !Window::shared().firstFramePainted()) {
            ++waiting;
            Window::shared().afterFirstFrame(app, forward);
        } else if (waiting > 0) {
            ++waiting;
            MainQueue::async(app, forward);
        } else {
            forwardState(state);
        }
    });
    QObject::connect(app, &QCoreApplication::aboutToQuit, app,
                     [] { AppDelegate::sharedInstance()->applicationWillTerminate(); });
}

int KorvelApplication::refuseStart(const QString &reason, const QString &forMember,
                                   const QStringList &addresses)
{
    Log::line(lcShell(), reason);
    if (!addresses.isEmpty())
        Log::line(lcShell(), QStringLiteral("opened addresses: %1 not opened").arg(addresses.size()));
    // Started from the desktop, the log is read by no one: the member is told
    // in a window, and the start waits for it to be closed.
    if (aPersonSeesWindows()) {
        QString text = forMember;
        if (!addresses.isEmpty())
            text += QStringLiteral("\n\n这次打开带来的链接（如支付或分享的结果）没有送达。");
        QMessageBox box(QMessageBox::Critical, QStringLiteral("Korvel"), text, QMessageBox::Ok);
        box.exec();
    }
    return 1;
}

int KorvelApplication::run(int argc, char *argv[], const std::function<void()> &launched)
{
    // Every file and folder the app creates (the store's journals and the
    // picture cache included) is the user's alone from the start.
    ::umask(077);
    registerUrlSchemes();
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    // A session that ends, or Ctrl+C, lets the app leave as it does by itself:
    // the opened-address socket goes with it.
    quitOnTerminationSignals(&app);
    QApplication::setApplicationName("korvel");
    QApplication::setOrganizationName("korvel");
    const QStringList args = QApplication::arguments();
    loadSettings(args);
    // One running app per member's data: a second start hands its addresses
    // to the running app and leaves. The data folder's lock tells, whatever
    // runtime folder each session has; the socket then carries the addresses.
    // Both are taken before the launch, so a start meanwhile finds this run
    // instead of starting one of its own. The lock is declared first, so it
    // goes last, after the socket. A lock this start can neither hand over to
    // nor take over (another machine's, or one it cannot remove) refuses it.
    const QStringList addresses = OpenedAddressChannel::addressesIn(args);
    DataFolderLock lock;
    OpenedAddressChannel channel;
    const DataFolderLock::Claim claim = lock.claim();
    if (claim == DataFolderLock::Claim::OtherMachine || claim == DataFolderLock::Claim::Stuck)
        return refuseStart(lock.refusal(), lock.refusalForMember(), addresses);
    if (claim == DataFolderLock::Claim::Elsewhere) {
        if (addresses.isEmpty()) {
            Log::line(lcShell(), QStringLiteral("the app is already running (another run of the app holds "
                                                "its data folder); leaving"));
            return 0;
        }
        // Its socket is where this session looks for it, or beyond reach:
        // then the start says so and fails, and the addresses are not lost silently.
        return channel.handOver(addresses, OpenedAddressChannel::kListenerWaitMSecs) ? 0 : 1;
    }
    if (channel.claim() == OpenedAddressChannel::Claim::Running) {
        if (addresses.isEmpty()) {
            Log::line(lcShell(), QStringLiteral("the app is already running (another run of the app is "
                                                "listening); leaving"));
            return 0;
        }
        return channel.handOver(addresses) ? 0 : 1;
    }
    launch(args);
    AppDelegate *delegate = AppDelegate::sharedInstance();
    forwardLifeCycle(&app);
    channel.listen([](const QString &address) { AppDelegate::sharedInstance()->openURL(address); });
    for (const QString &address : addresses)
        delegate->openURL(address);
    // Lets scripts start the app without a display and have it leave cleanly.
    const int exitIdx = args.indexOf("--exit-after-ms");
    if (exitIdx >= 0 && exitIdx + 1 < args.size())
        QTimer::singleShot(args.at(exitIdx + 1).toInt(), &app, &QApplication::quit);
    if (launched)
        launched();
    const int rc = QApplication::exec();
    Window::destroy();
    return rc;
}
