/*
 * Drives the publish screen end to end: PublishApp, built on FeedApp, pushes a
 * PublishPelmoViewController onto the navigation stack, hands pictures to the album picker, taps
 * controls and reads back the requests recorded for the upload, post and profile paths. A pick
 * goes through the add button, the action sheet and its album entry, then waits for one more
 * upload request. The tests cover the order of the pre-send warnings, text length in units,
 * scaling before upload, the paired full and small address lists when a thumbnail is removed, the
 * six-picture limit, bad and stale uploads, temporary picture files, and the answers to a post.
 * ImagePicker's provider is static, so each PublishApp clears it when built and when destroyed.
 */
#include "FeedSteps.h"
#include "support/FileModes.h"
#include "support/TestMain.h"

#include "app/ZYSelectedImageView.h"
#include "feed/PublishPelmoViewController.h"
#include "platform/ActionSheet.h"
#include "platform/ImagePicker.h"

#include <QBuffer>
#include <QDir>
#include <QDirIterator>
#include <QImageReader>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QtTest>

using namespace feed;

namespace {

// Paths whose requests the tests count and inspect: picture upload, the post itself, and the
// member profile fetched when the screen opens.
const QString kUploadPath = QStringLiteral("/app/member/upload.html");
const QString kPostPath = QStringLiteral("/app/new/member/addFromuMsg.html");
const QString kCenterPath = QStringLiteral("/app/new/myCenter.html");

struct PublishApp : FeedApp
{
    // setProvider is static, so a provider left by an earlier test would answer this test's picks;
    // clearing it at both ends keeps each test's album its own.
    PublishApp() { ImagePicker::setProvider({}); }
    ~PublishApp() { ImagePicker::setProvider({}); }

    // Pushes without animation, then settles and waits for idle, so the opening requests such as
    // the profile fetch have finished before the test continues.
    PublishPelmoViewController *open()
    {
        auto *publish = new PublishPelmoViewController;
        nav()->pushViewController(publish, false);
        settle();
        waitIdle();
        return publish;
    }

    // The picture the album hands over next.
    void willPick(const QImage &image)
    {
        // The lambda captures the image by copy, so every album pick from now on finishes with
        // this picture until willPick is called again.
        ImagePicker::setProvider([image](ImagePicker *picker) { picker->finishWithImage(image); });
    }
    // Picks a picture through the add button and the sheet; waits for its upload.
    bool pick(const QSize &size, const QString &photo = QString())
    {
        // A null photo leaves the upload answer as it was, so a test can set a refusal or a fault
        // first; otherwise a photo X yields the full address "X.jpg" and the small one "X_s.jpg".
        if (!photo.isNull())
            fb.setAnswer(kUploadPath, QVariantMap{{"status", 1},
                                                  {"msg", "上传成功"},
                                                  {"data", QVariantMap{{"photoUrl", photo + ".jpg"},
                                                                       {"sPhotoUrl", photo + "_s.jpg"}}}});
        QImage image(size, QImage::Format_RGB32);
        image.fill(QColor(200, 120, 40));
        willPick(image);
        // The count taken before tapping makes the wait below ask for one more request, so uploads
        // from earlier picks in the same test cannot satisfy it.
        const int before = int(fb.requestsFor(kUploadPath).size());
        // Stops early unless the add button was tapped and exactly one sheet shows, so the album
        // tap below lands on this sheet.
        if (!h.tap("addImageButton") || ActionSheet::visibleSheets().size() != 1)
            return false;
        if (!h.tap("从相册选择"))
            return false;
        // True once the upload request count reaches one more than before; it does not wait for
        // that upload to succeed, which is why badUploadsAddNothing still expects true.
        return waitForRequests(kUploadPath, before + 1);
    }
    void typeText(PublishPelmoViewController *publish, const QString &text)
    {
        // Clearing first makes the typed text replace any earlier text rather than append to it.
        publish->textView()->clear();
        h.type(publish->textView(), text);
    }
    QStringList warnings()
    {
        // Joins each alert as "title|message" so one comparison checks both, then taps OK until
        // none remain, so the next step starts with no alert showing.
        QStringList out;
        for (AlertView *a : h.alerts())
            out.append(a->title() + "|" + a->message());
        while (!h.alerts().isEmpty())
            h.tapAlertButton("OK");
        return out;
    }
    // Decodes the first file part's bytes to learn the pixel size actually sent; a request without
    // files gives an invalid QSize.
    static QSize uploadedSize(const FakeBackend::Request &request)
    {
        if (request.files.isEmpty())
            return QSize();
        QBuffer data;
        data.setData(request.files.first().data);
        data.open(QIODevice::ReadOnly);
        return QImageReader(&data).size();
    }
};

} // namespace

// Publishing a post: checks in order, pictures scaled and uploaded as they are
// picked, thumbnails that keep the two address lists paired, the post and its reward.
class PublishTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Opens with an empty stored nickname, then checks the profile fetch, the fields it fills, the
    // layout and the sheet behind the add button.
    void opening()
    {
        PublishApp f;
        // Emptying the nickname first shows that the profile fetch, not earlier state, fills it.
        f.prefs().setObject(QStringLiteral(""), "nickname");
        PublishPelmoViewController *publish = f.open();
        QCOMPARE(publish->title(), QStringLiteral("发Pelmo"));
        QVERIFY(!publish->tabBar()->isVisible());
        // Exactly one profile request is made on opening, carrying the member's own id.
        const auto center = f.fb.requestsFor(kCenterPath);
        QCOMPARE(center.size(), 1);
        QCOMPARE(center.first().field("memberId"), kMe);
        // The member's profile fills what a post says of its author.
        QCOMPARE(f.prefs().stringForKey("nickname"), QStringLiteral("林小雨"));
        QCOMPARE(publish->imageHead(), f.fb.baseUrl() + "/pictures/avatar_10001.png");
        QCOMPARE(publish->sexNum(), QStringLiteral("1"));
        QCOMPARE(publish->panel()->geometry(), QRect(0, 0, 320, 253));
        QCOMPARE(publish->addButton()->geometry(), QRect(15, 135, 50, 50));
        // The publish button's x is 320 - 200 = 120 on the 320-wide panel.
        QCOMPARE(publish->publishButton()->geometry(), QRect(320 - 200, 200, 90, 30));

        // The album is the only source: no "拍照".
        QVERIFY(f.h.tap("addImageButton"));
        QCOMPARE(ActionSheet::visibleSheets().size(), 1);
        QCOMPARE(ActionSheet::visibleSheets().first()->buttonTitles(), (QStringList{"取消", "从相册选择"}));
        // The sheet offers cancel and then the album entry, and carries tag 255.
        QCOMPARE(ActionSheet::visibleSheets().first()->tag(), 255);
        QVERIFY(f.h.tap("取消"));
        QVERIFY(ActionSheet::visibleSheets().isEmpty());
        f.h.screenshot("publish_empty");
    }

    // Rows give the text to type (null means nothing is typed), whether a picture is picked,
    // whether a profile is available, and the one warning expected; each row meets every other
    // check, so only that warning appears.
    void checksInOrder_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("picture");
        QTest::addColumn<bool>("profile");
        QTest::addColumn<QString>("warning");
        // In units a Chinese character counts 2 and a letter 1: 139 characters plus "a" are 279
        // units and pass, while 140 characters are 280 units and are refused.
        const QString chinese139 = QString(139, QChar(0x4e2d));
        QTest::newRow("empty") << QString() << false << true << "请填写你要分享的新鲜事";
        QTest::newRow("140 Chinese characters")
            << QString(140, QChar(0x4e2d)) << true << true << "文字不得多于140字符";
        QTest::newRow("139 and a letter pass") << chinese139 + "a" << false << true << "请至少选择一张图片";
        QTest::newRow("200 letters pass")
            << QString(200, QChar('a')) << false << true << "请至少选择一张图片";
        // Three spaces count as text, so the empty-text check passes and the picture check is the
        // one that fires.
        QTest::newRow("blanks are text") << "   " << false << true << "请至少选择一张图片";
        QTest::newRow("no profile") << "好天气" << true << false << "您还未完善资料，请先完善资料！";
    }
    void checksInOrder()
    {
        QFETCH(QString, text);
        QFETCH(bool, picture);
        QFETCH(bool, profile);
        QFETCH(QString, warning);
        PublishApp f;
        // With the profile path failing and no stored nickname, the screen has no profile to send.
        if (!profile) {
            // The profile never arrives and no nickname is stored.
            f.fb.setFault(kCenterPath, FakeBackend::Fault::Html500);
            f.prefs().setObject(QStringLiteral(""), "nickname");
        }
        PublishPelmoViewController *publish = f.open();
        if (picture)
            QVERIFY(f.pick(QSize(600, 400)));
        if (!text.isNull())
            f.typeText(publish, text);
        QVERIFY(f.h.tap("normalButton"));
        // Exactly one alert is expected, with that title and message.
        QCOMPARE(f.warnings(), QStringList{"温馨提示|" + warning});
        QVERIFY(f.h.waitForIdle());
        // Waiting for idle first ensures no post request was sent late.
        QVERIFY(f.fb.requestsFor(kPostPath).isEmpty());
    }

    // Rows pair text with unicodeLengthOfString: letters and spaces count 1 and Chinese characters
    // 2, so "a中 " is 1 + 2 + 1 = 4, while the emoji is two UTF-16 code units counting 2 each, 4 in
    // all.
    void unitsOfText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("units");
        QTest::newRow("latin") << "abc" << 3;
        QTest::newRow("chinese") << "中文" << 4;
        QTest::newRow("emoji takes two units of two") << QString::fromUtf8("😀") << 4;
        QTest::newRow("mixed") << QString::fromUtf8("a中 ") << 4;
    }
    void unitsOfText()
    {
        QFETCH(QString, text);
        QFETCH(int, units);
        QCOMPARE(PublishPelmoViewController::unicodeLengthOfString(text), units);
    }

    void longTextWarnsWhenEditingEnds()
    {
        PublishApp f;
        PublishPelmoViewController *publish = f.open();
        f.typeText(publish, QString(140, QChar(0x4e2d)));
        // Calling textViewDidEndEditing directly triggers the check without moving focus.
        publish->textViewDidEndEditing();
        QCOMPARE(f.warnings(), QStringList{"温馨提示|文字不得多于140字符"});
        // The warning cuts nothing; all 140 characters stay.
        QCOMPARE(publish->textView()->toPlainText().size(), 140);
    }

    // A non-square picture is scaled so its long side is 800: 1600x1200 becomes 800x600 and
    // 900x1800 becomes 400x800; the 1000x1000 square and the 640x480 picture are sent as they are.
    void picturesAreScaled_data()
    {
        QTest::addColumn<QSize>("picked");
        QTest::addColumn<QSize>("uploaded");
        QTest::newRow("wide") << QSize(1600, 1200) << QSize(800, 600);
        QTest::newRow("tall") << QSize(900, 1800) << QSize(400, 800);
        QTest::newRow("square stays") << QSize(1000, 1000) << QSize(1000, 1000);
        QTest::newRow("small stays") << QSize(640, 480) << QSize(640, 480);
    }
    void picturesAreScaled()
    {
        QFETCH(QSize, picked);
        QFETCH(QSize, uploaded);
        // Checks the size function alone first, then that the bytes actually sent decode at that
        // same size.
        QCOMPARE(PublishPelmoViewController::uploadSize(picked), uploaded);
        PublishApp f;
        f.open();
        QVERIFY(f.pick(picked));
        const auto request = f.fb.requestsFor(kUploadPath).first();
        // The upload is multipart with exactly one file part, named "file".
        QVERIFY(request.isMultipart());
        QCOMPARE(request.files.size(), 1);
        QCOMPARE(request.files.first().name, QStringLiteral("file"));
        QCOMPARE(PublishApp::uploadedSize(request), uploaded);
    }

    // Three picks, then the middle thumbnail is removed, then the post goes out with the two
    // remaining pictures.
    void removingKeepsAddressesPaired()
    {
        PublishApp f;
        PublishPelmoViewController *publish = f.open();
        QVERIFY(f.pick(QSize(400, 300), "http://p/1"));
        QVERIFY(f.pick(QSize(400, 300), "http://p/2"));
        QVERIFY(f.pick(QSize(400, 300), "http://p/3"));
        QCOMPARE(publish->seletedImageViewsArray().size(), 3);
        // Thumbnails are 70x70 and centred on slots 76 apart, starting at (46, 151), so the second
        // is centred at (122, 151).
        QCOMPARE(publish->seletedImageViewsArray().at(1)->geometry(), QRect(122 - 35, 151 - 35, 70, 70));
        // With three thumbnails the add button takes the fourth slot, centred at 46 + 3*76 = 274;
        // the (1, 1) offset arises because QRect::center rounds down on the button's even 50-pixel
        // size.
        QCOMPARE(publish->addButton()->geometry().center(), QPoint(46 + 3 * 76, 151) - QPoint(1, 1));
        f.h.screenshot("publish_three");

        // Deleting the second thumbnail drops its entry from both address lists, so full and small
        // addresses stay at the same index.
        QVERIFY(f.h.tap(publish->seletedImageViewsArray().at(1)->deleteButton()));
        QCOMPARE(publish->imageUrlAry(), (QStringList{"http://p/1.jpg", "http://p/3.jpg"}));
        QCOMPARE(publish->simageUrlAry(), (QStringList{"http://p/1_s.jpg", "http://p/3_s.jpg"}));
        QCOMPARE(publish->seletedImageViewsArray().size(), 2);
        // The third thumbnail moves into the freed slot, centred where the removed one was.
        QCOMPARE(publish->seletedImageViewsArray().at(1)->geometry(), QRect(122 - 35, 151 - 35, 70, 70));

        f.typeText(publish, QStringLiteral("婺江边的晚霞"));
        QVERIFY(f.h.tap("normalButton"));
        QVERIFY(f.waitForRequests(kPostPath, 1));
        const auto post = f.fb.requestsFor(kPostPath).first();
        // The post's form fields are checked by name and in this exact order.
        QCOMPARE(post.fieldNames(), (QStringList{"headimg", "member", "sex", "nickname", "imgs", "simgs",
                                                 "content", "anonymous", "appointments"}));
        // Addresses are joined with commas, no spaces, in pick order.
        QCOMPARE(post.field("imgs"), QStringLiteral("http://p/1.jpg,http://p/3.jpg"));
        QCOMPARE(post.field("simgs"), QStringLiteral("http://p/1_s.jpg,http://p/3_s.jpg"));
        QCOMPARE(post.field("member"), kMe);
        QCOMPARE(post.field("nickname"), QStringLiteral("林小雨"));
        QCOMPARE(post.field("sex"), QStringLiteral("1"));
        QCOMPARE(post.field("headimg"), f.fb.baseUrl() + "/pictures/avatar_10001.png");
        QCOMPARE(post.field("content"), QStringLiteral("婺江边的晚霞"));
        // "anonymous" and "appointments" are both sent as "0".
        QCOMPARE(post.field("anonymous"), QStringLiteral("0"));
        QCOMPARE(post.field("appointments"), QStringLiteral("0"));
    }

    // Slots hold four to a row; five thumbnails plus the add button need two rows, so the panel
    // stays 303 high, and only at three plus the button does it fit one row again at 253, the
    // publish button moving from 266 to 216.
    void sixPicturesAtMost()
    {
        PublishApp f;
        PublishPelmoViewController *publish = f.open();
        for (int i = 0; i < 6; ++i)
            QVERIFY(f.pick(QSize(300, 200), QStringLiteral("http://p/%1").arg(i)));
        QVERIFY(!publish->addButton()->isVisible());
        QCOMPARE(publish->panel()->height(), 303);
        QCOMPARE(publish->publishButton()->y(), 266);
        // The sixth thumbnail sits in the second slot of the second row, centred at (46 + 76, 151
        // + 76).
        QCOMPARE(publish->seletedImageViewsArray().at(5)->geometry(),
                 QRect(46 + 76 - 35, 151 + 76 - 35, 70, 70));
        f.h.screenshot("publish_six");
        QVERIFY(f.h.tap(publish->seletedImageViewsArray().at(0)->deleteButton()));
        QVERIFY(publish->addButton()->isVisible());
        QCOMPARE(publish->panel()->height(), 303);
        // Deleting index 0 twice more removes the pictures picked second and third, leaving the
        // last three in pick order.
        for (int i = 0; i < 2; ++i)
            QVERIFY(f.h.tap(publish->seletedImageViewsArray().at(0)->deleteButton()));
        QCOMPARE(publish->panel()->height(), 253);
        QCOMPARE(publish->publishButton()->y(), 216);
        QCOMPARE(publish->imageUrlAry(), (QStringList{"http://p/3.jpg", "http://p/4.jpg", "http://p/5.jpg"}));
    }

    // Rows give an upload answer, or a dropped connection when fails is set; in every row the
    // picked picture must add nothing.
    void badUploadsAddNothing_data()
    {
        QTest::addColumn<QVariant>("answer");
        QTest::addColumn<bool>("fails");
        // The refusal's message must not appear as a toast.
        QTest::newRow("refused") << QVariant(QVariantMap{{"status", 0}, {"msg", "太大"}}) << false;
        QTest::newRow("no small copy")
            << QVariant(QVariantMap{{"status", 1}, {"data", QVariantMap{{"photoUrl", "http://p/x"}}}})
            << false;
        QTest::newRow("null data") << QVariant(
                                          QVariantMap{{"status", 1}, {"data", QVariant::fromValue(nullptr)}})
                                   << false;
        QTest::newRow("failed") << QVariant() << true;
    }
    void badUploadsAddNothing()
    {
        QFETCH(QVariant, answer);
        QFETCH(bool, fails);
        PublishApp f;
        PublishPelmoViewController *publish = f.open();
        // The fault or answer is set after opening, so only the upload is affected.
        if (fails)
            f.fb.setFault(kUploadPath, FakeBackend::Fault::CloseConnection);
        else
            f.fb.setAnswer(kUploadPath, answer);
        // pick still returns true, since it waits only for the upload request to be made.
        QVERIFY(f.pick(QSize(300, 200)));
        QVERIFY(publish->imageUrlAry().isEmpty());
        QVERIFY(publish->simageUrlAry().isEmpty());
        QVERIFY(publish->seletedImageViewsArray().isEmpty());
        QVERIFY(!f.h.toasts().contains("太大"));
    }

    // The picture waits for its upload in the app's own folder and goes once
    // the upload has ended; the member's Documents folder is left alone.
    void pickedPicturesLeaveNothingBehind_data()
    {
        QTest::addColumn<bool>("fails");
        QTest::newRow("uploaded") << false;
        QTest::newRow("connection dropped") << true;
    }
    void pickedPicturesLeaveNothingBehind()
    {
        QFETCH(bool, fails);
        PublishApp f;
        // A temporary home with a Documents folder holding one file of the member's own; HOME is
        // pointed at it for the test.
        const QString home = f.h.tempPath() + "/home";
        const QString documents = home + "/Documents";
        QVERIFY(QDir().mkpath(documents));
        // Setting mode 0755 explicitly lets the later check see whether the folder's mode was
        // changed.
        QVERIFY(QFile::setPermissions(documents, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                     QFileDevice::ExeOwner | QFileDevice::ReadGroup |
                                                     QFileDevice::ExeGroup | QFileDevice::ReadOther |
                                                     QFileDevice::ExeOther));
        QFile letter(documents + "/letter.txt");
        QVERIFY(letter.open(QIODevice::WriteOnly));
        letter.write("the member's own");
        letter.close();
        const QByteArray oldHome = qgetenv("HOME");
        qputenv("HOME", home.toLocal8Bit());
        // The guard restores HOME at scope exit, including when a QVERIFY returns early.
        auto restoreHome = qScopeGuard([&] { qputenv("HOME", oldHome); });

        f.open();
        if (fails)
            f.fb.setFault(kUploadPath, FakeBackend::Fault::CloseConnection);
        QVERIFY(f.pick(QSize(300, 200), "http://p/kept"));
        QCOMPARE(f.fb.requestsFor(kUploadPath).size(), 1);
        // The uploaded bytes serve as the fingerprint searched for below.
        const QByteArray uploaded = f.fb.requestsFor(kUploadPath).first().files.value(0).data;
        QVERIFY(!uploaded.isEmpty());

        // Documents keeps its mode and holds only the member's file.
        QCOMPARE(fileMode(documents), 0755);
        QCOMPARE(QDir(documents).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList{"letter.txt"});
        QStringList left;
        // Walks every file under the temporary home, hidden ones included, listing any whose bytes
        // equal the upload; an empty list means no copy of the picture remains there.
        QDirIterator it(home, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            QFile file(it.next());
            if (file.open(QIODevice::ReadOnly) && file.readAll() == uploaded)
                left.append(file.fileName());
        }
        QCOMPARE(left, QStringList());
    }

    // The first pick's upload is held back by a delay; a second pick with no delay is answered
    // first, and only its picture must remain.
    void onlyTheNewestPickLands()
    {
        PublishApp f;
        PublishPelmoViewController *publish = f.open();
        f.fb.setDelay(kUploadPath, 400);
        QImage first(300, 200, QImage::Format_RGB32);
        first.fill(Qt::red);
        f.willPick(first);
        QVERIFY(f.h.tap("addImageButton"));
        QVERIFY(f.h.tap("从相册选择"));
        // Waiting for the first request means the second pick starts while the first answer is
        // still held back.
        QVERIFY(f.h.waitUntil([&] { return f.fb.requestsFor(kUploadPath).size() == 1; }));
        f.fb.setDelay(kUploadPath, 0);
        QVERIFY(f.pick(QSize(200, 300), "http://p/second"));
        // Waiting for idle lets the delayed first answer arrive, and it must not add its picture.
        f.waitIdle();
        QCOMPARE(publish->imageUrlAry(), QStringList{"http://p/second.jpg"});
        QCOMPARE(publish->seletedImageViewsArray().size(), 1);
    }

    // The full path from the feed: open publishing from it, pick, type and post; a first post of
    // the day shows the reward and returns to the feed, which reloads.
    void publishedFirstOfTheDay()
    {
        PublishApp f;
        // The balance is stored as text and ends as "129100", 500 more, the amount the toast
        // names.
        f.prefs().setObject(QStringLiteral("128600"), "VEKCURRENCY");
        auto *feed = f.openFeed();
        QVERIFY(f.h.tap("publishButton"));
        f.settle();
        auto *publish = qobject_cast<PublishPelmoViewController *>(f.h.topScreen());
        QVERIFY(publish);
        f.waitIdle();
        QVERIFY(f.pick(QSize(800, 600), "http://p/a"));
        f.typeText(publish, QStringLiteral("周末的小饼干"));
        QVERIFY(f.h.tap("normalButton"));
        // One post per press while the first is on its way.
        QVERIFY(!publish->publishButton()->isEnabled());
        QVERIFY(f.waitForToast(QStringLiteral("恭喜你获得了\n500Vek币")));
        QCOMPARE(f.fb.requestsFor(kPostPath).size(), 1);
        QCOMPARE(f.prefs().stringForKey("VEKCURRENCY"), QStringLiteral("129100"));
        // The list request count is taken before leaving, so the reload is found as one more.
        const int lists = int(f.fb.requestsFor(kListPath).size());
        f.h.advance(1100);
        f.settle();
        // Back at the feed, which loads its first page again.
        QCOMPARE(f.h.topScreen(), feed);
        QVERIFY(f.waitForRequests(kListPath, lists + 1));
        // The reload asks for page "1".
        QCOMPARE(f.fb.requestsFor(kListPath).last().field("pageNo"), QStringLiteral("1"));
    }

    // Rows give the post's answer, the toast expected and whether the screen leaves; no row
    // carries a numeric memberMoney, and the stored balance must stay "128600" in each.
    void answersToThePost_data()
    {
        QTest::addColumn<QVariant>("answer");
        QTest::addColumn<QString>("toast");
        QTest::addColumn<bool>("leaves");
        QTest::newRow("later post of the day")
            << QVariant(QVariantMap{
                   {"status", 1}, {"msg", "发布成功"}, {"data", QVariantMap{{"todayFirst", "0"}}}})
            << "发布成功" << true;
        QTest::newRow("first with a word for a balance")
            << QVariant(QVariantMap{
                   {"status", 1},
                   {"data", QVariantMap{{"todayFirst", 1}, {"bonusMoney", 300}, {"memberMoney", "很多"}}}})
            << "恭喜你获得了\n300Vek币" << true;
        QTest::newRow("first without a balance")
            << QVariant(
                   QVariantMap{{"status", 1}, {"data", QVariantMap{{"todayFirst", 1}, {"bonusMoney", 300}}}})
            << "恭喜你获得了\n300Vek币" << true;
        // A refusal shows the server's message as the toast and keeps the screen open.
        QTest::newRow("refused") << QVariant(QVariantMap{{"status", 0}, {"msg", "内容违规"}}) << "内容违规"
                                 << false;
    }
    void answersToThePost()
    {
        QFETCH(QVariant, answer);
        QFETCH(QString, toast);
        QFETCH(bool, leaves);
        PublishApp f;
        f.prefs().setObject(QStringLiteral("128600"), "VEKCURRENCY");
        f.fb.setAnswer(kPostPath, answer);
        PublishPelmoViewController *publish = f.open();
        QVERIFY(f.pick(QSize(300, 200), "http://p/a"));
        f.typeText(publish, QStringLiteral("好天气"));
        QVERIFY(f.h.tap("normalButton"));
        QVERIFY(f.waitForToast(toast));
        QCOMPARE(f.prefs().stringForKey("VEKCURRENCY"), QStringLiteral("128600"));
        f.h.advance(1100);
        f.settle();
        // leaves is true when, after the wait, the top screen is no longer the publish screen.
        QCOMPARE(f.h.topScreen() != publish, leaves);
        if (!leaves) {
            // A refused post keeps its text and pictures and may be sent again.
            QCOMPARE(publish->textView()->toPlainText(), QStringLiteral("好天气"));
            QCOMPARE(publish->imageUrlAry().size(), 1);
            QVERIFY(publish->publishButton()->isEnabled());
        }
    }

    // The stack's root is a plain BVBaseViewController rather than the feed; going back must pop
    // only the publish screen.
    void backWithoutFeedAtTheRoot()
    {
        PublishApp f;
        // The task centre's stack: its first screen is no feed.
        auto *publish = new PublishPelmoViewController;
        // A task id set before the push is kept once the screen is shown.
        publish->setTaskID(QStringLiteral("96"));
        f.nav()->pushViewController(new BVBaseViewController, false);
        f.nav()->pushViewController(publish, false);
        f.settle();
        QCOMPARE(publish->taskID(), QStringLiteral("96"));
        QVERIFY(f.h.tap("leftButton"));
        f.settle();
        // Only the root remains after going back.
        QCOMPARE(f.nav()->viewControllers().size(), 1);
    }
};

// The moc include that follows is required because Q_OBJECT is declared inside a .cpp file.
KORVEL_TEST_MAIN(PublishTest)
#include "tst_publish.moc"
