/*
 * Drives the login screen end to end through AccountApp: typing into the phone and password
 * fields, tapping the login button, and checking three things: what the fake back end received,
 * what the preferences hold afterwards, and which screens sit on the navigation stack. Each test
 * builds its own AccountApp and seeds preferences, remembered credentials or back-end answers
 * before calling boot(), so the screen finds that state when it loads. Data-driven slots pair a
 * _data method that adds rows with a method that reads each row through QFETCH and runs once per
 * row.
 */
#include "account/AccountSteps.h"
#include "support/TestMain.h"

#include "account/LoginViewController.h"
#include "account/MemberRecord.h"
#include "home/HomeViewController.h"
#include "platform/NavigationController.h"
#include "platform/NotificationCenter.h"
#include "platform/Window.h"
#include "shell/ZYMenuController.h"

#include <QJsonDocument>

namespace {

// Path of the login request. Answers, faults and request lookups are all keyed on this path.
const QString kLogin = QStringLiteral("/app/new/login.html");
const QString kMemberKeys[] = {"VEKNUMBER", "complementTaskOver", "wanshan",   "VEKCURRENCY", "USERID",
                               "IMAGEHEAD", "USERNAME",           "USERPHONE", "login"};

// Builds the JSON body of an accepted login: status 1, the member nested under data.member, and a
// message. Tests that need a refusal write their own bodies instead.
QByteArray loginAnswer(const QVariantMap &member)
{
    return QJsonDocument::fromVariant(
               QVariantMap{{"status", 1}, {"data", QVariantMap{{"member", member}}}, {"msg", "登录成功"}})
        .toJson();
}

// A member record carrying every field a successful login copies into preferences. The data rows
// derive sparse, null and odd variants from it by insert or remove.
QVariantMap fullMember()
{
    return QVariantMap{{"id", 10001},
                       {"name", "林小雨"},
                       {"vek_number", 8810001},
                       {"vek_currency", 128600},
                       {"headImg", "http://127.0.0.1/pictures/a.png"},
                       {"phone", "13812345678"},
                       {"completion", 1},
                       {"complementTaskOver", 0}};
}

// Types into both named fields before tapping, so the login handler sees both texts. Nothing here
// waits for a request; each caller decides how long to wait.
void fillAndLogin(AccountApp &app, const QString &phone, const QString &password)
{
    app.type("phoneField", phone);
    app.type("passwordField", password);
    app.tap("loginButton");
}

} // namespace

// Each slot that has a matching _data slot runs once per row added there.
class LoginTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void refusalsSendNothing_data();
    void refusalsSendNothing();
    void successStoresTheMemberAndOpensTheDrawer_data();
    void successStoresTheMemberAndOpensTheDrawer();
    void unsuccessfulAnswersToast_data();
    void unsuccessfulAnswersToast();
    void passwordStaysSecret();
    void formFillsFromRememberedCredentials();
    void phoneEditingEmptiesPassword();
    void logOutClearsTheRecord_data();
    void logOutClearsTheRecord();
};

// Rows the form must refuse locally, each with the single warning expected. Password rows probe
// lengths 5 and 15 around the accepted 6 to 14, plus an underscore as a character that is neither
// digit nor letter. The last row has both fields wrong and expects only the phone message, so the
// phone is checked first.
void LoginTest::refusalsSendNothing_data()
{
    QTest::addColumn<QString>("phone");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("message");
    QTest::newRow("empty phone") << ""
                                 << "abc123"
                                 << "手机号不正确";
    QTest::newRow("short phone") << "1381234567"
                                 << "abc123"
                                 << "手机号不正确";
    QTest::newRow("phone beginning 12") << "12812345678"
                                        << "abc123"
                                        << "手机号不正确";
    QTest::newRow("empty password") << "13812345678"
                                    << ""
                                    << "密码不能为空";
    QTest::newRow("5 characters") << "13812345678"
                                  << "abc12"
                                  << "密码必须是6到14位数字或字母";
    QTest::newRow("15 characters") << "13812345678"
                                   << "abcdefghij12345"
                                   << "密码必须是6到14位数字或字母";
    QTest::newRow("underscore") << "13812345678"
                                << "abc_123"
                                << "密码必须是6到14位数字或字母";
    QTest::newRow("wrong phone beats empty password") << "123"
                                                      << ""
                                                      << "手机号不正确";
}

// A refused form shows exactly one warning, sends nothing, remembers neither credential and leaves
// the login screen alone on the stack.
void LoginTest::refusalsSendNothing()
{
    QFETCH(QString, phone);
    QFETCH(QString, password);
    QFETCH(QString, message);
    AccountApp app;
    app.boot();
    fillAndLogin(app, phone, password);
    QCOMPARE(app.warnings(), QStringList{message});
    // Gives any queued request time to reach the fake back end. The empty request list that
    // follows then means nothing was sent, not merely that nothing has arrived yet.
    app.letRequestsArrive();
    QVERIFY(app.fb.requests().isEmpty());
    QVERIFY(!app.prefs().hasKey("userName"));
    QVERIFY(!app.prefs().hasKey("password"));
    QCOMPARE(app.h.screenStack(), QStringList{"LoginViewController"});
}

// Each row gives the member record returned, the preferences present before boot, and expected
// values per key. An invalid QVariant expects the key to be absent, and keys not listed are not
// checked at all.
void LoginTest::successStoresTheMemberAndOpensTheDrawer_data()
{
    QTest::addColumn<QVariantMap>("member");
    QTest::addColumn<QVariantMap>("before");
    QTest::addColumn<QVariantMap>("expected"); // invalid value: key absent

    const QVariantMap full = fullMember();
    QTest::newRow("whole record") << full << QVariantMap{}
                                  << QVariantMap{{"VEKNUMBER", "8810001"},
                                                 {"complementTaskOver", "0"},
                                                 {"wanshan", "1"},
                                                 {"VEKCURRENCY", "128600"},
                                                 {"USERID", "10001"},
                                                 {"IMAGEHEAD", "http://127.0.0.1/pictures/a.png"},
                                                 {"USERNAME", "林小雨"},
                                                 {"USERPHONE", "13812345678"},
                                                 {"login", "1"}};

    // Only id and completion are present. Every other copied key must be removed even though stale
    // holds a value for it, while the string id 77 is stored as it is.
    QVariantMap sparse{{"id", "77"}, {"completion", 1}};
    QVariantMap stale{{"VEKNUMBER", "1"},  {"VEKCURRENCY", "2"}, {"IMAGEHEAD", "x"},
                      {"USERNAME", "old"}, {"USERPHONE", "3"},   {"complementTaskOver", "1"}};
    QTest::newRow("missing fields remove their keys")
        << sparse << stale << QVariantMap{{"VEKNUMBER", {}},   {"complementTaskOver", {}}, {"wanshan", "1"},
                                          {"VEKCURRENCY", {}}, {"USERID", "77"},           {"IMAGEHEAD", {}},
                                          {"USERNAME", {}},    {"USERPHONE", {}},          {"login", "1"}};

    // A JSON null name is stored as empty text rather than removed, which differs from a missing
    // field.
    QVariantMap nulls = full;
    nulls.insert("name", QVariant::fromValue(nullptr));
    QVariantMap expectNull{{"USERNAME", ""}, {"USERID", "10001"}};
    QTest::newRow("null field stores the empty text") << nulls << QVariantMap{} << expectNull;

    // A balance that is no number is no balance, and no earlier one stands in for it.
    QVariantMap noBalance = full;
    noBalance.insert("vek_currency", QVariant::fromValue(nullptr));
    QTest::newRow("null balance") << noBalance << QVariantMap{{"VEKCURRENCY", "2"}}
                                  << QVariantMap{{"VEKCURRENCY", {}}, {"USERID", "10001"}};
    // Reuses noBalance with the same key now holding a word. The preset balance of 2 must
    // disappear again.
    noBalance.insert("vek_currency", "abc");
    QTest::newRow("balance a word") << noBalance << QVariantMap{{"VEKCURRENCY", "2"}}
                                    << QVariantMap{{"VEKCURRENCY", {}}, {"login", "1"}};

    // A completion of 2 is neither 1 nor 0, and the preset wanshan of 1 must survive it. The next
    // two rows show that a missing completion and the text 0 both write 0.
    QVariantMap two = full;
    two.insert("completion", 2);
    QTest::newRow("completion 2 leaves wanshan")
        << two << QVariantMap{{"wanshan", "1"}} << QVariantMap{{"wanshan", "1"}};
    QVariantMap none = full;
    none.remove("completion");
    QTest::newRow("completion missing stores 0")
        << none << QVariantMap{{"wanshan", "1"}} << QVariantMap{{"wanshan", "0"}};
    QVariantMap zero = full;
    zero.insert("completion", "0");
    QTest::newRow("completion 0 stores 0") << zero << QVariantMap{} << QVariantMap{{"wanshan", "0"}};
}

// Logs in against a canned answer, then checks the request fields, the stored preferences and the
// screens that end up on the stack.
void LoginTest::successStoresTheMemberAndOpensTheDrawer()
{
    QFETCH(QVariantMap, member);
    QFETCH(QVariantMap, before);
    QFETCH(QVariantMap, expected);
    AccountApp app;
    // setObject takes the value first and the key second.
    for (auto it = before.cbegin(); it != before.cend(); ++it)
        app.prefs().setObject(it.value(), it.key());
    // Coordinates stored before boot. The lat and lng fields checked below must carry these
    // values.
    app.prefs().setObject("29.06", "latitude");
    app.prefs().setObject("119.39", "longitude");
    app.fb.setAnswer(kLogin, loginAnswer(member));
    app.boot();
    // A fix that arrives after the screen loaded is not what goes out.
    app.prefs().setObject("30.00", "latitude");

    fillAndLogin(app, "13812345678", "abc123");
    // login becoming 1 marks the stored record. settle() then lets the screens that follow finish
    // opening before the stack is read.
    QVERIFY(app.h.waitUntil([&] { return app.prefs().stringForKey("login") == "1"; }));
    app.settle();

    // The home screen that opens sends requests of its own after the login.
    const FakeBackend::Request r = app.fb.requestsFor(kLogin).last();
    QCOMPARE(r.path, kLogin);
    QCOMPARE(r.fieldNames(), (QStringList{"phone", "password", "lat", "lng"}));
    QCOMPARE(r.field("phone"), QStringLiteral("13812345678"));
    QCOMPARE(r.field("password"), QStringLiteral("abc123"));
    QCOMPARE(r.field("lat"), QStringLiteral("29.06"));
    QCOMPARE(r.field("lng"), QStringLiteral("119.39"));

    // Expected values are written as text, so a numeric field such as vek_currency 128600 must be
    // stored as the string 128600.
    for (auto it = expected.cbegin(); it != expected.cend(); ++it) {
        if (!it.value().isValid())
            QVERIFY2(!app.prefs().hasKey(it.key()), qPrintable(it.key()));
        else
            QCOMPARE(app.prefs().objectForKey(it.key()), it.value());
    }

    // The drawer goes over the login screen, which stays beneath it.
    const QStringList stack = app.h.screenStack();
    // Index 1 of the navigation controller is the menu. It must host the home screen as its root
    // and have a right controller but no left one.
    QCOMPARE(stack.mid(0, 2), (QStringList{"LoginViewController", "ZYMenuController"}));
    auto *nav = qobject_cast<NavigationController *>(Window::shared().rootViewController());
    auto *menu = qobject_cast<ZYMenuController *>(nav->viewControllers().value(1));
    QVERIFY(menu);
    QVERIFY(qobject_cast<HomeViewController *>(menu->rootViewController()));
    QVERIFY(menu->rightViewController());
    QVERIFY(!menu->leftViewController());
    // An incomplete profile is asked for at once.
    const bool incomplete = app.prefs().integerForKey("wanshan") == 0;
    QCOMPARE(stack.size(), incomplete ? 3 : 2);
    if (incomplete)
        QCOMPARE(stack.last(), QStringLiteral("IndifyFileViewController"));
}

// Each row supplies a body, a fault of the fake back end, or both, along with the toast expected.
// Rows with an empty body rely on the fault alone. One toast text covers refusals and malformed
// bodies; the other covers error statuses and a dropped connection.
void LoginTest::unsuccessfulAnswersToast_data()
{
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<FakeBackend::Fault>("fault");
    QTest::addColumn<QString>("toast");
    const QString refused = QStringLiteral("用户名或密码错误, 请重新输入");
    const QString offline = QStringLiteral("网络异常, 请检查网络");
    QTest::newRow("status 0") << QByteArray(R"({"status":0,"msg":"密码错误"})") << FakeBackend::Fault::None
                              << refused;
    QTest::newRow("no status") << QByteArray(R"({"data":{}})") << FakeBackend::Fault::None << refused;
    // An error status brings no answer, whatever its body: the network text.
    QTest::newRow("html page") << QByteArray() << FakeBackend::Fault::Html500 << offline;
    QTest::newRow("success on an error status") << QByteArray() << FakeBackend::Fault::Json500 << offline;
    // A bare JSON value in place of an object counts as a refusal, not a network failure.
    QTest::newRow("bare value") << QByteArray() << FakeBackend::Fault::BareValue << refused;
    QTest::newRow("connection dropped") << QByteArray() << FakeBackend::Fault::CloseConnection << offline;
    // Status 1 without a member to log in is a refusal, not a login without one.
    QTest::newRow("no data") << QByteArray(R"({"status":1,"msg":"登录成功"})") << FakeBackend::Fault::None
                             << refused;
    QTest::newRow("no member") << QByteArray(R"({"status":1,"data":{}})") << FakeBackend::Fault::None
                               << refused;
    // A null id, a blank id, the literal text <null>, and a member given as a list all count as no
    // member to log in.
    QTest::newRow("null id") << QByteArray(R"({"status":1,"data":{"member":{"id":null,"name":"x"}}})")
                             << FakeBackend::Fault::None << refused;
    QTest::newRow("blank id") << QByteArray(R"({"status":1,"data":{"member":{"id":" ","name":"x"}}})")
                              << FakeBackend::Fault::None << refused;
    QTest::newRow("id <null>") << QByteArray(R"({"status":1,"data":{"member":{"id":"<null>"}}})")
                               << FakeBackend::Fault::None << refused;
    QTest::newRow("member is a list") << QByteArray(R"({"status":1,"data":{"member":[{"id":10001}]}})")
                                      << FakeBackend::Fault::None << refused;
    QTest::newRow("nulls everywhere") << QByteArray() << FakeBackend::Fault::NullsEverywhere << refused;
    QTest::newRow("swapped containers") << QByteArray() << FakeBackend::Fault::SwappedContainers << refused;
}

// A failed login shows the expected toast, writes neither login nor USERID, leaves the preset keys
// unchanged and stays on the login screen.
void LoginTest::unsuccessfulAnswersToast()
{
    QFETCH(QByteArray, answer);
    QFETCH(FakeBackend::Fault, fault);
    QFETCH(QString, toast);
    AccountApp app;
    // What an earlier login left stays as it was.
    const QVariantMap before{{"VEKNUMBER", "1"}, {"VEKCURRENCY", "2"}, {"USERNAME", "old"}, {"wanshan", "1"}};
    for (auto it = before.cbegin(); it != before.cend(); ++it)
        app.prefs().setObject(it.value(), it.key());
    // An empty body means the row sets no answer, so the fault alone decides what the back end
    // sends.
    if (!answer.isEmpty())
        app.fb.setAnswer(kLogin, answer);
    if (fault != FakeBackend::Fault::None)
        app.fb.setFault(kLogin, fault);
    app.boot();
    fillAndLogin(app, "13812345678", "abc123");
    QVERIFY(app.waitForToast(toast));
    QVERIFY(!app.prefs().hasKey("login"));
    QVERIFY(!app.prefs().hasKey("USERID"));
    for (auto it = before.cbegin(); it != before.cend(); ++it)
        QCOMPARE(app.prefs().objectForKey(it.key()), it.value());
    QCOMPARE(app.h.screenStack(), QStringList{"LoginViewController"});
    // The login indicator has gone; the fields keep their text.
    QVERIFY(!app.h.toasts().contains(QStringLiteral("Korvel正在登录中...")) || app.h.waitUntil([&] {
        app.settle();
        return !app.h.toasts().contains(QStringLiteral("Korvel正在登录中..."));
    }));
    QCOMPARE(app.field("passwordField")->text(), QStringLiteral("abc123"));
}

// Remembered credentials fill the form. The test then logs in twice, once refused and once
// accepted, and checks that the password reaches the request but appears in no log line, under
// none of three preference names, and in no file found by filesHolding.
void LoginTest::passwordStaysSecret()
{
    const QString secret = QStringLiteral("Zq7secretPw");
    AccountApp app;
    MemberRecord::rememberUserName("13812345678");
    MemberRecord::rememberPassword(secret);
    app.fb.setAnswer(kLogin, loginAnswer(fullMember()));
    app.boot();
    // Refused once, then accepted.
    app.fb.setAnswer("/app/new/login.html", QByteArray(R"({"status":0})"));
    app.tap("loginButton");
    QVERIFY(app.waitForToast(QStringLiteral("用户名或密码错误, 请重新输入")));
    app.fb.setAnswer(kLogin, loginAnswer(fullMember()));
    app.settle();
    app.tap("loginButton");
    QVERIFY(app.h.waitUntil([&] { return app.prefs().stringForKey("login") == "1"; }));
    // The second request carries the remembered password although nothing was typed, so the field
    // was filled from the stored value.
    QCOMPARE(app.fb.requestsFor(kLogin).last().field("password"), secret);

    for (const QString &line : app.h.logLines())
        QVERIFY2(!line.contains(secret), qPrintable(line));
    QVERIFY(!app.prefs().hasKey("passWord"));
    QVERIFY(!app.prefs().hasKey("password"));
    QVERIFY(!app.prefs().hasKey("UserName"));
    // filesHolding searches for the password's UTF-8 bytes, and an empty list is required.
    QCOMPARE(app.filesHolding(secret.toUtf8()), QStringList{});
}

// Credentials remembered before boot appear in both fields, and the password field masks its text.
void LoginTest::formFillsFromRememberedCredentials()
{
    AccountApp app;
    MemberRecord::rememberUserName("13900001111");
    MemberRecord::rememberPassword("pass99");
    app.boot();
    QCOMPARE(app.field("phoneField")->text(), QStringLiteral("13900001111"));
    QCOMPARE(app.field("passwordField")->text(), QStringLiteral("pass99"));
    QCOMPARE(app.field("passwordField")->echoMode(), QLineEdit::Password);
}

// Typing a single character into the phone field clears the remembered password.
void LoginTest::phoneEditingEmptiesPassword()
{
    AccountApp app;
    MemberRecord::rememberUserName("13900001111");
    MemberRecord::rememberPassword("pass99");
    app.boot();
    app.h.type(app.field("phoneField"), "2");
    QCOMPARE(app.field("passwordField")->text(), QString());
}

// The two rows differ only in the flag passed to MemberRecord::logOut.
void LoginTest::logOutClearsTheRecord_data()
{
    QTest::addColumn<bool>("completionExit");
    QTest::newRow("personal centre") << false;
    QTest::newRow("profile completion") << true;
}

// Seeds a logged-in state so boot opens the menu, then logs out. It checks which keys are removed,
// which are kept or reset, and that the login screen returns with the remembered credentials
// filled in.
void LoginTest::logOutClearsTheRecord()
{
    QFETCH(bool, completionExit);
    AccountApp app;
    const QStringList cleared{"USERID",   "VEKNUMBER", "VEKCURRENCY", "IMAGEHEAD",
                              "USERNAME", "USERPHONE", "login"};
    // Each cleared key gets a placeholder. login is then overwritten with 1 so that the app boots
    // as logged in.
    for (const QString &k : cleared)
        app.prefs().setObject("v", k);
    app.prefs().setObject("1", "login");
    app.prefs().setObject("1", "wanshan");
    app.prefs().setObject("1", "complementTaskOver");
    app.prefs().setObject("1", "autoLogin");
    app.prefs().setObject("3", "index");
    MemberRecord::rememberUserName("13812345678");
    MemberRecord::rememberPassword("abc123");
    app.boot();
    // Booting straight onto the menu shows the seeded login took effect before the log-out.
    QCOMPARE(app.h.screenStack().value(0), QStringLiteral("ZYMenuController"));

    int posts = 0;
    QObject context;
    // posts counts deliveries of ZHUXIAO. The check inside the callback runs at the moment each
    // notice is delivered.
    NotificationCenter::defaultCenter().addObserver(&context, "ZHUXIAO", [&](const QVariant &) {
        ++posts;
        // The record is gone by the time anyone hears of the log-out.
        QVERIFY(!app.prefs().hasKey("login"));
    });
    MemberRecord::logOut(completionExit);
    // Nothing happens before the messaging kit has answered.
    QVERIFY(app.prefs().hasKey("login"));
    QCOMPARE(posts, 0);
    // settle() lets the messaging kit answer. Afterwards exactly one post and exactly one logoff
    // call are expected.
    app.settle();

    QCOMPARE(posts, 1);
    QCOMPARE(KitJournal::calls().filter("logoff").size(), 1);
    // The flag decides only complementTaskOver: it is kept for the personal-centre exit and
    // removed for the profile-completion exit. index is reset to 0, while wanshan and autoLogin
    // keep their values.
    for (const QString &k : cleared)
        QVERIFY2(!app.prefs().hasKey(k), qPrintable(k));
    QCOMPARE(app.prefs().stringForKey("index"), QStringLiteral("0"));
    QCOMPARE(app.prefs().hasKey("complementTaskOver"), !completionExit);
    QCOMPARE(app.prefs().stringForKey("wanshan"), QStringLiteral("1"));
    QCOMPARE(app.prefs().stringForKey("autoLogin"), QStringLiteral("1"));
    QCOMPARE(app.h.screenStack(), QStringList{"LoginViewController"});
    // The login screen shown after the log-out refills both fields from the remembered
    // credentials.
    QCOMPARE(app.field("phoneField")->text(), QStringLiteral("13812345678"));
    QCOMPARE(app.field("passwordField")->text(), QStringLiteral("abc123"));
}

KORVEL_TEST_MAIN(LoginTest)
#include "tst_login.moc"
