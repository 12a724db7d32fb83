/*
 * Drives the password reset and password change screens end to end through an AccountApp with a
 * fake backend. Each test checks the warnings shown, the requests sent, and the password
 * remembered or filled in afterwards. The namespace helpers open each screen, request a
 * verification code and fill the forms. openReset or openChange must run before the fill helpers,
 * because fields are looked up on the current screen. Delays such as countdowns and toast timers
 * are stepped with the harness's advance, so time-based checks get exact tick counts.
 */
#include "account/AccountSteps.h"
#include "support/DiskFaults.h"
#include "support/TestMain.h"
#include "support/TestPictures.h"

#include "account/ForgetPasswordViewController.h"
#include "account/IndefyPassWordViewController.h"
#include "account/MemberRecord.h"
#include "platform/ImageLoader.h"
#include "platform/NavigationController.h"
#include "platform/StateButton.h"
#include "platform/Window.h"

namespace {

// The refusal tests assert that these paths received no requests. If a path differed from what the
// screens send, those checks would pass without proving anything.
const QString kCodePath = QStringLiteral("/app/sendMessage.html");
const QString kResetPath = QStringLiteral("/app/retrievePassword.html");
const QString kChangePath = QStringLiteral("/app/new/member/changePassword.html");
const QString kCode = QStringLiteral("135790"); // the fixture's code

// Boots to the login screen and taps the forgot-password button. qobject_cast gives null when
// another screen is on top, and callers check that with QVERIFY.
ForgetPasswordViewController *openReset(AccountApp &app)
{
    app.boot();
    app.tap("forgrtPassButton");
    app.settle();
    return qobject_cast<ForgetPasswordViewController *>(app.h.topScreen());
}

// Counts the code requests before the tap and waits for one more, so a second call in the same
// test waits for its own request. letRequestsArrive then hands the answer to the screen before the
// form is checked. A failed QVERIFY here returns only from this helper.
void requestCode(AccountApp &app, const QString &phone)
{
    app.type("phoneField", phone);
    const int before = int(app.fb.requestsFor(kCodePath).size());
    app.tap("identifyingButton");
    QVERIFY(app.h.waitUntil([&] { return app.fb.requestsFor(kCodePath).size() > before; }));
    app.letRequestsArrive();
}

// form holds the phone, code, password and repeat, in that order, and must have four entries.
void fillReset(AccountApp &app, const QStringList &form)
{
    app.type("phoneField", form[0]);
    app.type("codeField", form[1]);
    app.type("passwordField", form[2]);
    app.type("repeatPasswordField", form[3]);
}

// Sets the prefs read as a logged-in member with id 10001 before booting, then pushes the change
// screen without animation onto the root navigation stack. That id is the memberId later expected
// in the change request.
IndefyPassWordViewController *openChange(AccountApp &app)
{
    app.prefs().setObject("1", "login");
    app.prefs().setObject("1", "wanshan");
    app.prefs().setObject("10001", "USERID");
    app.boot();
    auto *nav = qobject_cast<NavigationController *>(Window::shared().rootViewController());
    auto *change = new IndefyPassWordViewController;
    nav->pushViewController(change, false);
    app.settle();
    return change;
}

// form holds the old, new and repeat passwords, in that order.
void fillChange(AccountApp &app, const QStringList &form)
{
    app.type("oldPasswordField", form[0]);
    app.type("newPasswordField", form[1]);
    app.type("repeatPasswordField", form[2]);
}

} // namespace

class PasswordTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void resetRefusals_data();
    void resetRefusals();
    void resetCountdownStartsAtTheTap_data();
    void resetCountdownStartsAtTheTap();
    void resetSendsAndRemembers_data();
    void resetSendsAndRemembers();
    void resetUsesTheLatestCode();
    void changeRefusals_data();
    void changeRefusals();
    void changeSucceeds();
    void changeOnADiskFullOfPicturesIsRemembered();
    void refusedChangeKeepsThePassword();
};

// askCode says whether a code is requested first. Each row breaks exactly one check and keeps the
// other fields valid. "no code received" types the right code without asking for one, so the
// screen has nothing to compare and reports a wrong code. "three digits" is refused only at
// confirm; requesting a code for that phone still goes through.
void PasswordTest::resetRefusals_data()
{
    QTest::addColumn<bool>("askCode");
    QTest::addColumn<QStringList>("form");
    QTest::addColumn<QString>("message");
    const QString p = "13812345678";
    QTest::newRow("no phone") << false << QStringList{"", kCode, "abc123", "abc123"} << "手机号不能为空";
    QTest::newRow("three digits") << true << QStringList{"138", kCode, "abc123", "abc123"} << "手机号不正确";
    QTest::newRow("no code") << true << QStringList{p, "", "abc123", "abc123"} << "验证码不能为空";
    QTest::newRow("no code received") << false << QStringList{p, kCode, "abc123", "abc123"} << "验证码不正确";
    QTest::newRow("wrong code") << true << QStringList{p, "111111", "abc123", "abc123"} << "验证码不正确";
    QTest::newRow("no password") << true << QStringList{p, kCode, "", ""} << "密码不能为空";
    QTest::newRow("3 characters") << true << QStringList{p, kCode, "a1b", "a1b"}
                                  << "密码必须是6到14位数字或字母";
    QTest::newRow("symbols") << true << QStringList{p, kCode, "abc-123", "abc-123"}
                             << "密码必须是6到14位数字或字母";
    QTest::newRow("repeat differs") << true << QStringList{p, kCode, "abc123", "abc1234"} << "两次密码不一致";
}

// When askCode is set and the phone is empty, a valid phone is used to get the code, and fillReset
// then types the empty phone over it. Each refusal must show one warning, send no reset request
// even after pending requests arrive, and remember no password.
void PasswordTest::resetRefusals()
{
    QFETCH(bool, askCode);
    QFETCH(QStringList, form);
    QFETCH(QString, message);
    AccountApp app;
    QVERIFY(openReset(app));
    if (askCode)
        requestCode(app, form[0].isEmpty() ? QStringLiteral("13812345678") : form[0]);
    fillReset(app, form);
    app.tap("rightBarbutton");
    QCOMPARE(app.warnings(), QStringList{message});
    app.letRequestsArrive();
    QVERIFY(app.fb.requestsFor(kResetPath).isEmpty());
    QVERIFY(MemberRecord::rememberedPassword().isEmpty());
    // From the first confirm on, the new password is hidden.
    QCOMPARE(app.field("passwordField")->echoMode(), QLineEdit::Password);
    QCOMPARE(app.field("repeatPasswordField")->echoMode(), QLineEdit::Password);
}

void PasswordTest::resetCountdownStartsAtTheTap_data()
{
    QTest::addColumn<FakeBackend::Fault>("fault");
    QTest::newRow("answered") << FakeBackend::Fault::None;
    QTest::newRow("connection dropped") << FakeBackend::Fault::CloseConnection;
}

// The countdown starts at the tap whether the code request is answered or the connection drops,
// and no alert appears. Timing: 1000 ms after the tap the button reads 60 and is disabled, 59000
// ms later it reads 1, and 1000 ms after that it returns to its idle text, enabled again, with
// time() at 0.
void PasswordTest::resetCountdownStartsAtTheTap()
{
    QFETCH(FakeBackend::Fault, fault);
    AccountApp app;
    app.fb.setFault(kCodePath, fault);
    ForgetPasswordViewController *reset = openReset(app);
    QVERIFY(reset);
    QCOMPARE(app.field("passwordField")->echoMode(), QLineEdit::Normal);
    // The phone is not checked beyond being there.
    requestCode(app, "138");
    QCOMPARE(app.fb.requestsFor(kCodePath).last().field("phone"), QStringLiteral("138"));
    QVERIFY(app.h.alerts().isEmpty());
    QVERIFY(reset->isCountingDown());
    auto *button = app.h.find<StateButton>("identifyingButton");
    app.h.advance(1000);
    QCOMPARE(button->text(), QStringLiteral("60秒"));
    QVERIFY(!button->isEnabled());
    app.h.advance(59000);
    QCOMPARE(button->text(), QStringLiteral("1秒"));
    app.h.advance(1000);
    QCOMPARE(button->text(), QStringLiteral("发送验证码"));
    QVERIFY(button->isEnabled());
    QVERIFY(!reset->isCountingDown());
    QCOMPARE(reset->time(), 0);
    // No log line may contain the fixture's code.
    for (const QString &line : app.h.logLines())
        QVERIFY2(!line.contains(kCode), qPrintable(line));
}

void PasswordTest::resetSendsAndRemembers_data()
{
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<bool>("toast");
    QTest::newRow("accepted") << QByteArray(R"({"status":1,"data":null,"msg":"ok"})") << true;
    QTest::newRow("refused") << QByteArray(R"({"status":0,"msg":"验证码过期"})") << false;
}

// The reset request carries exactly the three fields in this order, with the names spelled as
// listed. Only the status 1 answer shows the success toast, and the reset screen stays on top
// either way.
void PasswordTest::resetSendsAndRemembers()
{
    QFETCH(QByteArray, answer);
    QFETCH(bool, toast);
    AccountApp app;
    app.fb.setAnswer(kResetPath, answer);
    QVERIFY(openReset(app));
    requestCode(app, "13812345678");
    fillReset(app, {"13812345678", kCode, "newpw1", "newpw1"});
    app.tap("rightBarbutton");
    QVERIFY(app.waitForRequest(kResetPath));
    const FakeBackend::Request r = app.fb.requestsFor(kResetPath).last();
    QCOMPARE(r.fieldNames(), (QStringList{"phone", "code", "newPassowrd"}));
    QCOMPARE(r.field("phone"), QStringLiteral("13812345678"));
    QCOMPARE(r.field("code"), kCode);
    QCOMPARE(r.field("newPassowrd"), QStringLiteral("newpw1"));
    if (toast)
        QVERIFY(app.waitForToast(QStringLiteral("密码已找回")));
    else
        app.letRequestsArrive();
    QCOMPARE(app.h.toasts().contains(QStringLiteral("密码已找回")), toast);
    QCOMPARE(app.h.screenStack().last(), QStringLiteral("ForgetPasswordViewController"));

    // Back on the login form, the new credentials are filled in either way.
    app.h.advance(2000);
    app.tap("leftButton");
    app.settle();
    QCOMPARE(app.h.screenStack(), QStringList{"LoginViewController"});
    QCOMPARE(app.field("phoneField")->text(), QStringLiteral("13812345678"));
    QCOMPARE(app.field("passwordField")->text(), QStringLiteral("newpw1"));
    QVERIFY(app.filesHolding("newpw1").isEmpty());
}

// A second code request replaces the first. Once the answer changes, the fixture's original code
// is refused and only the newer one passes.
void PasswordTest::resetUsesTheLatestCode()
{
    AccountApp app;
    QVERIFY(openReset(app));
    requestCode(app, "13812345678");
    app.fb.setAnswer(kCodePath, QByteArray(R"({"status":1,"data":24680})"));
    requestCode(app, "13812345678");
    fillReset(app, {"13812345678", kCode, "abc123", "abc123"});
    app.tap("rightBarbutton");
    QCOMPARE(app.warnings(), QStringList{"验证码不正确"});
    app.dismissAlerts();
    // A numeric code is compared as its digits.
    app.type("codeField", "24680");
    app.tap("rightBarbutton");
    QVERIFY(app.waitForRequest(kResetPath));
    QCOMPARE(app.fb.requestsFor(kResetPath).last().field("code"), QStringLiteral("24680"));
}

// "new equals remembered" expects the old-password error even though the old field matches, so
// reusing the remembered password is refused. With nothing remembered, the form still gets past
// the old-password check and reports the empty new password.
void PasswordTest::changeRefusals_data()
{
    QTest::addColumn<QString>("remembered"); // null: none on this device
    QTest::addColumn<QStringList>("form");   // old, new, repeat
    QTest::addColumn<QString>("message");
    QTest::newRow("no old password") << "abc123" << QStringList{"", "xyz789", "xyz789"} << "旧密码不能为空";
    QTest::newRow("new equals remembered")
        << "abc123" << QStringList{"abc123", "abc123", "abc123"} << "旧密码不正确";
    QTest::newRow("no new password") << "abc123" << QStringList{"abc123", "", ""} << "新密码不能为空";
    QTest::newRow("nothing remembered") << QString() << QStringList{"abc123", "", ""} << "新密码不能为空";
    QTest::newRow("3 characters") << "abc123" << QStringList{"abc123", "x1y", "x1y"}
                                  << "密码必须是6到14位数字或字母";
    QTest::newRow("symbols") << "abc123" << QStringList{"abc123", "xyz_789", "xyz_789"}
                             << "密码必须是6到14位数字或字母";
    QTest::newRow("repeat differs") << "abc123" << QStringList{"abc123", "xyz789", "xyz788"}
                                    << "两次密码不一致";
}

// The remembered password is stored before the screen opens, because the screen compares against
// it. The confirm button is found by its name exactly as spelled.
void PasswordTest::changeRefusals()
{
    QFETCH(QString, remembered);
    QFETCH(QStringList, form);
    QFETCH(QString, message);
    AccountApp app;
    if (!remembered.isNull())
        MemberRecord::rememberPassword(remembered);
    QVERIFY(openChange(app));
    fillChange(app, form);
    app.tap("rightButotn");
    QCOMPARE(app.warnings(), QStringList{message});
    app.letRequestsArrive();
    QVERIFY(app.fb.requestsFor(kChangePath).isEmpty());
}

// The change request has memberId, oldPass and newPass in this order, with memberId taken from
// openChange's prefs. Success updates the remembered password at once, and 1500 ms later the stack
// pops back to its root.
void PasswordTest::changeSucceeds()
{
    AccountApp app;
    MemberRecord::rememberUserName("13812345678");
    MemberRecord::rememberPassword("abc123");
    QVERIFY(openChange(app));
    fillChange(app, {"abc123", "xyz789", "xyz789"});
    app.tap("rightButotn");
    QVERIFY(app.waitForToast(QStringLiteral("密码修改成功")));
    const FakeBackend::Request r = app.fb.requestsFor(kChangePath).last();
    QCOMPARE(r.fieldNames(), (QStringList{"memberId", "oldPass", "newPass"}));
    QCOMPARE(r.field("memberId"), QStringLiteral("10001"));
    QCOMPARE(r.field("oldPass"), QStringLiteral("abc123"));
    QCOMPARE(r.field("newPass"), QStringLiteral("xyz789"));
    QCOMPARE(MemberRecord::rememberedPassword(), QStringLiteral("xyz789"));
    // The toast goes, then the stack returns to its root.
    QCOMPARE(app.h.screenStack().last(), QStringLiteral("IndefyPassWordViewController"));
    app.h.advance(1500);
    app.settle();
    QCOMPARE(app.h.screenStack(), QStringList{"ZYMenuController"});

    // After logging out, the login form offers the new password.
    MemberRecord::logOut(false);
    app.settle();
    QCOMPARE(app.h.screenStack(), QStringList{"LoginViewController"});
    QCOMPARE(app.field("passwordField")->text(), QStringLiteral("xyz789"));
    QVERIFY(!app.prefs().hasKey("passWord"));
    QVERIFY(app.filesHolding("xyz789").isEmpty());
}

// A disk whose last free space the app's own pictures took: the new password
// is remembered all the same, the pictures giving their space back first.
void PasswordTest::changeOnADiskFullOfPicturesIsRemembered()
{
    AccountApp app;
    MemberRecord::rememberUserName("13812345678");
    MemberRecord::rememberPassword("abc123");
    QVERIFY(openChange(app));
    // A picture the member saw, kept by the app.
    app.fb.setAnswer("/pictures/seen.png", pngOfColour(24, 24, Qt::red));
    // A picture is loaded and shown first, so the cache folder already holds a file of the app's
    // own before the disk is filled.
    bool shown = false;
    ImageLoader::shared().load(QUrl(app.fb.baseUrl() + "/pictures/seen.png"), nullptr,
                               [&](const QImage &image) { shown = !image.isNull(); });
    QVERIFY(app.h.waitUntil([&] { return shown; }));

    // The disk is filled only after the picture is cached. isSet confirms the fault took hold
    // before the change is tried, and gaveWay must report afterwards that the cache yielded.
    DiskFaults::FullOfCaches full(ImageLoader::diskCacheFolder());
    QVERIFY(full.isSet());
    fillChange(app, {"abc123", "xyz789", "xyz789"});
    app.tap("rightButotn");
    QVERIFY(app.waitForToast(QStringLiteral("密码修改成功")));
    QVERIFY(full.gaveWay());
    QCOMPARE(MemberRecord::rememberedPassword(), QStringLiteral("xyz789"));
}

// A status 0 answer must leave the remembered password unchanged and must not show the backend
// message as a toast. The change screen stays on top even after the 1500 ms that a success waits
// before popping.
void PasswordTest::refusedChangeKeepsThePassword()
{
    AccountApp app;
    app.fb.setAnswer(kChangePath, QByteArray(R"({"status":0,"msg":"旧密码错误"})"));
    MemberRecord::rememberPassword("abc123");
    QVERIFY(openChange(app));
    fillChange(app, {"wrong1", "xyz789", "xyz789"});
    app.tap("rightButotn");
    QVERIFY(app.waitForRequest(kChangePath));
    app.letRequestsArrive();
    app.h.advance(1500);
    QCOMPARE(MemberRecord::rememberedPassword(), QStringLiteral("abc123"));
    QVERIFY(!app.h.toasts().contains(QStringLiteral("旧密码错误")));
    QCOMPARE(app.h.screenStack().last(), QStringLiteral("IndefyPassWordViewController"));
}

KORVEL_TEST_MAIN(PasswordTest)
#include "tst_password.moc"
