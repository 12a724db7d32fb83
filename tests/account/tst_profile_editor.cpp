/*
 * Drives the profile editor, InfefyPersonalViewController, inside a booted AccountApp whose
 * requests go to FakeBackend. The tests check how the member-details answer fills the form, how
 * submit builds the edit request, how picture uploads fill slots, thumbnails and prefs, and how
 * nickname input is limited. The helpers open the editor in one of two ways: pushed straight onto
 * the navigation stack, or reached through the centre tab. The upload and submit helpers count a
 * path's requests before acting and wait for that count to grow, so requests already made do not
 * satisfy a wait. cleanup clears the static image-picker provider and primary input language after
 * every test function.
 */
#include "account/AccountSteps.h"
#include "support/TestMain.h"

#include "account/InfefyPersonalViewController.h"
#include "app/DropList.h"
#include "app/ZYSelectedImageView.h"
#include "net/BVNetworkHandler.h"
#include "platform/ActionSheet.h"
#include "platform/ImagePicker.h"
#include "platform/InputModes.h"
#include "platform/NavigationController.h"
#include "platform/StateButton.h"
#include "platform/Window.h"

#include <QInputMethodEvent>
#include <QJsonDocument>
#include <QLabel>
#include <QListWidget>
#include <QTimeZone>

namespace {

// Back-end paths the fake answers and records; requestsFor filters its log by these exact strings.
const QString kDetail = QStringLiteral("/app/new/member/memberDetails.html");
const QString kUpload = QStringLiteral("/app/member/upload.html");
const QString kEdit = QStringLiteral("/app/new/member/editMember.html");

// A solid-colour RGB32 image of the given size, so the upload test can decode the sent bytes and
// compare dimensions.
QImage picture(int w, int h)
{
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(QColor(200, 80, 40));
    return image;
}

// Fixture member-details answer with the given keys merged in; the data columns below treat an
// invalid QVariant for a key as that key being missing.
QVariantMap memberAnswer(AccountApp &app, const QVariantMap &changes)
{
    return answerWithMember(app, kDetail, changes);
}

// Path of the personal-centre answer, read by the centre tab before the editor can be reached from
// it.
const QString kCentre = QStringLiteral("/app/new/myCenter.html");

// The personal centre through its tab, then the editor through the centre's
// "完善资料" strip, its record loaded.
InfefyPersonalViewController *editorThroughTheCentre(AccountApp &app)
{
    // Counts taken before tapping so the waits below react only to requests made after the tap,
    // not to ones made during boot or login.
    const int centres = int(app.fb.requestsFor(kCentre).size());
    const int details = int(app.fb.requestsFor(kDetail).size());
    // Each failing step returns nullptr, which the caller's QVERIFY turns into a test failure.
    if (!app.h.tap("tabItem4"))
        return nullptr;
    app.settle();
    // Each poll advances the harness clock by zero so queued work runs, then checks for a new
    // centre request and the strip's button.
    if (!app.h.waitUntil([&] {
            app.h.advance(0);
            return app.fb.requestsFor(kCentre).size() > centres && app.h.find("grayViewButton");
        }))
        return nullptr;
    // The strip hands the editor the pictures of the centre's answer, not of
    // the member shown before it.
    if (!app.h.waitForRequestsToEnd())
        return nullptr;
    // Lets the centre's answer be applied before the strip is tapped.
    app.settle();
    if (!app.h.tap("grayViewButton"))
        return nullptr;
    app.settle();
    // qobject_cast yields nullptr when the top screen is something other than the editor, and that
    // ends the helper.
    auto *editor = qobject_cast<InfefyPersonalViewController *>(app.h.topScreen());
    // A new details request alone is not enough; the nickname being filled shows its answer has
    // reached the form.
    if (!editor || !app.h.waitUntil([&] {
            QLineEdit *nick = app.field("nickFiled");
            return app.fb.requestsFor(kDetail).size() > details && nick && !nick->text().isEmpty();
        }))
        return nullptr;
    return editor;
}

// Member 10001 on the login stack; the editor pushed over it, its record loaded.
InfefyPersonalViewController *openEditor(AccountApp &app, const QStringList &pictures,
                                         const QString &headImg = QString(), bool waitForRecord = true)
{
    // Member id and the "wanshan" flag are written to prefs (value first, key second) before
    // boot(); the details request later carries this id as memberId.
    app.prefs().setObject("10001", "USERID");
    app.prefs().setObject("1", "wanshan");
    app.boot();
    auto *nav = qobject_cast<NavigationController *>(Window::shared().rootViewController());
    if (!nav)
        return nullptr;
    // Built directly rather than through the app's own screens, so the pictures and head image are
    // set before the push makes it load.
    auto *editor = new InfefyPersonalViewController;
    editor->setPushImageArray(pictures);
    // A null headImg leaves the setter uncalled; the "opener absent" row of mainPicture depends on
    // this difference from an empty or other string.
    if (!headImg.isNull())
        editor->setSelectedHeadImg(headImg);
    nav->pushViewController(editor, false);
    app.settle();
    // Callers pass false when the details answer is expected to fail, since the nickname would
    // then never fill and the wait would time out.
    if (waitForRecord) {
        if (!app.waitForRequest(kDetail))
            return nullptr;
        QLineEdit *nick = app.field("nickFiled");
        // Same loaded-record test as editorThroughTheCentre: a non-empty nickname.
        if (!app.h.waitUntil([&] { return nick && !nick->text().isEmpty(); }))
            return nullptr;
    }
    return editor;
}

// Three addresses on the fake back end plus one empty string; recordFillsTheForm checks that the
// empty entry produces no thumbnail and is left out of imageUrlAry.
QStringList fixturePictures(AccountApp &app)
{
    return {app.fb.baseUrl() + "/pictures/avatar_10001.png", app.fb.baseUrl() + "/pictures/post_02.png",
            app.fb.baseUrl() + "/pictures/post_07.png", QString("")};
}

// Picks a picture for the slot (tag 33 to 36) and waits for the upload to answer.
void uploadInto(AccountApp &app, int slotTag, const QImage &image)
{
    // The provider finishes each picker at once with the given image, so no picker UI is shown.
    ImagePicker::setProvider([image](ImagePicker *p) { p->finishWithImage(image); });
    const int before = int(app.fb.requestsFor(kUpload).size());
    app.tap(QStringLiteral("addBtn%1").arg(slotTag));
    // The slot button is expected to raise an action sheet; the newest visible one is taken and
    // its tag checked.
    const QList<ActionSheet *> sheets = ActionSheet::visibleSheets();
    QVERIFY(!sheets.isEmpty());
    ActionSheet *sheet = sheets.last();
    QCOMPARE(sheet->tag(), 255);
    // The button is chosen by title; if the title were absent indexOf would give -1 and no upload
    // would start, failing the wait below.
    sheet->dismissWithClickedButtonIndex(int(sheet->buttonTitles().indexOf(QStringLiteral("从相册选择"))));
    // Waits only for the upload request to be made, then lets the answer arrive and settles so the
    // editor applies it.
    QVERIFY(app.h.waitUntil([&] { return app.fb.requestsFor(kUpload).size() > before; }));
    app.letRequestsArrive();
    app.settle();
}

// Returns the tag of the single selected head button among stateButton10 to stateButton13, -1 if
// none is selected and -2 if several are; for example, only stateButton12 selected gives 12.
int selectedHeadTag(AccountApp &app)
{
    int tag = -1;
    for (int t = 10; t <= 13; ++t)
        if (auto *b = app.h.find<StateButton>(QStringLiteral("stateButton%1").arg(t)); b && b->isSelected()) {
            if (tag != -1)
                return -2; // more than one
            tag = t;
        }
    return tag;
}

// Taps submit and returns the newest edit request; if none appears within the wait, a
// default-constructed Request comes back and the caller's field checks fail.
FakeBackend::Request submitAndWait(AccountApp &app)
{
    const int before = int(app.fb.requestsFor(kEdit).size());
    app.tap("submitButton");
    if (!app.h.waitUntil([&] { return app.fb.requestsFor(kEdit).size() > before; }))
        return {};
    return app.fb.requestsFor(kEdit).last();
}

} // namespace

class ProfileEditorTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Runs after every test function, so a provider or language set by one test does not leak into
    // the next.
    void cleanup()
    {
        ImagePicker::setProvider({});
        InputModes::setPrimaryLanguage(QString());
    }

    void starSign_data();
    void starSign();
    void recordFillsTheForm();
    void refusedRecordKeepsTheDefaults_data();
    void refusedRecordKeepsTheDefaults();
    void recordBirthday_data();
    void recordBirthday();
    void mainPicture_data();
    void mainPicture();
    void submitRefusals_data();
    void submitRefusals();
    void submitSendsTheProfileAndGoesHome();
    void refusedSaveKeepsTheForm_data();
    void refusedSaveKeepsTheForm();
    void uploadFillsTheTappedSlot_data();
    void uploadFillsTheTappedSlot();
    void storedPicturesAndDeletedSlots();
    void anotherMembersPicturesStayTheirs();
    void listChoices_data();
    void listChoices();
    void nicknameLimit_data();
    void nicknameLimit();
    void composingIsNotCut();
    void birthdayLists();
};

// Rows sit on both sides of sign boundaries; impossible dates return an error string with the
// number of exclamation marks shown per row and leave constell at the value set before the call.
void ProfileEditorTest::starSign_data()
{
    QTest::addColumn<int>("month");
    QTest::addColumn<int>("day");
    QTest::addColumn<QString>("result");
    QTest::addColumn<QString>("constell");
    QTest::newRow("19 Jan") << 1 << 19 << "魔羯"
                            << "魔羯";
    QTest::newRow("20 Jan") << 1 << 20 << "水瓶"
                            << "水瓶";
    QTest::newRow("21 Dec") << 12 << 21 << "射手"
                            << "射手";
    QTest::newRow("22 Dec") << 12 << 22 << "魔羯"
                            << "魔羯";
    QTest::newRow("18 Apr") << 4 << 18 << "白羊"
                            << "白羊";
    QTest::newRow("30 Feb") << 2 << 30 << "错误日期格式!!"
                            << "射手";
    QTest::newRow("31 Apr") << 4 << 31 << "错误日期格式!!!"
                            << "射手";
    QTest::newRow("month 13") << 13 << 1 << "错误日期格式!"
                              << "射手";
    QTest::newRow("day 0") << 5 << 0 << "错误日期格式!"
                           << "射手";
}

void ProfileEditorTest::starSign()
{
    QFETCH(int, month);
    QFETCH(int, day);
    QFETCH(QString, result);
    QFETCH(QString, constell);
    // A bare editor with no app or back end: this checks only the star-sign computation and its
    // stored result.
    InfefyPersonalViewController editor;
    QCOMPARE(editor.constell(), QStringLiteral("魔羯"));
    // Sets constell to a value other than the initial one, so a row expecting no change can be
    // told apart from a reset.
    editor.getAstroWithMonth(12, 1); // 射手, so an error visibly leaves it alone
    QCOMPARE(editor.getAstroWithMonth(month, day), result);
    QCOMPARE(editor.constell(), constell);
}

void ProfileEditorTest::recordFillsTheForm()
{
    AccountApp app;
    InfefyPersonalViewController *editor = openEditor(app, fixturePictures(app), "2");
    QVERIFY(editor);
    // The first details request names the member id written to prefs by openEditor.
    const FakeBackend::Request detail = app.fb.requestsFor(kDetail).first();
    QCOMPARE(detail.field("memberId"), QStringLiteral("10001"));

    QCOMPARE(app.field("nickFiled")->text(), QStringLiteral("林小雨"));
    // 829756800000 ms is 18 April 1996, midnight in the device's zone: 白羊.
    QCOMPARE(app.h.find<QLabel>("timeyearLabel")->text(), QStringLiteral("1996"));
    QCOMPARE(app.h.find<QLabel>("timeMothLabel")->text(), QStringLiteral("04"));
    QCOMPARE(app.h.find<QLabel>("timedayLabel")->text(), QStringLiteral("18"));
    QCOMPARE(app.field("detailField100")->text(), QStringLiteral("把日子过成喜欢的样子"));
    QCOMPARE(app.field("detailField101")->text(), QStringLiteral("白羊"));
    QCOMPARE(app.h.find<QLabel>("jobLa")->text(), QStringLiteral("设计师"));
    QCOMPARE(app.h.find<QLabel>("loveLa")->text(), QStringLiteral("单身"));
    QCOMPARE(app.field("detailField104")->text(), QStringLiteral("浙江金华"));
    QCOMPARE(app.field("detailField105")->text(), QStringLiteral("摄影,旅行,烘焙"));
    QCOMPARE(app.field("detailField106")->text(), QStringLiteral("万达广场,婺江边,八咏楼"));
    QCOMPARE(app.field("detailField107")->text(),
             QStringLiteral("周末常在婺江边散步拍照，欢迎一起交流摄影～"));
    // detailField102 is read-only in a loaded form.
    QVERIFY(!app.field("detailField102")->isEnabled());
    // The record's "imgisnum" 1 wins over the opener's 2.
    QCOMPARE(selectedHeadTag(app), 10);

    // Three pictures from the opener, the empty one leaving its slot free.
    QCOMPARE(editor->imageUrlAry(), fixturePictures(app).mid(0, 3));
    // Thumbnails carry tag 1000 plus their index, in the order of the pictures given to the
    // editor.
    const QList<ZYSelectedImageView *> thumbs = editor->seletedImageViews();
    QCOMPARE(thumbs.size(), 3);
    for (int j = 0; j < 3; ++j) {
        QCOMPARE(thumbs.at(j)->tag(), 1000 + j);
        QCOMPARE(thumbs.at(j)->imageUrl(), fixturePictures(app).at(j));
    }
}

// Four ways a details answer can fail to yield a member: status 0, member given as a list, an HTML
// 500 page, and an answer with nulls everywhere.
void ProfileEditorTest::refusedRecordKeepsTheDefaults_data()
{
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<FakeBackend::Fault>("fault");
    QTest::newRow("refused") << QByteArray(R"({"status":0,"msg":"no"})") << FakeBackend::Fault::None;
    QTest::newRow("member is a list")
        << QByteArray(R"({"status":1,"data":{"member":[1,2]}})") << FakeBackend::Fault::None;
    QTest::newRow("html page") << QByteArray() << FakeBackend::Fault::Html500;
    QTest::newRow("nulls everywhere") << QByteArray() << FakeBackend::Fault::NullsEverywhere;
}

void ProfileEditorTest::refusedRecordKeepsTheDefaults()
{
    QFETCH(QByteArray, answer);
    QFETCH(FakeBackend::Fault, fault);
    AccountApp app;
    // An empty answer column keeps the fixture answer, so only the fault applies.
    if (!answer.isEmpty())
        app.fb.setAnswer(kDetail, answer);
    app.fb.setFault(kDetail, fault);
    // No pictures, no head image, and no wait for the record, since in these rows it never fills
    // the nickname.
    InfefyPersonalViewController *editor = openEditor(app, {}, QString(), false);
    QVERIFY(editor);
    // Waits for the request itself, then lets its answer arrive and settles before reading the
    // form.
    QVERIFY(app.waitForRequest(kDetail));
    app.letRequestsArrive();
    app.settle();
    // No "(null)" and no 1970: an empty record leaves the form as built.
    QCOMPARE(app.h.find<QLabel>("timeyearLabel")->text(), QStringLiteral("1990"));
    QCOMPARE(app.h.find<QLabel>("timeMothLabel")->text(), QStringLiteral("01"));
    QCOMPARE(app.h.find<QLabel>("timedayLabel")->text(), QStringLiteral("01"));
    QVERIFY(!app.field("nickFiled")->text().contains("null"));
    QVERIFY(!app.field("detailField100")->text().contains("null"));
    QCOMPARE(editor->constell(), QStringLiteral("魔羯"));
    // A failed record raises no alert either.
    QVERIFY(app.h.alerts().isEmpty());
}

void ProfileEditorTest::recordBirthday_data()
{
    QTest::addColumn<QVariant>("birthday"); // invalid = key missing
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("constell");
    // Birthdays are built as local midnight in this zone and converted to milliseconds since the
    // epoch, as the back end sends them.
    const QTimeZone zone("Asia/Shanghai");
    QTest::newRow("none on record") << QVariant() << "1990-01-01"
                                    << "魔羯";
    // A zero timestamp counts as no birthday and leaves the built default, while a real timestamp
    // in 1970 is shown as it is.
    QTest::newRow("zero") << QVariant(0) << "1990-01-01"
                          << "魔羯";
    QTest::newRow("a real 1970 birthday")
        << QVariant(QDateTime(QDate(1970, 6, 1), QTime(0, 0), zone).toMSecsSinceEpoch()) << "1970-06-01"
        << "双子";
    // The same milliseconds sent as a digit string are read like the number.
    QTest::newRow("as text") << QVariant(QString::number(
                                    QDateTime(QDate(2005, 3, 15), QTime(0, 0), zone).toMSecsSinceEpoch()))
                             << "2005-03-15"
                             << "双鱼";
}

void ProfileEditorTest::recordBirthday()
{
    QFETCH(QVariant, birthday);
    QFETCH(QString, shown);
    QFETCH(QString, constell);
    AccountApp app;
    // A sparse record: the missing texts stay empty rather than reading "(null)".
    app.fb.setAnswer(kDetail, QVariant(memberAnswer(app, {{"birthday", birthday},
                                                          {"signature", QVariant()},
                                                          {"home", QVariant()},
                                                          {"job", QVariant()}})));
    InfefyPersonalViewController *editor = openEditor(app, fixturePictures(app), "1");
    QVERIFY(editor);
    QCOMPARE(editor->constell(), constell);
    QCOMPARE(app.field("detailField101")->text(), constell);
    QCOMPARE(app.field("detailField100")->text(), QString());
    QCOMPARE(app.field("detailField104")->text(), QString());
    QCOMPARE(app.h.find<QLabel>("jobLa")->text(), QString());
    // Submitting echoes the birthday as yyyy-MM-dd and sends empty strings for the texts the
    // record lacked.
    const FakeBackend::Request r = submitAndWait(app);
    QCOMPARE(r.field("birthday"), shown);
    QCOMPARE(r.field("signature"), QString());
    QCOMPARE(r.field("job"), QString());
}

// A record value from 1 to 4, as text or number, selects stateButton9 plus that value and is sent
// back. Otherwise an opener value from 1 to 4 is used in the same way. When neither gives one,
// button 10 is selected, except for opener 5 where none is, and "1" is sent. Example: record "3"
// with opener "1" selects 12 and sends "3".
void ProfileEditorTest::mainPicture_data()
{
    QTest::addColumn<QVariant>("imgisnum"); // the record's; invalid = key missing
    QTest::addColumn<QString>("headImg");   // the opener's; null = not set
    QTest::addColumn<int>("selected");      // -1: none
    QTest::addColumn<QString>("sent");
    QTest::newRow("record 3") << QVariant("3") << "1" << 12 << "3";
    QTest::newRow("record number 4") << QVariant(4) << QString() << 13 << "4";
    QTest::newRow("empty, opener 0") << QVariant("") << "0" << 10 << "1";
    QTest::newRow("empty, opener absent") << QVariant("") << QString() << 10 << "1";
    QTest::newRow("empty, opener 4") << QVariant("") << "4" << 13 << "4";
    QTest::newRow("empty, opener 5") << QVariant("") << "5" << -1 << "1";
    QTest::newRow("empty, opener text") << QVariant("") << "abc" << 10 << "1";
    QTest::newRow("record 0 keeps opener") << QVariant("0") << "2" << 11 << "2";
    QTest::newRow("record 9 keeps opener") << QVariant(9) << "3" << 12 << "3";
    QTest::newRow("no key keeps opener") << QVariant() << "2" << 11 << "2";
}

void ProfileEditorTest::mainPicture()
{
    QFETCH(QVariant, imgisnum);
    QFETCH(QString, headImg);
    QFETCH(int, selected);
    QFETCH(QString, sent);
    AccountApp app;
    app.fb.setAnswer(kDetail, QVariant(memberAnswer(app, {{"imgisnum", imgisnum}})));
    // The opener's head image goes in through openEditor before the record arrives.
    QVERIFY(openEditor(app, fixturePictures(app), headImg));
    QCOMPARE(selectedHeadTag(app), selected);
    QCOMPARE(submitAndWait(app).field("imgisnum"), sent);

    // A tap moves the choice to the tapped button alone.
    app.tap("stateButton12");
    QCOMPARE(selectedHeadTag(app), 12);
    QCOMPARE(submitAndWait(app).field("imgisnum"), QStringLiteral("3"));
}

// The first row gives no pictures and sets a task id and expects the avatar refusal; the others
// clear one required field.
void ProfileEditorTest::submitRefusals_data()
{
    QTest::addColumn<bool>("pictures");
    QTest::addColumn<QString>("clearField");
    QTest::addColumn<QString>("message");
    QTest::newRow("from the task centre") << false << QString() << "头像不能为空";
    QTest::newRow("no nickname") << true << "nickFiled"
                                 << "昵称不能为空";
    QTest::newRow("no interests") << true << "detailField105"
                                  << "兴趣不能为空";
}

void ProfileEditorTest::submitRefusals()
{
    QFETCH(bool, pictures);
    QFETCH(QString, clearField);
    QFETCH(QString, message);
    AccountApp app;
    InfefyPersonalViewController *editor =
        openEditor(app, pictures ? fixturePictures(app) : QStringList{}, pictures ? "1" : QString());
    QVERIFY(editor);
    // The task id is set only in the row without pictures, after the record has loaded.
    if (!pictures)
        editor->setTaskID("95");
    if (!clearField.isEmpty())
        app.field(clearField)->clear();
    app.tap("submitButton");
    // Exactly one warning, the expected one.
    QCOMPARE(app.warnings(), QStringList{message});
    app.letRequestsArrive();
    // Even after letting pending requests arrive, a refused submit has sent no edit request.
    QVERIFY(app.fb.requestsFor(kEdit).isEmpty());
}

void ProfileEditorTest::submitSendsTheProfileAndGoesHome()
{
    AccountApp app;
    // 15 March 2005, midnight in the device's zone.
    const qint64 birthday =
        QDateTime(QDate(2005, 3, 15), QTime(0, 0), QTimeZone("Asia/Shanghai")).toMSecsSinceEpoch();
    // A record whose birthday is local midnight of the sent date, so the expected "2005-03-15"
    // follows from it.
    app.fb.setAnswer(kDetail, QVariant(memberAnswer(app, {{"birthday", birthday}})));
    InfefyPersonalViewController *editor = openEditor(app, fixturePictures(app), "1");
    QVERIFY(editor);
    // Kept so the stack after a successful save can be compared with its first entry.
    const QStringList stackBefore = app.h.screenStack();
    // A typed constellation replaces the one derived from the birthday, and the request sends the
    // typed value.
    app.type("detailField101", QStringLiteral("双鱼"));
    app.type("nickFiled", QStringLiteral("小雨"));

    const FakeBackend::Request r = submitAndWait(app);
    // QCOMPARE on a list of pairs checks field order as well as values, and that no other field
    // was sent.
    const QList<QPair<QString, QString>> expected{
        {"id", "10001"},
        {"name", "小雨"},
        {"birthday", "2005-03-15"},
        {"interest", "摄影,旅行,烘焙"},
        {"imgisnum", "1"},
        {"emotional", "单身"},
        {"job", "设计师"},
        {"Constellation", "双鱼"},
        {"personageExplain", "周末常在婺江边散步拍照，欢迎一起交流摄影～"},
        {"visits", "万达广场,婺江边,八咏楼"},
        {"signature", "把日子过成喜欢的样子"},
        {"home", "浙江金华"}};
    // No picture went up and none is stored: no picture field travels.
    QCOMPARE(r.fields, expected);

    QVERIFY(app.waitForToast(QStringLiteral("资料修改成功")));
    // On success the editor's picture list is stored under "Array" and complementTaskOver becomes
    // 1.
    QCOMPARE(app.prefs().objectForKey("Array").toStringList(), editor->imageUrlAry());
    QCOMPARE(app.prefs().integerForKey("complementTaskOver"), 1);
    // Settles on each poll until only one screen is left; the following check shows it is the
    // stack's original first screen.
    QVERIFY(app.h.waitUntil([&] {
        app.settle();
        return app.h.screenStack().size() == 1;
    }));
    QCOMPARE(app.h.screenStack(), stackBefore.mid(0, 1));
}

// Rows pair an edit answer body with a fault; message is the expected warning, and an empty
// message means no alert and no toast at all.
void ProfileEditorTest::refusedSaveKeepsTheForm_data()
{
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<FakeBackend::Fault>("fault");
    QTest::addColumn<QString>("message");
    const QByteArray refused(R"({"status":0,"msg":"昵称已被使用"})");
    QTest::newRow("refused") << refused << FakeBackend::Fault::None << "昵称已被使用";
    // An error status is no answer, whatever its body: a failed save shows nothing.
    QTest::newRow("html 500") << refused << FakeBackend::Fault::Html500 << "";
    QTest::newRow("success on an error status")
        << QByteArray(R"({"status":1,"msg":"资料修改成功","data":{"complement":1}})")
        << FakeBackend::Fault::Json500 << "";
    // Nothing to show from the back end: the alert still says what happened.
    QTest::newRow("blank msg") << QByteArray(R"({"status":0,"msg":""})") << FakeBackend::Fault::None
                               << "网络异常, 请检查网络";
    QTest::newRow("bare value") << refused << FakeBackend::Fault::BareValue << "网络异常, 请检查网络";
}

void ProfileEditorTest::refusedSaveKeepsTheForm()
{
    QFETCH(QByteArray, answer);
    QFETCH(FakeBackend::Fault, fault);
    QFETCH(QString, message);
    AccountApp app;
    // Stored as the string "0" so the check after the failed save can show it was not rewritten.
    app.prefs().setObject("0", "complementTaskOver");
    app.fb.setAnswer(kEdit, answer);
    app.fb.setFault(kEdit, fault);
    QVERIFY(openEditor(app, fixturePictures(app), "1"));
    const QStringList stack = app.h.screenStack();
    app.type("nickFiled", QStringLiteral("小雨"));
    submitAndWait(app);
    // With nothing expected on screen, the test waits until BVNetworkHandler holds no items, so
    // the request has ended before the absence of alerts is checked.
    if (message.isEmpty()) {
        QVERIFY(app.h.waitUntil([] { return BVNetworkHandler::sharedInstance().networkItems().isEmpty(); }));
        app.h.processEvents();
        QVERIFY(app.h.alerts().isEmpty());
        QVERIFY(app.h.toasts().isEmpty());
    } else {
        QVERIFY(app.h.waitUntil([&] { return !app.h.alerts().isEmpty(); }));
        QCOMPARE(app.warnings(), QStringList{message});
    }
    // Later submits in this test should reach the answer without the fault.
    app.fb.clearFault(kEdit);
    app.settle();
    QCOMPARE(app.h.screenStack(), stack);
    QCOMPARE(app.field("nickFiled")->text(), QStringLiteral("小雨"));
    QCOMPARE(app.prefs().stringForKey("complementTaskOver"), QStringLiteral("0"));
    // A failed save does not store the picture list.
    QVERIFY(!app.prefs().hasKey("Array"));

    // A save answer without "complement" takes the stored flag away.
    app.dismissAlerts();
    // A success whose data lacks "complement" removes the complementTaskOver key rather than
    // leaving "0".
    app.fb.setAnswer(kEdit, QByteArray(R"({"status":1,"msg":"ok","data":{}})"));
    submitAndWait(app);
    QVERIFY(app.waitForToast(QStringLiteral("ok")));
    QVERIFY(!app.prefs().hasKey("complementTaskOver"));
}

// An empty answer keeps the fixture upload answer, which gives the upload_photo_s address checked
// below; the other rows fail by refusal, a missing address or a dropped connection.
void ProfileEditorTest::uploadFillsTheTappedSlot_data()
{
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<FakeBackend::Fault>("fault");
    QTest::addColumn<bool>("ok");
    QTest::newRow("uploaded") << QByteArray() << FakeBackend::Fault::None << true;
    QTest::newRow("refused") << QByteArray(R"({"status":0,"msg":"too big"})") << FakeBackend::Fault::None
                             << false;
    QTest::newRow("no address") << QByteArray(R"({"status":1,"data":{}})") << FakeBackend::Fault::None
                                << false;
    QTest::newRow("connection dropped") << QByteArray() << FakeBackend::Fault::CloseConnection << false;
}

void ProfileEditorTest::uploadFillsTheTappedSlot()
{
    QFETCH(QByteArray, answer);
    QFETCH(FakeBackend::Fault, fault);
    QFETCH(bool, ok);
    AccountApp app;
    // No pictures given, so the only thumbnail can come from the upload.
    InfefyPersonalViewController *editor = openEditor(app, {}, QString());
    QVERIFY(editor);
    if (!answer.isEmpty())
        app.fb.setAnswer(kUpload, answer);
    app.fb.setFault(kUpload, fault);
    // Slot tag 35 lands at index 2, prefs key image3, thumbnail tag 1002 and request field img3,
    // as the checks below show.
    uploadInto(app, 35, picture(1200, 900));

    // Written as picked, not scaled, under "file".
    const FakeBackend::Request r = app.fb.requestsFor(kUpload).last();
    // One file part named "file", whose bytes decode to the full 1200 by 900 picture.
    QCOMPARE(r.files.size(), 1);
    QCOMPARE(r.files.first().name, QStringLiteral("file"));
    QImage sent;
    QVERIFY(sent.loadFromData(r.files.first().data));
    QCOMPARE(sent.size(), QSize(1200, 900));

    const QString url = app.fb.baseUrl() + QStringLiteral("/pictures/upload_photo_s.png");
    const QList<ZYSelectedImageView *> thumbs = editor->seletedImageViews();
    // Any failed upload leaves no thumbnail, no image3 key, an empty slot and no alert.
    if (!ok) {
        QVERIFY(thumbs.isEmpty());
        QVERIFY(!app.prefs().hasKey("image3"));
        QVERIFY(editor->image(2).isEmpty());
        QVERIFY(app.h.alerts().isEmpty());
        return;
    }
    // The upload's thumbnail is 70 by 70, and its address is held both by the editor and under the
    // prefs key.
    QCOMPARE(thumbs.size(), 1);
    QCOMPARE(thumbs.first()->tag(), 1002);
    QCOMPARE(thumbs.first()->size(), QSize(70, 70));
    QCOMPARE(editor->image(2), url);
    QCOMPARE(app.prefs().stringForKey("image3"), url);
    // Uploaded again into the same slot: one thumbnail, the newest picture.
    app.fb.setAnswer(kUpload, QByteArray(R"({"status":1,"data":{"sPhotoUrl":"http://x/new.png"}})"));
    uploadInto(app, 35, picture(100, 100));
    QCOMPARE(editor->seletedImageViews().size(), 1);
    QCOMPARE(editor->image(2), QStringLiteral("http://x/new.png"));
    QCOMPARE(app.prefs().stringForKey("image3"), QStringLiteral("http://x/new.png"));
    QCOMPARE(submitAndWait(app).field("img3"), QStringLiteral("http://x/new.png"));
}

void ProfileEditorTest::storedPicturesAndDeletedSlots()
{
    AccountApp app;
    // Stored addresses for the first and fourth slots exist before the editor opens.
    app.prefs().setObject("http://x/stored1.png", "image1");
    app.prefs().setObject("http://x/stored4.png", "image4");
    InfefyPersonalViewController *editor = openEditor(app, fixturePictures(app), "1");
    QVERIFY(editor);
    // Slot tag 34 becomes img2 in the request.
    uploadInto(app, 34, picture(300, 300));
    const QString url = app.fb.baseUrl() + QStringLiteral("/pictures/upload_photo_s.png");

    // The first slot's thumbnail goes: its stored address goes with it.
    ZYSelectedImageView *first = nullptr;
    // Tag 1000 is the thumbnail of the first picture given to the editor.
    for (ZYSelectedImageView *v : editor->seletedImageViews())
        if (v->tag() == 1000)
            first = v;
    QVERIFY(first);
    // Deleting that thumbnail removes the image1 key, while imageUrlAry keeps its three entries.
    first->delete_();
    app.h.processEvents();
    QVERIFY(!app.prefs().hasKey("image1"));
    QCOMPARE(editor->imageUrlAry().size(), 3);

    // Here, and in submitSendsTheProfileAndGoesHome, an img field is sent only where an imageN key
    // is stored: img3 is absent though a third picture was given, and img4 comes from prefs.
    FakeBackend::Request r = submitAndWait(app);
    QVERIFY(!r.hasField("img1"));
    QCOMPARE(r.field("img2"), url);
    QVERIFY(!r.hasField("img3"));
    QCOMPARE(r.field("img4"), QStringLiteral("http://x/stored4.png"));
}

// Member A uploads pictures and logs out; member B, on the same device, edits
// a profile: none of A's picture addresses goes out as B's.
void ProfileEditorTest::anotherMembersPicturesStayTheirs()
{
    AccountApp app;
    app.boot();
    // A marker that must appear in none of the second member's request fields.
    const QString aPicture = QStringLiteral("http://pictures.example/a-slot3.png");

    QVERIFY(logInAs(app, {{"id", 10001}, {"phone", "13812345678"}}));
    // complementTaskOver 0 in the centre answer; editorThroughTheCentre needs the strip's
    // grayViewButton to appear before it can tap it.
    app.fb.setAnswer(kCentre, QVariant(answerWithMember(app, kCentre, {{"complementTaskOver", 0}})));
    QVERIFY(editorThroughTheCentre(app));
    app.fb.setAnswer(kUpload,
                     QVariant(QVariantMap{{"status", 1}, {"data", QVariantMap{{"sPhotoUrl", aPicture}}}}));
    uploadInto(app, 35, picture(300, 300));
    // The first member's upload is now stored under image3.
    QCOMPARE(app.prefs().stringForKey("image3"), aPicture);
    // Back to the personal centre, then the exit button returns to the login screen.
    app.tap("leftButton");
    QVERIFY(app.waitForTop("PersonalViewController"));
    app.tap("exitButton");
    QVERIFY(app.waitForTop("LoginViewController"));

    QVERIFY(logInAs(app, {{"id", 10002}, {"name", "陈阿明"}, {"phone", "13957912345"}}));
    // The second member's centre answer has an img1 address and empty img2 to img4.
    app.fb.setAnswer(kCentre, QVariant(answerWithMember(app, kCentre,
                                                        {{"id", 10002},
                                                         {"name", "陈阿明"},
                                                         {"complementTaskOver", 0},
                                                         {"img1", "http://pictures.example/b-1.png"},
                                                         {"img2", ""},
                                                         {"img3", ""},
                                                         {"img4", ""}})));
    QVERIFY(editorThroughTheCentre(app));
    const FakeBackend::Request r = submitAndWait(app);
    QCOMPARE(r.field("id"), QStringLiteral("10002"));
    // Every field value is scanned for the first member's marker; QVERIFY2 reports the name of the
    // field that failed.
    for (const auto &f : r.fields)
        QVERIFY2(!f.second.contains("a-slot3"), qPrintable(f.first));
    QVERIFY(!r.hasField("img3"));
}

// Whether a job is chosen after "other" has been typed, and the emotional value expected in the
// request.
void ProfileEditorTest::listChoices_data()
{
    QTest::addColumn<bool>("jobAfterwards");
    QTest::addColumn<QString>("emotional");
    QTest::newRow("other, typed") << false << "异地恋";
    QTest::newRow("a job chosen afterwards") << true << "单身";
}

void ProfileEditorTest::listChoices()
{
    QFETCH(bool, jobAfterwards);
    QFETCH(QString, emotional);
    AccountApp app;
    InfefyPersonalViewController *editor = openEditor(app, fixturePictures(app), "1");
    QVERIFY(editor);
    // One DropList serves both the job and the status buttons, refilled and moved for each.
    DropList *drop = editor->drop();
    QVERIFY(!drop->isVisible());

    app.tap("jobBtn");
    QVERIFY(drop->isVisible());
    // The job list has 11 entries and opens at y 210; the status list has 5 and opens at y 250.
    QCOMPARE(drop->listArr().size(), 11);
    QCOMPARE(drop->geometry().y(), 210);
    // A tap elsewhere closes it without a choice.
    app.tap("timeyearLabel");
    QVERIFY(!drop->isVisible());
    QCOMPARE(app.h.find<QLabel>("jobLa")->text(), QStringLiteral("设计师"));
    app.tap("jobBtn");
    // choose takes a zero-based row, so 8 picks the ninth job.
    drop->choose(8);
    QVERIFY(!drop->isVisible());
    QCOMPARE(app.h.find<QLabel>("jobLa")->text(), QStringLiteral("教育/培训"));

    app.tap("loveBtn");
    QCOMPARE(drop->listArr().size(), 5);
    QCOMPARE(drop->geometry().y(), 250);
    drop->choose(2);
    QCOMPARE(app.h.find<QLabel>("loveLa")->text(), QStringLiteral("已婚"));
    app.tap("loveBtn");
    // The last status row hides loveBtn and moves focus to loveField for typing.
    drop->choose(4); // 其他
    auto *loveBtn = editor->view()->findChild<StateButton *>("loveBtn");
    QVERIFY(loveBtn->isHidden());
    QVERIFY(app.field("loveField")->hasFocus());
    app.h.type(app.field("loveField"), QStringLiteral("异地恋"));
    if (jobAfterwards) {
        // listButton is called directly with jobBtn, then the eleventh job is chosen.
        editor->listButton(app.h.find<StateButton>("jobBtn"));
        drop->choose(10);
    }
    const FakeBackend::Request r = submitAndWait(app);
    // After "其他", the label still holds the record's status; a later job choice makes it count.
    QCOMPARE(r.field("emotional"), jobAfterwards ? QStringLiteral("已婚") : emotional);
    // The request sends the job chosen last in each row.
    QCOMPARE(r.field("job"), jobAfterwards ? QStringLiteral("学生") : QStringLiteral("教育/培训"));
}

// The nickname holds at most 8 counted characters. In zh-Hans a ninth is cut with a warning,
// question marks not counted. In en-US the cut comes without a warning and drops question marks:
// "ab?cdefgh" plus "i" becomes "abcdefgh".
void ProfileEditorTest::nicknameLimit_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("result");
    QTest::addColumn<bool>("alert");
    QTest::newRow("en-US, ninth cut") << "en-US"
                                      << "abcdefgh"
                                      << "i"
                                      << "abcdefgh" << false;
    QTest::newRow("zh, eighth") << "zh-Hans"
                                << "一二三四五六七"
                                << "八"
                                << "一二三四五六七八" << false;
    QTest::newRow("zh, ninth cut") << "zh-Hans"
                                   << "一二三四五六七八"
                                   << "九"
                                   << "一二三四五六七八" << true;
    QTest::newRow("question marks do not count") << "zh-Hans"
                                                 << "一二三四五六七?"
                                                 << "八"
                                                 << "一二三四五六七?八" << false;
    QTest::newRow("question marks dropped on a cut") << "en-US"
                                                     << "ab?cdefgh"
                                                     << "i"
                                                     << "abcdefgh" << false;
}

void ProfileEditorTest::nicknameLimit()
{
    QFETCH(QString, language);
    QFETCH(QString, start);
    QFETCH(QString, typed);
    QFETCH(QString, result);
    QFETCH(bool, alert);
    AccountApp app;
    QVERIFY(openEditor(app, fixturePictures(app), "1"));
    // Set after the editor opens; cleanup resets it.
    InputModes::setPrimaryLanguage(language);
    QLineEdit *nick = app.field("nickFiled");
    nick->setText(start);
    // Cursor at the end so typing appends to the start text.
    nick->setCursorPosition(int(start.size()));
    app.h.type(nick, typed);
    QCOMPARE(nick->text(), result);
    QCOMPARE(app.warnings(), alert ? QStringList{"昵称不能超过8个汉字！"} : QStringList{});
}

void ProfileEditorTest::composingIsNotCut()
{
    AccountApp app;
    QVERIFY(openEditor(app, fixturePictures(app), "1"));
    InputModes::setPrimaryLanguage("zh-Hans");
    QLineEdit *nick = app.field("nickFiled");
    nick->setText(QStringLiteral("一二三四五六七八"));
    nick->setFocus();
    // A ninth character committed while the next one is still being composed stays for now.
    QInputMethodEvent composing(QStringLiteral("shi"), {});
    composing.setCommitString(QStringLiteral("九"));
    QApplication::sendEvent(nick, &composing);
    app.h.processEvents();
    QCOMPARE(nick->text(), QStringLiteral("一二三四五六七八九"));
    QVERIFY(app.h.alerts().isEmpty());
    // Committing the composed text ends the composition: the limit applies.
    QInputMethodEvent commit;
    commit.setCommitString(QStringLiteral("十"));
    QApplication::sendEvent(nick, &commit);
    app.h.processEvents();
    QCOMPARE(nick->text(), QStringLiteral("一二三四五六七八"));
    QCOMPARE(app.warnings(), QStringList{"昵称不能超过8个汉字！"});
}

void ProfileEditorTest::birthdayLists()
{
    AccountApp app;
    InfefyPersonalViewController *editor = openEditor(app, fixturePictures(app), "1");
    QVERIFY(editor);
    // Years run from first to last inclusive: 2016 − 1960 + 1 = 57 entries; the month and day
    // lists hold 12 and 31.
    QCOMPARE(editor->selections().size(), 57);
    QCOMPARE(editor->selections().first(), QStringLiteral("1960"));
    QCOMPARE(editor->selections().last(), QStringLiteral("2016"));
    QCOMPARE(editor->sconedselections().size(), 12);
    QCOMPARE(editor->threeselections().size(), 31);

    // The year list opens at its top; a choice lands in the year label and is sent.
    app.tap("yearButton");
    SGPopSelectView *pop = editor->popView();
    QVERIFY(pop && pop->visible());
    QCOMPARE(pop->type(), QStringLiteral("year"));
    QListWidget *table = pop->tableView();
    // The first row's rect meets the viewport, so the list opens scrolled to its top.
    QVERIFY(table->viewport()->rect().intersects(table->visualItemRect(table->item(0))));
    // Row 2 is the third year, 1960 + 2 = 1962.
    pop->tapRow(2);
    app.settle();
    QCOMPARE(app.h.find<QLabel>("timeyearLabel")->text(), QStringLiteral("1962"));
    app.tap("dayButton");
    QCOMPARE(editor->popView()->type(), QStringLiteral("day"));
    // Row 30 is the 31st day; the month label still holds the record's "04", so the request
    // carries the three labels joined.
    editor->popView()->tapRow(30);
    app.settle();
    QCOMPARE(submitAndWait(app).field("birthday"), QStringLiteral("1962-04-31"));
}

// The test class is declared with Q_OBJECT in this .cpp, so its moc output is included right
// after.
KORVEL_TEST_MAIN(ProfileEditorTest)
#include "tst_profile_editor.moc"
