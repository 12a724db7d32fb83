/*
 * Qt Test cases that drive the registration screen through an AccountApp harness and a fake back
 * end, checking the warnings, toasts, requests, stored preferences and screen stack that each
 * input produces. The helpers in the anonymous namespace are used in a fixed order:
 * openRegistration boots and opens the screen, requestCode asks for a verification code, fillForm
 * types the five fields, and the test then taps the confirm button. Each data-driven slot pairs a
 * _data function that declares columns and rows with a test that QFETCHes them and builds a fresh
 * AccountApp for the row. The fake back end records every request by path, so tests count and
 * inspect them through kCodePath and kRegistPath.
 */
#include "account/AccountSteps.h"
#include "support/TestMain.h"

#include "account/IndifyFileViewController.h"
#include "account/MemberRecord.h"
#include "account/RegisterViewController.h"
#include "account/SeaverViewControler.h"
#include "net/BVNetworkHandler.h"
#include "platform/NotificationCenter.h"
#include "platform/StateButton.h"
#include "platform/WebView.h"

namespace {

// Path under which the fake back end records code requests; tests filter recorded requests by it
// and attach answers or faults to it.
const QString kCodePath = QStringLiteral("/app/sendRegistMessage.html");
const QString kRegistPath = QStringLiteral("/app/regiest.html");
// Typed back after requestCode, this value passes the code check, so it is what the default code
// answer delivers; the countdown test also checks that no log line contains it.
const QString kCode = QStringLiteral("246813"); // the fixture's code

// QCOMPARE inside a void helper only returns from the helper on failure, so the calling test keeps
// running against whatever screen is on top.
void openRegistration(AccountApp &app)
{
    app.boot();
    app.tap("registButton");
    app.settle();
    QCOMPARE(app.h.screenStack().last(), QStringLiteral("RegisterViewController"));
}

// qobject_cast yields nullptr when the top screen is not a RegisterViewController, so callers that
// dereference the result rely on the registration screen still being on top.
RegisterViewController *screen(AccountApp &app)
{
    return qobject_cast<RegisterViewController *>(app.h.topScreen());
}

// Types the phone, taps the code button, waits for a new recorded request and then lets its answer
// be handled.
void requestCode(AccountApp &app, const QString &phone)
{
    app.type("phoneField", phone);
    // Counting before the tap and waiting for "more than before" rather than "not empty" lets one
    // test call this twice and still wait for the second request.
    const int before = int(app.fb.requestsFor(kCodePath).size());
    app.tap("identifyingButton");
    QVERIFY(app.h.waitUntil([&] { return app.fb.requestsFor(kCodePath).size() > before; }));
    // The answer's handling follows the recorded request.
    app.letRequestsArrive();
}

StateButton *codeButton(AccountApp &app)
{
    return app.h.find<StateButton>("identifyingButton");
}

// Types the fields in the same order as the form column in confirmRefusals_data: phone, code,
// password, repeat, inviter.
void fillForm(AccountApp &app, const QString &phone, const QString &code, const QString &password,
              const QString &repeat, const QString &inviter)
{
    app.type("phoneField", phone);
    app.type("codeField", code);
    app.type("passwordField", password);
    app.type("repeatPasswordField", repeat);
    app.type("inviterField", inviter);
}

} // namespace

// Each private slot is run as a test; a slot with a matching _data slot runs once per row.
class RegisterTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void confirmRefusals_data();
    void confirmRefusals();
    void codeRequestRefusals_data();
    void codeRequestRefusals();
    void codeAnswerStartsTheCountdown();
    void unsuccessfulCodeAnswers_data();
    void unsuccessfulCodeAnswers();
    void refusedCodeAnswerReplacesTheCode();
    void validFormRegisters_data();
    void validFormRegisters();
    void refusedRegistrationToasts_data();
    void refusedRegistrationToasts();
    void backShowsTheSplashOnlyWhenOpenedFromIt_data();
    void backShowsTheSplashOnlyWhenOpenedFromIt();
    void termsPageShowsOurTerms();
};

void RegisterTest::confirmRefusals_data()
{
    // When askCode is false no code is ever requested, which separates "no code received" from
    // "wrong code" although both give the same warning.
    QTest::addColumn<bool>("askCode");
    QTest::addColumn<QStringList>("form"); // phone, code, password, repeat, inviter
    // The terms box starts ticked, so a row that sets untick taps it once to clear it.
    QTest::addColumn<bool>("untick");
    QTest::addColumn<QString>("message");
    const QString p = "13812345678";
    const QString ok = "abc123";
    QTest::newRow("empty form") << false << QStringList{"", "", "", "", ""} << false << "手机号不能为空";
    // The code is requested for a valid number, then fillForm retypes the phone field as "123", so
    // the phone check runs on the retyped value.
    QTest::newRow("wrong phone") << true << QStringList{"123", kCode, ok, ok, ""} << false << "手机号不正确";
    QTest::newRow("no code typed") << true << QStringList{p, "", ok, ok, ""} << false << "验证码不能为空";
    QTest::newRow("no code received")
        << false << QStringList{p, "123456", ok, ok, ""} << false << "验证码不正确";
    QTest::newRow("wrong code") << true << QStringList{p, "000000", ok, ok, ""} << false << "验证码不正确";
    QTest::newRow("no password") << true << QStringList{p, kCode, "", "", ""} << false << "密码不能为空";
    QTest::newRow("short password") << true << QStringList{p, kCode, "ab1", "ab1", ""} << false
                                    << "密码必须是6到14位数字或字母";
    QTest::newRow("repeat differs") << true << QStringList{p, kCode, ok, "abc124", ""} << false
                                    << "两次密码不一致";
    QTest::newRow("terms unticked") << true << QStringList{p, kCode, ok, ok, ""} << true
                                    << "请勾选“服务条款”";
    // Both the password rule and the terms box fail here, yet only the password warning is
    // expected, so the password check runs first and only the first failing check is reported.
    QTest::newRow("unticked after password rule")
        << true << QStringList{p, kCode, "ab", "ab", ""} << true << "密码必须是6到14位数字或字母";
    // An inviter number beginning with 12 is refused, while the 13 prefix used in
    // validFormRegisters passes.
    QTest::newRow("inviter beginning 12")
        << true << QStringList{p, kCode, ok, ok, "12812345678"} << false << "邀请者手机号格式不正确";
}

// Every refusal must show exactly one warning, send no registration request and still remember the
// typed phone and password in MemberRecord.
void RegisterTest::confirmRefusals()
{
    QFETCH(bool, askCode);
    QFETCH(QStringList, form);
    QFETCH(bool, untick);
    QFETCH(QString, message);
    AccountApp app;
    openRegistration(app);
    if (askCode)
        requestCode(app, "13812345678");
    fillForm(app, form[0], form[1], form[2], form[3], form[4]);
    if (untick)
        app.tap("termsBox");
    app.tap("rightBarbutton");
    QCOMPARE(app.warnings(), QStringList{message});
    // Pending requests are let through before the check, so a registration request sent late would
    // still be seen.
    app.letRequestsArrive();
    QVERIFY(app.fb.requestsFor(kRegistPath).isEmpty());
    // Whatever was typed is remembered for the login form, sent or not.
    QCOMPARE(MemberRecord::rememberedUserName(), form[0]);
    QCOMPARE(MemberRecord::rememberedPassword(), form[2]);
    // The remembered values live only in MemberRecord; the preference keys UserName and passWord
    // stay unset.
    QVERIFY(!app.prefs().hasKey("UserName"));
    QVERIFY(!app.prefs().hasKey("passWord"));
}

void RegisterTest::codeRequestRefusals_data()
{
    QTest::addColumn<QString>("phone");
    QTest::addColumn<QString>("message");
    QTest::newRow("empty") << ""
                           << "手机号不能为空";
    QTest::newRow("three digits") << "138"
                                  << "手机号不正确";
}

// An invalid phone on the code button must warn, send no request to any path, and leave the
// countdown stopped.
void RegisterTest::codeRequestRefusals()
{
    QFETCH(QString, phone);
    QFETCH(QString, message);
    AccountApp app;
    openRegistration(app);
    app.type("phoneField", phone);
    app.tap("identifyingButton");
    QCOMPARE(app.warnings(), QStringList{message});
    app.letRequestsArrive();
    // requests() is checked rather than requestsFor(kCodePath), so no request of any kind may
    // leave.
    QVERIFY(app.fb.requests().isEmpty());
    QVERIFY(!screen(app)->isCountingDown());
}

void RegisterTest::codeAnswerStartsTheCountdown()
{
    AccountApp app;
    // setObject takes the value first and the key second: "tok-1" is stored under "token" and
    // comes back as the token field.
    app.prefs().setObject("tok-1", "token");
    openRegistration(app);
    requestCode(app, "13812345678");

    const FakeBackend::Request r = app.fb.requestsFor(kCodePath).last();
    // fieldNames is compared as a list, so field order matters as well as which fields are
    // present.
    QCOMPARE(r.fieldNames(), (QStringList{"phone", "token", "installType"}));
    QCOMPARE(r.field("phone"), QStringLiteral("13812345678"));
    QCOMPARE(r.field("token"), QStringLiteral("tok-1"));
    QCOMPARE(r.field("installType"), QStringLiteral("IOS"));

    StateButton *button = codeButton(app);
    QVERIFY(screen(app)->isCountingDown());
    // The first second still lets a second request through.
    QCOMPARE(button->text(), QStringLiteral("发送验证码"));
    QVERIFY(button->isEnabled());
    // The label reads 61 minus the elapsed seconds: 60 after 1 s, 30 after 31 s, 1 after 60 s, and
    // at 61 s the button resets and is enabled again.
    app.h.advance(1000);
    QCOMPARE(button->text(), QStringLiteral("60秒"));
    QVERIFY(!button->isEnabled());
    app.h.advance(30000);
    QCOMPARE(button->text(), QStringLiteral("30秒"));
    app.h.advance(29000);
    QCOMPARE(button->text(), QStringLiteral("1秒"));
    QVERIFY(!button->isEnabled());
    app.h.advance(1000);
    QCOMPARE(button->text(), QStringLiteral("发送验证码"));
    QVERIFY(button->isEnabled());
    QVERIFY(!screen(app)->isCountingDown());
    // time() is back at 60 once the countdown ends, so the next request starts a full countdown.
    QCOMPARE(screen(app)->time(), 60);

    // The code from the back end is never written to the log.
    for (const QString &line : app.h.logLines())
        QVERIFY2(!line.contains(kCode), qPrintable(line));
}

// Each row expects either a toast or an alert: a status 0 answer toasts its msg, and a transport
// fault shows the alert.
void RegisterTest::unsuccessfulCodeAnswers_data()
{
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<FakeBackend::Fault>("fault");
    QTest::addColumn<QString>("toast");
    QTest::addColumn<QString>("alert");
    QTest::newRow("status 0") << QByteArray(R"({"status":0,"data":"","msg":"该手机号已注册"})")
                              << FakeBackend::Fault::None << "该手机号已注册"
                              << "";
    QTest::newRow("connection dropped") << QByteArray() << FakeBackend::Fault::CloseConnection << ""
                                        << "验证码发送失败";
    // An error status is no answer, whatever its body: the code was not sent.
    QTest::newRow("html 500") << QByteArray() << FakeBackend::Fault::Html500 << ""
                              << "验证码发送失败";
    QTest::newRow("success on an error status") << QByteArray() << FakeBackend::Fault::Json500 << ""
                                                << "验证码发送失败";
    // A msg holding only a space counts as blank, so the network text is toasted in its place.
    QTest::newRow("status 0, blank msg") << QByteArray(R"({"status":0,"data":"","msg":" "})")
                                         << FakeBackend::Fault::None << "网络异常, 请检查网络"
                                         << "";
}

void RegisterTest::unsuccessfulCodeAnswers()
{
    QFETCH(QByteArray, answer);
    QFETCH(FakeBackend::Fault, fault);
    QFETCH(QString, toast);
    QFETCH(QString, alert);
    AccountApp app;
    // An answer is set only for rows that carry one, and a fault only when it is not None; the
    // other rows keep the fake back end's defaults.
    if (!answer.isEmpty())
        app.fb.setAnswer(kCodePath, answer);
    if (fault != FakeBackend::Fault::None)
        app.fb.setFault(kCodePath, fault);
    openRegistration(app);
    requestCode(app, "13812345678");
    if (!toast.isEmpty())
        QVERIFY(app.waitForToast(toast));
    // Checked for every row: no toast may ever be empty, including the blank-msg row.
    QVERIFY(!app.h.toasts().contains(QString("")));
    if (!alert.isEmpty())
        QVERIFY(app.h.waitUntil([&] { return app.warnings() == QStringList{alert}; }));
    QVERIFY(!screen(app)->isCountingDown());
    // After 2 s a running countdown would be showing seconds, so the unchanged label confirms none
    // started.
    app.h.advance(2000);
    QCOMPARE(codeButton(app)->text(), QStringLiteral("发送验证码"));
}

// A refused code answer still replaces the delivered code with its data: kCode is refused
// afterwards and 999999 is accepted and sent.
void RegisterTest::refusedCodeAnswerReplacesTheCode()
{
    AccountApp app;
    openRegistration(app);
    requestCode(app, "13812345678");
    app.fb.setAnswer(kCodePath, QByteArray(R"({"status":0,"data":"999999","msg":"稍后再试"})"));
    // No time has passed since the first request, and during the first second of the countdown the
    // button still accepts a tap, so this second request goes out.
    requestCode(app, "13812345678");
    fillForm(app, "13812345678", kCode, "abc123", "abc123", "");
    app.tap("rightBarbutton");
    QCOMPARE(app.warnings(), QStringList{"验证码不正确"});
    app.dismissAlerts();
    app.type("codeField", "999999");
    app.tap("rightBarbutton");
    QVERIFY(app.waitForRequest(kRegistPath));
    QCOMPARE(app.fb.requestsFor(kRegistPath).last().field("code"), QStringLiteral("999999"));
}

void RegisterTest::validFormRegisters_data()
{
    QTest::addColumn<QString>("inviter");
    QTest::newRow("no inviter") << "";
    QTest::newRow("inviter") << "13987654321";
}

// A valid form registers and opens the completion screen for the id in the answer, storing that id
// and the remembered credentials.
void RegisterTest::validFormRegisters()
{
    QFETCH(QString, inviter);
    AccountApp app;
    // "wanshan" starts as "1" so that the test can see registration overwrite it with "0".
    app.prefs().setObject("1", "wanshan");
    openRegistration(app);
    requestCode(app, "13812345678");
    fillForm(app, "13812345678", kCode, "abc123", "abc123", inviter);
    app.tap("rightBarbutton");
    QVERIFY(app.waitForTop("IndifyFileViewController"));

    const FakeBackend::Request r = app.fb.requestsFor(kRegistPath).last();
    // No token stored on this device: the field stays out.
    QCOMPARE(r.fieldNames(), (QStringList{"phone", "code", "pass", "recommendUser", "installType"}));
    QCOMPARE(r.field("phone"), QStringLiteral("13812345678"));
    QCOMPARE(r.field("code"), kCode);
    QCOMPARE(r.field("pass"), QStringLiteral("abc123"));
    QCOMPARE(r.field("recommendUser"), inviter);
    QCOMPARE(r.field("installType"), QStringLiteral("IOS"));

    // 10001 is the member id in the fake back end's default registration answer.
    QCOMPARE(app.prefs().stringForKey("USERID"), QStringLiteral("10001"));
    QCOMPARE(app.prefs().stringForKey("wanshan"), QStringLiteral("0"));
    QVERIFY(!app.prefs().hasKey("login"));
    QCOMPARE(MemberRecord::rememberedUserName(), QStringLiteral("13812345678"));
    QCOMPARE(MemberRecord::rememberedPassword(), QStringLiteral("abc123"));
    auto *completion = qobject_cast<IndifyFileViewController *>(app.h.topScreen());
    QVERIFY(completion);
    QCOMPARE(completion->userid(), QStringLiteral("10001"));
    // The completion screen is pushed on top of the registration screen rather than replacing it.
    QCOMPARE(app.h.screenStack(),
             (QStringList{"LoginViewController", "RegisterViewController", "IndifyFileViewController"}));
}

void RegisterTest::refusedRegistrationToasts_data()
{
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<FakeBackend::Fault>("fault");
    QTest::addColumn<QString>("toast");
    const QString network = QStringLiteral("网络异常, 请检查网络");
    QTest::newRow("status 0") << QByteArray(R"({"status":0,"msg":"该手机号已注册"})")
                              << FakeBackend::Fault::None << "该手机号已注册";
    // An error status is no answer: a failed registration says nothing more
    // than the loading indicator going away, and stores nothing.
    QTest::newRow("html 500") << QByteArray() << FakeBackend::Fault::Html500 << "";
    QTest::newRow("success on an error status") << QByteArray() << FakeBackend::Fault::Json500 << "";
    // A success that names no member is a refusal too.
    QTest::newRow("no data") << QByteArray(R"({"status":1,"msg":"注册成功"})") << FakeBackend::Fault::None
                             << network;
    // A null or empty id, an id given as a list, or data given as a list is each treated like a
    // missing member and toasts the network text.
    QTest::newRow("null id") << QByteArray(R"({"status":1,"data":{"id":null}})") << FakeBackend::Fault::None
                             << network;
    QTest::newRow("empty id") << QByteArray(R"({"status":1,"data":{"id":""}})") << FakeBackend::Fault::None
                              << network;
    QTest::newRow("id is a list") << QByteArray(R"({"status":1,"data":{"id":[10001]}})")
                                  << FakeBackend::Fault::None << network;
    QTest::newRow("data is a list") << QByteArray(R"({"status":1,"data":[{"id":10001}]})")
                                    << FakeBackend::Fault::None << network;
    // These faults change the shape of the whole answer rather than a single field.
    QTest::newRow("nulls everywhere") << QByteArray() << FakeBackend::Fault::NullsEverywhere << network;
    QTest::newRow("swapped containers") << QByteArray() << FakeBackend::Fault::SwappedContainers << network;
}

// After any refusal nothing about the member is stored, "wanshan" keeps its "1", the screen stays
// open and the typed code is kept for a retry.
void RegisterTest::refusedRegistrationToasts()
{
    QFETCH(QByteArray, answer);
    QFETCH(FakeBackend::Fault, fault);
    QFETCH(QString, toast);
    AccountApp app;
    app.prefs().setObject("1", "wanshan");
    if (!answer.isEmpty())
        app.fb.setAnswer(kRegistPath, answer);
    // setFault is called even for Fault::None, and those rows still expect the answer's msg, so
    // None leaves the set answer in effect.
    app.fb.setFault(kRegistPath, fault);
    openRegistration(app);
    requestCode(app, "13812345678");
    fillForm(app, "13812345678", kCode, "abc123", "abc123", "");
    app.tap("rightBarbutton");
    if (toast.isEmpty()) {
        QVERIFY(app.waitForRequest(kRegistPath));
        // The handler's item list emptying marks the request as finished; processEvents then
        // flushes queued UI work before the test checks that nothing was shown.
        QVERIFY(app.h.waitUntil([] { return BVNetworkHandler::sharedInstance().networkItems().isEmpty(); }));
        app.h.processEvents();
        QVERIFY(app.h.toasts().isEmpty());
        QVERIFY(app.h.alerts().isEmpty());
    } else {
        QVERIFY(app.waitForToast(toast));
    }
    QVERIFY(!app.prefs().hasKey("USERID"));
    QVERIFY(!app.prefs().hasKey("login"));
    QCOMPARE(app.prefs().stringForKey("wanshan"), QStringLiteral("1"));
    app.settle();
    QCOMPARE(app.h.screenStack().last(), QStringLiteral("RegisterViewController"));
    QCOMPARE(app.field("codeField")->text(), kCode);
}

void RegisterTest::backShowsTheSplashOnlyWhenOpenedFromIt_data()
{
    QTest::addColumn<bool>("fromSplash");
    QTest::newRow("splash register button") << true;
    QTest::newRow("login screen link") << false;
}

// The "buffer" notification opens registration as if from the splash, marking it with type "push";
// going back then shows the splash again, which the login-screen path does not.
void RegisterTest::backShowsTheSplashOnlyWhenOpenedFromIt()
{
    QFETCH(bool, fromSplash);
    AccountApp app;
    app.boot();
    if (fromSplash)
        NotificationCenter::defaultCenter().post(QStringLiteral("buffer"));
    else
        app.tap("registButton");
    app.settle();
    QCOMPARE(app.h.screenStack(), (QStringList{"LoginViewController", "RegisterViewController"}));
    QCOMPARE(screen(app)->type(), fromSplash ? QStringLiteral("push") : QString());
    QVERIFY(!app.h.find("bufferView"));
    app.tap("leftButton");
    app.settle();
    QCOMPARE(app.h.screenStack(), QStringList{"LoginViewController"});
    QCOMPARE(app.h.find("bufferView") != nullptr, fromSplash);
    if (fromSplash) {
        QVERIFY(app.h.find("splashRegisterButton"));
        QVERIFY(app.h.find("splashLoginButton"));
    }
}

// The terms button opens a page whose web view loads a URL ending in korvel.htm, a file present in
// the Qt resources; going back returns to registration.
void RegisterTest::termsPageShowsOurTerms()
{
    AccountApp app;
    openRegistration(app);
    app.tap("severbutton");
    app.settle();
    auto *terms = qobject_cast<SeaverViewControler *>(app.h.topScreen());
    QVERIFY(terms);
    QCOMPARE(terms->title(), QStringLiteral("服务条款"));
    QVERIFY(terms->webView());
    QVERIFY(terms->webView()->url().toString().endsWith(QStringLiteral("korvel.htm")));
    QVERIFY(QFile::exists(QStringLiteral(":/korvel.htm")));
    app.tap("leftButton");
    app.settle();
    QCOMPARE(app.h.screenStack().last(), QStringLiteral("RegisterViewController"));
}

KORVEL_TEST_MAIN(RegisterTest)
#include "tst_register.moc"
