/*
 * Qt Test cases for the settings screen's three switches, each backed by a preference key. Sound
 * and vibration write "1" or "0" as soon as they are tapped; invisibility sends a request and
 * stores its value only after the back end confirms, putting the switch back on refusal or
 * failure. SettingsApp stores member 10001 and boots in its constructor, and open() pushes a new
 * settings screen, which reads the switches from preferences, so tests seed keys before calling
 * open(). kSwitches and kKeys are parallel lists: index i names a switch and its key, and
 * switches() reports checked states in that order.
 */
#include "AccountSteps.h"
#include "support/TestMain.h"

#include "account/IndefyPassWordViewController.h"
#include "account/MemberRecord.h"
#include "account/SettingViewController.h"
#include "platform/NavigationController.h"
#include "platform/Window.h"

#include <QCheckBox>

namespace {

const QString kInvisiblePath = QStringLiteral("/app/member/changeInvisible.html");
// Parallel to kKeys: the switch at index i is read from and written to the key at the same index.
const QStringList kSwitches{"soundSwitch", "vibrationSwitch", "invisibleSwitch"};
const QStringList kKeys{"ONESWitch", "TWOSwitch", "THREESwitch"};

// The settings screen pushed over the login screen, for member 10001.
struct SettingsApp : AccountApp
{
    SettingsApp()
    {
        // USERID is stored before boot so that the app starts with a member; invisibility requests
        // send this value as memberId.
        prefs().setObject(QStringLiteral("10001"), "USERID");
        boot();
    }
    SettingViewController *open()
    {
        // qobject_cast gives nullptr if the root is not a NavigationController, so open() relies
        // on the booted app having one.
        auto *nav = qobject_cast<NavigationController *>(Window::shared().rootViewController());
        auto *screen = new SettingViewController;
        // Pushed without animation, then settled, so the switches can be read right after open()
        // returns.
        nav->pushViewController(screen, false);
        settle();
        return screen;
    }
    QList<bool> switches() const
    {
        QList<bool> out;
        for (const QString &name : kSwitches)
            out.append(h.find<QCheckBox>(name)->isChecked());
        return out;
    }
};

} // namespace

class SettingsTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void switchesShowTheStoredValues_data()
    {
        QTest::addColumn<QVariantList>("stored");
        QTest::addColumn<QList<bool>>("shown");
        // Only the text "1" or the number 1 reads as on: "2", "abc", "" and 0 all read as off, and
        // unset keys do too.
        QTest::newRow("fresh installation")
            << QVariantList{QVariant(), QVariant(), QVariant()} << QList<bool>{false, false, false};
        QTest::newRow("texts") << QVariantList{"1", "0", "1"} << QList<bool>{true, false, true};
        QTest::newRow("other values read off")
            << QVariantList{"2", "abc", ""} << QList<bool>{false, false, false};
        QTest::newRow("numbers") << QVariantList{1, 1, 0} << QList<bool>{true, true, false};
    }
    void switchesShowTheStoredValues()
    {
        QFETCH(QVariantList, stored);
        QFETCH(QList<bool>, shown);
        SettingsApp app;
        // Invalid variants are skipped, so in the fresh-installation row the keys stay absent
        // rather than holding empty values.
        for (int i = 0; i < 3; ++i)
            if (stored.at(i).isValid())
                AccountApp::prefs().setObject(stored.at(i), kKeys.at(i));
        SettingViewController *screen = app.open();
        QCOMPARE(app.switches(), shown);
        QCOMPARE(screen->title(), QStringLiteral("系统设置"));
        // The sound switch's left edge is expected at 260, 60 points in from 320.
        QCOMPARE(app.h.find("soundSwitch")->x(), 320 - 60);
        QVERIFY(!screen->tabBar()->isVisible());
        // Setting the switches from the store writes nothing and sends nothing.
        app.letRequestsArrive();
        QVERIFY(app.fb.requestsFor(kInvisiblePath).isEmpty());
        // Stored values must come back unchanged, and absent keys must still be absent.
        for (int i = 0; i < 3; ++i)
            QCOMPARE(AccountApp::prefs().objectForKey(kKeys.at(i)), stored.at(i));
    }

    void togglesStoreTheirValues_data()
    {
        QTest::addColumn<int>("index");
        QTest::newRow("sound") << 0;
        QTest::newRow("vibration") << 1;
    }
    // Tapping writes the string "1", tapping again writes "0", and neither tap sends an
    // invisibility request.
    void togglesStoreTheirValues()
    {
        QFETCH(int, index);
        SettingsApp app;
        app.open();
        app.tap(kSwitches.at(index));
        QCOMPARE(AccountApp::prefs().objectForKey(kKeys.at(index)), QVariant(QStringLiteral("1")));
        app.tap(kSwitches.at(index));
        QCOMPARE(AccountApp::prefs().objectForKey(kKeys.at(index)), QVariant(QStringLiteral("0")));
        app.letRequestsArrive();
        QVERIFY(app.fb.requestsFor(kInvisiblePath).isEmpty());
        // The value is on disk, not only in memory.
        QVERIFY(AccountApp::prefs().synchronize());
    }

    void invisibilityGoesToTheBackEnd()
    {
        SettingsApp app;
        // The 300 ms delay keeps the request pending, so the disabled switch and the still-absent
        // key can be checked before the answer arrives.
        app.fb.setDelay(kInvisiblePath, 300);
        app.open();
        app.tap("invisibleSwitch");
        // Sent, but not stored before the back end confirms; the switch waits.
        QVERIFY(!AccountApp::prefs().hasKey("THREESwitch"));
        QVERIFY(!app.h.find<QCheckBox>("invisibleSwitch")->isEnabled());
        QVERIFY(app.waitForToast(QStringLiteral("隐身设置已更新")));
        QCOMPARE(AccountApp::prefs().stringForKey("THREESwitch"), QStringLiteral("1"));
        QVERIFY(app.h.find<QCheckBox>("invisibleSwitch")->isEnabled());
        const auto requests = app.fb.requestsFor(kInvisiblePath);
        QCOMPARE(requests.size(), 1);
        // The request must carry exactly memberId and then invisible, in that order.
        QCOMPARE(requests.first().fields,
                 (QList<QPair<QString, QString>>{{"memberId", "10001"}, {"invisible", "1"}}));

        // The clock is moved past the toast and the recorded requests are cleared, so the second
        // toggle's request is first in the list.
        app.h.advance(2000);
        app.fb.clearRequests();
        app.tap("invisibleSwitch");
        QVERIFY(app.waitForRequest(kInvisiblePath));
        QCOMPARE(app.fb.requestsFor(kInvisiblePath).first().field("invisible"), QStringLiteral("0"));
        QVERIFY(app.h.waitUntil([&] { return AccountApp::prefs().stringForKey("THREESwitch") == "0"; }));
    }

    // A refusal or a failure leaves the stored choice and puts the switch back,
    // with a toast that says why: the back end's "msg", or the network text
    // when there is none.
    void refusedOrFailedInvisibilityGoesBack_data()
    {
        // The fault is kept in an int column and turned back into a FakeBackend::Fault before use.
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<QString>("msg");
        QTest::addColumn<int>("fault");
        QTest::addColumn<QString>("toast");
        const QString network = QStringLiteral("网络异常, 请检查网络");
        QTest::newRow("refused") << QVariant() << "设置失败" << int(FakeBackend::Fault::None) << "设置失败";
        QTest::newRow("refused, was on")
            << QVariant("1") << "设置失败" << int(FakeBackend::Fault::None) << "设置失败";
        QTest::newRow("refused without msg") << QVariant() << "" << int(FakeBackend::Fault::None) << network;
        QTest::newRow("connection closed")
            << QVariant() << "x" << int(FakeBackend::Fault::CloseConnection) << network;
        QTest::newRow("html 404") << QVariant("0") << "x" << int(FakeBackend::Fault::Html404) << network;
        QTest::newRow("html 500") << QVariant() << "x" << int(FakeBackend::Fault::Html500) << network;
        QTest::newRow("bare value") << QVariant() << "x" << int(FakeBackend::Fault::BareValue) << network;
        // Even with swapped containers, the answer's msg is toasted rather than the network text.
        QTest::newRow("swapped containers")
            << QVariant("1") << "设置失败" << int(FakeBackend::Fault::SwappedContainers) << "设置失败";
    }
    void refusedOrFailedInvisibilityGoesBack()
    {
        QFETCH(QVariant, stored);
        QFETCH(QString, msg);
        QFETCH(int, fault);
        QFETCH(QString, toast);
        SettingsApp app;
        if (stored.isValid())
            AccountApp::prefs().setObject(stored, "THREESwitch");
        // Every row gets a status 0 answer with its msg, and the row's fault then applies on top
        // of it.
        app.fb.setAnswer(kInvisiblePath, QVariantMap{{"status", 0}, {"msg", msg}});
        app.fb.setFault(kInvisiblePath, FakeBackend::Fault(fault));
        app.open();
        // Only the exact text "1" counts as on, so a stored "0" or an absent key means the switch
        // starts off.
        const bool wasOn = stored == QVariant("1");
        QCOMPARE(app.h.find<QCheckBox>("invisibleSwitch")->isChecked(), wasOn);
        app.tap("invisibleSwitch");
        QVERIFY(app.waitForRequest(kInvisiblePath));
        // The request asks for the opposite of the shown state: "0" when the switch was on,
        // otherwise "1".
        QCOMPARE(app.fb.requestsFor(kInvisiblePath).first().field("invisible"), wasOn ? "0" : "1");
        QVERIFY(app.waitForToast(toast));
        QVERIFY(app.h.alerts().isEmpty());
        QCOMPARE(app.switches(), (QList<bool>{false, false, wasOn}));
        QVERIFY(app.h.find<QCheckBox>("invisibleSwitch")->isEnabled());
        QCOMPARE(AccountApp::prefs().objectForKey("THREESwitch"), stored);
    }

    void unreachableBackEndPutsTheSwitchBack()
    {
        SettingsApp app;
        // The base URL points at port 1 on the loopback address, so the connection fails and the
        // network text is toasted.
        Settings::instance().set("baseUrl", QStringLiteral("http://127.0.0.1:1/korvel"));
        app.open();
        app.tap("invisibleSwitch");
        QVERIFY(app.waitForToast(QStringLiteral("网络异常, 请检查网络")));
        QCOMPARE(app.switches(), (QList<bool>{false, false, false}));
        QVERIFY(!AccountApp::prefs().hasKey("THREESwitch"));
    }

    void passwordRowOpensThePasswordChange()
    {
        SettingsApp app;
        app.open();
        app.h.screenshot("settings");
        app.tap("changePasswordButton");
        QVERIFY(app.waitForTop("IndefyPassWordViewController"));
    }

    // Sound and vibration stay on through clearRecord(false) and the return to the login screen;
    // USERID is set again before reopening, as the constructor did before booting.
    void switchesSurviveLogOut()
    {
        SettingsApp app;
        app.open();
        app.tap("soundSwitch");
        app.tap("vibrationSwitch");
        MemberRecord::clearRecord(false);
        QVERIFY(app.waitForTop("LoginViewController"));
        AccountApp::prefs().setObject(QStringLiteral("10001"), "USERID");
        app.open();
        QCOMPARE(app.switches(), (QList<bool>{true, true, false}));
    }
};

KORVEL_TEST_MAIN(SettingsTest)
#include "tst_settings.moc"
