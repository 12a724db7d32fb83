/*
 * Tests ActivityDetailController and its CountdownLabel against HomeApp's fake back end and
 * virtual clock. activity builds a record whose start and end are offsets from Clock's current
 * time. Fixture::open answers the detail request with such a record, pushes the page and waits for
 * the detail to land. The tests cover the countdown text and ticks, and which status and seconds
 * the page picks from start and end. They also cover how the page moves on at zero and after a
 * stall, when the join bar and the winners request appear, the winner rows and their paging with
 * late pages dropped, the join button's game by code, and pages built from bad answers.
 */
#include "HomeSteps.h"
#include "support/TestMain.h"
#include "support/WindowPointer.h"

#include "app/AttributedLabel.h"
#include "home/ActivityDetailController.h"
#include "home/ActivityWinnerCell.h"
#include "home/CountdownLabel.h"
#include "home/GuaGualeViewController.h"
#include "home/HomeViews.h"
#include "home/ShakeViewController.h"
#include "platform/Clock.h"
#include "platform/PullToRefresh.h"

using namespace homesteps;

namespace {

// The endpoints for the detail, the winners list and starting a game.
const QString kDetail = QStringLiteral("/app/business/findActivityDetial.html");
const QString kWinners = QStringLiteral("/app/business/getActivityBonusList.html");
const QString kGame = QStringLiteral("/app/member/game.html");

// Whole seconds of the virtual clock; integer division drops the milliseconds.
qint64 nowSeconds()
{
    return Clock::currentMSecsSinceEpoch() / 1000;
}

// An activity record as the back end sends it; times in seconds from now.
QVariantMap activity(qint64 startIn, qint64 endIn,
                     std::initializer_list<std::pair<QString, QVariant>> extra = {})
{
    // Times are sent in ms as (now + offset) * 1000 + 999, the last millisecond of the target
    // second, so dividing back by 1000 gives exactly now + offset. For example, now 1000 s and
    // startIn 60 give 1060999.
    QVariantMap m{{"id", 7001},
                  {"name", "摇一摇送咖啡"},
                  {"start_time", (nowSeconds() + startIn) * 1000 + 999},
                  {"end_time", (nowSeconds() + endIn) * 1000 + 999},
                  {"rule", "1. 每天可摇3次；\n2. 中奖后到店兑换；\n3. 每次参与均获得Vek币。"},
                  {"description", "小城咖啡周年庆，摇一摇赢咖啡券。"},
                  {"userlimit", 100},
                  {"attendNum", 37},
                  {"activitying", "1"},
                  {"attend", null()},
                  {"game", "0"}};
    // Entries in extra replace defaults by key, as in {"start_time", null()}.
    for (const auto &[k, v] : extra)
        m.insert(k, v);
    return m;
}

// Rows first through first + count − 1 are named by index, and create_date is offset by k ms so
// that no two are equal. Total is fixed at 99.
QVariantMap winnersPage(int first, int count)
{
    QVariantList rows;
    for (int k = first; k < first + count; ++k)
        rows.append(QVariantMap{{"headimg", ""},
                                {"name", QStringLiteral("会员%1").arg(k)},
                                {"create_date", 1425981600000LL + k},
                                {"entityName", "咖啡券"}});
    return envelope(QVariantMap{{"total", 99}, {"rows", rows}});
}

struct Fixture : HomeApp
{
    ActivityDetailController *open(const QVariantMap &record, const QString &id = "7001")
    {
        answer(kDetail, envelope(record));
        // Counting earlier detail requests lets open wait for this page's own request, even when
        // an earlier page in the same fixture already asked.
        const int before = int(fb.requestsFor(kDetail).size());
        auto *page = new ActivityDetailController;
        page->setActivityId(id);
        push(page);
        // The detail lands before the clock moves on.
        [&] { QVERIFY(waitForRequest(kDetail, before + 1)); }();
        // processEvents applies the landed answer without moving the virtual clock.
        h.processEvents();
        return page;
    }
    // A running activity whose first page of winners, ten of them, has landed; null when it did not.
    ActivityDetailController *openWithTenWinners()
    {
        boot();
        answer(kWinners, winnersPage(0, 10));
        auto *page = open(activity(-60, 3600));
        if (!waitForRequest(kWinners))
            return nullptr;
        h.processEvents();
        return page->dataAry().size() == 10 ? page : nullptr;
    }
    // "<missing>" makes an absent label fail the comparison with readable output instead of a null
    // dereference.
    QString text(ActivityDetailController *page, const QString &name)
    {
        auto *l = findIn<QLabel>(page->view(), name);
        return l ? l->text() : QStringLiteral("<missing>");
    }
    // isHidden reads the bar's own flag, so the answer does not depend on whether its parents are
    // shown.
    bool joinShown(ActivityDetailController *page)
    {
        QWidget *bar = findIn<QWidget>(page->view(), "joinView");
        return bar && !bar->isHidden();
    }
};

} // namespace

class ActivityDetailTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // 90061 = 86400 + 3600 + 60 + 1 gives 01 in each field. Days are not capped: 40 days shows
    // "40" and 140 days takes three digits. A negative count shows zero.
    void countdownFormat_data()
    {
        QTest::addColumn<qint64>("seconds");
        QTest::addColumn<QString>("shown");
        QTest::newRow("zero") << qint64(0) << "00   00   00   00";
        QTest::newRow("one of each") << qint64(90061) << "01   01   01   01";
        QTest::newRow("forty days") << qint64(40 * 86400 + 5) << "40   00   00   05";
        QTest::newRow("three-digit days") << qint64(140 * 86400 + 3600) << "140   01   00   00";
        QTest::newRow("negative is zero") << qint64(-5) << "00   00   00   00";
    }
    void countdownFormat()
    {
        QFETCH(qint64, seconds);
        QFETCH(QString, shown);
        QCOMPARE(CountdownLabel::formatted("dd   HH   mm   ss", seconds), shown);
    }

    // Starts a 3 s countdown on the harness clock. One second later it reads 2, and after five
    // more it stops at 0 rather than going negative.
    void countdownTicksOnTheClockAndStopsAtZero()
    {
        AppHarness h;
        CountdownLabel label;
        label.setTimeFormat("dd   HH   mm   ss");
        label.setCountDownTime(3);
        label.start();
        QVERIFY(label.isCounting());
        h.advance(1000);
        QCOMPARE(label.text(), QStringLiteral("00   00   00   02"));
        h.advance(5000);
        QCOMPARE(label.countDownTime(), qint64(0));
        QVERIFY(!label.isCounting());
        QCOMPARE(label.text(), QStringLiteral("00   00   00   00"));
    }

    // The status line and the seconds the countdown starts from.
    void countdownOfTheDetail_data()
    {
        // Before the start the countdown runs to the start, otherwise to the end. 273600 = 3 ×
        // 86400 + 4 × 3600. An activity that is over shows 0 and is not counting.
        QTest::addColumn<qint64>("startIn");
        QTest::addColumn<qint64>("endIn");
        QTest::addColumn<QString>("status");
        QTest::addColumn<qint64>("seconds");
        QTest::addColumn<bool>("counting");
        QTest::newRow("starts in two hours")
            << qint64(7200) << qint64(86400) << "距活动开始还有：" << qint64(7200) << true;
        QTest::newRow("ends in three days four hours")
            << qint64(-3600) << qint64(3 * 86400 + 4 * 3600) << "距活动结束还有：" << qint64(273600) << true;
        // The whole period counts: forty days are forty days.
        QTest::newRow("ends in forty days")
            << qint64(-60) << qint64(40 * 86400) << "距活动结束还有：" << qint64(40 * 86400) << true;
        QTest::newRow("over") << qint64(-7200) << qint64(-60) << "距活动结束还有：" << qint64(0) << false;
        // The moment of the start is the start, not a countdown standing at zero.
        QTest::newRow("starts this second")
            << qint64(0) << qint64(600) << "距活动结束还有：" << qint64(600) << true;
    }
    void countdownOfTheDetail()
    {
        QFETCH(qint64, startIn);
        QFETCH(qint64, endIn);
        QFETCH(QString, status);
        QFETCH(qint64, seconds);
        QFETCH(bool, counting);
        Fixture f;
        f.boot();
        auto *page = f.open(activity(startIn, endIn));
        QCOMPARE(f.text(page, "activityStatus"), status);
        QCOMPARE(page->timeControl()->countDownTime(), seconds);
        QCOMPARE(page->timeControl()->isCounting(), counting);
        // The label text is exactly the format applied to the chosen seconds.
        QCOMPARE(page->timeControl()->text(), CountdownLabel::formatted("dd   HH   mm   ss", seconds));
        if (counting) {
            // Two seconds of virtual time take two off the count.
            f.h.advance(2000);
            QCOMPARE(page->timeControl()->countDownTime(), seconds - 2);
        }
    }

    // At its start the activity runs, at its end it is over: the page moves
    // on as the countdown reaches zero and asks for the detail again. An
    // activity that has ended offers no joining, and a tap where 立即参加
    // stood asks for no game. The detail asked for at zero is held until the
    // page has been judged, so the page moves on by itself at the tick, in
    // every run, however soon the back end would have answered.
    void theCountdownReachingZeroMovesThePageOn_data()
    {
        // "the start" begins in 5 s and keeps its join bar afterwards; "the end" ends in 5 s and
        // loses it.
        QTest::addColumn<qint64>("startIn");
        QTest::addColumn<qint64>("endIn");
        QTest::addColumn<QString>("statusBefore");
        QTest::addColumn<bool>("joinAfter");
        QTest::newRow("the start") << qint64(5) << qint64(3600) << "距活动开始还有：" << true;
        QTest::newRow("the end") << qint64(-60) << qint64(5) << "距活动结束还有：" << false;
    }
    void theCountdownReachingZeroMovesThePageOn()
    {
        QFETCH(qint64, startIn);
        QFETCH(qint64, endIn);
        QFETCH(QString, statusBefore);
        QFETCH(bool, joinAfter);
        Fixture f;
        f.boot();
        // Taken before open, so the expected remainder is worked out from the same second the
        // record was built from.
        const qint64 madeAt = nowSeconds();
        auto *page = f.open(activity(startIn, endIn));
        // The countdown shows what the clock leaves to the end, to the second.
        const auto showsTheTimeToTheEnd = [&] {
            // With madeAt 1000 and endIn 5, at second 1005 the expected value is 0 and not
            // counting; with endIn 3600 it is 3595 and counting.
            const qint64 toTheEnd = qMax<qint64>(0, madeAt + endIn - nowSeconds());
            return page->timeControl()->countDownTime() == toTheEnd &&
                   page->timeControl()->text() == CountdownLabel::formatted("dd   HH   mm   ss", toTheEnd) &&
                   page->timeControl()->isCounting() == (toTheEnd > 0);
        };
        QCOMPARE(f.text(page, "activityStatus"), statusBefore);
        QVERIFY(f.joinShown(page));
        f.h.waitForTransitions();
        // The join button's window position is saved before the tick, so the later tap lands where
        // the button stood even if the bar is gone.
        const QPoint joinAt = WindowPointer::inWindow(f.findIn<QWidget>(page->view(), "joinBtn"));
        const qint64 left = page->timeControl()->countDownTime();
        // The remaining count is from 1 to 5 seconds.
        QVERIFY(left > 0 && left <= 5);

        // The hold is set before the clock moves, so the detail asked for at zero stays
        // unanswered.
        f.fb.holdNextAnswer(kDetail);
        f.h.advance(left * 1000);
        QVERIFY(
            f.h.waitUntil([&] { return f.fb.requestsFor(kDetail).size() == 2 && f.fb.heldCount() == 1; }));
        QCOMPARE(f.text(page, "activityStatus"), QStringLiteral("距活动结束还有："));
        QVERIFY2(showsTheTimeToTheEnd(), qPrintable(page->timeControl()->text()));
        QCOMPARE(f.joinShown(page), joinAfter);
        // The detail again, which leaves the page as the clock says it is.
        QVERIFY(f.fb.releaseHeld(kDetail));
        QVERIFY(f.waitIdle());
        f.h.processEvents();
        QCOMPARE(f.text(page, "activityStatus"), QStringLiteral("距活动结束还有："));
        QCOMPARE(f.joinShown(page), joinAfter);
        QVERIFY2(showsTheTimeToTheEnd(), qPrintable(page->timeControl()->text()));

        // The tap sends a game request only when the join bar stayed, and the page remains on top
        // only when it did not.
        f.settle();
        WindowPointer::tap(joinAt);
        f.settle();
        f.letRequestsArrive();
        QCOMPARE(f.fb.requestsFor(kGame).size(), joinAfter ? 1 : 0);
        QCOMPARE(f.top() == page, !joinAfter);
    }

    // A laptop's lid shut for two minutes, or a machine too busy to run the
    // app: no tick comes meanwhile. The first tick after it shows what the
    // clock leaves, and the page is at once what the activity is now: running
    // if it started meanwhile, over with no joining if it ended. (The detail
    // asked for again is held, so the tick alone moves the page on.)
    void theFirstTickAfterAStallFollowsTheClock_data()
    {
        // 122 s is the 2 s of ticks plus the 120 s stall. An activity starting at 30 s and ending
        // at 90 s has both passed by then, yet keeps the start's status and shows 0.
        QTest::addColumn<qint64>("startIn");
        QTest::addColumn<qint64>("endIn");
        QTest::addColumn<QString>("status");
        QTest::addColumn<qint64>("leftAfter");
        QTest::addColumn<bool>("join");
        QTest::newRow("still running")
            << qint64(-60) << qint64(3600) << "距活动结束还有：" << qint64(3600 - 122) << true;
        QTest::newRow("started meanwhile")
            << qint64(60) << qint64(3600) << "距活动结束还有：" << qint64(3600 - 122) << true;
        QTest::newRow("ended meanwhile")
            << qint64(-60) << qint64(60) << "距活动结束还有：" << qint64(0) << false;
        // The end's status stays as it was: an activity over shows zero only.
        QTest::newRow("started and ended meanwhile")
            << qint64(30) << qint64(90) << "距活动开始还有：" << qint64(0) << false;
    }
    void theFirstTickAfterAStallFollowsTheClock()
    {
        QFETCH(qint64, startIn);
        QFETCH(qint64, endIn);
        QFETCH(QString, status);
        QFETCH(qint64, leftAfter);
        QFETCH(bool, join);
        Fixture f;
        f.boot();
        const qint64 madeAt = nowSeconds();
        auto *page = f.open(activity(startIn, endIn));
        f.h.waitForTransitions();
        // Two seconds of ticks, on the second, then two minutes of nothing.
        f.h.advance((madeAt + 1) * 1000 - Clock::currentMSecsSinceEpoch());
        f.h.advance(1000);
        const qint64 before = page->timeControl()->countDownTime();
        f.fb.holdNextAnswer(kDetail);
        // stall moves the clock 120 s without firing any timer in between; the first tick after it
        // must catch up to the clock.
        f.h.stall(120000);

        QCOMPARE(nowSeconds(), madeAt + 122);
        QCOMPARE(page->timeControl()->countDownTime(), leftAfter);
        QCOMPARE(page->timeControl()->text(), CountdownLabel::formatted("dd   HH   mm   ss", leftAfter));
        // A count equal to the one before the stall would mean the value was never recomputed.
        QVERIFY2(page->timeControl()->countDownTime() != before, "the tick after the stall did not come");
        QCOMPARE(page->timeControl()->isCounting(), leftAfter > 0);
        QCOMPARE(f.text(page, "activityStatus"), status);
        QCOMPARE(f.joinShown(page), join);
        // It goes on from there, a second a tick.
        if (leftAfter > 0) {
            f.h.advance(1000);
            QCOMPARE(page->timeControl()->countDownTime(), leftAfter - 1);
        }
    }

    // A null start_time is taken as already started, so the page counts the 600 s to the end.
    void nullStartCountsToTheEnd()
    {
        Fixture f;
        f.boot();
        auto *page = f.open(activity(0, 600, {{"start_time", null()}}));
        QCOMPARE(f.text(page, "activityStatus"), QStringLiteral("距活动结束还有："));
        QCOMPARE(page->timeControl()->countDownTime(), qint64(600));
    }

    // Checks the detail request's fields, the page's texts, the red numbers, the layout driven by
    // the rule's height, and the first winners request.
    void detailShowsTheActivity()
    {
        Fixture f;
        f.boot();
        auto *page = f.open(activity(-60, 3600));
        const FakeBackend::Request detail = f.fb.requestsFor(kDetail).last();
        QCOMPARE(detail.field("activityId"), QStringLiteral("7001"));
        QCOMPARE(detail.field("memberId"), kMe);
        QCOMPARE(page->title(), QStringLiteral("活动详情"));
        QCOMPARE(f.text(page, "activityName"), QStringLiteral("摇一摇送咖啡"));
        QCOMPARE(f.text(page, "activityRule"),
                 QStringLiteral("1. 每天可摇3次；\n2. 中奖后到店兑换；\n3. 每次参与均获得Vek币。"));
        auto *limit = f.findIn<AttributedLabel>(page->view(), "limitLine");
        auto *attend = f.findIn<AttributedLabel>(page->view(), "attendLine");
        QCOMPARE(limit->text(), QStringLiteral("活动限制人数:100人"));
        QCOMPARE(attend->text(), QStringLiteral("目前参与人数:37人"));
        // Index 7 is the first character after the seven-character prefix, so the number is red
        // and character 0 of the prefix is not.
        QCOMPARE(limit->formatAt(7).foreground().color(), HomeViews::kRed);
        QCOMPARE(attend->formatAt(7).foreground().color(), HomeViews::kRed);
        QVERIFY(attend->formatAt(0).foreground().color() != HomeViews::kRed);
        // Three lines of rule push the description, the counts and the heading down.
        auto *rule = f.findIn<QLabel>(page->view(), "activityRule");
        auto *desc = f.findIn<QLabel>(page->view(), "warmingLa");
        // At least three line spacings, with 1 px of rounding allowed.
        QVERIFY(rule->height() >= 3 * QFontMetrics(rule->font()).lineSpacing() - 1);
        // The description starts 5 px below the rule's last pixel row.
        QCOMPARE(desc->y(), rule->geometry().bottom() + 1 + 5);
        // The table header is the rule and description heights plus a fixed 190.
        QCOMPARE(page->resultTable()->tableHeaderView()->height(), rule->height() + desc->height() + 190);
        QVERIFY(f.joinShown(page));
        // The running activity's winners, page 1 of ten.
        QVERIFY(f.waitForRequest(kWinners));
        const FakeBackend::Request winners = f.fb.requestsFor(kWinners).last();
        // The winners form has exactly activityId, pageNo and pageSize, in that order.
        QCOMPARE(winners.fieldNames(), QStringList({"activityId", "pageNo", "pageSize"}));
        QCOMPARE(winners.field("activityId"), QStringLiteral("7001"));
        QCOMPARE(winners.field("pageNo"), QStringLiteral("1"));
        QCOMPARE(winners.field("pageSize"), QStringLiteral("10"));
    }

    // A null userlimit leaves an empty number with no red character anywhere in the line.
    void emptyCountsShowNothingRed()
    {
        Fixture f;
        f.boot();
        auto *page = f.open(activity(-60, 3600, {{"userlimit", null()}}));
        auto *limit = f.findIn<AttributedLabel>(page->view(), "limitLine");
        QCOMPARE(limit->text(), QStringLiteral("活动限制人数:人"));
        for (int i = 0; i < limit->text().size(); ++i)
            QVERIFY(limit->formatAt(i).foreground().color() != HomeViews::kRed);
    }

    // The join bar shows only when attend is present and null and activitying is not null. Winners
    // are asked when activitying is "1" or when attend holds a value.
    void joinBarAndWinners_data()
    {
        QTest::addColumn<QVariant>("activitying");
        QTest::addColumn<QVariant>("attend");
        QTest::addColumn<bool>("join");
        QTest::addColumn<bool>("winners");
        QTest::newRow("not running, not joined") << QVariant("0") << null() << true << false;
        QTest::newRow("running, joined") << QVariant("1") << QVariant("1") << false << true;
        QTest::newRow("running, not joined") << QVariant("1") << null() << true << true;
        QTest::newRow("not running, joined") << QVariant("0") << QVariant("2") << false << true;
        QTest::newRow("running flag null") << null() << null() << false << false;
        QTest::newRow("attend absent") << QVariant("1") << QVariant() << false << true;
    }
    void joinBarAndWinners()
    {
        QFETCH(QVariant, activitying);
        QFETCH(QVariant, attend);
        QFETCH(bool, join);
        QFETCH(bool, winners);
        Fixture f;
        f.boot();
        QVariantMap record = activity(-60, 3600, {{"activitying", activitying}});
        // An invalid QVariant removes the attend key, which behaves differently from a stored
        // null.
        if (attend.isValid())
            record.insert("attend", attend);
        else
            record.remove("attend");
        auto *page = f.open(record);
        QCOMPARE(f.joinShown(page), join);
        // Lets any winners request that was sent arrive before they are counted, so an unexpected
        // one is caught.
        f.letRequestsArrive();
        QCOMPARE(f.fb.requestsFor(kWinners).size(), winners ? 1 : 0);
    }

    // Checks the fields of a winner cell, and that a reused cell clears what the earlier row set.
    void winnerRows()
    {
        Fixture f;
        f.boot();
        f.answer(kWinners,
                 envelope(QVariantMap{{"rows", QVariantList{QVariantMap{{"headimg", ""},
                                                                        {"name", "林小雨"},
                                                                        {"create_date", 1425981600000LL},
                                                                        {"entityName", "咖啡券"}},
                                                            QVariantMap{{"headimg", null()},
                                                                        {"name", "陈阿明"},
                                                                        {"create_date", 1425981600000LL},
                                                                        {"entityName", null()}}}}}));
        auto *page = f.open(activity(-60, 3600));
        QVERIFY(f.waitForRequest(kWinners));
        f.h.processEvents();
        QCOMPARE(page->dataAry().size(), 2);
        auto *first = qobject_cast<ActivityWinnerCell *>(page->resultTable()->cellForRowAtIndexPath({0, 0}));
        QVERIFY(first);
        QCOMPARE(first->nameLa()->text(), QStringLiteral("林小雨"));
        QCOMPARE(first->dateLa()->text(), QStringLiteral("2015/03/10 18:00:00"));
        // The prize text is prefixed, and a null entityName gives an empty prize rather than the
        // prefix alone.
        QCOMPARE(first->prizeLa()->text(), QStringLiteral("您获得了咖啡券"));
        auto *second = qobject_cast<ActivityWinnerCell *>(page->resultTable()->cellForRowAtIndexPath({0, 1}));
        QCOMPARE(second->prizeLa()->text(), QString());
        // A reused row keeps nothing of the row before.
        second->updateWithRow(QVariantMap{{"name", "x"}, {"create_date", 0}});
        first->updateWithRow(QVariantMap{{"name", "y"}});
        QCOMPARE(first->prizeLa()->text(), QString());
    }

    void winnersPageByPage()
    {
        Fixture f;
        auto *page = f.openWithTenWinners();
        QVERIFY(page);
        PullToRefresh *bars = PullToRefresh::of(page->resultTable());

        // A failed page does not move the counter: the same page is asked again.
        f.fb.setFault(kWinners, FakeBackend::Fault::Html500);
        bars->footerBeginRefreshing();
        QVERIFY(f.waitForRequest(kWinners, 2));
        f.h.processEvents();
        QVERIFY(!bars->isFooterRefreshing());
        QCOMPARE(f.fb.requestsFor(kWinners).last().field("pageNo"), QStringLiteral("2"));
        QCOMPARE(page->pageNum(), 1);
        f.fb.clearFault(kWinners);
        // The next pull asks for page 2 again and succeeds, giving 20 rows and pageNum 2.
        f.answer(kWinners, winnersPage(10, 10));
        bars->footerBeginRefreshing();
        QVERIFY(f.waitForRequest(kWinners, 3));
        f.h.processEvents();
        QCOMPARE(f.fb.requestsFor(kWinners).last().field("pageNo"), QStringLiteral("2"));
        QCOMPARE(page->pageNum(), 2);
        QCOMPARE(page->dataAry().size(), 20);

        // Back from a game: the detail again and the winners from page 1.
        f.push(new ViewController);
        f.settle();
        f.answer(kWinners, winnersPage(0, 10));
        f.pop();
        QVERIFY(f.waitForRequest(kWinners, 4));
        f.h.processEvents();
        QCOMPARE(f.fb.requestsFor(kDetail).size(), 2);
        QCOMPARE(f.fb.requestsFor(kWinners).last().field("pageNo"), QStringLiteral("1"));
        QCOMPARE(page->dataAry().size(), 10);
    }

    // A page of winners asked before the list started again (a pull down, a
    // return from the game) comes after the new first page and changes nothing.
    // The loading indicator covers the window while a page is on its way, so
    // the pull down is started as the list's pull starts it.
    void aLatePageOfEarlierWinnersIsDropped_data()
    {
        // Runs once with a pull down and once with a return to the page.
        QTest::addColumn<bool>("byPullDown");
        QTest::newRow("pull down") << true;
        QTest::newRow("back from the game") << false;
    }
    void aLatePageOfEarlierWinnersIsDropped()
    {
        QFETCH(bool, byPullDown);
        Fixture f;
        auto *page = f.openWithTenWinners();
        QVERIFY(page);

        // Page 2's answer is set and then held, so it lands only after the new first page.
        f.answer(kWinners, winnersPage(10, 10));
        f.fb.holdNextAnswer(kWinners);
        f.h.waitForTransitions();
        // pullUp drags the list with the pointer, which is how the footer's request is started
        // here.
        QVERIFY(WindowPointer::pullUp(page->resultTable()));
        QVERIFY(
            f.h.waitUntil([&] { return f.fb.requestsFor(kWinners).size() == 2 && f.fb.heldCount() == 1; }));
        QCOMPARE(f.fb.requestsFor(kWinners).last().field("pageNo"), QStringLiteral("2"));

        // The new first page has 3 rows, starting at index 100.
        f.answer(kWinners, winnersPage(100, 3));
        if (byPullDown) {
            PullToRefresh::of(page->resultTable())->headerBeginRefreshing();
        } else {
            f.push(new ViewController);
            f.settle();
            f.pop();
        }
        // Waits for request 3 to be recorded with only one network item left, the held page 2.
        QVERIFY(f.h.waitUntil([&] {
            return f.fb.requestsFor(kWinners).size() == 3 &&
                   BVNetworkHandler::sharedInstance().networkItems().size() == 1;
        }));
        f.h.processEvents();
        QCOMPARE(f.fb.requestsFor(kWinners).last().field("pageNo"), QStringLiteral("1"));
        QCOMPARE(page->dataAry().size(), 3);

        // After the held page 2 lands, the list still holds the 3 new rows with the index-100 row
        // first, pageNum is 1, and neither bar is refreshing.
        QVERIFY(f.fb.releaseHeld(kWinners));
        QVERIFY(f.waitIdle());
        f.h.processEvents();
        QCOMPARE(page->dataAry().size(), 3);
        QCOMPARE(page->dataAry().first().toMap().value("name").toString(), QStringLiteral("会员100"));
        QCOMPARE(page->pageNum(), 1);
        PullToRefresh *bars = PullToRefresh::of(page->resultTable());
        QVERIFY(!bars->isHeaderRefreshing() && !bars->isFooterRefreshing());
    }

    // Before the detail has come the winners are asked for the activity the page was opened on.
    void pullBeforeTheDetailCarriesTheInputId()
    {
        // The detail fails with Html500, yet a header pull still asks for winners with the id
        // "301" given to setActivityId.
        Fixture f;
        f.boot();
        f.fb.setFault(kDetail, FakeBackend::Fault::Html500);
        auto *page = new ActivityDetailController;
        page->setActivityId("301");
        f.push(page);
        f.settle();
        QVERIFY(f.waitForRequest(kDetail));
        PullToRefresh::of(page->resultTable())->headerBeginRefreshing();
        QVERIFY(f.waitForRequest(kWinners));
        QCOMPARE(f.fb.requestsFor(kWinners).last().field("activityId"), QStringLiteral("301"));
        // A failed detail leaves the placeholders and the join bar.
        QCOMPARE(f.text(page, "activityName"), QStringLiteral("测试摇一摇"));
        QVERIFY(f.joinShown(page));
    }

    // Game "0" opens the shake screen and "1" the scratch card; any other code keeps the detail on
    // top. attendNum as the string "100" against userlimit 100 counts as full, while 99 does not.
    void joinOpensTheGame_data()
    {
        QTest::addColumn<QString>("game");
        QTest::addColumn<QVariant>("attendNum");
        QTest::addColumn<QString>("opens");
        QTest::addColumn<bool>("full");
        QTest::newRow("shake") << "0" << QVariant(37) << "ShakeViewController" << false;
        QTest::newRow("scratch card, room left") << "1" << QVariant(99) << "GuaGualeViewController" << false;
        QTest::newRow("scratch card, full") << "1" << QVariant("100") << "GuaGualeViewController" << true;
        QTest::newRow("unknown game") << "2" << QVariant(37) << "ActivityDetailController" << false;
    }
    void joinOpensTheGame()
    {
        QFETCH(QString, game);
        QFETCH(QVariant, attendNum);
        QFETCH(QString, opens);
        QFETCH(bool, full);
        Fixture f;
        f.boot();
        f.open(activity(-60, 3600, {{"game", game}, {"attendNum", attendNum}}));
        f.tap("立即参加");
        f.settle();
        QCOMPARE(QString::fromLatin1(f.top()->metaObject()->className()), opens);
        // Each game screen receives the activity's id as gameId.
        if (auto *card = f.topAs<GuaGualeViewController>()) {
            QCOMPARE(card->gameId(), QStringLiteral("7001"));
            QCOMPARE(card->isFull(), full);
        }
        if (auto *shake = f.topAs<ShakeViewController>())
            QCOMPARE(shake->gameId(), QStringLiteral("7001"));
        // The game request and its activityId are checked only when a game screen opened.
        if (opens != QLatin1String("ActivityDetailController")) {
            QVERIFY(f.waitForRequest(kGame));
            QCOMPARE(f.fb.requestsFor(kGame).last().field("activityId"), QStringLiteral("7001"));
        }
    }

    // Four kinds of bad answer, each applied to both the detail and the winners endpoints.
    void badAnswersChangeNothing_data()
    {
        QTest::addColumn<int>("fault");
        QTest::newRow("html") << int(FakeBackend::Fault::Html404);
        QTest::newRow("bare value") << int(FakeBackend::Fault::BareValue);
        QTest::newRow("nulls") << int(FakeBackend::Fault::NullsEverywhere);
        QTest::newRow("wrong types") << int(FakeBackend::Fault::WrongTypes);
    }
    void badAnswersChangeNothing()
    {
        QFETCH(int, fault);
        Fixture f;
        f.boot();
        f.fb.setFault(kDetail, FakeBackend::Fault(fault));
        f.fb.setFault(kWinners, FakeBackend::Fault(fault));
        auto *page = new ActivityDetailController;
        page->setActivityId("301");
        f.push(page);
        f.settle();
        QVERIFY(f.waitForRequest(kDetail));
        f.letRequestsArrive();
        f.waitIdle();
        // Calls joinBtnClick directly, whatever the bar shows. The test only checks that the
        // detail or one of the two game screens ends up on top.
        page->joinBtnClick();
        f.settle();
        QVERIFY(f.topAs<ActivityDetailController>() || f.topAs<ShakeViewController>() ||
                f.topAs<GuaGualeViewController>());
    }
};

// The test entry point from support/TestMain.h, run with this class.
KORVEL_TEST_MAIN(ActivityDetailTest)
#include "tst_activity_detail.moc"
