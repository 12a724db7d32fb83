/*
 * Exercises PelmoTextViewController, the older post screen, and FromnlMessage against FeedApp's
 * fake back end. OlderApp::row builds the fixture post with 5 hearts and 1 brick, and
 * OlderApp::open pushes the screen for such a row and waits for its detail request. The tests
 * check layout heights taken from the detail answer, that the heart and brick labels change only
 * when an answer carries a count, the confirm shown before a brick, the screens opened from the
 * gifts, share and comment buttons, appointment join and leave, and the dates FromnlMessage parses
 * under two time zones.
 */
#include "feed/FeedSteps.h"
#include "support/TestMain.h"
#include "support/WindowPointer.h"

#include "account/PhotoBrowser.h"
#include "app/ShareView.h"
#include "feed/GiftsDetailViewController.h"
#include "feed/GiftsView.h"
#include "feed/WriteCommentViewController.h"
#include "feed/unopened/FromnlMessage.h"
#include "feed/unopened/PelmoTextCell.h"
#include "feed/unopened/PelmoTextViewController.h"
#include "feed/unopened/RepleylistViewController.h"
#include "platform/Clock.h"

#include <QLabel>
#include <QPushButton>
#include <QtTest>

using namespace feed;

namespace {

// Endpoints for the reply list opened by "更多" and for joining and leaving an appointment.
const QString kReplyPagePath = QStringLiteral("/app/new/member/fromuReplyPage.html");
const QString kJoinPath = QStringLiteral("/app/member/addAppointments.html");
const QString kLeavePath = QStringLiteral("/app/member/deleteAppointments.html");

// FeedApp plus two helpers that every test here uses to open the same post.
struct OlderApp : FeedApp
{
    // setDic runs before the push, so the screen has its row when it loads. The task type "97" is
    // passed on to the share view, as giversBarAndPictures checks. The result of waitForRequests
    // is not checked here, so a missing detail request shows up as a failure in later assertions.
    PelmoTextViewController *open(const QVariantMap &row)
    {
        auto *screen = new PelmoTextViewController;
        screen->setDic(row);
        screen->setTaskType(QStringLiteral("97"));
        nav()->pushViewController(screen, false);
        settle();
        waitForRequests(kDetailPath, 1);
        return screen;
    }
    // Post 501 by member 10003 with love "5" and tread "1" and an empty headimg. imgs is the
    // comma-separated picture list, empty by default, which gives no picture buttons.
    QVariantMap row(const QString &imgs = QString()) const
    {
        QVariantMap r = postRow(501, "10003", "晓燕", imgs);
        r.insert({{"love", "5"}, {"tread", "1"}, {"headimg", ""}});
        return r;
    }
};

} // namespace

// The older post screen: counters from the answers, a brick only after a
// confirmation, its own replies under "更多", and the forum message record.
class OlderPostTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Checks the head counters, the picture grid, three replies, the content height, and the reply
    // list opened from "更多".
    void headAndReplies()
    {
        OlderApp f;
        // Four pictures on a local address; only their count and button layout are checked.
        PelmoTextViewController *screen = f.open(
            f.row("http://127.0.0.1:1/1,http://127.0.0.1:1/2,http://127.0.0.1:1/3,http://127.0.0.1:1/4"));
        QCOMPARE(screen->title(), QStringLiteral("Pelmo正文"));
        // The post's id is sent as fromuId.
        QCOMPARE(f.fb.requestsFor(kDetailPath).first().field("fromuId"), QStringLiteral("501"));
        // The report button is on every post.
        QVERIFY(f.find("reportButton"));
        QCOMPARE(screen->loveLabel()->text(), QStringLiteral("5"));
        QCOMPARE(screen->threadlebel()->text(), QStringLiteral("1"));
        QCOMPARE(screen->imageArray().size(), 4);
        // Picture 3 sits at x 20, 80 px below the content label. QRect::bottom() is the last pixel
        // row, so bottom() + 1 is the first row below the label.
        QCOMPARE(f.find("pictureButton3")->geometry().topLeft(),
                 QPoint(20, f.find("contentLabel")->geometry().bottom() + 1 + 80));
        QCOMPARE(screen->replyList().size(), 3);
        QCOMPARE(screen->replyTable()->numberOfRowsInSection(0), 3);
        auto *reply = qobject_cast<PelmoTextCell *>(screen->replyTable()->cellForRowAtIndexPath({0, 0}));
        QCOMPARE(reply->nickNameLa()->text(), QStringLiteral("林小雨"));
        QCOMPARE(reply->dateLa()->text(), QStringLiteral("09:02"));
        // With four pictures and three replies the scroll content is 819 high; the test below gets
        // 579 with neither.
        QCOMPARE(screen->contentView()->contentSize().height(), 819);
        f.h.screenshot("older_post");

        // "更多" lists this post's replies from page 1.
        QVERIFY(f.h.tap("moreButton"));
        f.settle();
        auto *list = qobject_cast<RepleylistViewController *>(f.h.topScreen());
        QVERIFY(list);
        QCOMPARE(list->title(), QStringLiteral("Pelmo回复的列表"));
        QVERIFY(f.waitForRequests(kReplyPagePath, 1));
        const auto request = f.fb.requestsFor(kReplyPagePath).first();
        QCOMPARE(request.field("fromuId"), QStringLiteral("501"));
        QCOMPARE(request.field("pageNo"), QStringLiteral("1"));
        QCOMPARE(list->tableView()->numberOfRowsInSection(0), 3);
    }

    // An answer with an empty fromu, no replies and no appointments gives content 579 high, a 215
    // px head panel and no picture buttons.
    void withoutRepliesTheContentIsShorter()
    {
        OlderApp f;
        f.fb.setAnswer(kDetailPath,
                       json(R"({"status":1,"data":{"fromu":{},"replyList":[],"appointments":[]}})"));
        PelmoTextViewController *screen = f.open(f.row());
        QCOMPARE(screen->contentView()->contentSize().height(), 579);
        QCOMPARE(screen->headPanel()->height(), 215);
        QVERIFY(!f.find("pictureButton0"));
    }

    // A heart is sent at once. The label takes loveNum from the answer and keeps it when a later
    // heart is refused.
    void heartCountsComeFromTheAnswer()
    {
        OlderApp f;
        PelmoTextViewController *screen = f.open(f.row());
        // The love answer is set after open, so it only affects the heart requests.
        f.fb.setAnswer(kLovePath,
                       QVariantMap{{"status", 1}, {"msg", "谢谢"}, {"data", QVariantMap{{"loveNum", 9}}}});
        // No confirmation for a heart.
        QVERIFY(f.h.tap("sendLoveButton"));
        QVERIFY(f.waitForRequests(kLovePath, 1));
        QCOMPARE(f.fb.requestsFor(kLovePath).first().field("fromuId"), QStringLiteral("501"));
        // loveNum 9 replaces the shown 5 outright, rather than adding one to it.
        QCOMPARE(screen->loveLabel()->text(), QStringLiteral("9"));
        QVERIFY(f.h.toasts().contains("谢谢"));
        f.h.advance(1100);
        // On status 0 the screen shows its own kHeartRefused text, not the answer's msg, and the
        // label stays at 9.
        f.fb.setAnswer(kLovePath, QVariantMap{{"status", 0}, {"msg", "今天送过了"}});
        QVERIFY(f.h.tap("sendLoveButton"));
        QVERIFY(f.waitForToast(PelmoTextViewController::kHeartRefused));
        QCOMPARE(screen->loveLabel()->text(), QStringLiteral("9"));
    }

    // Four answers with status 1 and no usable count: no data at all, a null loveNum, no data for
    // a brick, and a blank treadNum.
    void anAnswerWithoutACountKeepsTheShownOne_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QByteArray>("answer");
        QTest::newRow("heart, no data") << "heart" << QByteArray(R"({"status":1,"msg":"谢谢"})");
        QTest::newRow("heart, null count")
            << "heart" << QByteArray(R"({"status":1,"msg":"谢谢","data":{"loveNum":null}})");
        QTest::newRow("brick, no data") << "brick" << QByteArray(R"({"status":1,"msg":"谢谢"})");
        QTest::newRow("brick, blank count")
            << "brick" << QByteArray(R"({"status":1,"msg":"谢谢","data":{"treadNum":""}})");
    }
    void anAnswerWithoutACountKeepsTheShownOne()
    {
        QFETCH(QString, action);
        QFETCH(QByteArray, answer);
        const bool heart = action == "heart";
        OlderApp f;
        PelmoTextViewController *screen = f.open(f.row());
        f.fb.setAnswer(heart ? kLovePath : kTreadPath, answer);
        // Advances kSettle on each poll until no loading indicator is left from the detail
        // request, so the pointer tap below is not taken by it.
        QVERIFY(f.h.waitUntil([&] {
            f.h.advance(kSettle);
            return f.h.huds().isEmpty();
        }));
        // Taps at the button's position in the window, so anything covering the button would take
        // the tap instead.
        WindowPointer::tap(f.find(heart ? "sendLoveButton" : "sendThredButton"));
        // A brick first raises exactly one confirm alert, which must be accepted before any
        // request is sent.
        if (!heart) {
            f.h.advance(kSettle);
            QCOMPARE(PresentAlert::visibleAlerts().size(), 1);
            // The confirm takes no tap before it has come to rest.
            f.h.waitForTransitions();
            WindowPointer::tap(PresentAlert::visibleAlerts().first()->sureBtn());
            f.h.advance(kSettle);
        }
        QVERIFY(f.waitForToast(QStringLiteral("谢谢")));
        // Both labels keep the values from the row, 5 and 1.
        QCOMPARE(screen->loveLabel()->text(), QStringLiteral("5"));
        QCOMPARE(screen->threadlebel()->text(), QStringLiteral("1"));
    }

    // Cancelling the confirm sends nothing; confirming sends one brick request and moves the label
    // from 1 to 2.
    void brickAsksFirst()
    {
        OlderApp f;
        PelmoTextViewController *screen = f.open(f.row());
        QVERIFY(f.h.tap("sendThredButton"));
        f.h.advance(kSettle);
        const auto alerts = PresentAlert::visibleAlerts();
        QCOMPARE(alerts.size(), 1);
        // The expected text is built with highlightedMessage, which marks the author's nickname
        // inside the question.
        QCOMPARE(alerts.first()->messageLabel()->text(),
                 PresentAlert::highlightedMessage(QStringLiteral("您确定要花5000Vek币砸给晓燕一块板砖吗?"),
                                                  "晓燕"));
        QVERIFY(f.h.tap(alerts.first()->cancelBtn()));
        f.h.advance(kSettle);
        QVERIFY(f.h.waitForIdle());
        QVERIFY(f.fb.requestsFor(kTreadPath).isEmpty());

        QVERIFY(f.h.tap("sendThredButton"));
        f.h.advance(kSettle);
        QVERIFY(f.h.tap(PresentAlert::visibleAlerts().first()->sureBtn()));
        f.h.advance(kSettle);
        QVERIFY(f.waitForRequests(kTreadPath, 1));
        QCOMPARE(screen->threadlebel()->text(), QStringLiteral("2"));
    }

    // Follows the post's buttons: picture viewer, the two gift lists, the gift picker, share and
    // comment.
    void giversBarAndPictures()
    {
        OlderApp f;
        PelmoTextViewController *screen = f.open(f.row("http://127.0.0.1:1/1,http://127.0.0.1:1/2"));
        QVERIFY(f.h.tap("pictureButton1"));
        auto *pager = f.find<PhotoBrowser>("photoViewer");
        QVERIFY(pager);
        // Tapping pictureButton1 opens the viewer at page 1.
        QCOMPARE(pager->page(), 1);
        pager->close();

        QVERIFY(f.h.tap("lookBtn"));
        f.settle();
        auto *givers = qobject_cast<GiftsDetailViewController *>(f.h.topScreen());
        QVERIFY(givers);
        QCOMPARE(givers->title(), QStringLiteral("给您送了礼物"));
        // The gifts row opens the giver list with type "liwu" and the post id; lovesRow opens the
        // same screen with type "aixin".
        QCOMPARE(givers->type(), QStringLiteral("liwu"));
        QCOMPARE(givers->showid(), QStringLiteral("501"));
        f.nav()->popViewControllerAnimated(false);
        f.waitIdle();
        QVERIFY(f.h.tap("lovesRow"));
        f.settle();
        givers = qobject_cast<GiftsDetailViewController *>(f.h.topScreen());
        QCOMPARE(givers->title(), QStringLiteral("给您献了爱心"));
        QCOMPARE(givers->type(), QStringLiteral("aixin"));
        f.nav()->popViewControllerAnimated(false);
        f.waitIdle();

        // The picker opens but gives nothing from here.
        QVERIFY(f.h.tap("giftButton"));
        QVERIFY(f.h.tap("giftItem0"));
        QVERIFY(f.h.tap("giveButton"));
        f.h.advance(kSettle);
        // After an item is chosen and given, no alert appears; the picker is then closed with its
        // cancel button.
        QVERIFY(PresentAlert::visibleAlerts().isEmpty());
        QVERIFY(f.h.tap("cancelButton"));

        QVERIFY(f.h.tap("shareButton"));
        auto *share = f.find<ShareView>("shareView");
        QVERIFY(share);
        // The share view gets the task type set in open and an empty title.
        QCOMPARE(share->taskType(), QStringLiteral("97"));
        QVERIFY(share->shareTittle().isEmpty());

        QVERIFY(f.h.tap("commentButton"));
        f.settle();
        auto *comment = qobject_cast<WriteCommentViewController *>(f.h.topScreen());
        QVERIFY(comment);
        QCOMPARE(comment->showID(), QStringLiteral("501"));
        // screen is kept only for opening the post; nothing in this test reads it.
        Q_UNUSED(screen);
    }

    // The same button is passed to appointmentBtnClick twice. The first call posts to the join
    // path and the second to the leave path, each followed by its own toast.
    void appointments()
    {
        OlderApp f;
        PelmoTextViewController *screen = f.open(f.row());
        QPushButton toggle;
        screen->appointmentBtnClick(&toggle);
        QVERIFY(f.waitForRequests(kJoinPath, 1));
        // The join form carries exactly memberId and fromuId, in that order.
        QCOMPARE(f.fb.requestsFor(kJoinPath).first().fieldNames(), (QStringList{"memberId", "fromuId"}));
        QVERIFY(f.waitForToast("报名成功，记得准时赴约哦！"));
        // 1.1 s of virtual time passes between the two calls.
        f.h.advance(1100);
        screen->appointmentBtnClick(&toggle);
        QVERIFY(f.waitForRequests(kLeavePath, 1));
        QVERIFY(f.waitForToast("已取消约会"));
    }

    // The full record gives its date in Asia/Shanghai. A record without create_date, and a JSON
    // array that is no dictionary at all, both give 1970-01-01.
    void forumMessage_data()
    {
        QTest::addColumn<QString>("dictionary");
        QTest::addColumn<QString>("date");
        QTest::newRow("full")
            << R"({"nickname":"晓燕","create_date":1797127200000,"id":7,"member":10003,"sex":1})"
            << "2026-12-13";
        QTest::newRow("no date") << R"({"nickname":"晓燕"})"
                                 << "1970-01-01";
        QTest::newRow("no dictionary") << R"([1,2])"
                                       << "1970-01-01";
    }
    void forumMessage()
    {
        QFETCH(QString, dictionary);
        QFETCH(QString, date);
        // Clock's zone is fixed first, since creatData formats create_date in that zone.
        Clock::setTimeZone(QTimeZone("Asia/Shanghai"));
        const FromnlMessage message(json(dictionary.toUtf8()));
        QCOMPARE(message.creatData(), date);
        // Only the full record has member. Its numeric id, member and sex come back as strings.
        if (dictionary.contains("member")) {
            QCOMPARE(message.nickName(), QStringLiteral("晓燕"));
            QCOMPARE(message.messageID(), QStringLiteral("7"));
            QCOMPARE(message.memberID(), QStringLiteral("10003"));
            QCOMPARE(message.sexString(), QStringLiteral("1"));
        }
        // No record carries headimg, so headimage is null in every row.
        QVERIFY(message.headimage().isNull());
        // West of Greenwich time 0 is still the last day of 1969.
        Clock::setTimeZone(QTimeZone("America/New_York"));
        QCOMPARE(FromnlMessage::transforMillisecondToDateWith(0), QStringLiteral("1969-12-31"));
        // The zone is set back to Asia/Shanghai so later rows start from the same zone.
        Clock::setTimeZone(QTimeZone("Asia/Shanghai"));
    }
};

KORVEL_TEST_MAIN(OlderPostTest)
#include "tst_older_post.moc"
