// The member's preferences and session on a disk that fails: a switch flipped,
// a log-in, a log-out and a launch, each done as a person does it while the
// disk refuses the preferences file, then the app launched again with the
// fault gone. What the screen said must be what the relaunch shows.

#include "support/AppHarness.h"
#include "support/DiskFaults.h"
#include "support/FakeBackend.h"
#include "support/Reach.h"
#include "support/TestMain.h"
#include "support/TestPictures.h"
#include "support/WindowPointer.h"

#include "account/IndefyPassWordViewController.h"
#include "account/MemberRecord.h"
#include "account/SettingViewController.h"
#include "kits/KitJournal.h"
#include "kits/Kits.h"
#include "platform/CurrentMember.h"
#include "platform/ImageLoader.h"
#include "platform/NavigationController.h"
#include "platform/Preferences.h"
#include "platform/Settings.h"
#include "platform/Window.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QLineEdit>
#include <QTemporaryDir>
#include <functional>
#include <optional>
#include <tuple>

namespace {

const QString kLogin = QStringLiteral("/app/new/login.html");
const QString kInvisible = QStringLiteral("/app/member/changeInvisible.html");

// The preferences live one folder down in the data folder, so that folder
// can be taken from under the app.
QString preferencesIn(const QString &data)
{
    return data + QStringLiteral("/config/preferences.json");
}

QVariantMap onDisk(const QString &data)
{
    QFile f(preferencesIn(data));
    return f.open(QIODevice::ReadOnly) ? Preferences::valuesFromFile(f.readAll()) : QVariantMap();
}

QByteArray bytesOnDisk(const QString &data)
{
    QFile f(preferencesIn(data));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// What a member's earlier runs left on disk.
void seed(const QString &data, const QVariantMap &values)
{
    QDir().mkpath(QFileInfo(preferencesIn(data)).absolutePath());
    QFile f(preferencesIn(data));
    QVERIFY(f.open(QIODevice::WriteOnly));
    QVERIFY(f.write(Preferences::fileFromValues(values)) > 0);
}

// The ways a disk refuses the preferences, each of which fails as root.
enum class Fault
{
    FullDisk,      // no file may grow (a file-size limit of 0)
    FolderIsAFile, // the preferences' folder was replaced by a file
    FileIsAFolder  // the preferences file was replaced by a folder
};

// The fault, on for as long as it lives.
struct Refusing
{
    std::optional<DiskFaults::FileSizeLimit> limit;
    std::optional<DiskFaults::PathReplaced> replaced;

    Refusing(Fault fault, const QString &data)
    {
        using By = DiskFaults::PathReplaced::By;
        switch (fault) {
        case Fault::FullDisk:
            limit.emplace(0);
            break;
        case Fault::FolderIsAFile:
            replaced.emplace(QFileInfo(preferencesIn(data)).absolutePath(), By::File);
            break;
        case Fault::FileIsAFolder:
            replaced.emplace(preferencesIn(data), By::Folder);
            break;
        }
    }
    bool isSet() const { return (limit && limit->isSet()) || (replaced && replaced->isSet()); }
};

// The reasons a member reads for each fault.
void addFaultRows(const char *what, const std::function<void(QTestData &)> &more = {})
{
    const QString space = QStringLiteral("存储空间不足");
    const QString access = QStringLiteral("无法写入数据文件夹");
    const QList<std::tuple<QString, Fault, QString>> rows{
        {"full disk", Fault::FullDisk, space},
        {"folder replaced by a file", Fault::FolderIsAFile, access},
        {"file replaced by a folder", Fault::FileIsAFolder, access}};
    for (const auto &[name, fault, reason] : rows) {
        QTestData &row = QTest::newRow(qPrintable(QStringLiteral("%1, %2").arg(name, what)))
                         << int(fault) << reason;
        if (more)
            more(row);
    }
}

// One run of the app on the member's data folder, against the fake back end.
struct Run
{
    AppHarness h;

    Run(const QString &data, FakeBackend &fb) : h(QSize(320, 568), data)
    {
        Preferences::setStoragePath(preferencesIn(data));
        Settings::instance().set("baseUrl", fb.baseUrl());
        Kits::reset();
        KitJournal::clear();
    }

    void boot()
    {
        h.boot();
        h.settleLaunch();
        settle();
    }
    void settle() { h.advance(1000); }

    // A finger on the control, once the screen has come to rest.
    void touch(QWidget *w)
    {
        QVERIFY(w);
        h.waitForTransitions();
        WindowPointer::tap(w);
        h.processEvents();
    }
    void touch(const QString &name) { touch(h.find(name)); }

    QStringList said() const { return h.alertTexts() + h.toasts(); }

    SettingViewController *openSettings()
    {
        auto *nav = qobject_cast<NavigationController *>(Window::shared().rootViewController());
        auto *screen = new SettingViewController;
        nav->pushViewController(screen, false);
        settle();
        return screen;
    }
    // The switch as the window shows it.
    QImage picture(const QString &name) const
    {
        QWidget *w = h.find(name);
        return w ? h.grab().copy(QRect(WindowPointer::inWindow(w, QPoint(0, 0)), w->size())) : QImage();
    }
};

QString alert(const QString &message)
{
    return QStringLiteral("温馨提示|") + message;
}

} // namespace

class FailingDiskTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // A switch the disk does not take goes back to what the disk holds, with
    // a word; the next launch shows the same, and a flip once the disk takes
    // it again is kept. The invisibility is the back end's: the switch shows
    // what the back end took, and only the word says this device lost it.
    void aSwitchTheDiskRefusesGoesBack_data()
    {
        QTest::addColumn<int>("fault");
        QTest::addColumn<QString>("reason");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("key");
        QTest::addColumn<bool>("goesBack");
        addFaultRows("sound", [](QTestData &row) {
            row << "soundSwitch"
                << "ONESWitch" << true;
        });
        addFaultRows("vibration", [](QTestData &row) {
            row << "vibrationSwitch"
                << "TWOSwitch" << true;
        });
        addFaultRows("invisibility", [](QTestData &row) {
            row << "invisibleSwitch"
                << "THREESwitch" << false;
        });
    }
    void aSwitchTheDiskRefusesGoesBack()
    {
        QFETCH(int, fault);
        QFETCH(QString, reason);
        QFETCH(QString, name);
        QFETCH(QString, key);
        QFETCH(bool, goesBack);
        FakeBackend fb;
        QVERIFY(fb.start());
        QTemporaryDir data;
        seed(data.path(), {{"showGuide", true}, {"USERID", "10001"}});
        QImage off;
        {
            Run run(data.path(), fb);
            run.boot();
            run.openSettings();
            off = run.picture(name);
            QVERIFY(!off.isNull());

            const Refusing refusing(Fault(fault), data.path());
            QVERIFY(refusing.isSet());
            run.touch(name);
            QVERIFY(run.h.waitForRequestsToEnd());
            run.h.advance(0);
            const QString word = reason + QStringLiteral("，设置未能保存");
            QVERIFY2(run.said().contains(word), qPrintable(run.said().join('\n')));
            if (goesBack) {
                QCOMPARE(run.picture(name), off);
                QVERIFY(!Preferences::standardUserDefaults().hasKey(key));
            } else {
                QVERIFY(run.picture(name) != off);
                QCOMPARE(fb.requestsFor(kInvisible).size(), 1);
            }
            // The run ends with the disk still refusing.
        }
        QVERIFY(!onDisk(data.path()).contains(key));

        Run again(data.path(), fb);
        again.boot();
        again.openSettings();
        QCOMPARE(again.picture(name), off);
        QCOMPARE(again.said(), QStringList());
        again.touch(name);
        QVERIFY(again.h.waitForRequestsToEnd());
        again.h.advance(0);
        QVERIFY(again.picture(name) != off);
        QCOMPARE(onDisk(data.path()).value(key), QVariant(QStringLiteral("1")));
    }

    // A disk whose last free space the app's own pictures took: a flipped
    // switch is kept all the same, the pictures giving their space back
    // first, and nothing is said of a full disk.
    void aSwitchOnADiskFullOfPicturesIsKept()
    {
        FakeBackend fb;
        QVERIFY(fb.start());
        fb.setAnswer("/pictures/seen.png", pngOfColour(24, 24, Qt::red));
        QTemporaryDir data;
        seed(data.path(), {{"showGuide", true}, {"USERID", "10001"}});
        QImage off;
        {
            Run run(data.path(), fb);
            run.boot();
            // A picture the member saw, kept by the app.
            bool shown = false;
            ImageLoader::shared().load(QUrl(fb.baseUrl() + "/pictures/seen.png"), nullptr,
                                       [&](const QImage &image) { shown = !image.isNull(); });
            QVERIFY(run.h.waitUntil([&] { return shown; }));
            run.openSettings();
            off = run.picture("soundSwitch");
            QVERIFY(!off.isNull());

            DiskFaults::FullOfCaches full(ImageLoader::diskCacheFolder());
            QVERIFY(full.isSet());
            run.touch("soundSwitch");
            run.h.advance(0);
            QVERIFY(full.gaveWay());
            QCOMPARE(run.said(), QStringList());
            QVERIFY(run.picture("soundSwitch") != off);
            QCOMPARE(onDisk(data.path()).value("ONESWitch"), QVariant(QStringLiteral("1")));
        }
        Run again(data.path(), fb);
        again.boot();
        again.openSettings();
        QVERIFY(again.picture("soundSwitch") != off);
    }

    // A log-in the disk does not take: the member is in for this run and
    // told the next launch will not know them; the next launch asks again.
    void aLoginTheDiskRefusesSaysSo_data()
    {
        QTest::addColumn<int>("fault");
        QTest::addColumn<QString>("reason");
        addFaultRows("log-in");
    }
    void aLoginTheDiskRefusesSaysSo()
    {
        QFETCH(int, fault);
        QFETCH(QString, reason);
        FakeBackend fb;
        QVERIFY(fb.start());
        const QString member = QJsonDocument::fromJson(fb.answerFor(kLogin))
                                   .toVariant()
                                   .toMap()
                                   .value("data")
                                   .toMap()
                                   .value("member")
                                   .toMap()
                                   .value("id")
                                   .toString();
        QVERIFY(!member.isEmpty());
        QTemporaryDir data;
        seed(data.path(), {{"showGuide", true}});
        {
            Run run(data.path(), fb);
            run.boot();
            QCOMPARE(run.h.screenStack(), QStringList{"LoginViewController"});
            const Refusing refusing(Fault(fault), data.path());
            QVERIFY(refusing.isSet());
            run.h.type(run.h.find<QLineEdit>("phoneField"), "13812345678");
            run.h.type(run.h.find<QLineEdit>("passwordField"), "abc123");
            run.touch("loginButton");
            QVERIFY(run.h.waitUntil([&] {
                run.h.advance(0);
                return !fb.requestsFor(kLogin).isEmpty() && run.h.screenStack().contains("ZYMenuController");
            }));
            run.settle();
            QVERIFY2(run.h.alertTexts().contains(
                         alert(reason + QStringLiteral("，登录状态未能保存，下次打开需重新登录"))),
                     qPrintable(run.said().join('\n')));
            // In for this run: the member's own screens and requests work.
            QCOMPARE(CurrentMember::id(), member);
            QVERIFY(run.h.tapAlertButton("OK"));
        }
        QVERIFY(!onDisk(data.path()).contains("login"));
        QVERIFY(!onDisk(data.path()).contains("USERID"));

        Run again(data.path(), fb);
        again.boot();
        QCOMPARE(again.h.screenStack(), QStringList{"LoginViewController"});
        QCOMPARE(again.said(), QStringList());
    }

    // A log-out the disk does not take: the member is out for this run and
    // told the next launch still opens on the login.
    void aLogOutTheDiskRefusesSaysSo_data()
    {
        QTest::addColumn<int>("fault");
        QTest::addColumn<QString>("reason");
        addFaultRows("log-out");
    }
    void aLogOutTheDiskRefusesSaysSo()
    {
        QFETCH(int, fault);
        QFETCH(QString, reason);
        FakeBackend fb;
        QVERIFY(fb.start());
        QTemporaryDir data;
        seed(data.path(), {{"showGuide", true}, {"login", "1"}, {"USERID", "10001"}, {"wanshan", "1"}});
        QByteArray before;
        {
            Run run(data.path(), fb);
            run.boot();
            QCOMPARE(run.h.screenStack().value(0), QStringLiteral("ZYMenuController"));
            run.touch("tabItem4");
            QVERIFY(run.h.waitUntil([&] {
                run.h.advance(0);
                return run.h.find("exitButton") != nullptr;
            }));
            QVERIFY(run.h.waitForRequestsToEnd());
            run.settle();
            QString why;
            QVERIFY2(Reach::bringIntoReach(
                         run.h.find("exitButton"), Reach::Means::Drag, [&] { run.settle(); }, &why),
                     qPrintable(why));
            before = bytesOnDisk(data.path());
            const Refusing refusing(Fault(fault), data.path());
            QVERIFY(refusing.isSet());
            run.touch("exitButton");
            QVERIFY(run.h.waitUntil([&] {
                run.settle();
                return run.h.screenStack() == QStringList{"LoginViewController"};
            }));
            QVERIFY2(run.h.alertTexts().contains(
                         alert(reason + QStringLiteral("，退出登录未能保存，下次打开仍为登录状态"))),
                     qPrintable(run.said().join('\n')));
            QVERIFY(CurrentMember::id().isEmpty());
        }
        QCOMPARE(bytesOnDisk(data.path()), before);
        QCOMPARE(onDisk(data.path()).value("login"), QVariant(QStringLiteral("1")));

        Run again(data.path(), fb);
        again.boot();
        QCOMPARE(again.h.screenStack().value(0), QStringLiteral("ZYMenuController"));
        QCOMPARE(CurrentMember::id(), QStringLiteral("10001"));
    }

    // A launch on a disk that takes nothing says so once, over the launch
    // picture, and loses nothing: the file is as it was, and the next launch
    // with the fault gone opens where the member left off.
    void aLaunchOnARefusingDiskSaysSo_data()
    {
        QTest::addColumn<int>("fault");
        QTest::addColumn<QString>("reason");
        addFaultRows("launch");
    }
    void aLaunchOnARefusingDiskSaysSo()
    {
        QFETCH(int, fault);
        QFETCH(QString, reason);
        FakeBackend fb;
        QVERIFY(fb.start());
        QTemporaryDir data;
        seed(
            data.path(),
            {{"showGuide", true}, {"login", "1"}, {"USERID", "10001"}, {"wanshan", "1"}, {"ONESWitch", "1"}});
        const QByteArray before = bytesOnDisk(data.path());
        {
            const Refusing refusing(Fault(fault), data.path());
            QVERIFY(refusing.isSet());
            Run run(data.path(), fb);
            run.h.boot();
            QVERIFY(run.h.waitUntil([&] {
                run.h.advance(0);
                return !run.h.alerts().isEmpty();
            }));
            QCOMPARE(run.h.alertTexts(), QStringList{alert(reason + QStringLiteral("，设置暂时无法保存"))});
            // Once, not again as the launch goes on.
            run.h.settleLaunch();
            run.settle();
            QCOMPARE(run.h.alertTexts().size(), 1);
        }
        QCOMPARE(bytesOnDisk(data.path()), before);

        Run again(data.path(), fb);
        again.boot();
        QCOMPARE(again.h.screenStack().value(0), QStringLiteral("ZYMenuController"));
        QCOMPARE(again.said(), QStringList());
        QCOMPARE(Preferences::standardUserDefaults().stringForKey("ONESWitch"), QStringLiteral("1"));
    }

    // A password changed at the back end whose remembering the disk refuses:
    // the member is told, as the log-in's other refused writes are, and the
    // credential store still holds what it held.
    void aChangedPasswordTheDiskDoesNotRememberSaysSo_data()
    {
        QTest::addColumn<bool>("full");
        QTest::addColumn<QString>("reason");
        QTest::newRow("full disk") << true << "存储空间不足";
        QTest::newRow("credentials' folder replaced by a file") << false << "无法写入数据文件夹";
    }
    void aChangedPasswordTheDiskDoesNotRememberSaysSo()
    {
        QFETCH(bool, full);
        QFETCH(QString, reason);
        FakeBackend fb;
        QVERIFY(fb.start());
        QTemporaryDir data;
        seed(data.path(), {{"showGuide", true}, {"login", "1"}, {"USERID", "10001"}, {"wanshan", "1"}});
        Run run(data.path(), fb);
        QVERIFY(MemberRecord::rememberPassword("abc123"));
        run.boot();
        auto *nav = qobject_cast<NavigationController *>(Window::shared().rootViewController());
        nav->pushViewController(new IndefyPassWordViewController, false);
        run.settle();
        run.h.type(run.h.find<QLineEdit>("oldPasswordField"), "abc123");
        run.h.type(run.h.find<QLineEdit>("newPasswordField"), "xyz789");
        run.h.type(run.h.find<QLineEdit>("repeatPasswordField"), "xyz789");
        {
            std::optional<DiskFaults::FileSizeLimit> limit;
            std::optional<DiskFaults::PathReplaced> replaced;
            if (full)
                limit.emplace(0);
            else
                replaced.emplace(data.path() + "/credentials", DiskFaults::PathReplaced::By::File);
            run.touch("rightButotn");
            QVERIFY(run.h.waitUntil([&] {
                run.h.advance(0);
                return !run.h.alerts().isEmpty();
            }));
            QCOMPARE(run.h.alertTexts(),
                     QStringList{alert(reason + QStringLiteral("，账号密码未能记住，下次登录请重新输入"))});
        }
        QCOMPARE(MemberRecord::rememberedPassword(), QStringLiteral("abc123"));
    }
};

KORVEL_TEST_MAIN(FailingDiskTest)
#include "tst_failing_disk.moc"
