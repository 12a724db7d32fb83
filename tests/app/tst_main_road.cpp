/*
 * Drives the app's launch and shell through a fake back end and checks what each step leaves
 * behind: the screen stack and splash overlays, the order in which the kits start, services
 * waiting for the first painted frame, friend applications reaching the store, opened addresses
 * going to their handler, the sharing-accounts file, numbers read from settings, cleanup of picked
 * pictures, and the local socket that hands addresses to a running instance. Most tests build a
 * `Launch`, whose constructor starts the fake back end and points `baseUrl` at it before
 * `h.boot()` runs the app. `init` deletes the sharing-accounts file before every test, so no test
 * sees entries another one wrote.
 */
#include "support/AppHarness.h"
#include "support/DiskFaults.h"
#include "support/FakeBackend.h"
#include "support/FileModes.h"
#include "support/ShortRuntimeFolder.h"
#include "support/TestMain.h"

#include "app/BVBaseViewController.h"
#include "app/BufferView.h"
#include "app/Pictures.h"
#include "chat/ApplyViewController.h"
#include "commerce/AlipayHandler.h"
#include "kits/KitJournal.h"
#include "kits/KitSettings.h"
#include "kits/Kits.h"
#include "net/BVNetworkHandler.h"
#include "platform/AlertView.h"
#include "platform/Device.h"
#include "platform/NotificationCenter.h"
#include "platform/ObjectStore.h"
#include "platform/Preferences.h"
#include "platform/Settings.h"
#include "platform/Window.h"
#include "shell/AddressLineReader.h"
#include "shell/AppDelegate.h"
#include "shell/KorvelApplication.h"
#include "shell/LanchView.h"
#include "shell/OpenedAddressChannel.h"
#include "shell/SharingAccounts.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLocalSocket>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <limits>
#include <memory>
#include <vector>

namespace {

// Fixture for a test that boots the app: the harness and the fake back end live together, and the
// back end is listening before any launch step can send a request.
struct Launch
{
    AppHarness h;
    FakeBackend fb;
    Launch()
    {
        // The back end must be started before its `baseUrl()` is read and stored, so that the
        // launch's first requests go to it.
        fb.start();
        Settings::instance().set("baseUrl", fb.baseUrl());
    }
    // The shared user defaults: values set here before `h.boot()` are what the launch reads.
    static Preferences &prefs() { return Preferences::standardUserDefaults(); }
    // `findChildren` searches the whole window tree, so an overlay nested inside another widget is
    // counted too.
    template <typename T> QList<T *> overlays() const { return Window::shared().findChildren<T *>(); }
    // Waits for the launch's own requests (version check, install token).
    void settleRequests()
    {
        // Waits first for the version check to reach the back end, then for the network handler's
        // queue to drain, each for up to 15 seconds, so later assertions about requests see every
        // launch request.
        QVERIFY(h.waitUntil(
            [this] { return fb.requestsFor("/app/version/getNewVersion.html.html").size() > 0; }, 15000));
        QVERIFY(
            h.waitUntil([] { return BVNetworkHandler::sharedInstance().networkItems().isEmpty(); }, 15000));
    }
};

} // namespace

class MainRoadTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Runs before every test function and every data row.
    void init() { QFile::remove(SharingAccounts::filePath()); }

    void firstLaunchLoggedOut()
    {
        Launch app;
        // With no stored login, boot ends on the login screen with the splash and the intro on top
        // of it.
        app.h.boot();
        QCOMPARE(app.h.screenStack(), QStringList{"LoginViewController"});
        QCOMPARE(app.overlays<BufferView>().size(), 1);
        QCOMPARE(app.overlays<LanchView>().size(), 1);
        // The intro lies above the splash.
        QWidget *intro = app.overlays<LanchView>().first();
        QWidget *splash = app.overlays<BufferView>().first();
        // Among sibling widgets, the order of `children()` is the stacking order, so a later index
        // means it is drawn above.
        const QObjectList order = Window::shared().children();
        QVERIFY(order.indexOf(intro) > order.indexOf(splash));
        QVERIFY(app.prefs().boolForKey("showGuide"));

        app.settleRequests();
        const auto tokens = app.fb.requestsFor("/app/saveToken.html");
        QCOMPARE(tokens.size(), 1);
        const QString token = tokens.first().field("token");
        // The install token must match this digit pattern; the pattern is printed when it fails.
        QVERIFY2(QRegularExpression("^[0-8]{5}2046[0-8]{5}7$").match(token).hasMatch(), qPrintable(token));
        QCOMPARE(tokens.first().field("installType"), QStringLiteral("IOS"));
        QVERIFY(!app.prefs().stringForKey("token").isEmpty());

        // Closing the intro uncovers the splash with its two buttons.
        static_cast<LanchView *>(intro)->shouldStartLoad(QUrl(Settings::instance().string("introCloseUrl")));
        // Closing the intro removes it by deferred deletion; flushing those events is needed
        // before `findChildren` stops returning it.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(app.overlays<LanchView>().isEmpty());
        QVERIFY(app.h.find("splashLoginButton"));
        QVERIFY(app.h.find("splashRegisterButton"));

        // Register: the login screen pushes registration as the splash fades.
        QVERIFY(app.h.tap("splashRegisterButton"));
        QCOMPARE(app.h.screenStack(), (QStringList{"LoginViewController", "RegisterViewController"}));
        // Lets the splash's fade run out on the harness clock; its deletion is again deferred and
        // flushed on the next line.
        app.h.advance(400);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(app.overlays<BufferView>().isEmpty());
    }

    void loggedInLaunchTrustsTheStoredMember()
    {
        Launch app;
        auto &prefs = app.prefs();
        // A member stored as logged in, with a city and coordinates that the launch is expected to
        // replace.
        prefs.setObject("1", "login");
        prefs.setObject("1", "wanshan");
        prefs.setBool(true, "showGuide");
        prefs.setObject("丽水市", "city");
        prefs.setDouble(28.45, "latitude");
        prefs.setDouble(119.92, "longitude");
        app.h.boot();
        // Boot overwrites the stored city and stores the coordinates as strings, not as doubles,
        // as the `QVariant` string comparisons show.
        QCOMPARE(prefs.stringForKey("city"), QStringLiteral("金华市"));
        QCOMPARE(prefs.objectForKey("latitude"), QVariant(QStringLiteral("29.06")));
        QCOMPARE(prefs.objectForKey("longitude"), QVariant(QStringLiteral("119.39")));
        QCOMPARE(prefs.stringForKey("autoLogin"), QStringLiteral("1"));
        // The stored login is trusted: the menu comes up directly, and no login request is sent.
        QCOMPARE(app.h.screenStack(), QStringList{"ZYMenuController"});
        QVERIFY(app.overlays<LanchView>().isEmpty());
        QCOMPARE(app.overlays<BufferView>().size(), 1);
        QVERIFY(!app.h.find("splashLoginButton"));

        // At 3299 ms the splash is still there; 20 ms later, once deferred deletes are flushed, it
        // is gone, so its timer ends between 3299 and 3319 ms.
        app.h.advance(3299);
        QCOMPARE(app.overlays<BufferView>().size(), 1);
        app.h.advance(20);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(app.overlays<BufferView>().isEmpty());

        app.settleRequests();
        QVERIFY(app.fb.requestsFor("/app/new/login.html").isEmpty());
        QVERIFY(app.fb.requestsFor("/app/saveToken.html").isEmpty());
    }

    void kitsStartInLaunchOrder_data()
    {
        // The primary analytics kit starts only when the bundle identifier equals the one the kit
        // settings issue; any other identifier leaves it out.
        QTest::addColumn<QString>("bundle");
        QTest::addColumn<bool>("primaryAnalytics");
        QTest::newRow("issued bundle")
            << KitSettings::value(KitSettings::AnalyticsPrimaryBundleIdentifier) << true;
        QTest::newRow("other bundle") << "org.example.other" << false;
    }
    void kitsStartInLaunchOrder()
    {
        QFETCH(QString, bundle);
        QFETCH(bool, primaryAnalytics);
        Launch app;
        Device::setBundleIdentifier(bundle);
        app.prefs().setBool(true, "showGuide");
        app.h.boot();
        QStringList starts;
        // Only these kit calls are compared, so other journal entries can appear in between
        // without failing the order check.
        static const QStringList interesting{"analytics.primary.start",
                                             "push.registerRemoteTypes",
                                             "messaging.register",
                                             "messaging.autoFetchBuddyList",
                                             "messaging.launch",
                                             "map.start",
                                             "sharing.register",
                                             "advertising.banner.start",
                                             "offerWall.list.start",
                                             "advertising.publisher.start",
                                             "analytics.secondary.initialise",
                                             "offerWall.points.start",
                                             "offerWall.manager.start"};
        for (const QString &call : KitJournal::calls())
            if (interesting.contains(call))
                starts << call;
        // Push registers twice: in the chat step and again after sharing.
        QStringList expected{"push.registerRemoteTypes",
                             "messaging.register",
                             "messaging.autoFetchBuddyList",
                             "messaging.launch",
                             "map.start",
                             "sharing.register",
                             "push.registerRemoteTypes",
                             "advertising.banner.start",
                             "offerWall.list.start",
                             "advertising.publisher.start",
                             "analytics.secondary.initialise",
                             "offerWall.points.start",
                             "offerWall.manager.start"};
        // The primary analytics start, when present, comes before every other start.
        if (primaryAnalytics)
            expected.prepend("analytics.primary.start");
        QCOMPARE(starts, expected);
        QVERIFY(ObjectStore::isOpen());
        // Booting also opens the object store at this file name.
        QVERIFY(ObjectStore::path().endsWith("/RUDadi.sqlite"));
    }

    void servicesFollowTheFirstFrame()
    {
        Launch app;
        app.prefs().setBool(true, "showGuide");
        // Nothing left over from an earlier launch.
        QVERIFY(app.h.waitUntil([] { return BVNetworkHandler::sharedInstance().networkItems().isEmpty(); }));
        // Clears kits, the journal and the store, so that everything checked below comes from this
        // launch alone.
        Kits::reset();
        KitJournal::clear();
        ObjectStore::close();
        // What boot() does, without letting the event loop put the frame up yet.
        KorvelApplication::launch({});
        QCOMPARE(app.h.screenStack(), QStringList{"LoginViewController"});
        QCOMPARE(app.overlays<BufferView>().size(), 1);
        // Nothing has run the event loop yet, so no frame is painted and every service waits.
        QVERIFY(!Window::shared().firstFramePainted());
        QVERIFY(!AppDelegate::sharedInstance()->servicesStarted());
        QVERIFY(KitJournal::calls().isEmpty());
        QVERIFY(!ObjectStore::isOpen());
        QVERIFY(BVNetworkHandler::sharedInstance().networkItems().isEmpty());
        // The splash's background, hidden whole under its launch picture, is not drawn yet.
        auto *background = app.overlays<BufferView>().first()->findChild<QLabel *>("bufferBackground");
        QVERIFY(background && background->pixmap().isNull());
        // The frame, then the kits, the object store and the version check.
        app.h.processEvents();
        // One pass of event processing paints the frame, and the services start after it in that
        // same pass.
        QVERIFY(Window::shared().firstFramePainted());
        QCOMPARE(Pictures::nameOf(background->pixmap()), QStringLiteral("p01_shouye_beijing"));
        // The background picture is scaled to the whole window.
        QCOMPARE(background->pixmap().size(), Window::shared().size());
        QVERIFY(AppDelegate::sharedInstance()->servicesStarted());
        QVERIFY(!KitJournal::calls().isEmpty());
        QVERIFY(ObjectStore::isOpen());
        app.settleRequests();
    }

    void leavingTheForegroundResetsTheTab()
    {
        Launch app;
        app.prefs().setBool(true, "showGuide");
        app.h.boot();
        // Entering the background and terminating each put the stored tab index back to "0",
        // whatever it was.
        app.prefs().setObject("3", "index");
        AppDelegate::sharedInstance()->applicationDidEnterBackground();
        QCOMPARE(app.prefs().stringForKey("index"), QStringLiteral("0"));
        app.prefs().setObject("2", "index");
        AppDelegate::sharedInstance()->applicationWillTerminate();
        QCOMPARE(app.prefs().stringForKey("index"), QStringLiteral("0"));
    }

    void friendRequestsReachTheApplicationList()
    {
        Launch app;
        app.prefs().setBool(true, "showGuide");
        app.h.boot();
        AppDelegate *d = AppDelegate::sharedInstance();
        // A request with an empty username is dropped; one with an empty reason is still kept.
        d->buddyRequestReceived(QString(), "ignored");
        d->buddyRequestReceived("korvel10002", QString());
        d->buddyRequestReceived("korvel10003", "我是晓燕");
        // Friend applications wait in memory until the store is next saved.
        QCOMPARE(ObjectStore::fetch("ApplyEntity").size(), 0);
        // A repeat from the same applicant is merged into its earlier entry: the list stays at
        // two, and that entry comes first with the newer reason and style 0.
        d->buddyRequestReceived("korvel10002", "再加一次");
        const QVariantList list = ApplyViewController::shareController()->dataSource();
        QCOMPARE(list.size(), 2);
        QCOMPARE(list[0].toMap().value("applicantUsername").toString(), QStringLiteral("korvel10002"));
        QCOMPARE(list[0].toMap().value("reason").toString(), QStringLiteral("再加一次"));
        QCOMPARE(list[0].toMap().value("style").toInt(), 0);
        QCOMPARE(list[1].toMap().value("reason").toString(), QStringLiteral("我是晓燕"));
        // Merging the repeated request saved the store, the waiting ones with it.
        QCOMPARE(ObjectStore::fetch("ApplyEntity").size(), 2);
        // A group application carries its group name, which is stored as `groupSubject`.
        ApplyViewController::shareController()->addNewApply({{"username", "korvel10004"},
                                                             {"applyStyle", 2},
                                                             {"applyMessage", "想加入群"},
                                                             {"groupId", "g1"},
                                                             {"groupname", "金华吃货群"}});
        // A group application is stored at once.
        const QVariantList stored = ObjectStore::fetch("ApplyEntity");
        QCOMPARE(stored.size(), 3);
        bool group = false;
        for (const QVariant &r : stored)
            group |= r.toMap().value("groupSubject").toString() == QStringLiteral("金华吃货群");
        QVERIFY(group);
    }

    void openedAddressesGoToTheirHandler_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("alert");
        QTest::addColumn<bool>("toSharing");
        // The result JSON is percent-encoded so that it can sit in the query of the address.
        const QString body = QString::fromLatin1(
            QUrl::toPercentEncoding(R"({"memo":{"ResultStatus":"4000","memo":"订单支付失败","result":""}})"));
        // The scheme is matched regardless of case, so "Korvel" and "KORVEL" both reach the
        // detailed failure alert built from the status code and memo.
        QTest::newRow("own scheme") << "Korvel://safepay/?" + body
                                    << "提示|状态代码：4000\n信息：订单支付失败" << false;
        QTest::newRow("upper case scheme")
            << "KORVEL://safepay/?" + body << "提示|状态代码：4000\n信息：订单支付失败" << false;
        // A different host, or the same host in other letter case, only gets the generic failure
        // alert, so host matching is case-sensitive.
        QTest::newRow("other host") << "korvel://pay/?" + body << "提示|支付宝支付失败" << false;
        QTest::newRow("host letter case") << "Korvel://SafePay/?" + body << "提示|支付宝支付失败" << false;
        // A sharing return is not handled here: `openURL` returns false and the address is passed
        // on to the sharing kit.
        QTest::newRow("sharing return") << "wx1234567890abcdef://oauth?code=x" << QString() << true;
    }
    void openedAddressesGoToTheirHandler()
    {
        QFETCH(QString, address);
        QFETCH(QString, alert);
        QFETCH(bool, toSharing);
        Launch app;
        app.prefs().setBool(true, "showGuide");
        app.h.boot();
        // The launch is fully settled, and the journal is cleared afterwards, so the only sharing
        // call checked is the one `openURL` makes.
        app.h.settleLaunch();
        KitJournal::clear();
        const bool handled = AppDelegate::sharedInstance()->openURL(address);
        QCOMPARE(handled, !toSharing);
        QCOMPARE(app.h.alertTexts(), alert.isEmpty() ? QStringList() : QStringList{alert});
        QCOMPARE(KitJournal::calls().contains("sharing.openUrl"), toSharing);
    }

    void sharingAccountReportsUpdateTheFile()
    {
        Launch app;
        app.prefs().setBool(true, "showGuide");
        app.h.boot();
        auto &nc = NotificationCenter::defaultCenter();
        // Two reports for the same account type leave one entry that holds the later nickname.
        nc.post(SharingKit::UserInfoUpdatedNotification,
                QVariantMap{{"type", 1}, {"user", QVariantMap{{"nickname", "小雨"}}}});
        nc.post(SharingKit::UserInfoUpdatedNotification,
                QVariantMap{{"type", 1}, {"user", QVariantMap{{"nickname", "小雨在金华"}}}});
        const QVariantList entries = SharingAccounts::read();
        QCOMPARE(entries.size(), 1);
        QCOMPARE(entries[0].toMap().value("username").toString(), QStringLiteral("小雨在金华"));
    }

    // Any nickname comes back as it went in, whatever XML can or cannot hold,
    // from a file in the app's own cache folder that only the user can read.
    void sharingAccountNicknamesStayIntact_data()
    {
        QTest::addColumn<QString>("nickname");
        QTest::newRow("plain") << QStringLiteral("小雨");
        QTest::newRow("markup") << QStringLiteral("<b>&amp; \"q\" 'a'</b>");
        QTest::newRow("control characters") << QStringLiteral("a\u0001b\u001fc\u0000d");
        QTest::newRow("line breaks and tabs") << QStringLiteral("a\r\nb\tc\rd");
        QTest::newRow("outside the basic plane") << QStringLiteral("雨😀𝄞");
        QTest::newRow("non-characters") << QStringLiteral("a\uFFFEb\uFFFF");
        QTest::newRow("blanks around") << QStringLiteral("  a  ");
        QTest::newRow("empty") << QStringLiteral("");
    }
    void sharingAccountNicknamesStayIntact()
    {
        QFETCH(QString, nickname);
        AppHarness h;
        QFile::remove(SharingAccounts::filePath());
        // Type 1 is written, then type 9, then type 1 again: the rewrite replaces type 1's entry
        // in place, so the order stays 1 then 9.
        QVERIFY(SharingAccounts::update(1, QStringLiteral("first")));
        QVERIFY(SharingAccounts::update(9, nickname));
        QVERIFY(SharingAccounts::update(1, nickname + "!"));
        const QVariantList entries = SharingAccounts::read();
        QCOMPARE(entries.size(), 2);
        QCOMPARE(entries[0].toMap().value("username").toString(), nickname + "!");
        QCOMPARE(entries[1].toMap().value("username").toString(), nickname);
        // Type 9 reads back with this title.
        QCOMPARE(entries[1].toMap().value("title").toString(), QStringLiteral("未知"));

        const QString path = SharingAccounts::filePath();
        // The file must sit in the app's cache location rather than the temporary folder, readable
        // only by the user (0600) inside a folder only the user can enter (0700).
        QVERIFY(!path.startsWith(QDir::tempPath()));
        QCOMPARE(QFileInfo(path).absolutePath(),
                 QStandardPaths::writableLocation(QStandardPaths::CacheLocation));
        QCOMPARE(fileMode(path), 0600);
        QCOMPARE(fileMode(QFileInfo(path).absolutePath()), 0700);
    }

    // A full disk refuses the write: the accounts already kept stay as they were.
    void aRefusedSharingAccountWriteKeepsTheFile()
    {
        AppHarness h;
        QFile::remove(SharingAccounts::filePath());
        QVERIFY(SharingAccounts::update(1, QStringLiteral("first")));
        {
            // Sets a zero file-size limit for this scope only; it is lifted again before the read
            // below.
            DiskFaults::FileSizeLimit full(0);
            // Checks that the limit really took effect, so that the refused update is not passing
            // for some other reason.
            QVERIFY(full.isSet());
            QVERIFY(!SharingAccounts::update(9, QStringLiteral("second")));
        }
        const QVariantList entries = SharingAccounts::read();
        QCOMPARE(entries.size(), 1);
        QCOMPARE(entries[0].toMap().value("username").toString(), QStringLiteral("first"));
    }

    // A settings file is written by hand: numbers no phone or time-out has,
    // or no number at all, leave the built-in value.
    void settingsNumbersOutOfRange_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QSize>("screen");
        // The built-in screen is 320 by 568; each dimension is checked on its own, so one bad
        // value does not discard a good one.
        QTest::newRow("phone size") << QByteArray(R"({"screenWidth":375,"screenHeight":667})")
                                    << QSize(375, 667);
        QTest::newRow("beyond an int")
            << QByteArray(R"({"screenWidth":5000000000,"screenHeight":4294967864})") << QSize(320, 568);
        QTest::newRow("beyond 64 bits")
            << QByteArray(R"({"screenWidth":1e300,"screenHeight":-1e300})") << QSize(320, 568);
        QTest::newRow("zero and negative")
            << QByteArray(R"({"screenWidth":0,"screenHeight":-480})") << QSize(320, 568);
        // A number written as text counts ("375" is taken), while text that is no number ("wide")
        // leaves the built-in height.
        QTest::newRow("texts") << QByteArray(R"({"screenWidth":"375","screenHeight":"wide"})")
                               << QSize(375, 568);
        QTest::newRow("lists") << QByteArray(R"({"screenWidth":[375],"screenHeight":{}})") << QSize(320, 568);
    }
    void settingsNumbersOutOfRange()
    {
        QFETCH(QByteArray, file);
        QFETCH(QSize, screen);
        AppHarness h;
        QTemporaryDir dir;
        QFile f(dir.filePath("korvel.json"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(file);
        f.close();
        // Reads the JSON file named after `--config`, the same way a command line would pass it.
        KorvelApplication::loadSettings({"korvel", "--config", f.fileName()});
        QCOMPARE(QSize(Device::screenWidth(), Device::screenHeight()), screen);
        // The device values are shared across the process, so each data row restores them for the
        // rows after it.
        Device::resetToDefaults();
    }

    void settingsIntegers_data()
    {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<qint64>("integer");
        QTest::addColumn<qint64>("checked"); // within 1..3600, else 10
        QTest::newRow("number") << QVariant(30) << qint64(30) << qint64(30);
        // Worked cases for `integer`: 2.9 is truncated to 2; "12abc" takes its leading digits, 12;
        // 1e300 and -1e300 are clamped to the qint64 limits; NaN and a list give 0. With bounds
        // 1..3600 and default 10, anything outside that range, such as 1e16, becomes 10.
        QTest::newRow("fraction") << QVariant(2.9) << qint64(2) << qint64(2);
        QTest::newRow("text") << QVariant("12abc") << qint64(12) << qint64(12);
        QTest::newRow("too large") << QVariant(1e16) << qint64(10000000000000000) << qint64(10);
        QTest::newRow("beyond 64 bits")
            << QVariant(1e300) << std::numeric_limits<qint64>::max() << qint64(10);
        QTest::newRow("below") << QVariant(-1e300) << std::numeric_limits<qint64>::min() << qint64(10);
        QTest::newRow("not a number") << QVariant(qQNaN()) << qint64(0) << qint64(10);
        QTest::newRow("list") << QVariant(QVariantList{5}) << qint64(0) << qint64(10);
    }
    void settingsIntegers()
    {
        QFETCH(QVariant, value);
        QFETCH(qint64, integer);
        QFETCH(qint64, checked);
        Settings s;
        s.set("timeoutSeconds", value);
        QCOMPARE(s.integer("timeoutSeconds"), integer);
        QCOMPARE(s.integer("timeoutSeconds", 1, 3600, 10), checked);
    }

    // Pictures a quit or kill left waiting for their upload go at the next
    // start; whatever else the folder holds stays.
    void picturesLeftForUploadGoAtTheNextStart()
    {
        Launch app;
        const QByteArray oldHome = qgetenv("HOME");
        // Points `HOME` at the harness's temporary folder, so that the picked-picture folder is
        // created inside it.
        qputenv("HOME", QFile::encodeName(app.h.tempPath()));
        // Puts the old `HOME` back when the function returns, including on an early return from a
        // failed QVERIFY.
        const auto restoreHome = qScopeGuard([&] { qputenv("HOME", oldHome); });
        const QString folder = BVBaseViewController::pickedPictureFolder();
        QVERIFY(folder.startsWith(app.h.tempPath() + "/"));
        // A directory whose name looks like a picture, which the cleanup must leave alone.
        QVERIFY(QDir().mkpath(folder + "/1797127200.00003.png"));
        const QString elsewhere = app.h.tempPath() + "/elsewhere.png";
        // The three names expected to be removed, one of them carrying an extra suffix after
        // `.png`; the names in `others` differ in extension or in the shape of the number and must
        // stay.
        const QStringList ours{"1797127200.00000.png", "1797127199.99999.png", "1797127200.00001.png.Ab3dEf"};
        const QStringList others{"notes.txt", "holiday.png", "1797127200.00002.jpg", "1797127200.png"};
        for (const QString &name : ours + others + QStringList{elsewhere}) {
            QFile f(name.startsWith('/') ? name : folder + "/" + name);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("picture");
        }
        // A symbolic link named like a picture that points outside the folder; the link stays, and
        // so does its target.
        QVERIFY(QFile::link(elsewhere, folder + "/1797127200.00004.png"));

        app.h.boot();
        QStringList left = QDir(folder).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot);
        QStringList kept = others + QStringList{"1797127200.00003.png", "1797127200.00004.png"};
        left.sort();
        kept.sort();
        QCOMPARE(left, kept);
        QVERIFY(QFileInfo::exists(elsewhere));
        // The count in the log line has to match the three files in `ours`.
        QVERIFY(
            app.h.logLines().contains("removed 3 picked pictures an earlier run left waiting for upload"));
    }

    void addressesOnTheCommandLine()
    {
        // Options and their values are skipped, and so is an argument without a scheme; any
        // argument with a scheme is kept, `javascript:` included.
        const QStringList args{"korvel",          "--config", "/tmp/x.json",    "Korvel://safepay/?a",
                               "--exit-after-ms", "100",      "not an address", "javascript:alert(1)"};
        QCOMPARE(OpenedAddressChannel::addressesIn(args),
                 (QStringList{"Korvel://safepay/?a", "javascript:alert(1)"}));
    }

    void runningAppReceivesAddressesThroughItsSocket()
    {
        ShortRuntimeFolder runtime;
        QVERIFY(runtime.isValid());
        AppHarness h;
        // The process id makes the server name unique to this run.
        Settings::instance().set("openedAddressSocket",
                                 QStringLiteral("korvel-test-%1").arg(QCoreApplication::applicationPid()));
        OpenedAddressChannel channel;
        QStringList received;
        QVERIFY(channel.listen([&](const QString &a) { received << a; }));
        // Both addresses are sent in one call and arrive in the order they were given.
        QVERIFY(OpenedAddressChannel::sendToRunningInstance({"Korvel://safepay/?x", "wxabc://back"}));
        QVERIFY(h.waitUntil([&] { return received.size() == 2; }));
        QCOMPARE(received, (QStringList{"Korvel://safepay/?x", "wxabc://back"}));
    }

    // An over-long line goes whole, up to its newline: its tail is no address.
    void addressLines_data()
    {
        QTest::addColumn<QByteArrayList>("chunks");
        QTest::addColumn<QByteArrayList>("lines");
        // The same limit as the reader below: a line of exactly 16 bytes passes, and 17 or more
        // drop the whole line up to its newline.
        const qsizetype max = 16;
        const QByteArray full(max, 'a');
        QTest::newRow("two lines") << QByteArrayList{"a:1\nb:2\n"} << QByteArrayList{"a:1", "b:2"};
        QTest::newRow("split anywhere")
            << QByteArrayList{"a:", "1\nb", ":2", "\n"} << QByteArrayList{"a:1", "b:2"};
        QTest::newRow("unended line waits") << QByteArrayList{"a:1\nb:2"} << QByteArrayList{"a:1"};
        QTest::newRow("longest line") << QByteArrayList{full + "\n"} << QByteArrayList{full};
        // Worked case: 16 'a' plus "x:tail" is 22 bytes before its newline, so that line is
        // dropped and only "b:2" comes out.
        QTest::newRow("one byte over") << QByteArrayList{full + "x:tail\nb:2\n"} << QByteArrayList{"b:2"};
        QTest::newRow("over across chunks")
            << QByteArrayList{full, "x:tail", "more", "\nb:2\n"} << QByteArrayList{"b:2"};
        // The 17th byte ("x") already marks the line as over-long, and the newline in the next
        // chunk ends the dropped line.
        QTest::newRow("over, newline in the next chunk")
            << QByteArrayList{full + "x", "\n", "b:2\n"} << QByteArrayList{"b:2"};
        // An empty line comes out as an empty entry, not skipped.
        QTest::newRow("empty lines") << QByteArrayList{"\n\n"} << QByteArrayList{"", ""};
    }
    void addressLines()
    {
        QFETCH(QByteArrayList, chunks);
        QFETCH(QByteArrayList, lines);
        AddressLineReader reader(16);
        QByteArrayList out;
        for (const QByteArray &chunk : chunks)
            out += reader.feed(chunk);
        QCOMPARE(out, lines);
        // However the input is chunked, the reader never holds more than its limit waiting for a
        // newline.
        QVERIFY(reader.pendingBytes() <= 16);
    }

    void socketDropsTheTailOfAnOverlongLine()
    {
        ShortRuntimeFolder runtime;
        QVERIFY(runtime.isValid());
        AppHarness h;
        Settings::instance().set(
            "openedAddressSocket",
            QStringLiteral("korvel-test-long-%1").arg(QCoreApplication::applicationPid()));
        OpenedAddressChannel channel;
        QStringList received;
        QVERIFY(channel.listen([&](const QString &a) { received << a; }));
        QLocalSocket socket;
        socket.connectToServer(OpenedAddressChannel::serverName());
        QVERIFY(socket.waitForConnected(1000));
        // One byte of address past the maximum makes the whole first line over-long, so it is
        // dropped in full.
        socket.write(QByteArray(OpenedAddressChannel::kMaxAddressBytes, 'a') + "Korvel://safepay/?tail\n");
        socket.write("wxabc://back\n");
        socket.flush();
        // The overlong line came first on the same connection: by the time the
        // next one is handed over, its tail has been dropped or delivered.
        QVERIFY(h.waitUntil([&] { return received.contains("wxabc://back"); }));
        QCOMPARE(received, QStringList{"wxabc://back"});
    }

    void socketConnectionsAreFewAndShortLived()
    {
        ShortRuntimeFolder runtime;
        QVERIFY(runtime.isValid());
        AppHarness h;
        Settings::instance().set(
            "openedAddressSocket",
            QStringLiteral("korvel-test-idle-%1").arg(QCoreApplication::applicationPid()));
        OpenedAddressChannel channel;
        QVERIFY(channel.listen([](const QString &) {}));
        std::vector<std::unique_ptr<QLocalSocket>> sockets;
        // Each caller has been taken, or told "busy" and let go.
        const auto allHandled = [&] {
            int turnedAway = 0;
            for (const auto &s : sockets)
                if (s->bytesAvailable() > 0 || s->state() == QLocalSocket::UnconnectedState)
                    ++turnedAway;
            return channel.connectionCount() + turnedAway >= int(sockets.size());
        };
        // Opens three more sockets than the channel's limit, waiting after each until the channel
        // has dealt with it.
        for (int i = 0; i < OpenedAddressChannel::kMaxConnections + 3; ++i) {
            sockets.push_back(std::make_unique<QLocalSocket>());
            sockets.back()->connectToServer(OpenedAddressChannel::serverName());
            QVERIFY(sockets.back()->waitForConnected(1000));
            QVERIFY(h.waitUntil(allHandled));
        }
        h.processEvents();
        // However many callers came, no more than the maximum stay connected.
        QVERIFY(channel.connectionCount() <= OpenedAddressChannel::kMaxConnections);
        // Idle callers are let go after the time-out (on the app's clock).
        h.advance(OpenedAddressChannel::kIdleMSecs + 100);
        QVERIFY(h.waitUntil([&] { return channel.connectionCount() == 0; }));
        // The server closing its side must also reach every client socket, including the ones
        // already turned away.
        QVERIFY(h.waitUntil([&] {
            for (const auto &s : sockets)
                if (s->state() != QLocalSocket::UnconnectedState)
                    return false;
            return true;
        }));
    }
};

// Runs the test class through the project's own test entry point.
KORVEL_TEST_MAIN(MainRoadTest)
#include "tst_main_road.moc"
