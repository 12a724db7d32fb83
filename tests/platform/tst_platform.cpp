/*
 * Tests the platform layer one piece at a time: Preferences types, conversions, damaged files and
 * refused writes; how disk errors are named; the credential store; NotificationCenter observers;
 * MainQueue and Timer on the harness clock; navigation lifecycle and keeping screens alive;
 * alerts, action sheets, the image picker and the HUD; a screenshot with Chinese text; and
 * WebView's fallback without its engine module. Each test makes its own AppHarness, whose temp
 * folder, clock, log, screenshots and tap helpers the checks rely on. LifecycleScreen writes every
 * lifecycle callback into a list owned by the test, so the order of calls across several screens
 * can be compared exactly. DiskFaults objects apply a fault only inside a block, so the failing
 * write and the recovery after it are separated by a closing brace.
 */
#include "support/AppHarness.h"
#include "support/DiskFaults.h"
#include "support/TestMain.h"

#include "platform/ActionSheet.h"
#include "platform/AlertView.h"
#include "platform/Clock.h"
#include "platform/CredentialStore.h"
#include "platform/DiskProblem.h"
#include "platform/ImagePicker.h"
#include "platform/MainQueue.h"
#include "platform/NavigationBar.h"
#include "platform/NavigationController.h"
#include "platform/NotificationCenter.h"
#include "platform/Preferences.h"
#include "platform/ProgressHud.h"
#include "platform/Timer.h"
#include "platform/WebEngineModule.h"
#include "platform/WebView.h"
#include "platform/Window.h"

#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <cerrno>
#include <optional>

// Appends "name:event" to the test's list on load and on each appear or disappear step; its title
// is its name, so the navigation bar and topViewController can be checked by name.
class LifecycleScreen : public ViewController
{
    Q_OBJECT
public:
    // Not owned; the list must outlive the screen.
    QStringList *events;
    QString name;
    LifecycleScreen(QStringList *e, QString n) : events(e), name(std::move(n)) { setTitle(name); }
    void viewDidLoad() override { events->append(name + ":load"); }
    void viewWillAppear(bool) override { events->append(name + ":willAppear"); }
    void viewDidAppear(bool) override { events->append(name + ":didAppear"); }
    void viewWillDisappear(bool) override { events->append(name + ":willDisappear"); }
    void viewDidDisappear(bool) override { events->append(name + ":didDisappear"); }
};

class PlatformTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void preferencesKeepTypesAcrossReopen()
    {
        AppHarness h;
        auto &p = Preferences::standardUserDefaults();
        // Stored as text even though it looks like a number, to show that reload does not turn it
        // into one.
        p.setObject(QStringLiteral("29.06"), "latitude");
        // A double with many digits must come back exactly, and it is compared with no tolerance
        // after reload.
        p.setDouble(29.097044888, "longitude");
        p.setInteger(7, "count");
        p.setBool(true, "flag");
        p.setObject(QVariantList{1, "两", QVariantMap{{"k", 2.5}}}, "list");
        // Reload reads the stored file again, so the checks below see what was written, not just
        // what is in memory.
        p.reload();
        QCOMPARE(p.objectForKey("latitude").typeId(), int(QMetaType::QString));
        QCOMPARE(p.objectForKey("longitude").typeId(), int(QMetaType::Double));
        QCOMPARE(p.objectForKey("longitude").toDouble(), 29.097044888);
        // An integer comes back as LongLong.
        QCOMPARE(p.objectForKey("count").typeId(), int(QMetaType::LongLong));
        QCOMPARE(p.objectForKey("flag").typeId(), int(QMetaType::Bool));
        const QVariantList list = p.arrayForKey("list");
        QCOMPARE(list.size(), 3);
        QCOMPARE(list[1].toString(), QStringLiteral("两"));
        QCOMPARE(list[2].toMap().value("k").toDouble(), 2.5);
        // A null QVariant or a null QString removes the key instead of storing an empty value.
        p.setObject(QVariant(), "count");
        p.setObject(QString(), "flag");
        p.reload();
        QVERIFY(!p.hasKey("count"));
        QVERIFY(!p.hasKey("flag"));
    }

    void preferencesConvertLikeThePhone_data()
    {
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<qint64>("integer");
        QTest::addColumn<bool>("boolean");
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("real");
        // integerForKey takes a leading number and ignores the rest, so 12abc gives 12, 29.06
        // gives 29 and " -3" gives -3. boolForKey is true for a nonzero number or YES, and false
        // for 0 and for other text. Absent values and lists give 0, false and a null string.
        QTest::newRow("text 7") << QVariant("7") << qint64(7) << true << "7" << 7.0;
        QTest::newRow("text abc") << QVariant("abc") << qint64(0) << false << "abc" << 0.0;
        QTest::newRow("text 12abc") << QVariant("12abc") << qint64(12) << true << "12abc" << 12.0;
        QTest::newRow("text -3") << QVariant(" -3") << qint64(-3) << true << " -3" << -3.0;
        QTest::newRow("text 0") << QVariant("0") << qint64(0) << false << "0" << 0.0;
        QTest::newRow("text YES") << QVariant("YES") << qint64(0) << true << "YES" << 0.0;
        QTest::newRow("text 29.06") << QVariant("29.06") << qint64(29) << true << "29.06" << 29.06;
        QTest::newRow("number 5") << QVariant(qint64(5)) << qint64(5) << true << "5" << 5.0;
        QTest::newRow("double 2.5") << QVariant(2.5) << qint64(2) << true << "2.5" << 2.5;
        QTest::newRow("bool true") << QVariant(true) << qint64(1) << true << "1" << 1.0;
        QTest::newRow("absent") << QVariant() << qint64(0) << false << QString() << 0.0;
        QTest::newRow("list") << QVariant(QVariantList{1}) << qint64(0) << false << QString() << 0.0;
    }
    void preferencesConvertLikeThePhone()
    {
        QFETCH(QVariant, stored);
        QFETCH(qint64, integer);
        QFETCH(bool, boolean);
        QFETCH(QString, text);
        QFETCH(double, real);
        AppHarness h;
        auto &p = Preferences::standardUserDefaults();
        p.setObject(stored, "k");
        QCOMPARE(p.integerForKey("k"), integer);
        QCOMPARE(p.boolForKey("k"), boolean);
        QCOMPARE(p.stringForKey("k"), text);
        // Absent and list must give a null string, not just an empty one.
        QCOMPARE(p.stringForKey("k").isNull(), text.isNull());
        QCOMPARE(p.doubleForKey("k"), real);
    }

    void preferencesSurviveADamagedFile()
    {
        AppHarness h;
        QFile f(h.tempPath() + "/preferences.json");
        QVERIFY(f.open(QIODevice::WriteOnly));
        // Valid JSON at the start followed by garbage: the whole file is rejected, so even the
        // readable index reads as 0.
        f.write("{\"index\": {\"t\": \"s\", \"v\": \"3\"}, garbage");
        f.close();
        auto &p = Preferences::standardUserDefaults();
        p.reload();
        QCOMPARE(p.integerForKey("index"), 0);
        // A write after the damage replaces the file, and reload then finds the new value.
        p.setObject("1", "index");
        p.reload();
        QCOMPARE(p.stringForKey("index"), QStringLiteral("1"));
    }

    // A write the disk refuses leaves the file as it was (never an empty or
    // cut file in its place) and the value in memory, says why, and goes to
    // disk with the next write that succeeds.
    void preferencesKeepWhatTheDiskRefusedUntilItTakesIt_data()
    {
        QTest::addColumn<int>("fault"); // 0 full disk, 1 folder replaced by a file, 2 file by a folder
        QTest::addColumn<int>("problem");
        QTest::newRow("full disk") << 0 << int(DiskProblem::Full);
        // Both path swaps report NoPermission; only the full disk reports Full.
        QTest::newRow("folder replaced by a file") << 1 << int(DiskProblem::NoPermission);
        QTest::newRow("file replaced by a folder") << 2 << int(DiskProblem::NoPermission);
    }
    void preferencesKeepWhatTheDiskRefusedUntilItTakesIt()
    {
        QFETCH(int, fault);
        QFETCH(int, problem);
        AppHarness h;
        const QString path = h.tempPath() + "/config/preferences.json";
        // Storage sits inside a config folder, so that folder can be swapped for a file.
        Preferences::setStoragePath(path);
        auto &p = Preferences::standardUserDefaults();
        // The first value is written cleanly, and before keeps its exact bytes to compare with
        // after the fault.
        p.setObject("0", "ONESWitch");
        QVERIFY(p.synchronize());
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray before = file.readAll();
        file.close();
        bool kept = true;
        DiskProblem why = DiskProblem::None;
        {
            // Only one of these is engaged; it is destroyed at the closing brace, and the writes
            // after that succeed.
            std::optional<DiskFaults::FileSizeLimit> full;
            std::optional<DiskFaults::PathReplaced> replaced;
            if (fault == 0)
                full.emplace(0);
            else if (fault == 1)
                replaced.emplace(QFileInfo(path).absolutePath(), DiskFaults::PathReplaced::By::File);
            else
                replaced.emplace(path, DiskFaults::PathReplaced::By::Folder);
            // Changes memory, then synchronize tries to write under the fault and must fail.
            p.setObject("1", "ONESWitch");
            kept = p.synchronize();
            why = p.writeProblem();
        }
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), before);
        file.close();
        QVERIFY(!kept);
        QCOMPARE(int(why), problem);
        // Memory keeps the refused value while the disk still holds the old one.
        QCOMPARE(p.stringForKey("ONESWitch"), QStringLiteral("1"));
        QCOMPARE(p.objectOnDisk("ONESWitch"), QVariant(QStringLiteral("0")));
        // The next successful write also carries the earlier refused change and clears the
        // problem.
        p.setObject("1", "TWOSwitch");
        QCOMPARE(int(p.writeProblem()), int(DiskProblem::None));
        QCOMPARE(p.objectOnDisk("ONESWitch"), QVariant(QStringLiteral("1")));
        p.reload();
        QCOMPARE(p.stringForKey("ONESWitch"), QStringLiteral("1"));
        QCOMPARE(p.stringForKey("TWOSwitch"), QStringLiteral("1"));
    }

    // What a store that keeps files of its own asks of a write the disk
    // refused (was it full?), from the file's error and the errno behind it.
    void aRefusedFileWriteIsNamedAsTheDiskGaveIt_data()
    {
        QTest::addColumn<int>("fault"); // 0 full disk, 1 folder replaced by a file
        QTest::addColumn<int>("problem");
        QTest::newRow("full disk") << 0 << int(DiskProblem::Full);
        QTest::newRow("folder replaced by a file") << 1 << int(DiskProblem::NoPermission);
    }
    void aRefusedFileWriteIsNamedAsTheDiskGaveIt()
    {
        QFETCH(int, fault);
        QFETCH(int, problem);
        AppHarness h;
        const QString folder = h.tempPath() + "/kept";
        QVERIFY(QDir().mkpath(folder));
        std::optional<DiskFaults::FileSizeLimit> full;
        std::optional<DiskFaults::PathReplaced> replaced;
        if (fault == 0)
            full.emplace(16);
        else
            replaced.emplace(folder, DiskFaults::PathReplaced::By::File);
        QFile file(folder + "/entry");
        // Cleared first, so the errno read afterwards comes from this open or write.
        errno = 0;
        // Unbuffered, so the write goes straight to the file and any failure shows on this call
        // rather than at close.
        const bool written =
            file.open(QIODevice::WriteOnly | QIODevice::Unbuffered) && file.write(QByteArray(64, 'x')) == 64;
        const int error = errno;
        QVERIFY(!written);
        // diskProblemOfFile turns the QFile error plus errno into a DiskProblem: Full for the
        // size-limited write, NoPermission when the folder has been replaced by a file.
        QCOMPARE(int(diskProblemOfFile(file.error(), error)), problem);
    }

    void credentialsNeverSitInTheClear()
    {
        AppHarness h;
        auto &store = CredentialStore::shared();
        // The harness uses the file store, whose files live under tempPath()/credentials and are
        // checked below.
        QCOMPARE(store.backendName(), QStringLiteral("file"));
        QVERIFY(store.value("passWord").isNull());
        QVERIFY(store.setValue("UserName", "13812345678"));
        QVERIFY(store.setValue("passWord", "abc123密码"));
        QCOMPARE(store.value("passWord"), QStringLiteral("abc123密码"));
        QCOMPARE(store.value("UserName"), QStringLiteral("13812345678"));
        const QString dir = h.tempPath() + "/credentials";
        // Every file in the store is scanned: none may hold the password text, and none may be
        // readable by group or others.
        for (const QString &name : QDir(dir).entryList(QDir::Files)) {
            QFile f(dir + "/" + name);
            QVERIFY(f.open(QIODevice::ReadOnly));
            const QByteArray bytes = f.readAll();
            QVERIFY2(!bytes.contains("abc123"), qPrintable(name));
            QCOMPARE(f.permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther),
                     QFileDevice::Permissions());
        }
        // Setting a null string removes only that entry, and UserName stays.
        store.setValue("passWord", QString());
        QVERIFY(store.value("passWord").isNull());
        QCOMPARE(store.value("UserName"), QStringLiteral("13812345678"));
        // A damaged store reads as empty rather than failing.
        QFile bin(dir + "/credentials.bin");
        QVERIFY(bin.open(QIODevice::WriteOnly));
        // Overwrites the sealed record with bytes that cannot be opened; every value then reads as
        // null instead of failing.
        bin.write("garbage that is long enough to look like a sealed record");
        bin.close();
        QVERIFY(store.value("UserName").isNull());
    }

    // A full disk refuses the write: what was remembered is still there, the
    // sealed record and its key whole, and the refusal is told.
    void aRefusedCredentialWriteKeepsWhatWasRemembered()
    {
        AppHarness h;
        auto &store = CredentialStore::shared();
        QVERIFY(store.setValue("UserName", "13812345678"));
        QVERIFY(store.setValue("passWord", "abc123"));
        {
            // A zero-byte limit for this block only; the refused setValue must leave the earlier
            // record readable afterwards.
            DiskFaults::FileSizeLimit full(0);
            QVERIFY(full.isSet());
            QVERIFY(!store.setValue("passWord", "other99"));
        }
        QCOMPARE(store.value("passWord"), QStringLiteral("abc123"));
        QCOMPARE(store.value("UserName"), QStringLiteral("13812345678"));
    }

    void observersVanishWithTheirContext()
    {
        AppHarness h;
        auto &nc = NotificationCenter::defaultCenter();
        QStringList seen;
        // a lives on the heap so it can be deleted mid-test, and its observer must go with it.
        auto *a = new QObject;
        QObject b;
        nc.addObserver(a, "selectCity", [&](const QVariant &o) { seen << "a:" + o.toString(); });
        nc.addObserver(&b, "selectCity", [&](const QVariant &o) { seen << "b:" + o.toString(); });
        // A second name on b, to show that removing by name leaves the other names alone.
        nc.addObserver(&b, "other", [&](const QVariant &) { seen << "other"; });
        nc.post("selectCity", QStringLiteral("丽水市"));
        // Observers run in the order they were added.
        QCOMPARE(seen, QStringList({"a:丽水市", "b:丽水市"}));
        delete a;
        seen.clear();
        nc.post("selectCity", QStringLiteral("衢州市"));
        QCOMPARE(seen, QStringList({"b:衢州市"}));
        nc.removeObserver(&b, "selectCity");
        seen.clear();
        // Posting with no object; selectCity now has no observers, so only "other" is recorded.
        nc.post("selectCity");
        nc.post("other");
        QCOMPARE(seen, QStringList({"other"}));
        // Removing by object alone drops every name it observed.
        nc.removeObserver(&b);
        QCOMPARE(nc.observerCount("other"), 0);
    }

    void observerRemovingItselfWhilePosted()
    {
        AppHarness h;
        auto &nc = NotificationCenter::defaultCenter();
        QObject a, b;
        int calls = 0;
        // a removes b from inside its own callback during the same post; b is then not called, so
        // calls stays at 1.
        nc.addObserver(&a, "x", [&](const QVariant &) {
            ++calls;
            nc.removeObserver(&b);
        });
        nc.addObserver(&b, "x", [&](const QVariant &) { ++calls; });
        nc.post("x");
        QCOMPARE(calls, 1);
        nc.removeObserver(&a);
    }

    void timersAndQueuedWorkFollowTheVirtualClock()
    {
        AppHarness h;
        QStringList order;
        QObject ctx;
        // Queued out of order: they run by due time, and equal times keep the order they were
        // queued in (100, then 100b).
        MainQueue::after(300, [&] { order << "300"; });
        MainQueue::after(100, [&] { order << "100"; });
        MainQueue::after(100, [&] { order << "100b"; });
        auto *dead = new QObject;
        // Tied to dead, which is deleted before the clock moves, so the block never runs.
        MainQueue::after(50, dead, [&] { order << "dead"; });
        delete dead;
        Timer t;
        int ticks = 0;
        t.setCallback([&] {
            order << QString("tick%1").arg(++ticks);
            if (ticks == 3)
                t.stop();
        });
        // A repeating 1000 ms timer that stops itself on its third tick.
        t.start(1000, true);
        MainQueue::async([&] { order << "async"; });
        // Nothing runs until the clock advances, not even the async block.
        QVERIFY(order.isEmpty());
        // 99 ms runs the async block, but nothing due at 100.
        h.advance(99);
        QCOMPARE(order, QStringList({"async"}));
        h.advance(1);
        QCOMPARE(order, QStringList({"async", "100", "100b"}));
        // By 5100 ms: 300 runs at 300, and the ticks come at 1000, 2000 and 3000; the timer then
        // stops, so there is no tick at 4000 or 5000.
        h.advance(5000);
        QCOMPARE(order, QStringList({"async", "100", "100b", "300", "tick1", "tick2", "tick3"}));
        QVERIFY(!t.isActive());
        // The clock started at kStartMSecs and moved 99 + 1 + 5000 = 5100 ms.
        QCOMPARE(Clock::currentMSecsSinceEpoch(), AppHarness::kStartMSecs + 5100);
    }

    void navigationLifeCycleAndBar()
    {
        AppHarness h;
        QStringList ev;
        auto *a = new LifecycleScreen(&ev, "A");
        auto *nav = new NavigationController(a);
        Window::shared().setRootViewController(nav);
        Window::shared().makeKeyAndVisible();
        // Making the window key shows the root, calling load, willAppear and didAppear in that
        // order.
        QCOMPARE(ev, QStringList({"A:load", "A:willAppear", "A:didAppear"}));
        QCOMPARE(nav->navigationBar()->title(), QStringLiteral("A"));
        ev.clear();
        QPointer<LifecycleScreen> b = new LifecycleScreen(&ev, "B");
        nav->pushViewController(b, true);
        // A push loads B first, then both will-events come before both did-events, outgoing screen
        // first in each pair.
        QCOMPARE(ev,
                 QStringList({"B:load", "A:willDisappear", "B:willAppear", "A:didDisappear", "B:didAppear"}));
        QCOMPARE(h.screenStack(), QStringList({"LifecycleScreen", "LifecycleScreen"}));
        QVERIFY(h.find("navigationBackButton"));
        ev.clear();
        // The handle from keepAlive keeps the popped screen from being deleted until it is reset.
        auto hold = b->keepAlive();
        QVERIFY(h.tap("navigationBackButton"));
        QCOMPARE(ev, QStringList({"B:willDisappear", "A:willAppear", "B:didDisappear", "A:didAppear"}));
        h.processEvents();
        QVERIFY2(b, "a held screen outlives its pop");
        hold.reset();
        // Deletion is deferred; B is freed only when DeferredDelete events are flushed after the
        // hold is released.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!b);
        QCOMPARE(nav->viewControllers().size(), 1);
    }

    void aHeldChildScreenOutlivesItsContainer()
    {
        AppHarness h;
        QStringList ev;
        auto *container = new LifecycleScreen(&ev, "Container");
        QPointer<LifecycleScreen> child = new LifecycleScreen(&ev, "Child");
        container->addChildViewController(child);
        QVERIFY(child->view());
        // Puts the child view inside the container's view, so Qt's widget ownership alone would
        // delete it with the container; the hold must keep both the child and its view alive.
        child->view()->setParent(container->view());
        QPointer<QWidget> childView = child->view();
        auto hold = child->keepAlive();
        delete container;
        QVERIFY2(child, "a child with a request under way is not deleted with its container");
        QVERIFY(childView);
        // Deleting the container detaches the child from it.
        QVERIFY(!child->parentViewController());
        hold.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!child);
        QVERIFY(!childView);
    }

    void popToRootAndRootReplacement()
    {
        AppHarness h;
        QStringList ev;
        auto *nav = new NavigationController(new LifecycleScreen(&ev, "A"));
        Window::shared().setRootViewController(nav);
        Window::shared().makeKeyAndVisible();
        nav->pushViewController(new LifecycleScreen(&ev, "B"), false);
        nav->pushViewController(new LifecycleScreen(&ev, "C"), false);
        // Pops B and C and returns the two popped screens.
        QCOMPARE(nav->popToRootViewControllerAnimated(false).size(), 2);
        QCOMPARE(nav->topViewController()->title(), QStringLiteral("A"));
        QPointer<NavigationController> old = nav;
        auto *nav2 = new NavigationController(new LifecycleScreen(&ev, "D"));
        ev.clear();
        // Replacing the root makes the old stack disappear and the new one appear, and the old
        // controller is freed once deferred deletes run.
        Window::shared().setRootViewController(nav2);
        QVERIFY(ev.contains("A:didDisappear"));
        QVERIFY(ev.contains("D:didAppear"));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!old);
    }

    void alertsNeverBlockAndAnswerWithIndex()
    {
        AppHarness h;
        Window::shared().makeKeyAndVisible();
        int answered = -1;
        // Both alerts stay up at once; show returns without waiting for an answer.
        AlertView::show("温馨提示", "功能暂未开放，敬请期待。", "OK", {},
                        [&](AlertView *, int i) { answered = i; });
        AlertView::show("提示", "二维码无效", "取消", {"确认"}, [&](AlertView *, int i) { answered = i; });
        QCOMPARE(h.alertTexts(), QStringList({"温馨提示|功能暂未开放，敬请期待。", "提示|二维码无效"}));
        // The cancel button answers 0 and the others count from 1, so the other button answers 1.
        QVERIFY(h.tapAlertButton("确认"));
        QCOMPARE(answered, 1);
        // alertButton0 is the cancel button of the alert still showing; once it is tapped, no
        // alert is left.
        QVERIFY(h.tap(h.find("alertButton0")));
        QCOMPARE(answered, 0);
        QVERIFY(h.alerts().isEmpty());
    }

    void actionSheetIndexesAndPickerAnswers()
    {
        AppHarness h;
        Window::shared().makeKeyAndVisible();
        // With the camera switched off, only the album source is available.
        ImagePicker::setCameraAvailable(false);
        QVERIFY(!ImagePicker::isSourceTypeAvailable(ImagePicker::SourceType::Camera));
        QVERIFY(ImagePicker::isSourceTypeAvailable(ImagePicker::SourceType::SavedPhotosAlbum));
        int chosen = -1;
        auto *sheet = new ActionSheet(QString(), QString(), "取消", {"从相册选择"},
                                      [&](ActionSheet *, int i) { chosen = i; });
        sheet->showInWindow();
        QCOMPARE(ActionSheet::visibleSheets().size(), 1);
        // Button 1 is the first button after cancel at 0; tapping it answers 1 and dismisses the
        // sheet.
        QVERIFY(h.tap("actionSheetButton1"));
        QCOMPARE(chosen, 1);
        QVERIFY(ActionSheet::visibleSheets().isEmpty());

        QImage picked(40, 30, QImage::Format_RGB32);
        picked.fill(Qt::green);
        // The provider finishes as soon as the picker is presented, and the test then finishes it
        // again by hand; the callback must still run only once.
        ImagePicker::setProvider([&](ImagePicker *p) { p->finishWithImage(picked); });
        ImagePicker picker;
        QSize got;
        int answers = 0;
        picker.didFinishPickingImage = [&](ImagePicker *, const QImage &img) {
            got = img.size();
            ++answers;
        };
        picker.present();
        picker.finishWithImage(picked);
        QCOMPARE(got, QSize(40, 30));
        QCOMPARE(answers, 1);
        // Clears the shared provider for the tests that follow.
        ImagePicker::setProvider({});
    }

    void hudHidesItselfOnTheClock()
    {
        AppHarness h;
        Window::shared().makeKeyAndVisible();
        auto *hud = ProgressHud::showHUDAddedTo(&Window::shared(), true);
        hud->setMode(ProgressHud::Mode::Text);
        hud->setLabelText("网络异常, 请检查网络");
        hud->setRemoveFromSuperViewOnHide(true);
        // Hides after a one second delay: the toast is still there at 999 ms and gone at 1000.
        hud->hide(true, 1.0);
        QCOMPARE(h.toasts(), QStringList({"网络异常, 请检查网络"}));
        h.advance(999);
        QCOMPARE(h.toasts().size(), 1);
        h.advance(1);
        QVERIFY(h.toasts().isEmpty());
    }

    void screenshotShowsChineseText()
    {
        AppHarness h;
        auto *vc = new ViewController;
        vc->setTitle("发现");
        auto *label = new QLabel("你好，Korvel 社区", vc->view());
        label->setGeometry(20, 40, 280, 40);
        QFont f = label->font();
        f.setPixelSize(20);
        label->setFont(f);
        Window::shared().setRootViewController(new NavigationController(vc));
        Window::shared().makeKeyAndVisible();
        h.processEvents();
        // Saves a shot of the whole window, 320 by 568.
        const QString path = h.screenshot("platform-chinese");
        QImage img(path);
        QCOMPARE(img.size(), QSize(320, 568));
        // The bar is the app's green and the label area holds dark (text) pixels.
        QCOMPARE(img.pixelColor(160, 30).rgb(), QColor(29, 194, 117).rgb());
        int dark = 0;
        // The label's 40-pixel band starts at its own top of 40 plus the 20 + 44 offset written
        // here, across its 280-pixel width; more than 200 dark pixels means the glyphs were drawn.
        for (int y = 20 + 44 + 40; y < 20 + 44 + 80; ++y)
            for (int x = 20; x < 300; ++x)
                if (qGray(img.pixel(x, y)) < 128)
                    ++dark;
        QVERIFY2(dark > 200, qPrintable(QString("only %1 dark pixels").arg(dark)));
    }

    void pagesShowAsRichTextWithoutTheEngineModule_data()
    {
        QTest::addColumn<QByteArray>("moduleBytes");
        QTest::addColumn<QString>("logged");
        QTest::newRow("no module") << QByteArray() << "no web engine module";
        QTest::newRow("broken module") << QByteArray("not a library") << "does not load";
    }
    void pagesShowAsRichTextWithoutTheEngineModule()
    {
        QFETCH(QByteArray, moduleBytes);
        QFETCH(QString, logged);
        QTemporaryDir plugins;
        if (!moduleBytes.isEmpty()) {
            QFile module(plugins.filePath("korvel_webengine.so"));
            QVERIFY(module.open(QIODevice::WriteOnly));
            module.write(moduleBytes);
        }
        // In both rows the plugin path points at a folder that is either empty or holds the broken
        // module.
        qputenv("KORVEL_PLUGIN_PATH", plugins.path().toLocal8Bit());
        WebEngineModule::resetForTests();
        // The engine is enabled only while the WebView is built; afterwards it is disabled and the
        // module reset, so later tests are unaffected.
        WebView::setEngineEnabled(true);
        AppHarness h;
        auto *web = new WebView;
        WebView::setEngineEnabled(false);
        qunsetenv("KORVEL_PLUGIN_PATH");
        WebEngineModule::resetForTests();
        // With no module that loads, the view falls back to text and logs exactly one line saying
        // why.
        QVERIFY(!web->usesEngine());
        QCOMPARE(h.logLines().filter(logged).size(), 1);
        QList<QUrl> offered;
        web->shouldStartLoad = [&](const QUrl &u) {
            offered.append(u);
            return true;
        };
        // A bare resource name is offered to shouldStartLoad as a qrc URL before it loads.
        web->loadResource("demo.html");
        QCOMPARE(offered, QList<QUrl>{QUrl("qrc:/demo.html")});
        auto *text = web->findChild<QTextBrowser *>("webViewText");
        QVERIFY(text);
        // The fallback QTextBrowser shows the page's content.
        QVERIFY(!text->toPlainText().isEmpty());
        delete web;
    }
};

KORVEL_TEST_MAIN(PlatformTest)
#include "tst_platform.moc"
