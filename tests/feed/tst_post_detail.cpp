/*
 * Runs the post detail screen against canned answers. DetailApp builds a PQTextViewController from
 * a listed feed row, pushes it and waits for its detail load; each test then taps named controls,
 * checks the fields of the recorded requests, and compares labels, geometry, alerts and toasts.
 * Answers, faults and delays are set per path before or between steps, so the screen meets
 * success, refusal, blank text and broken connections. Each `_data` slot fills QTest columns and
 * its twin fetches them, so one body runs once per row. Geometry is checked against a 320 by 568
 * screen.
 */
#include "FeedSteps.h"
#include "support/IdsPastSixtyFourBits.h"
#include "support/RowReach.h"
#include "support/TestMain.h"

#include "account/PhotoBrowser.h"
#include "account/UserInfoController.h"
#include "app/AttributedLabel.h"
#include "app/ShareView.h"
#include "feed/FeedText.h"
#include "feed/GiftItem.h"
#include "feed/GiftView.h"
#include "feed/GiftsDetailCell.h"
#include "feed/GiftsDetailViewController.h"
#include "feed/GiftsView.h"
#include "feed/HeartBtn.h"
#include "feed/PQCell.h"
#include "feed/PQHeadView.h"
#include "feed/PQTextViewController.h"
#include "feed/ReplyView.h"
#include "feed/ReportView.h"
#include "feed/ScreenOverlays.h"
#include "feed/WriteCommentViewController.h"
#include "platform/ImageView.h"
#include "platform/StateButton.h"

#include <QJsonDocument>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QtTest>

using namespace feed;

namespace {

// Default id for open(). It goes out as the fromuId string "501" in the detail, heart, brick,
// gift, report and givers requests checked below.
constexpr int kPost = 501; // by 王晓燕 (10003): 3 pictures, 5 hearts, 1 brick, 2 gifts, 3 replies

// Adds to FeedApp the steps for opening a post and for answering its confirm alert. Every test
// that needs the screen builds its own on the stack.
struct DetailApp : FeedApp
{
    // Builds the screen from a feed row the way the feed would, pushes it without animation, and
    // blocks until one more detail request than before is recorded. Counting from the earlier
    // total lets a second open in the same app still wait for its own load. The second settle lets
    // the answer reach the labels before callers read them.
    PQTextViewController *open(const QVariantMap &postRow)
    {
        const PQModel item = PQModel::pqModel(postRow);
        auto *detail = new PQTextViewController;
        detail->setPqItem(item);
        detail->setPqId(item.pqId());
        // Counted before the push, because the push itself sends the load.
        const int before = int(fb.requestsFor(kDetailPath).size());
        nav()->pushViewController(detail, false);
        settle();
        waitForRequests(kDetailPath, before + 1);
        settle();
        return detail;
    }
    // Opens a post by looking its row up in the listed feed, so the id must be one the feed lists.
    PQTextViewController *open(int id = kPost) { return open(listedRow(id)); }

    // Returns "<missing>" rather than an empty string when no label has the name. A comparison
    // against an expected empty text then fails instead of passing by accident.
    QString text(const QString &name) const
    {
        auto *l = find<QLabel>(name);
        return l ? l->text() : QStringLiteral("<missing>");
    }
    // Taps the confirm alert's "确定" and lets it close.
    bool confirm()
    {
        // Waits kSettle so the alert has appeared, and returns false unless exactly one alert
        // shows. A missing or stacked alert then fails the caller's QVERIFY instead of tapping the
        // wrong button.
        h.advance(kSettle);
        const auto alerts = PresentAlert::visibleAlerts();
        if (alerts.size() != 1)
            return false;
        h.tap(alerts.first()->sureBtn());
        h.advance(kSettle);
        return true;
    }
    // Reads the first visible alert's message without closing it. It is empty when no alert shows,
    // so a comparison with the expected text fails.
    QString confirmText() const
    {
        const auto alerts = PresentAlert::visibleAlerts();
        return alerts.isEmpty() ? QString() : alerts.first()->messageLabel()->text();
    }
};

// Builds a status 1 detail answer by splicing raw JSON fragments in with arg(), so each argument
// must itself be valid JSON. Gifts and replies default to empty arrays, so a test writes only the
// author object it cares about; for example detailAnswerWith(R"({"id":506,...})") gives data with
// "gift":[] and "replyList":[].
QString detailAnswerWith(const char *fromu, const char *gifts = "[]", const char *replies = "[]")
{
    return QStringLiteral(R"({"status":1,"msg":"ok","data":{"fromu":%1,"gift":%2,"replyList":%3}})")
        .arg(QString::fromUtf8(fromu), QString::fromUtf8(gifts), QString::fromUtf8(replies));
}

} // namespace

// One post: its head, gifts, hearts and replies, and the heart, brick, gift,
// report, givers and comment flows.
class PostDetailTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // The default post, by another member. Its detail load sends only fromuId, and the screen
    // offers report, heart and brick, gifts and replies.
    void anotherMembersPost()
    {
        DetailApp f;
        PQTextViewController *detail = f.open();
        QCOMPARE(detail->title(), QStringLiteral("Pelmo正文"));
        const auto requests = f.fb.requestsFor(kDetailPath);
        QCOMPARE(requests.first().fieldNames(), QStringList{"fromuId"});
        QCOMPARE(requests.first().field("fromuId"), QStringLiteral("501"));
        QVERIFY(f.find("reportButton"));
        // The 44-high action bar starts at y 568 - 108 = 460. That is exactly where the table, 460
        // high, ends, so the two never overlap.
        QCOMPARE(detail->actionBar()->geometry(), QRect(0, 568 - 108, 320, 44));
        TableView *table = detail->tableView();
        QVERIFY(table);
        QCOMPARE(table->geometry(), QRect(0, 0, 320, 568 - 108));
        // Four sections for another member's post, where ownPost expects three. Section 3 holds
        // one row per reply in the answer.
        QCOMPARE(table->numberOfSections(), 4);
        QCOMPARE(table->numberOfRowsInSection(3), 3);

        // Head: author, gender, date and the counter row.
        PQHeadView *head = detail->headView();
        QVERIFY(head);
        QCOMPARE(head->nickLabel()->text(), QStringLiteral("王晓燕"));
        QCOMPARE(head->logo()->property("pictureName").toString(), QStringLiteral("woman"));
        QCOMPARE(head->dateLabel()->text(), QStringLiteral("2026/12/10 08:20"));
        QCOMPARE(head->pictureViews().size(), 3);
        QCOMPARE(head->loveCountLabel()->text(), QStringLiteral("5"));
        QCOMPARE(head->thredCountLabel()->text(), QStringLiteral("1"));
        // The heart button sits at y 37, which is 15 + 12 + 10.
        QCOMPARE(head->heartBtn()->x(), 68);
        QCOMPARE(head->heartBtn()->y(), 15 + 12 + 10);
        // QRect::right() is left + width - 1, so the + 1 reaches the label's true right edge and
        // the + 2 leaves a two-pixel gap before the give-love button.
        QCOMPARE(head->giveLoveBtn()->x(), head->loveCountLabel()->geometry().right() + 1 + 2);

        // Gifts: 鲜花 and 小黄人, one row of icons.
        auto *gifts = f.find<GiftView>("giftView");
        QVERIFY(gifts);
        QCOMPARE(gifts->giftLabel()->text(), QStringLiteral("TA收到的礼物"));
        // 70 is the 30-high heading plus one 40-high row of icons, the same rule giftHeadings
        // checks for more rows.
        QCOMPARE(gifts->height(), 70);
        QCOMPARE(gifts->items().size(), 2);
        QCOMPARE(gifts->items().at(0)->property("pictureName").toString(), QStringLiteral("loveHua"));
        QCOMPARE(gifts->items().at(0)->countLabel()->text(), QStringLiteral("X1"));
        QCOMPARE(gifts->items().at(1)->property("pictureName").toString(), QStringLiteral("renwu"));
        QCOMPARE(gifts->items().at(1)->geometry(), QRect(95, 30, 60, 30));
        QVERIFY(f.find("lookBtn"));

        // Hearts row and replies.
        QCOMPARE(f.text("heartsFirst"), QStringLiteral("T"));
        QCOMPARE(f.text("heartsCount"), QStringLiteral("A已收到5颗"));
        // The arrow sits 25 from the right edge of the 320-wide screen.
        QCOMPARE(f.find("heartsArrow")->geometry(), QRect(320 - 25, 8, 10, 16));
        auto *firstReply = qobject_cast<PQCell *>(table->cellForRowAtIndexPath({3, 0}))->replyView();
        QCOMPARE(firstReply->nickName()->text(), QStringLiteral("林小雨"));
        QCOMPARE(firstReply->timeLabel()->text(), QStringLiteral("2026/12/10 09:02"));
        // Only the last reply draws the closing line: row 0 of three lacks it and row 2 has it.
        QVERIFY(!firstReply->hasClosingLine());
        QVERIFY(qobject_cast<PQCell *>(table->cellForRowAtIndexPath({3, 2}))->replyView()->hasClosingLine());
        f.h.screenshot("post_detail_other");
        // Scrolls the replies into view before the second screenshot so both halves of the screen
        // are captured.
        table->scrollToRowAtIndexPath({3, 0});
        f.h.processEvents();
        f.h.screenshot("post_detail_replies");
    }

    void ownPost()
    {
        DetailApp f;
        // The answer's memberId 10001 is the one giftHeadings treats as the member's own. Set
        // before open() so the first load already sees it.
        f.fb.setAnswer(kDetailPath,
                       detailAnswerWith(R"({"id":506,"memberId":10001,"love":0,"tread":0})").toUtf8());
        // open(506) looks the post up in the listed feed, so 506 must be listed there.
        PQTextViewController *detail = f.open(506);
        // On one's own post there is no report button, heart button or give-love button, but the
        // gift button stays.
        QVERIFY(!f.find("reportButton"));
        QVERIFY(!detail->headView()->heartBtn());
        QVERIFY(!f.find("giveLoveBtn"));
        QVERIFY(f.find("giftButton"));
        // Three sections here against four on another's post.
        QCOMPARE(detail->tableView()->numberOfSections(), 3);
        QCOMPARE(f.find<GiftView>("giftView")->giftLabel()->text(), QStringLiteral("我还没有收到任何礼物"));
        QVERIFY(!f.find("lookBtn"));
        QCOMPARE(f.text("heartsFirst"), QStringLiteral("我"));
        QCOMPARE(f.text("heartsCount"), QStringLiteral("已收到0颗"));
        QVERIFY(!f.find("heartsArrow"));
        // Without hearts the hearts row opens nothing.
        detail->tableView()->selectRowAtIndexPath({2, 0});
        f.settle();
        QCOMPARE(f.h.topScreen(), detail);
        f.h.screenshot("post_detail_own");
    }

    // A post is the member's own by the whole id, however far past 64 bits:
    // read in 64 bits, a stranger's post would be drawn as one's own, with no
    // heart or brick to give.
    void ownPostGoesByTheWholeId_data() { idsPastSixtyFourBits(); }
    void ownPostGoesByTheWholeId()
    {
        // Each row gives the signed-in id, the author's id and whether the two are equal as whole
        // strings.
        QFETCH(QString, me);
        QFETCH(QString, other);
        QFETCH(bool, same);
        DetailApp f;
        // The signed-in id goes under USERID before open(), so the screen compares against it on
        // its first layout.
        f.prefs().setObject(me, "USERID");
        // The author's id as the back end writes it: a bare number.
        const QByteArray fromu = R"({"id":506,"memberId":)" + other.toLatin1() + R"(,"love":0,"tread":0})";
        f.fb.setAnswer(kDetailPath, detailAnswerWith(fromu.constData()).toUtf8());
        // The feed's row of the post, its author's id as the answer reader keeps one past 64 bits.
        QVariantMap row = f.listedRow(506);
        QVERIFY(!row.isEmpty());
        // Both keys are overwritten so that whichever one the screen reads carries the long id.
        row.insert("member", other);
        row.insert("memberId", other);
        PQTextViewController *detail = f.open(row);
        // Each of the heart button, give-love button and report button must exist exactly when the
        // two ids differ.
        QCOMPARE(detail->headView()->heartBtn() != nullptr, !same);
        QCOMPARE(f.find("giveLoveBtn") != nullptr, !same);
        QCOMPARE(f.find("reportButton") != nullptr, !same);
    }

    // Heights grow by 40 per row of icons above a 30-high base. The counts show four icons to a
    // row: 1 entry gives 70, 5 give 110, 9 give 150 and 13 give 190. Member 10001 is "mine" and
    // 10003 is "theirs".
    void giftHeadings_data()
    {
        QTest::addColumn<QString>("member");
        QTest::addColumn<int>("entries");
        QTest::addColumn<QString>("heading");
        QTest::addColumn<int>("height");
        QTest::newRow("mine, none") << "10001" << 0 << "我还没有收到任何礼物" << 30;
        QTest::newRow("mine, one row") << "10001" << 1 << "我收到的礼物" << 70;
        QTest::newRow("theirs, none") << "10003" << 0 << "TA还没有收到任何礼物" << 30;
        QTest::newRow("theirs, two rows") << "10003" << 5 << "TA收到的礼物" << 110;
        QTest::newRow("three rows") << "10003" << 9 << "TA收到的礼物" << 150;
        QTest::newRow("four rows") << "10003" << 13 << "TA收到的礼物" << 190;
    }
    void giftHeadings()
    {
        QFETCH(QString, member);
        QFETCH(int, entries);
        QFETCH(QString, heading);
        QFETCH(int, height);
        // A bare FeedApp is enough, since the GiftView is built and filled directly from a detail
        // model without opening the screen.
        FeedApp f;
        QVariantList gifts;
        for (int i = 0; i < entries; ++i)
            gifts.append(QVariantMap{{"type", i == 1 ? QVariant(99) : QVariant(i % 16)}, {"count", i + 1}});
        const PQDetailModel detail = PQDetailModel::detailPQ(QVariantMap{
            {"fromu", QVariantMap{{"memberId", member}}}, {"gift", gifts}, {"replyList", QVariantList{}}});
        // Starts 30 high; setGiftsByModel must resize the view for the height check to pass.
        GiftView view(QRect(0, 0, 320, 30));
        view.setGiftsByModel(detail);
        QCOMPARE(view.giftLabel()->text(), heading);
        QCOMPARE(view.height(), height);
        QCOMPARE(view.items().size(), entries);
        // The heading's first character is the larger one.
        QCOMPARE(view.giftLabel()->formatAt(0).font().pixelSize(), 15);
        QCOMPARE(view.giftLabel()->formatAt(1).font().pixelSize(), 13);
        if (entries > 1) {
            // A type the catalog lacks keeps its place and count, without a picture.
            QVERIFY(view.items().at(1)->icon()->pixmap().isNull());
            QCOMPARE(view.items().at(1)->countLabel()->text(), QStringLiteral("X2"));
        }
        // giftRowHeight gives 44 for an empty view and the view's height plus 15 otherwise. For
        // example, 70 becomes 85 and 190 becomes 205.
        QCOMPARE(PQTextViewController::giftRowHeight(entries), height == 30 ? 44.0 : height + 15.0);
    }

    void rowHeights()
    {
        // Starts with four images and one short character, then reduces to one image and then to
        // long text, checking headRowHeight at each step.
        PQModel item = PQModel::pqModel(QVariantMap{{"content", "短"}, {"imgs", "a,b,c,d"}});
        // Text height comes from the same FeedText::height call the screen is expected to make.
        const double text = FeedText::height(QStringLiteral("短"), 12, 240);
        // Head row height is text + 65, plus the picture block (150.8 for four images, 70.4 for
        // one), plus 45.
        QCOMPARE(PQTextViewController::headRowHeight(item), text + 65 + 150.8 + 45);
        item.setImgs(QStringLiteral("a"));
        QCOMPARE(PQTextViewController::headRowHeight(item), text + 65 + 70.4 + 45);
        item.setContent(QString(40 * 10, QChar(0x4e2d)));
        // With 400 wide characters the sum is a fixed 115 in place of text + 65, so the text part
        // stops growing.
        QCOMPARE(PQTextViewController::headRowHeight(item), 115 + 70.4 + 45);
        // 12 entries fill three rows (150 + 15); the 13th starts a fourth (190 + 15).
        QCOMPARE(PQTextViewController::giftRowHeight(12), 165.0);
        QCOMPARE(PQTextViewController::giftRowHeight(13), 205.0);
    }

    void nullCountsShowZero()
    {
        DetailApp f;
        // Null love and tread counts must show "0" in both head labels and in the hearts heading,
        // rather than an empty label.
        f.fb.setAnswer(kDetailPath,
                       detailAnswerWith(R"({"id":501,"memberId":10003,"love":null,"tread":null})").toUtf8());
        PQTextViewController *detail = f.open();
        QCOMPARE(detail->headView()->loveCountLabel()->text(), QStringLiteral("0"));
        QCOMPARE(detail->headView()->thredCountLabel()->text(), QStringLiteral("0"));
        QCOMPARE(f.text("heartsCount"), QStringLiteral("A已收到0颗"));
    }

    void heart()
    {
        DetailApp f;
        // Stored currency is set here and checked unchanged after the heart, so giving a heart
        // does not rewrite VEKCURRENCY.
        f.prefs().setObject(QStringLiteral("128600"), "VEKCURRENCY");
        PQTextViewController *detail = f.open();
        QVERIFY(f.h.tap("giveLoveBtn"));
        f.h.advance(kSettle);
        QCOMPARE(f.confirmText(),
                 PresentAlert::highlightedMessage(
                     QStringLiteral("您确定要赠送给王晓燕一颗爱心吗? 对方将收获1000Vek币哦！"), "王晓燕"));
        // The post's reload answers late, so the count seen first is the heart's own.
        f.fb.setDelay(kDetailPath, 400);
        QVERIFY(f.confirm());
        QVERIFY(f.waitForToast(QStringLiteral("爱心送出成功，谢谢你的喜欢！")));
        // 6 is the post's 5 plus this heart, shown before the delayed reload arrives.
        QCOMPARE(detail->headView()->loveCountLabel()->text(), QStringLiteral("6"));
        // The reload is the second detail request. The delay is then cleared so later loads answer
        // at once.
        QVERIFY(f.waitForRequests(kDetailPath, 2));
        f.fb.setDelay(kDetailPath, 0);
        const auto love = f.fb.requestsFor(kLovePath).first();
        QCOMPARE(love.fieldNames(), (QStringList{"memberId", "fromuId"}));
        QCOMPARE(love.field("memberId"), kMe);
        QCOMPARE(love.field("fromuId"), QStringLiteral("501"));
        QCOMPARE(f.prefs().stringForKey("VEKCURRENCY"), QStringLiteral("128600"));
        // Moves the clock well past the success toast before the refusal is tried.
        f.h.advance(2000);

        // Any refusal says the same, whatever its message.
        f.fb.setAnswer(kLovePath, QVariantMap{{"status", 0}, {"msg", "别的原因"}});
        QVERIFY(f.h.tap("giveLoveBtn"));
        QVERIFY(f.confirm());
        QVERIFY(f.waitForToast(PQTextViewController::kHeartRefused));
        // The back end's own message must not leak into the toasts.
        QVERIFY(!f.h.toasts().contains("别的原因"));
        f.h.advance(2000);

        // Cancel sends nothing.
        QVERIFY(f.h.tap("giveLoveBtn"));
        f.h.advance(kSettle);
        QVERIFY(f.h.tap(PresentAlert::visibleAlerts().first()->cancelBtn()));
        f.h.advance(kSettle);
        QVERIFY(f.h.waitForIdle());
        // Two love requests remain, the success and the refusal; cancelling added none.
        QCOMPARE(f.fb.requestsFor(kLovePath).size(), 2);
    }

    // A thrown brick shows the answer's treadNum 2. A refused one keeps the post's 1, even though
    // that answer also carries treadNum 2, so the count is read only on status 1.
    void brick_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("msg");
        QTest::addColumn<QString>("count");
        QTest::newRow("thrown") << 1 << "板砖已扔出"
                                << "2";
        QTest::newRow("refused") << 0 << "Vek币不足"
                                 << "1";
    }
    void brick()
    {
        QFETCH(int, status);
        QFETCH(QString, msg);
        QFETCH(QString, count);
        DetailApp f;
        f.prefs().setObject(QStringLiteral("128600"), "VEKCURRENCY");
        f.fb.setAnswer(kTreadPath,
                       QVariantMap{{"status", status}, {"msg", msg}, {"data", QVariantMap{{"treadNum", 2}}}});
        PQTextViewController *detail = f.open();
        QVERIFY(f.h.tap("giveTheadBtn"));
        f.h.advance(kSettle);
        QCOMPARE(f.confirmText(), PresentAlert::highlightedMessage(
                                      QStringLiteral("您确定要花5000Vek币砸给王晓燕一块板砖吗?"), "王晓燕"));
        QVERIFY(f.confirm());
        QVERIFY(f.waitForRequests(kTreadPath, 1));
        const auto tread = f.fb.requestsFor(kTreadPath).first();
        QCOMPARE(tread.fieldNames(), (QStringList{"memberId", "fromuId"}));
        QCOMPARE(tread.field("memberId"), kMe);
        QCOMPARE(tread.field("fromuId"), QStringLiteral("501"));
        // Unlike the heart, the brick toasts the back end's message in both cases.
        QVERIFY(f.waitForToast(msg));
        QCOMPARE(detail->headView()->thredCountLabel()->text(), count);
        // A brick re-lays the counter row but does not load the post again.
        QCOMPARE(f.fb.requestsFor(kDetailPath).size(), 1);
        // Currency is unchanged, as with the heart.
        QCOMPARE(f.prefs().stringForKey("VEKCURRENCY"), QStringLiteral("128600"));
    }

    // The post's head scrolled away past a long thread of replies and back
    // is built again from the post: it shows the count the brick's answer
    // stated, not the one the post came with.
    void aStatedCountOutlivesTheHeadScrollingAway()
    {
        DetailApp f;
        // Starts from the default detail answer and copies its first reply 30 times, with ids 9100
        // to 9129. This makes the thread long enough to scroll the head row out of the table.
        QVariantMap answer = QJsonDocument::fromJson(f.fb.answerFor(kDetailPath)).toVariant().toMap();
        QVariantMap data = answer.value("data").toMap();
        const QVariantMap reply = data.value("replyList").toList().value(0).toMap();
        QVariantList replies;
        for (int i = 0; i < 30; ++i) {
            QVariantMap r = reply;
            r.insert("id", 9100 + i);
            replies.append(r);
        }
        data.insert("replyList", replies);
        answer.insert("data", data);
        f.fb.setAnswer(kDetailPath, answer);
        f.fb.setAnswer(
            kTreadPath,
            QVariantMap{{"status", 1}, {"msg", "板砖已扔出"}, {"data", QVariantMap{{"treadNum", 2}}}});
        PQTextViewController *detail = f.open();
        TableView *table = detail->tableView();
        QVERIFY(f.h.tap("giveTheadBtn"));
        f.h.advance(kSettle);
        QVERIFY(f.confirm());
        QVERIFY(f.waitForToast(QStringLiteral("板砖已扔出")));
        QCOMPARE(detail->headView()->thredCountLabel()->text(), QStringLiteral("2"));
        // Reaching row 29 scrolls the head away, and its cell is then gone. Reaching {0, 0} again
        // has the head rebuilt from the post.
        QVERIFY(RowReach::cell(f.h, table, {3, 29}));
        QVERIFY(!table->cellForRowAtIndexPath({0, 0}));
        QVERIFY(RowReach::cell(f.h, table, {0, 0}));
        QCOMPARE(detail->headView()->thredCountLabel()->text(), QStringLiteral("2"));
        // Still one detail load, so the 2 can only come from the brick's answer kept on the post,
        // not from a reload.
        QCOMPARE(f.fb.requestsFor(kDetailPath).size(), 1);
    }

    // A given gift reloads the post, for two detail loads; a refused one does not.
    void gift_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("msg");
        QTest::addColumn<int>("detailLoads");
        QTest::newRow("given") << 1 << "礼物赠送成功！" << 2;
        QTest::newRow("refused") << 0 << "Vek币不足" << 1;
    }
    void gift()
    {
        QFETCH(int, status);
        QFETCH(QString, msg);
        QFETCH(int, detailLoads);
        DetailApp f;
        f.fb.setAnswer(kGiftPath, QVariantMap{{"status", status}, {"msg", msg}});
        PQTextViewController *detail = f.open();
        QVERIFY(f.h.tap("giftButton"));
        auto *picker = f.find<GiftsView>("giftsView");
        QVERIFY(picker);
        // The picker carries the author's name, the author's id and the post id, all taken from
        // the opened post.
        QCOMPARE(picker->userName(), QStringLiteral("王晓燕"));
        QCOMPARE(picker->userId(), QStringLiteral("10003"));
        QCOMPARE(picker->showID(), QStringLiteral("501"));

        // "赠送" before a pick does nothing.
        QVERIFY(f.h.tap("giveButton"));
        f.h.advance(kSettle);
        QVERIFY(PresentAlert::visibleAlerts().isEmpty());

        // The tapped item's type is held on the screen's presentObj, and the same string goes out
        // in the gift request.
        QVERIFY(f.h.tap("giftItem2"));
        QCOMPARE(detail->presentObj()->type(), QStringLiteral("13"));
        QVERIFY(f.h.tap("giveButton"));
        f.h.advance(kSettle);
        QCOMPARE(f.confirmText(), PresentAlert::highlightedMessage(
                                      QStringLiteral("你确定花5000000Vek币,向王晓燕赠送女神吗?"), "王晓燕"));
        QVERIFY(f.confirm());
        QVERIFY(f.waitForRequests(kGiftPath, 1));
        const auto request = f.fb.requestsFor(kGiftPath).first();
        // Field order is checked along with the values.
        QCOMPARE(request.fieldNames(), (QStringList{"memberId", "type", "fromuId"}));
        QCOMPARE(request.field("memberId"), kMe);
        QCOMPARE(request.field("type"), QStringLiteral("13"));
        QCOMPARE(request.field("fromuId"), QStringLiteral("501"));
        QVERIFY(f.waitForToast(msg));
        // The picker stays while the toast shows, then goes.
        QVERIFY(f.find("giftsView"));
        // After 1100 ms the picker has closed, whether the gift was given or refused.
        f.h.advance(1100);
        QVERIFY(!f.find("giftsView"));
        QVERIFY(f.waitForRequests(kDetailPath, detailLoads));
        QVERIFY(f.h.waitForIdle());
        // After idle the count must be exact, so a refusal triggers no late reload and a success
        // exactly one.
        QCOMPARE(int(f.fb.requestsFor(kDetailPath).size()), detailLoads);

        // A new picker starts without the old pick.
        QVERIFY(f.h.tap("giftButton"));
        // presentObj is cleared when a new picker opens, so a second give cannot reuse the old
        // type.
        QVERIFY(!detail->presentObj());
    }

    // An answer without words (a blank or null "msg") still tells the member
    // what happened, and never as an empty box. An error status is no answer
    // at all, whatever its body: a failed request shows nothing.
    void answersWithoutWords_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<int>("fault");
        QTest::addColumn<QString>("message"); // empty: nothing to say, so nothing shown
        // A blank msg is one space, so it is not empty but still has no words.
        const QByteArray blank(R"({"status":0,"msg":" "})");
        const QString network = QStringLiteral("网络异常, 请检查网络");
        // Faults travel through the table as ints and are cast back to FakeBackend::Fault when
        // applied.
        const int page = int(FakeBackend::Fault::Html500);
        const int none = int(FakeBackend::Fault::None);
        const int success500 = int(FakeBackend::Fault::Json500);
        const QByteArray given(R"({"status":1,"msg":"成功","data":{"treadNum":2}})");
        QTest::newRow("brick, error page") << "brick" << blank << page << QString();
        QTest::newRow("brick, success on an error status") << "brick" << given << success500 << QString();
        QTest::newRow("brick, blank msg") << "brick" << blank << none << network;
        // A null msg on a successful brick expects no message. The final loop still forbids any
        // toast made only of blanks.
        QTest::newRow("brick given, null msg")
            << "brick" << QByteArray(R"({"status":1,"msg":null,"data":{"treadNum":2}})") << none << QString();
        QTest::newRow("gift, error page") << "gift" << blank << page << QString();
        QTest::newRow("gift, blank msg") << "gift" << blank << none << network;
        QTest::newRow("report, error page") << "report" << blank << page << QString();
        QTest::newRow("report, blank msg") << "report" << blank << none << network;
    }
    void answersWithoutWords()
    {
        QFETCH(QString, action);
        QFETCH(QByteArray, answer);
        QFETCH(int, fault);
        QFETCH(QString, message);
        // Maps the action to its request path; anything other than brick or gift is the report.
        const QString path = action == "brick" ? kTreadPath : action == "gift" ? kGiftPath : kReportPath;
        DetailApp f;
        f.fb.setAnswer(path, answer);
        // Both the answer and the fault are set before open(), so the screen never sees another
        // answer on that path.
        f.fb.setFault(path, FakeBackend::Fault(fault));
        f.open();
        if (action == "brick") {
            QVERIFY(f.h.tap("giveTheadBtn"));
            QVERIFY(f.confirm());
        } else if (action == "gift") {
            QVERIFY(f.h.tap("giftButton"));
            QVERIFY(f.h.tap("giftItem2"));
            QVERIFY(f.h.tap("giveButton"));
            QVERIFY(f.confirm());
        } else {
            QVERIFY(f.h.tap("reportButton"));
            // The report goes straight out on submit, with no confirm alert.
            QVERIFY(f.h.tap("reportSubmit"));
        }
        QVERIFY(f.waitForRequests(path, 1));
        // With no expected message, faulted rows must show neither a toast nor an alert. The
        // null-msg success row is checked only by the blank-toast loop below.
        if (message.isEmpty()) {
            QVERIFY(f.h.waitForIdle());
            f.h.advance(kSettle);
            if (fault != int(FakeBackend::Fault::None))
                QVERIFY(f.h.toasts().isEmpty() && f.h.alerts().isEmpty());
        } else if (action == "report") {
            // The report's answer shows as an alert, titled 温馨提示, rather than as a toast.
            // alertTexts joins title and message with "|".
            QVERIFY(f.h.waitUntil([&] { return !f.h.alerts().isEmpty(); }));
            QCOMPARE(f.h.alertTexts(), QStringList{"温馨提示|" + message});
        } else {
            QVERIFY(f.waitForToast(message));
        }
        // No toast, in any row, may consist of whitespace alone.
        for (const QString &toast : f.h.toasts())
            QVERIFY2(!toast.trimmed().isEmpty(), "a toast without words");
    }

    void failedGiftClosesThePicker()
    {
        DetailApp f;
        f.open();
        // The connection is closed on the gift path. The picker must still close and no empty
        // toast may appear.
        f.fb.setFault(kGiftPath, FakeBackend::Fault::CloseConnection);
        QVERIFY(f.h.tap("giftButton"));
        QVERIFY(f.h.tap("giftItem15"));
        QVERIFY(f.h.tap("giveButton"));
        QVERIFY(f.confirm());
        QVERIFY(f.waitForRequests(kGiftPath, 1));
        QVERIFY(f.h.waitUntil([&] { return !f.find("giftsView"); }));
        QVERIFY(!f.h.toasts().contains(QString()));
    }

    void report()
    {
        DetailApp f;
        PQTextViewController *detail = f.open();
        ReportView *panel = detail->report();
        // The report panel exists hidden as soon as the screen loads and only shows on tap,
        // covering the whole 320 by 568 screen.
        QVERIFY(panel && !panel->isVisible());
        QVERIFY(f.h.tap("reportButton"));
        QVERIFY(panel->isVisible());
        QCOMPARE(panel->geometry(), QRect(0, 0, 320, 568));
        f.h.screenshot("post_report");
        // Without a choice the first reason goes.
        QVERIFY(f.h.tap("reportSubmit"));
        QVERIFY(!panel->isVisible());
        QVERIFY(f.waitForRequests(kReportPath, 1));
        auto request = f.fb.requestsFor(kReportPath).first();
        QCOMPARE(request.fieldNames(), (QStringList{"memberId", "fromuId", "type"}));
        QCOMPARE(request.field("memberId"), QString(""));
        QCOMPARE(request.field("fromuId"), QStringLiteral("501"));
        // With nothing chosen, the first reason's text goes as the type.
        QCOMPARE(request.field("type"), QStringLiteral("色情"));
        QVERIFY(f.h.waitUntil([&] { return !f.h.alerts().isEmpty(); }));
        QCOMPARE(f.h.alertTexts(), QStringList{"温馨提示|" + PQTextViewController::kReportDone});
        QVERIFY(f.h.tapAlertButton("OK"));

        // The last choice counts; a refusal shows the back end's text.
        f.fb.setAnswer(kReportPath, QVariantMap{{"status", 0}, {"msg", "已举报过"}});
        QVERIFY(f.h.tap("reportButton"));
        QVERIFY(f.h.tap("reportReason2"));
        QVERIFY(f.h.tap("reportReason1"));
        // Reasons are a single choice: tapping reason 2 and then reason 1 leaves only reason 1
        // selected, and its text is what gets sent.
        QVERIFY(!panel->btnArray().at(2)->isSelected());
        QVERIFY(panel->btnArray().at(1)->isSelected());
        QVERIFY(f.h.tap("reportSubmit"));
        QVERIFY(f.waitForRequests(kReportPath, 2));
        QCOMPARE(f.fb.requestsFor(kReportPath).last().field("type"), QStringLiteral("人身攻击"));
        QVERIFY(f.h.waitUntil([&] { return !f.h.alerts().isEmpty(); }));
        QCOMPARE(f.h.alertTexts(), QStringList{"温馨提示|已举报过"});
        QVERIFY(f.h.tapAlertButton("OK"));

        // A touch on the backdrop closes the panel without reporting; the choice stays.
        QVERIFY(f.h.tap("reportButton"));
        // The tap at (160, 100) lands on the backdrop, outside the panel's buttons.
        f.h.tapAt(panel, QPoint(160, 100));
        QVERIFY(!panel->isVisible());
        QVERIFY(panel->btnArray().at(1)->isSelected());
        // Still two report requests, so closing from the backdrop sent nothing.
        QCOMPARE(f.fb.requestsFor(kReportPath).size(), 2);
    }

    void overlaysGoWithTheScreen()
    {
        DetailApp f;
        PQTextViewController *detail = f.open();
        QVERIFY(f.h.tap("reportButton"));
        // QPointer, because popping the screen may delete these overlays. Either being deleted or
        // being hidden passes the checks below.
        QPointer<ReportView> panel = detail->report();
        QVERIFY(f.h.tap("pictureButton1"));
        QPointer<PhotoBrowser> pager = f.find<PhotoBrowser>("photoViewer");
        QVERIFY(pager);
        // Tapping pictureButton1 opens the pager at page 1 over all three picture addresses.
        QCOMPARE(pager->page(), 1);
        QCOMPARE(pager->addresses().size(), 3);
        f.h.screenshot("post_pager");
        f.nav()->popViewControllerAnimated(false);
        f.settle();
        QVERIFY(!panel || !panel->isVisible());
        QVERIFY(!pager || !pager->isVisible());
        QVERIFY(!f.find("reportView"));
    }

    void giftGivers()
    {
        DetailApp f;
        f.open();
        QVERIFY(f.h.tap("lookBtn"));
        f.settle();
        auto *givers = qobject_cast<GiftsDetailViewController *>(f.h.topScreen());
        QVERIFY(givers);
        QCOMPARE(givers->title(), QStringLiteral("礼物详情"));
        QCOMPARE(givers->type(), QStringLiteral("liwu"));
        // The givers screen gets type liwu and userType 2 when opened from another member's post,
        // and it loads the givers by the post id.
        QCOMPARE(givers->userType(), 2);
        QVERIFY(f.waitForRequests(kGiftGiversPath, 1));
        QCOMPARE(f.fb.requestsFor(kGiftGiversPath).first().fieldNames(), QStringList{"fromuId"});
        QCOMPARE(f.fb.requestsFor(kGiftGiversPath).first().field("fromuId"), QStringLiteral("501"));
        QCOMPARE(givers->tableView()->numberOfRowsInSection(0), 2);
        auto *row = qobject_cast<GiftsDetailCell *>(givers->tableView()->cellForRowAtIndexPath({0, 1}));
        QCOMPARE(row->nicknameLa()->text(), QStringLiteral("赵子豪"));
        QCOMPARE(row->textLa()->text(), QStringLiteral("给TA送的礼物"));
        QCOMPARE(row->imageview()->property("pictureName").toString(), QStringLiteral("renwu"));
        // Givers' dates use a two-digit year, unlike the head's four-digit one.
        QCOMPARE(row->dateLa()->text(), QStringLiteral("26/12/10 12:31"));
        f.h.screenshot("post_gift_givers");
        // Tapping a giver's head opens that giver's member page, titled with the giver's nickname.
        QVERIFY(f.h.tap(row->headBtn()));
        f.settle();
        auto *page = qobject_cast<UserInfoController *>(f.h.topScreen());
        QVERIFY(page);
        QCOMPARE(page->userID(), QStringLiteral("10004"));
        QCOMPARE(page->titleStr(), QStringLiteral("赵子豪"));
    }

    void heartGivers()
    {
        DetailApp f;
        PQTextViewController *detail = f.open();
        // Selecting the hearts row opens the heart givers screen.
        detail->tableView()->selectRowAtIndexPath({2, 0});
        f.settle();
        auto *givers = qobject_cast<GiftsDetailViewController *>(f.h.topScreen());
        QVERIFY(givers);
        QCOMPARE(givers->title(), QStringLiteral("爱心详情"));
        QVERIFY(f.waitForRequests(kHeartGiversPath, 1));
        // Five rows, matching the post's five hearts.
        QCOMPARE(givers->tableView()->numberOfRowsInSection(0), 5);
        auto *row = qobject_cast<GiftsDetailCell *>(givers->tableView()->cellForRowAtIndexPath({0, 0}));
        QCOMPARE(row->textLa()->text(), QStringLiteral("给TA送的爱心"));
        QCOMPARE(row->imageview()->property("pictureName").toString(), QStringLiteral("loveImage"));
        QCOMPARE(row->dateLa()->text(), QStringLiteral("26/12/10 08:40"));
    }

    void giversOfOwnPostAndOddRows()
    {
        FeedApp f;
        // The first giver has null name, member and image, and a number for its type. The second
        // has a name and member but a null type.
        f.fb.setAnswer(
            kGiftGiversPath,
            json(R"({"status":1,"data":{"list":[{"name":null,"member":null,"img1":null,)"
                 R"("create_date":1797127200000,"type":3},{"name":"阿明","member":10002,"type":null}]}})"));
        auto *givers = new GiftsDetailViewController;
        givers->setShowid("506");
        givers->setType("liwu");
        // userType 0 gives the "给我" wording, where userType 2 gave "给TA".
        givers->setUserType(0);
        givers->setTextString("礼物详情");
        f.nav()->pushViewController(givers, false);
        QVERIFY(f.waitForRequests(kGiftGiversPath, 1));
        auto *first = qobject_cast<GiftsDetailCell *>(givers->tableView()->cellForRowAtIndexPath({0, 0}));
        QCOMPARE(first->textLa()->text(), QStringLiteral("给我送的礼物"));
        QCOMPARE(first->nicknameLa()->text(), QString());
        // A null image falls back to a fixed picture name, while a null type leaves the gift
        // picture empty.
        QCOMPARE(first->headIV()->property("pictureName").toString(), QStringLiteral("webwxgetmsgimg"));
        auto *second = qobject_cast<GiftsDetailCell *>(givers->tableView()->cellForRowAtIndexPath({0, 1}));
        QCOMPARE(second->imageview()->property("pictureName").toString(), QString());
        // A giver without a member id opens nothing.
        QVERIFY(f.h.tap(first->headBtn()));
        f.settle();
        QCOMPARE(f.h.topScreen(), givers);
    }

    void giversRefused_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("toast");
        QTest::newRow("gifts") << "liwu" << kGiftGiversPath << true;
        QTest::newRow("hearts") << "aixin" << kHeartGiversPath << false;
        QTest::newRow("other") << "xx" << QString() << false;
    }
    // A refused gift list toasts its message and a refused heart list stays silent. An unknown
    // type sends no request at all, and every case leaves the table empty.
    void giversRefused()
    {
        QFETCH(QString, type);
        QFETCH(QString, path);
        QFETCH(bool, toast);
        FeedApp f;
        // Both paths are refused up front, so each row only changes the type and the request it
        // sends.
        f.fb.setAnswer(kGiftGiversPath, QVariantMap{{"status", 0}, {"msg", "没有礼物"}});
        f.fb.setAnswer(kHeartGiversPath, QVariantMap{{"status", 0}, {"msg", "没有爱心"}});
        auto *givers = new GiftsDetailViewController;
        givers->setShowid("501");
        givers->setType(type);
        f.nav()->pushViewController(givers, false);
        if (!path.isEmpty())
            QVERIFY(f.waitForRequests(path, 1));
        QVERIFY(f.h.waitForIdle());
        // Waits a second way so that a late toast cannot slip past the checks.
        f.waitIdle();
        QCOMPARE(f.h.toasts().contains("没有礼物"), toast);
        QVERIFY(!f.h.toasts().contains("没有爱心"));
        QCOMPARE(givers->tableView()->numberOfRowsInSection(0), 0);
        if (path.isEmpty())
            QVERIFY(f.fb.requestsFor(kGiftGiversPath).isEmpty() &&
                    f.fb.requestsFor(kHeartGiversPath).isEmpty());
    }

    void comment()
    {
        DetailApp f;
        PQTextViewController *detail = f.open();
        QVERIFY(f.h.tap("commentButton"));
        f.settle();
        auto *write = qobject_cast<WriteCommentViewController *>(f.h.topScreen());
        QVERIFY(write);
        QCOMPARE(write->title(), QStringLiteral("写评论"));
        QCOMPARE(write->showID(), QStringLiteral("501"));
        // The placeholder label shows until text is typed.
        QVERIFY(write->labeltext()->isVisible());

        // Sending with empty text raises a local alert and sends no request.
        QVERIFY(f.h.tap("sendComment"));
        QCOMPARE(f.h.alertTexts(), QStringList{"温馨提示|请填写您的评论"});
        QVERIFY(f.h.tapAlertButton("OK"));
        QVERIFY(f.fb.requestsFor(kCommentPath).isEmpty());

        f.h.type(write->text(), QStringLiteral("好图"));
        QVERIFY(!write->labeltext()->isVisible());
        f.h.screenshot("post_comment");
        QVERIFY(f.h.tap("sendComment"));
        QVERIFY(f.waitForRequests(kCommentPath, 1));
        const auto request = f.fb.requestsFor(kCommentPath).first();
        QCOMPARE(request.fieldNames(), (QStringList{"userId", "showId", "content"}));
        QCOMPARE(request.field("userId"), kMe);
        QCOMPARE(request.field("showId"), QStringLiteral("501"));
        QCOMPARE(request.field("content"), QStringLiteral("好图"));
        // After the success toast and 1100 ms, the writer pops back to the detail, and the detail
        // is loaded a second time.
        QVERIFY(f.waitForToast("评论成功"));
        f.h.advance(1100);
        f.settle();
        QCOMPARE(f.h.topScreen(), detail);
        QVERIFY(f.waitForRequests(kDetailPath, 2));
    }

    void refusedCommentStays()
    {
        DetailApp f;
        f.open();
        f.fb.setAnswer(kCommentPath, QVariantMap{{"status", 0}, {"msg", "含敏感词"}});
        QVERIFY(f.h.tap("commentButton"));
        f.settle();
        auto *write = qobject_cast<WriteCommentViewController *>(f.h.topScreen());
        // Only spaces are typed, and they are still sent, unlike the empty text in comment().
        f.h.type(write->text(), QStringLiteral("   "));
        QVERIFY(f.h.tap("sendComment"));
        QVERIFY(f.waitForRequests(kCommentPath, 1));
        f.h.advance(1500);
        // A refused comment keeps the writer open with its text, shows no back end message, and
        // can be sent again.
        QCOMPARE(f.h.topScreen(), write);
        QVERIFY(!f.h.toasts().contains("含敏感词"));
        QCOMPARE(write->text()->toPlainText(), QStringLiteral("   "));
        QVERIFY(f.h.tap("sendComment"));
        QVERIFY(f.waitForRequests(kCommentPath, 2));
    }

    void share()
    {
        DetailApp f;
        f.open();
        QVERIFY(f.h.tap("shareButton"));
        auto *panel = f.find<ShareView>("shareView");
        QVERIFY(panel);
        QCOMPARE(panel->taskType(), QStringLiteral("97"));
        QCOMPARE(panel->shareTittle(), QStringLiteral("王晓燕"));
        // The shared image is the author's avatar under the base URL, built from the author's
        // member id.
        QCOMPARE(panel->image(), f.fb.baseUrl() + "/pictures/avatar_10003.png");
        QVERIFY(!panel->shareContent().isEmpty());
        f.h.screenshot("post_share");
    }

    void avatarsOpenMemberPages()
    {
        DetailApp f;
        PQTextViewController *detail = f.open();
        QVERIFY(f.h.tap("headImageButton"));
        f.settle();
        auto *author = qobject_cast<UserInfoController *>(f.h.topScreen());
        QVERIFY(author);
        QCOMPARE(author->userID(), QStringLiteral("10003"));
        QCOMPARE(author->titleStr(), QStringLiteral("王晓燕"));
        f.nav()->popViewControllerAnimated(false);
        f.waitIdle();
        // Row 2 of the replies opens its own replier's page, not the post author's.
        auto *cell = qobject_cast<PQCell *>(detail->tableView()->cellForRowAtIndexPath({3, 2}));
        QVERIFY(f.h.tap(cell->replyView()->headButton()));
        f.settle();
        auto *replier = qobject_cast<UserInfoController *>(f.h.topScreen());
        QVERIFY(replier);
        QCOMPARE(replier->userID(), QStringLiteral("10002"));
        QCOMPARE(replier->titleStr(), QStringLiteral("陈阿明"));
    }
};

// Supplies main for the suite. The moc include is needed because the Q_OBJECT class is declared in
// this .cpp file.
KORVEL_TEST_MAIN(PostDetailTest)
#include "tst_post_detail.moc"
