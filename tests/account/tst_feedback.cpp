/*
 * Tests the feedback screen through AccountApp against the fake back end. The tests cover the
 * length a text needs before it is sent, the fields the feedback request carries, what an accepted
 * or refused answer does to the screen, and how a picked screenshot is scaled, uploaded and named
 * in the request. FeedbackScreen boots with member 10001 stored and pushes an IdeaViewController.
 * Its helpers tap, then wait until the back end has seen one more request of that kind and the
 * network handler holds no items. Upload answers must be set before a pick, since the pick starts
 * the upload at once.
 */
#include "AccountSteps.h"
#include "support/TestMain.h"

#include "account/IdeaViewController.h"
#include "net/BVNetworkHandler.h"
#include "platform/ImagePicker.h"
#include "platform/Log.h"
#include "platform/NavigationController.h"
#include "platform/StateButton.h"
#include "platform/Window.h"

#include <QLabel>
#include <QPlainTextEdit>

namespace {

// Both addresses are matched against what the fake back end recorded, so a test counts and reads
// only the requests of one kind.
const QString kFeedback = QStringLiteral("/app/feedback.html");
const QString kUpload = QStringLiteral("/app/member/upload.html");
// Exactly 15 characters long, the shortest text the minimumLength rows expect to be sent, so the
// tests that need a sendable text use it.
const QString kFifteen = QStringLiteral("这个应用很好用但是希望更快一点");

struct FeedbackScreen
{
    AccountApp app;
    IdeaViewController *screen = nullptr;

    FeedbackScreen()
    {
        // Stored before boot so the screen sends 10001 as memberId, as minimumLength checks.
        AccountApp::prefs().setObject(QStringLiteral("10001"), "USERID");
        app.boot();
        auto *nav = qobject_cast<NavigationController *>(Window::shared().rootViewController());
        screen = new IdeaViewController;
        nav->pushViewController(screen, false);
        app.settle();
    }
    // The picker provider is process-wide, so it is cleared here to keep one test's picture out of
    // the next.
    ~FeedbackScreen() { ImagePicker::setProvider({}); }

    void write(const QString &text)
    {
        auto *edit = app.h.find<QPlainTextEdit>("ideaTextView");
        QVERIFY(edit);
        app.h.type(edit, text);
    }
    // Submits and waits until the feedback request has been answered.
    bool submit()
    {
        // Counted before the tap so the wait ends on this submit's request, not on one an earlier
        // submit in the same test left.
        const auto before = app.fb.requestsFor(kFeedback).size();
        if (!app.h.tap(QStringLiteral("rigjtButtom")))
            return false;
        // The count alone is not enough: the back end records a request before the screen's
        // callback has run, so idle() is also required before results are read.
        return app.h.waitUntil([&] { return app.fb.requestsFor(kFeedback).size() > before && idle(); });
    }
    // Picks the picture and waits for its upload to be answered.
    bool pick(const QImage &image)
    {
        // The image is captured by value and handed back as soon as the picker opens, standing in
        // for a person choosing a picture.
        ImagePicker::setProvider([image](ImagePicker *p) { p->finishWithImage(image); });
        const auto before = app.fb.requestsFor(kUpload).size();
        if (!app.h.tap(QStringLiteral("addImageButotn")))
            return false;
        // Same rule as submit: a new upload recorded and every callback run, so imageUrl and the
        // button's picture are final when this returns.
        return app.h.waitUntil([&] { return app.fb.requestsFor(kUpload).size() > before && idle(); });
    }
    // Every request has been answered and its callbacks have run.
    static bool idle() { return BVNetworkHandler::sharedInstance().networkItems().isEmpty(); }
    // photoUrl is sent whatever the status, so a refused answer still names an address;
    // laterPicksReplaceEarlierOnes relies on this to show a refused address is not taken.
    void answerUpload(const QString &url, int status = 1)
    {
        app.fb.setAnswer(kUpload, QVariantMap{{"status", status},
                                              {"msg", status == 1 ? "上传成功" : "上传失败"},
                                              {"data", QVariantMap{{"photoUrl", url}}}});
    }
    // Needs a non-empty screen stack; the fixture always has at least the pushed screen.
    QString topScreen() const { return app.h.screenStack().last(); }
};

// A solid colour is enough, as only the size is checked after scaling.
QImage picture(int w, int h)
{
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(QColor(40, 160, 90));
    return image;
}

} // namespace

class FeedbackTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Geometry is asserted for the harness's window, with panels spanning its full 320 width.
    void layout()
    {
        FeedbackScreen f;
        QCOMPARE(f.screen->title(), QStringLiteral("意见反馈"));
        QVERIFY(f.screen->tabBar()->isHidden());
        QCOMPARE(f.app.h.find("topPanel")->geometry(), QRect(0, 0, 320, 120));
        QCOMPARE(f.app.h.find("textPanel")->geometry(), QRect(0, 130, 320, 220));
        QCOMPARE(f.app.h.find("addImageButotn")->geometry(), QRect(10, 40, 50, 50));
        auto *placeholder = f.app.h.find<QLabel>("ideaPlaceholder");
        QVERIFY(placeholder && placeholder->isVisible());
        QCOMPARE(placeholder->text(), QStringLiteral("| 请输入意见建议"));
        QCOMPARE(f.app.h.find<QPushButton>("rigjtButtom")->text(), QStringLiteral("提交"));

        // The hint goes for good once the member starts writing.
        f.write(QStringLiteral("你"));
        // Looked up again because the hint may be removed rather than hidden; either passes.
        placeholder = f.app.h.find<QLabel>("ideaPlaceholder");
        QVERIFY(!placeholder || !placeholder->isVisible());
    }

    // The 14 and 15 rows fix the limit. The trailing-blank row shows a blank counts toward the 15,
    // so the text is not trimmed before counting.
    void minimumLength_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("sent");
        QTest::newRow("14 characters") << QStringLiteral("12345678901234") << false;
        QTest::newRow("15 characters") << QStringLiteral("123456789012345") << true;
        QTest::newRow("14 and a trailing blank") << QStringLiteral("12345678901234 ") << true;
        QTest::newRow("15 Chinese characters") << kFifteen << true;
        QTest::newRow("nothing") << QString() << false;
    }
    void minimumLength()
    {
        QFETCH(QString, text);
        QFETCH(bool, sent);
        FeedbackScreen f;
        // Typing is skipped for the empty row, so the tap meets an untouched field.
        if (!text.isEmpty())
            f.write(text);
        QVERIFY(f.app.h.tap(QStringLiteral("rigjtButtom")));
        if (!sent) {
            QVERIFY(f.app.waitForToast(QStringLiteral("评论的内容字数不能少于15个")));
            // Lets any late request arrive before checking none was sent, so a send after the
            // toast would still fail the test.
            f.app.letRequestsArrive();
            QVERIFY(f.app.fb.requestsFor(kFeedback).isEmpty());
            return;
        }
        QVERIFY(f.app.waitForRequest(kFeedback));
        const auto request = f.app.fb.requestsFor(kFeedback).first();
        // Without a screenshot there is no "img" field at all.
        QCOMPARE(request.fieldNames(), (QStringList{"memberId", "content"}));
        QCOMPARE(request.field("memberId"), QStringLiteral("10001"));
        QCOMPARE(request.field("content"), text);
    }

    void acceptedFeedbackLeaves()
    {
        FeedbackScreen f;
        f.app.fb.setAnswer(kFeedback, QVariantMap{{"status", 1}, {"msg", "感谢反馈"}});
        QStringList log;
        // The sink is set only around the submit; it captures the local list, so it is cleared
        // before the test goes on.
        Log::setSink([&](const QString &line) { log.append(line); });
        f.write(kFifteen);
        QVERIFY(f.submit());
        Log::setSink({});
        QVERIFY(f.app.waitForToast(QStringLiteral("感谢反馈")));
        // The screen is still on top when the thanks toast shows. It leaves only later, as settle
        // moves time on.
        QCOMPARE(f.topScreen(), QStringLiteral("IdeaViewController"));
        QVERIFY(f.app.h.waitUntil([&] {
            f.app.settle();
            return !f.app.h.screenStack().contains(QStringLiteral("IdeaViewController"));
        }));
        // With no screenshot picked, the screen logs its image address as (null).
        QVERIFY(log.contains(QStringLiteral("imageUrl = (null)")));
        QVERIFY(std::any_of(log.cbegin(), log.cend(), [](const QString &l) {
            return l.startsWith(QStringLiteral("意见反馈的接口=="));
        }));
    }

    void refusedFeedbackStays_data()
    {
        QTest::addColumn<int>("fault");
        // -1 marks a well-formed answer with status 0; the other rows pass a FakeBackend fault
        // through as an int.
        QTest::newRow("status 0") << -1;
        QTest::newRow("no JSON") << int(FakeBackend::Fault::Html500);
        QTest::newRow("connection dropped") << int(FakeBackend::Fault::CloseConnection);
        QTest::newRow("bare value") << int(FakeBackend::Fault::BareValue);
    }
    void refusedFeedbackStays()
    {
        QFETCH(int, fault);
        FeedbackScreen f;
        if (fault < 0)
            f.app.fb.setAnswer(kFeedback, QVariantMap{{"status", 0}, {"msg", "提交失败"}});
        else
            f.app.fb.setFault(kFeedback, FakeBackend::Fault(fault));
        f.write(kFifteen);
        QVERIFY(f.submit());
        // Time is moved on well past any delayed leave, so a screen that left late would still be
        // caught. The typed text must survive, and the answer's own msg is not toasted.
        f.app.h.advance(3000);
        f.app.settle();
        QCOMPARE(f.topScreen(), QStringLiteral("IdeaViewController"));
        QVERIFY(!f.app.h.toasts().contains(QStringLiteral("提交失败")));
        QCOMPARE(f.app.h.find<QPlainTextEdit>("ideaTextView")->toPlainText(), kFifteen);
    }

    // Rows fix the scaling. A picture whose longer side is over 1000 is scaled so that side is
    // 800: 1600x1200 by 800/1600 gives 800x600, and 900x1800 by 800/1800 gives 400x800. 1000x1000
    // and smaller pass unchanged.
    void screenshotIsScaled_data()
    {
        QTest::addColumn<QSize>("picked");
        QTest::addColumn<QSize>("uploaded");
        QTest::newRow("wide") << QSize(1600, 1200) << QSize(800, 600);
        QTest::newRow("tall") << QSize(900, 1800) << QSize(400, 800);
        QTest::newRow("large square") << QSize(1000, 1000) << QSize(1000, 1000);
        QTest::newRow("small") << QSize(640, 480) << QSize(640, 480);
    }
    void screenshotIsScaled()
    {
        QFETCH(QSize, picked);
        QFETCH(QSize, uploaded);
        FeedbackScreen f;
        const QString url = f.app.fb.baseUrl() + "/pictures/shot.png";
        f.answerUpload(url);
        QVERIFY(f.pick(picture(picked.width(), picked.height())));

        const auto upload = f.app.fb.requestsFor(kUpload).last();
        QCOMPARE(upload.files.size(), 1);
        // The size is read back by decoding the uploaded bytes, not taken from the picked image.
        QCOMPARE(QImage::fromData(upload.files.first().data).size(), uploaded);
        // The button shows the picture as picked, before scaling.
        auto *button = f.app.h.find<StateButton>("addImageButotn");
        QCOMPARE(button->image().size(), picked);
        QVERIFY(f.app.waitForToast(QStringLiteral("上传成功")));
        QCOMPARE(f.screen->imageUrl(), url);

        f.write(kFifteen);
        QVERIFY(f.submit());
        const auto request = f.app.fb.requestsFor(kFeedback).last();
        QCOMPARE(request.fieldNames(), (QStringList{"memberId", "content", "img"}));
        QCOMPARE(request.field("img"), url);
    }

    // Only an upload answered with status 1 changes imageUrl. Refused or failed ones leave the
    // last good address, though the button already shows the newer picture.
    void laterPicksReplaceEarlierOnes()
    {
        FeedbackScreen f;
        const QString first = f.app.fb.baseUrl() + "/pictures/first.png";
        const QString second = f.app.fb.baseUrl() + "/pictures/second.png";
        f.answerUpload(first);
        QVERIFY(f.pick(picture(300, 200)));
        QCOMPARE(f.screen->imageUrl(), first);

        // A refused upload keeps the earlier address while the button shows the new picture.
        f.answerUpload(second, 0);
        QVERIFY(f.pick(picture(200, 300)));
        QCOMPARE(f.screen->imageUrl(), first);
        QCOMPARE(f.app.h.find<StateButton>("addImageButotn")->image().size(), QSize(200, 300));

        // So does a failed one.
        f.app.fb.setFault(kUpload, FakeBackend::Fault::CloseConnection);
        QVERIFY(f.pick(picture(100, 100)));
        QCOMPARE(f.screen->imageUrl(), first);
        // reset clears the CloseConnection fault, and the upload answer with it, so the answer is
        // set again before the last pick.
        f.app.fb.reset();

        f.answerUpload(second);
        QVERIFY(f.pick(picture(250, 250)));
        QCOMPARE(f.screen->imageUrl(), second);

        f.write(kFifteen);
        QVERIFY(f.submit());
        QCOMPARE(f.app.fb.requestsFor(kFeedback).last().field("img"), second);
    }

    // The first upload is delayed 800 ms and the second answered at once, so answers arrive in the
    // reverse order of the picks. The late first answer must not take over the address.
    void staleUploadDoesNotNameTheScreenshot()
    {
        FeedbackScreen f;
        const QString first = f.app.fb.baseUrl() + "/pictures/first.png";
        const QString second = f.app.fb.baseUrl() + "/pictures/second.png";
        // The first upload is slow; the second pick's upload ends before it.
        f.answerUpload(first);
        f.app.fb.setDelay(kUpload, 800);
        ImagePicker::setProvider([](ImagePicker *p) { p->finishWithImage(picture(300, 200)); });
        QVERIFY(f.app.h.tap(QStringLiteral("addImageButotn")));
        // The test waits until the first request has reached the back end before the delay and
        // answer change, so that request keeps the 800 ms delay and the first address.
        QVERIFY(f.app.waitForRequest(kUpload));
        f.app.fb.setDelay(kUpload, 0);
        f.answerUpload(second);
        ImagePicker::setProvider([](ImagePicker *p) { p->finishWithImage(picture(200, 300)); });
        QVERIFY(f.app.h.tap(QStringLiteral("addImageButotn")));
        QVERIFY(f.app.h.waitUntil([&] { return f.screen->imageUrl() == second; }));
        // Let the slow answer arrive too.
        QVERIFY(f.app.h.waitUntil([] { return FeedbackScreen::idle(); }));
        // Both uploads were sent, so the slow one was answered and ignored, not dropped.
        QCOMPARE(f.app.fb.requestsFor(kUpload).size(), 2);
        QCOMPARE(f.screen->imageUrl(), second);
    }
};

KORVEL_TEST_MAIN(FeedbackTest)
#include "tst_feedback.moc"
