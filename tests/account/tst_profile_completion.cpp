/*
 * Drives the profile completion screen IndifyFileViewController, which is reached either from the
 * home screen for a logged-in member whose profile is incomplete or pushed over the login screen
 * after registration. A picture is chosen through an action sheet whose buttons depend on camera
 * availability, supplied by a provider stubbed with ImagePicker::setProvider, and uploaded as a
 * multipart request; the returned address becomes the screen's imageurl. The complete button
 * checks the form in a fixed order, warning about the first failed rule and sending nothing, or
 * posts the profile and sets the wanshan preference to "1". Leaving by the back button logs the
 * member off only while the profile is still incomplete.
 */
#include "account/AccountSteps.h"
#include "support/TestMain.h"

#include "account/IndifyFileViewController.h"
#include "account/SGPopSelectView.h"
#include "platform/ActionSheet.h"
#include "platform/ImagePicker.h"
#include "platform/NavigationController.h"
#include "platform/StateButton.h"
#include "platform/Window.h"

#include <QLabel>
#include <QListWidget>

namespace {

const QString kUpload = QStringLiteral("/app/member/upload.html");
const QString kComplete = QStringLiteral("/app/new/completion.html");

// A solid-colour picture; only its size matters to the scaling and upload checks.
QImage picture(int w, int h)
{
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(QColor(40, 160, 90));
    return image;
}

// Logged in with an incomplete profile: the home screen asks for it at once.
IndifyFileViewController *openFromHome(AccountApp &app)
{
    // A logged-in member with wanshan "0" and complementTaskOver "1" makes the home screen push
    // the completion screen at once. Null comes back if something else ends up on top.
    app.prefs().setObject("1", "login");
    app.prefs().setObject("0", "wanshan");
    app.prefs().setObject("10001", "USERID");
    app.prefs().setObject("1", "complementTaskOver");
    app.prefs().setObject("2", "index");
    app.boot();
    return qobject_cast<IndifyFileViewController *>(app.h.topScreen());
}

// Registered but not logged in: completion sits over the login screen.
IndifyFileViewController *openAfterRegistration(AccountApp &app)
{
    // No login key is set, so boot() shows the login screen; the id is handed to the screen with
    // setUserid, since no logged-in member supplies it.
    app.prefs().setObject("10001", "USERID");
    app.prefs().setObject("0", "wanshan");
    app.boot();
    auto *nav = qobject_cast<NavigationController *>(Window::shared().rootViewController());
    auto *completion = new IndifyFileViewController;
    completion->setUserid("10001");
    nav->pushViewController(completion, false);
    app.settle();
    return completion;
}

ActionSheet *openPictureChoice(AccountApp &app)
{
    app.tap("addheadbutton");
    // The newest visible sheet is the one the tap opened; null if the tap showed none.
    const QList<ActionSheet *> sheets = ActionSheet::visibleSheets();
    return sheets.isEmpty() ? nullptr : sheets.last();
}

// Picks the picture from the album entry and waits for its upload request.
void pickPicture(AccountApp &app, const QImage &image)
{
    // The provider answers the picker at once with the given image; capturing by value keeps the
    // image alive after this function returns.
    ImagePicker::setProvider([image](ImagePicker *p) { p->finishWithImage(image); });
    ActionSheet *sheet = openPictureChoice(app);
    QVERIFY(sheet);
    // The count is taken before the pick so that, on a second pick, the wait below needs a new
    // upload request rather than being satisfied by an earlier one.
    const int before = int(app.fb.requestsFor(kUpload).size());
    // The album entry is found by its title because its index differs: 1 without a camera and 2
    // with one.
    sheet->dismissWithClickedButtonIndex(int(sheet->buttonTitles().indexOf(QStringLiteral("从相册选择"))));
    QVERIFY(app.h.waitUntil([&] { return app.fb.requestsFor(kUpload).size() > before; }));
}

// Tapping 705 twice turns it off again, leaving 702 and then 700 chosen; the sent profile lists
// them in that order of choosing.
void fillValidForm(AccountApp &app)
{
    app.type("textFile", QStringLiteral("小雨"));
    app.tap("interest705"); // 旅游
    app.tap("interest702"); // 美食
    app.tap("interest705"); // 旅游 again: off
    app.tap("interest700"); // 体育
}

} // namespace

class ProfileCompletionTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Clears the provider after each test; a lambda kept from pictureChoiceFollowsTheCamera would
    // still point at that test's local variable.
    void cleanup() { ImagePicker::setProvider({}); }

    void uploadSize_data();
    void uploadSize();
    void pictureChoiceFollowsTheCamera_data();
    void pictureChoiceFollowsTheCamera();
    void pickedPictureIsScaledWrittenUploadedAndShown();
    void failedUploadShowsAndSendsNoPicture_data();
    void failedUploadShowsAndSendsNoPicture();
    void latestPickWins();
    void completeRefusals_data();
    void completeRefusals();
    void nicknameRefusesLongInsertions();
    void yearListCoversEveryYearAndOpensAt1990();
    void completeSendsTheProfile_data();
    void completeSendsTheProfile();
    void leavingIncompleteLogsOut();
    void leavingCompleteDoesNothing();
};

void ProfileCompletionTest::uploadSize_data()
{
    QTest::addColumn<QSizeF>("size");
    QTest::addColumn<QSizeF>("expected");
    QTest::newRow("square") << QSizeF(3000, 3000) << QSizeF(3000, 3000);
    QTest::newRow("wide") << QSizeF(3000, 2000) << QSizeF(800, 2000.0 / 3000 * 800);
    QTest::newRow("tall") << QSizeF(600, 900) << QSizeF(600.0 / 900 * 800, 800);
    QTest::newRow("small") << QSizeF(700, 500) << QSizeF(700, 500);
    QTest::newRow("exactly 800") << QSizeF(800, 300) << QSizeF(800, 300);
}

void ProfileCompletionTest::uploadSize()
{
    QFETCH(QSizeF, size);
    QFETCH(QSizeF, expected);
    const QSizeF got = IndifyFileViewController::uploadSize(size);
    // A tolerance is used because scaled sides such as 2000 / 3000 * 800 are fractional; on
    // failure the message shows the size that came back.
    QVERIFY2(qAbs(got.width() - expected.width()) < 1e-9 && qAbs(got.height() - expected.height()) < 1e-9,
             qPrintable(QStringLiteral("%1x%2").arg(got.width()).arg(got.height())));
}

// The sheet lists a camera button only when a camera is available. The index pressed picks the
// picker source; -1 means the picker is never asked, as with Cancel at index 0.
void ProfileCompletionTest::pictureChoiceFollowsTheCamera_data()
{
    QTest::addColumn<bool>("camera");
    QTest::addColumn<QStringList>("titles");
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("source");
    QTest::newRow("no camera, album")
        << false << QStringList{"取消", "从相册选择"} << 1 << int(ImagePicker::SourceType::SavedPhotosAlbum);
    QTest::newRow("camera, camera") << true << QStringList{"取消", "拍照", "从相册选择"} << 1
                                    << int(ImagePicker::SourceType::Camera);
    QTest::newRow("camera, library") << true << QStringList{"取消", "拍照", "从相册选择"} << 2
                                     << int(ImagePicker::SourceType::PhotoLibrary);
    QTest::newRow("cancel") << false << QStringList{"取消", "从相册选择"} << 0 << -1;
}

void ProfileCompletionTest::pictureChoiceFollowsTheCamera()
{
    QFETCH(bool, camera);
    QFETCH(QStringList, titles);
    QFETCH(int, index);
    QFETCH(int, source);
    AccountApp app;
    // Camera availability is set before the screen opens, and reset at the end so later tests see
    // no camera.
    ImagePicker::setCameraAvailable(camera);
    QVERIFY(openFromHome(app));
    int asked = -1;
    // The provider only records which source was asked for and then cancels, so no upload follows.
    ImagePicker::setProvider([&](ImagePicker *p) {
        asked = int(p->sourceType());
        p->cancel();
    });
    ActionSheet *sheet = openPictureChoice(app);
    QVERIFY(sheet);
    QCOMPARE(sheet->buttonTitles(), titles);
    QCOMPARE(sheet->tag(), 255);
    sheet->dismissWithClickedButtonIndex(index);
    app.settle();
    QCOMPARE(asked, source);
    ImagePicker::setCameraAvailable(false);
}

void ProfileCompletionTest::pickedPictureIsScaledWrittenUploadedAndShown()
{
    AccountApp app;
    IndifyFileViewController *screen = openFromHome(app);
    QVERIFY(screen);
    // A 3000 x 2000 pick is sent at 800 x 533, the 533.33 of uploadSize as a whole pixel height.
    pickPicture(app, picture(3000, 2000));
    const FakeBackend::Request r = app.fb.requestsFor(kUpload).last();
    QVERIFY(r.isMultipart());
    QCOMPARE(r.files.size(), 1);
    QCOMPARE(r.files.first().name, QStringLiteral("file"));
    QImage sent;
    QVERIFY(sent.loadFromData(r.files.first().data));
    QCOMPARE(sent.size(), QSize(800, 533));

    QVERIFY(app.waitForToast(QStringLiteral("上传成功")));
    // The file waited for its upload in the app's own folder and went with it.
    QCOMPARE(app.filesHolding(r.files.first().data), QStringList());
    // Under the default answer the fake backend gives its own picture address, which becomes the
    // screen's imageurl.
    QCOMPARE(screen->imageurl(), app.fb.baseUrl() + QStringLiteral("/pictures/upload_photo_s.png"));
    QVERIFY(!screen->addheadbutton()->image().isNull());
}

// Failures covered: a refusal, a success with no picture address, an HTML error page and a dropped
// connection.
void ProfileCompletionTest::failedUploadShowsAndSendsNoPicture_data()
{
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<FakeBackend::Fault>("fault");
    QTest::newRow("refused") << QByteArray(R"({"status":0,"msg":"too big"})") << FakeBackend::Fault::None;
    QTest::newRow("no address") << QByteArray(R"({"status":1,"data":{}})") << FakeBackend::Fault::None;
    QTest::newRow("html page") << QByteArray() << FakeBackend::Fault::Html500;
    QTest::newRow("connection dropped") << QByteArray() << FakeBackend::Fault::CloseConnection;
}

void ProfileCompletionTest::failedUploadShowsAndSendsNoPicture()
{
    QFETCH(QByteArray, answer);
    QFETCH(FakeBackend::Fault, fault);
    AccountApp app;
    IndifyFileViewController *screen = openFromHome(app);
    QVERIFY(screen);
    // A first picture went up fine.
    pickPicture(app, picture(400, 300));
    // A successful first upload means the later check shows that a failed upload clears the
    // earlier picture rather than keeping it.
    QVERIFY(app.h.waitUntil([&] { return !screen->imageurl().isEmpty(); }));
    if (!answer.isEmpty())
        app.fb.setAnswer(kUpload, answer);
    // The fault is set for every row; the answer rows use Fault::None so that their body is what
    // the fake backend sends.
    app.fb.setFault(kUpload, fault);
    pickPicture(app, picture(500, 300));
    app.letRequestsArrive();
    app.settle();
    QVERIFY(screen->imageurl().isEmpty());
    QVERIFY(screen->addheadbutton()->image().isNull());
    fillValidForm(app);
    app.tap("completeButton");
    // The rest of the form is valid, so the missing picture is the only warning raised.
    QCOMPARE(app.warnings(), QStringList{"头像不能为空！"});
    app.letRequestsArrive();
    QVERIFY(app.fb.requestsFor(kComplete).isEmpty());
}

void ProfileCompletionTest::latestPickWins()
{
    AccountApp app;
    IndifyFileViewController *screen = openFromHome(app);
    QVERIFY(screen);
    // The first upload answers late, after the second pick's own answer.
    app.fb.setAnswer(kUpload,
                     QByteArray(R"({"status":1,"data":{"sPhotoUrl":"http://x/first.png"},"msg":"a"})"));
    // The first upload is held for 600 ms, so its answer arrives after the second pick's immediate
    // one.
    app.fb.setDelay(kUpload, 600);
    pickPicture(app, picture(300, 300));
    app.fb.setDelay(kUpload, 0);
    app.fb.setAnswer(kUpload,
                     QByteArray(R"({"status":1,"data":{"sPhotoUrl":"http://x/second.png"},"msg":"b"})"));
    pickPicture(app, picture(200, 200));
    QVERIFY(app.h.waitUntil([&] { return screen->imageurl() == QLatin1String("http://x/second.png"); }));
    // Waiting for idle lets the delayed first answer arrive; imageurl must still hold the second
    // address, so a late answer does not overwrite a newer pick.
    QVERIFY(app.h.waitForIdle());
    QCOMPARE(screen->imageurl(), QStringLiteral("http://x/second.png"));
}

void ProfileCompletionTest::completeRefusals_data()
{
    QTest::addColumn<bool>("picture");
    // Each entry goes in as a separate typing event; as nicknameRefusesLongInsertions shows,
    // single-key entries let a ninth character in.
    QTest::addColumn<QStringList>("nicknameKeys"); // typed one event each
    QTest::addColumn<bool>("deselectMan");
    QTest::addColumn<bool>("interest");
    QTest::addColumn<QString>("message");
    const QStringList nine{"一", "二", "三", "四", "五", "六", "七", "八", "九"};
    // This row breaks every rule (no picture, nine characters, man deselected, no interest), and
    // the length warning still comes out, so length is checked first. Each later row meets the
    // rules checked before its own: picture, then empty nickname, then gender, then interest. The
    // man button starts selected, as the "no gender" row needs a tap to clear it.
    QTest::newRow("nickname of 9 first") << false << nine << true << false << "昵称不能超过8个字符";
    QTest::newRow("no picture") << false << QStringList{"小雨"} << false << true << "头像不能为空！";
    QTest::newRow("no nickname") << true << QStringList{} << false << true << "昵称不能为空！";
    QTest::newRow("no gender") << true << QStringList{"小雨"} << true << true << "请填写性别！";
    QTest::newRow("no interest") << true << QStringList{"小雨"} << false << false << "兴趣不能为空";
}

void ProfileCompletionTest::completeRefusals()
{
    QFETCH(bool, picture);
    QFETCH(QStringList, nicknameKeys);
    QFETCH(bool, deselectMan);
    QFETCH(bool, interest);
    QFETCH(QString, message);
    AccountApp app;
    IndifyFileViewController *screen = openFromHome(app);
    QVERIFY(screen);
    if (picture) {
        // The scope qualifier reaches the file's picture() function, which the bool fetched above
        // hides.
        pickPicture(app, ::picture(100, 100));
        QVERIFY(app.h.waitUntil([&] { return !screen->imageurl().isEmpty(); }));
    }
    for (const QString &key : nicknameKeys)
        app.h.type(app.field("textFile"), key);
    if (deselectMan)
        app.tap("manbutton");
    if (interest) {
        // Three taps leave interest 701 chosen (on, off, on).
        app.tap("interest701");
        app.tap("interest701");
        app.tap("interest701");
    }
    app.tap("completeButton");
    QCOMPARE(app.warnings().last(), message);
    app.letRequestsArrive();
    QVERIFY(app.fb.requestsFor(kComplete).isEmpty());
}

void ProfileCompletionTest::nicknameRefusesLongInsertions()
{
    AccountApp app;
    QVERIFY(openFromHome(app));
    QLineEdit *nick = app.field("textFile");
    // Nine characters in one insertion are refused whole: the field stays empty and one warning is
    // shown.
    app.h.type(nick, QStringLiteral("一二三四五六七八九"));
    QCOMPARE(nick->text(), QString());
    QCOMPARE(app.warnings(), QStringList{"昵称不能超过8个字符"});
    // The first warning is dismissed so the next checks start with no alerts.
    app.dismissAlerts();
    app.h.type(nick, QStringLiteral("一二三四五六七八"));
    QCOMPARE(nick->text(), QStringLiteral("一二三四五六七八"));
    QVERIFY(app.h.alerts().isEmpty());
    // One more keystroke is let in; leaving the field says it is too long.
    app.h.type(nick, QStringLiteral("九"));
    QCOMPARE(nick->text().size(), 9);
    QVERIFY(app.h.alerts().isEmpty());
    // Losing focus runs the length check that the ninth single keystroke skipped; the text is
    // warned about but kept at 9 characters.
    nick->clearFocus();
    app.h.processEvents();
    QCOMPARE(app.warnings(), QStringList{"昵称不能超过8个字符"});
    QCOMPARE(nick->text().size(), 9);
}

void ProfileCompletionTest::yearListCoversEveryYearAndOpensAt1990()
{
    AccountApp app;
    IndifyFileViewController *screen = openFromHome(app);
    QVERIFY(screen);
    // Years run from 1960 to 2015, 56 entries, with 12 months and days ending at 31.
    const QStringList years = screen->selections();
    QCOMPARE(years.size(), 56);
    QCOMPARE(years.first(), QStringLiteral("1960"));
    QCOMPARE(years.last(), QStringLiteral("2015"));
    QVERIFY(years.contains(QStringLiteral("2006")));
    QCOMPARE(screen->sconedselections().size(), 12);
    QCOMPARE(screen->threeselections().last(), QStringLiteral("31"));

    app.tap("yearButton");
    SGPopSelectView *pop = screen->popView();
    QVERIFY(pop && pop->visible());
    QListWidget *table = pop->tableView();
    const int row1990 = int(years.indexOf(QStringLiteral("1990")));
    // The year list opens scrolled so that 1990 is in view and the first year, 1960, is not.
    QVERIFY(table->viewport()->rect().intersects(table->visualItemRect(table->item(row1990))));
    QVERIFY(!table->viewport()->rect().intersects(table->visualItemRect(table->item(0))));
    // On the 568-point screen the year button stands at (48, 59) of its section, 30 x 20: the
    // picker opens at (63 + 20, 69 + 255), 200 high and reaching back from that point.
    QCOMPARE(pop->parentWidget(), screen->contentView()->contentWidget());
    // right() + 1 is the picker's right edge, x 83, the point the comment above names.
    QCOMPARE(pop->geometry().right() + 1, 83);
    // The top is 100 above y 324, half of the 200 height, so the picker is centred on that point.
    QCOMPARE(pop->geometry().top(), 324 - 100);
    QCOMPARE(pop->geometry().height(), 200);
    pop->tapRow(int(years.indexOf(QStringLiteral("2006"))));
    QCOMPARE(app.h.find<QLabel>("timeyearLabel")->text(), QStringLiteral("2006"));

    // Settling lets the year picker finish closing before the day button is tapped.
    app.settle();
    app.tap("dayButton");
    // Row 30 is the 31st day, so the label reads "31".
    pop->tapRow(30);
    QCOMPARE(app.h.find<QLabel>("timedayLabel")->text(), QStringLiteral("31"));
}

void ProfileCompletionTest::completeSendsTheProfile_data()
{
    QTest::addColumn<bool>("loggedIn");
    QTest::newRow("from the home screen") << true;
    QTest::newRow("after registration") << false;
}

void ProfileCompletionTest::completeSendsTheProfile()
{
    QFETCH(bool, loggedIn);
    AccountApp app;
    IndifyFileViewController *screen = loggedIn ? openFromHome(app) : openAfterRegistration(app);
    QVERIFY(screen);
    pickPicture(app, picture(1000, 1000));
    QVERIFY(app.h.waitUntil([&] { return !screen->imageurl().isEmpty(); }));
    app.settle();
    fillValidForm(app);
    // Choosing woman deselects man, and the request then sends gender "1".
    app.tap("womanbutton");
    QVERIFY(!app.h.find<StateButton>("manbutton")->isSelected());
    app.tap("completeButton");
    QVERIFY(app.waitForRequest(kComplete));

    const FakeBackend::Request r = app.fb.requestsFor(kComplete).last();
    // The field names are compared as a list, so their order matters as well as their presence.
    QCOMPARE(r.fieldNames(), (QStringList{"id", "name", "birthday", "interest", "img1", "gender"}));
    QCOMPARE(r.field("id"), QStringLiteral("10001"));
    QCOMPARE(r.field("name"), QStringLiteral("小雨"));
    // The date pickers were left untouched, so the birthday comes from the defaults: 1990, then 01
    // and 01.
    QCOMPARE(r.field("birthday"), QStringLiteral("19900101"));
    QCOMPARE(r.field("interest"), QStringLiteral("美食,体育"));
    QCOMPARE(r.field("img1"), app.fb.baseUrl() + QStringLiteral("/pictures/upload_photo_s.png"));
    QCOMPARE(r.field("gender"), QStringLiteral("1"));

    // wanshan turns "1" only once the completion answer is handled, in both ways of opening the
    // screen.
    QVERIFY(app.h.waitUntil([&] { return app.prefs().stringForKey("wanshan") == "1"; }));
    if (loggedIn) {
        // Back on the home screen, which asks for nothing more.
        QVERIFY(app.waitForTop("ZYMenuController"));
        // Three seconds on, the stack still holds only the home screen, so it does not push the
        // completion screen again.
        app.h.advance(3000);
        QCOMPARE(app.h.screenStack(), QStringList{"ZYMenuController"});
    } else {
        QVERIFY(app.waitForToast(QStringLiteral("资料已完善，快去登录吧")));
        QCOMPARE(app.h.screenStack().last(), QStringLiteral("IndifyFileViewController"));
        // The back button does nothing now that the profile is complete.
        app.tap("leftButton");
        app.settle();
        // With the profile complete, the back button logs nobody off; a fresh login screen is
        // pushed above the completion screen instead of popping back.
        QVERIFY(KitJournal::calls().filter("logoff").isEmpty());
        QVERIFY(app.waitForTop("LoginViewController"));
        QCOMPARE(app.h.screenStack(),
                 (QStringList{"LoginViewController", "IndifyFileViewController", "LoginViewController"}));
    }
}

void ProfileCompletionTest::leavingIncompleteLogsOut()
{
    AccountApp app;
    QVERIFY(openFromHome(app));
    // The home screen pushed the completion screen on boot because wanshan was "0".
    QCOMPARE(app.h.screenStack(), (QStringList{"ZYMenuController", "IndifyFileViewController"}));
    app.tap("leftButton");
    app.settle();
    // One logoff call is made, the member's keys go, the tab index and wanshan return to "0", and
    // the stack is left holding only the login screen.
    QCOMPARE(KitJournal::calls().filter("logoff").size(), 1);
    for (const char *key : {"USERID", "login", "complementTaskOver"})
        QVERIFY2(!app.prefs().hasKey(key), key);
    QCOMPARE(app.prefs().stringForKey("index"), QStringLiteral("0"));
    QCOMPARE(app.prefs().stringForKey("wanshan"), QStringLiteral("0"));
    QCOMPARE(app.h.screenStack(), QStringList{"LoginViewController"});
}

void ProfileCompletionTest::leavingCompleteDoesNothing()
{
    AccountApp app;
    app.prefs().setObject("1", "login");
    app.prefs().setObject("1", "wanshan");
    app.boot();
    // A completed profile: the home screen pushes nothing.
    QCOMPARE(app.h.screenStack(), QStringList{"ZYMenuController"});
    auto *nav = qobject_cast<NavigationController *>(Window::shared().rootViewController());
    // Pushed by hand, since the home screen asks for nothing once wanshan is "1".
    nav->pushViewController(new IndifyFileViewController, false);
    app.settle();
    app.tap("leftButton");
    app.settle();
    // Back on a completed profile keeps the login and the stack as they were.
    QVERIFY(KitJournal::calls().filter("logoff").isEmpty());
    QCOMPARE(app.prefs().stringForKey("login"), QStringLiteral("1"));
    QCOMPARE(app.h.screenStack(), (QStringList{"ZYMenuController", "IndifyFileViewController"}));
}

KORVEL_TEST_MAIN(ProfileCompletionTest)
#include "tst_profile_completion.moc"
