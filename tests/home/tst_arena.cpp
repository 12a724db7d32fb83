/*
 * Exercises the arena screens against a fake backend and checks what they request and show.
 * Covered are the game list, the contest page with its score line and paged ranking, and the 2048
 * host, which turns a page address into a score submission. Each test builds a Fixture, boots it,
 * and sets canned answers with answer() before pushing the screen that asks for them. It then
 * waits for the requests and processes events so the replies reach the views. Recorded requests,
 * per-path delays and held answers let tests check field order, page numbers and the order in
 * which replies land.
 */
#include "HomeSteps.h"
#include "support/TestMain.h"
#include "support/WindowPointer.h"

#include "app/AttributedLabel.h"
#include "home/EventDetailViewController.h"
#include "home/ExerciseViewController.h"
#include "home/GameOneViewController.h"
#include "home/HomeViews.h"
#include "home/LoveWeekListCell.h"
#include "home/PracticeCell.h"
#include "platform/PullToRefresh.h"
#include "platform/StateButton.h"
#include "platform/WebView.h"

using namespace homesteps;

namespace {

// Paths the fake backend is keyed by; tests set answers, delays and holds per path and count the
// requests made to each.
const QString kTitle = QStringLiteral("/app/system/findOfficialGameTitle");
const QString kDetail = QStringLiteral("/app/system/findOfficialGameDetial.html");
const QString kRankList = QStringLiteral("/app/system/officialRankList.html");
const QString kSubmit = QStringLiteral("/app/system/officialRankSubmit.html");

// Builds a ranking reply of count rows numbered from first, each named with its number k and
// ranked 5000 - k. So rankPage(0, 10, ...) gives ranks 5000 down to 4991, and rankPage(100, 3,
// ...) starts at row 100.
QVariantMap rankPage(int first, int count, const QVariant &myInfo)
{
    QVariantList rows;
    for (int k = first; k < first + count; ++k)
        rows.append(QVariantMap{{"headimg", ""},
                                {"name", QStringLiteral("玩家%1").arg(k)},
                                {"rank", 5000 - k},
                                {"createDate", "2026-12-12 20:00:00"}});
    QVariantMap data{{"list", rows}};
    // An invalid QVariant leaves myInfo out entirely, which is how a page that must keep the
    // earlier score line is built.
    if (myInfo.isValid())
        data.insert("myInfo", myInfo);
    return envelope(data);
}

struct Fixture : HomeApp
{
    ExerciseViewController *openArena()
    {
        auto *arena = push(new ExerciseViewController);
        settle();
        // The lambda is needed because QVERIFY ends with a plain return and so only compiles in a
        // void function. A failed wait records the failure, but openArena still returns the arena.
        [&] { QVERIFY(waitForRequest(kDetail) && waitForRequest(kTitle)); }();
        h.processEvents();
        return arena;
    }
    EventDetailViewController *openContest()
    {
        // The count taken before the push lets the wait target the request this push causes rather
        // than one already recorded.
        const int before = int(fb.requestsFor(kRankList).size());
        auto *contest = push(new EventDetailViewController);
        settle();
        [&] { QVERIFY(waitForRequest(kRankList, before + 1)); }();
        h.processEvents();
        return contest;
    }
    // Unlike the other two helpers, this one waits for no request before returning the game.
    GameOneViewController *openGame()
    {
        auto *game = push(new GameOneViewController);
        settle();
        h.processEvents();
        return game;
    }
    // The page asks for an address, as its script does at the end of a game.
    void report(GameOneViewController *game, const QString &url)
    {
        // Event processing after the navigation lets the game handle the address, and queue any
        // submission, before the test goes on.
        game->web()->navigate(QUrl(url));
        h.processEvents();
    }
};

} // namespace

// Each private slot is a QtTest test; a slot ending in _data supplies the rows for the slot of the
// same name.
class ArenaTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Checks that the title and detail requests carry no fields, and that the single row shows the
    // game's name and summary at the cell's fixed height. Tapping the row must open the contest
    // page with the title and detail copied into its record.
    void arenaListsTheGame()
    {
        Fixture f;
        f.boot();
        auto *arena = f.openArena();
        QCOMPARE(arena->title(), QStringLiteral("官方活动场"));
        QVERIFY(f.fb.requestsFor(kTitle).last().fields.isEmpty());
        QVERIFY(f.fb.requestsFor(kDetail).last().fields.isEmpty());
        QCOMPARE(arena->tableview()->numberOfRowsInSection(0), 1);
        auto *row = qobject_cast<PracticeCell *>(arena->tableview()->cellForRowAtIndexPath({0, 0}));
        QVERIFY(row);
        QCOMPARE(row->nameLa()->text(), QStringLiteral("2048"));
        QCOMPARE(row->contentLa()->text(), QStringLiteral("趣味小游戏"));
        QCOMPARE(row->height(), PracticeCell::kHeight);

        f.h.tap(row);
        f.settle();
        auto *contest = f.topAs<EventDetailViewController>();
        QVERIFY(contest);
        QCOMPARE(contest->dic().value("official_game_title").toString(), QStringLiteral("2048挑战赛"));
        QVERIFY(contest->dic().value("official_game_detial").toString().startsWith("滑动方块"));
        // Coming back sends nothing new.
        f.pop();
        // Giving any request caused by the pop time to be recorded makes the count of one prove
        // the arena did not reload.
        f.letRequestsArrive();
        QCOMPARE(f.fb.requestsFor(kDetail).size(), 1);
    }

    // The title reaches the row's record even when it comes after the detail.
    void titleAfterTheDetail()
    {
        Fixture f;
        f.boot();
        // Delaying the title by 500 ms makes the detail arrive first, so the row first appears
        // without the title key, and the title's late reply must then fill it in.
        f.fb.setDelay(kTitle, 500);
        auto *arena = f.push(new ExerciseViewController);
        QVERIFY(f.h.waitUntil([&] { return arena->dataArray().size() == 1; }));
        QVERIFY(!arena->dataArray().first().toMap().contains("official_game_title"));
        QVERIFY(f.h.waitUntil(
            [&] { return arena->dataArray().first().toMap().contains("official_game_title"); }));
    }

    // Each row pairs a detail reply with the expected row count. A refused envelope (0 as its
    // second argument), null data and a bare list all leave the arena empty; only a dictionary
    // gives the one row.
    void arenaRefusals_data()
    {
        QTest::addColumn<QVariant>("detail");
        QTest::addColumn<int>("rows");
        QTest::newRow("refused") << QVariant(envelope(QVariantMap{}, 0)) << 0;
        QTest::newRow("null data") << QVariant(envelope(null())) << 0;
        QTest::newRow("not a dictionary") << QVariant(QVariantList{1, 2}) << 0;
        QTest::newRow("good") << QVariant(envelope(QVariantMap{{"official_game_detial", "x"}})) << 1;
    }
    void arenaRefusals()
    {
        QFETCH(QVariant, detail);
        QFETCH(int, rows);
        Fixture f;
        f.boot();
        // Set before openArena, since the arena asks for the detail as soon as it is pushed.
        f.answer(kDetail, detail);
        auto *arena = f.openArena();
        QCOMPARE(arena->tableview()->numberOfRowsInSection(0), rows);
    }

    void contestShowsScoreAndRanking()
    {
        Fixture f;
        f.boot();
        // First page: ten rows ranked 5000 to 4991, and myInfo with score 2048 and place 2.
        f.answer(kRankList, rankPage(0, 10, QVariantMap{{"rank", 2048}, {"number", 2}}));
        auto *contest = f.openContest();
        QCOMPARE(contest->title(), QStringLiteral("活动详情"));
        const FakeBackend::Request r = f.fb.requestsFor(kRankList).last();
        // fieldNames is compared in order, so the request must send pageNo, memberId and gameId in
        // that sequence.
        QCOMPARE(r.fieldNames(), QStringList({"pageNo", "memberId", "gameId"}));
        QCOMPARE(r.field("pageNo"), QStringLiteral("1"));
        QCOMPARE(r.field("memberId"), kMe);
        QCOMPARE(r.field("gameId"), QStringLiteral("1"));
        // The score and the place, each green where it stands.
        AttributedLabel *score = contest->scoreLa();
        QCOMPARE(score->text(), QStringLiteral("我目前的积分：2048分，暂列第2名，恭喜！"));
        // Indexes into the score line: 7 to 10 are the four score digits 2048, 15 is the character
        // just before the place, 16 is the place digit 2 and 17 follows it. Only the digits may be
        // green.
        QCOMPARE(score->formatAt(7).foreground().color(), HomeViews::kGreen);
        QCOMPARE(score->formatAt(10).foreground().color(), HomeViews::kGreen);
        QVERIFY(score->formatAt(15).foreground().color() != HomeViews::kGreen);
        QCOMPARE(score->formatAt(16).foreground().color(), HomeViews::kGreen);
        QVERIFY(score->formatAt(17).foreground().color() != HomeViews::kGreen);

        QCOMPARE(contest->tableview()->numberOfRowsInSection(0), 10);
        auto *first = qobject_cast<LoveWeekListCell *>(contest->tableview()->cellForRowAtIndexPath({0, 0}));
        // The first place shows the picture named win on its left button, while the fifth row,
        // scrolled into view before it is fetched, shows its place 5 as text.
        QCOMPARE(Pictures::nameOf(first->leftBtn()->image(StateButton::State::Normal)),
                 QStringLiteral("win"));
        QCOMPARE(first->nickNameLa()->text(), QStringLiteral("玩家0"));
        QCOMPARE(first->scoreLa()->text(), QStringLiteral("分数：5000"));
        QVERIFY(first->loveIV()->isHidden());
        contest->tableview()->scrollToRowAtIndexPath({0, 4});
        auto *fifth = qobject_cast<LoveWeekListCell *>(contest->tableview()->cellForRowAtIndexPath({0, 4}));
        QCOMPARE(fifth->leftBtn()->text(), QStringLiteral("5"));

        // Page 2 adds rows; a reply without myInfo keeps the line.
        f.answer(kRankList, rankPage(10, 5, QVariant()));
        // Starting the footer refresh asks for the next page; advancing the clock by kRefreshEndMs
        // must end the footer's refreshing, as checked below.
        PullToRefresh::of(contest->tableview())->footerBeginRefreshing();
        QVERIFY(f.waitForRequest(kRankList, 2));
        f.h.processEvents();
        f.h.advance(EventDetailViewController::kRefreshEndMs);
        QVERIFY(!PullToRefresh::of(contest->tableview())->isFooterRefreshing());
        QCOMPARE(f.fb.requestsFor(kRankList).last().field("pageNo"), QStringLiteral("2"));
        // Ten rows from page 1 plus five from page 2 give 15; page 2 has no myInfo, so the score
        // line is unchanged.
        QCOMPARE(contest->dataArray().size(), 15);
        QCOMPARE(score->text(), QStringLiteral("我目前的积分：2048分，暂列第2名，恭喜！"));

        // Back from the game: page 1 again.
        f.tap("开始游戏");
        f.settle();
        QVERIFY(f.topAs<GameOneViewController>());
        // The return's answer must be set before the pop, since coming back asks for page 1 again;
        // its three rows then replace the fifteen and the score line shows 4096 at place 1.
        f.answer(kRankList, rankPage(0, 3, QVariantMap{{"rank", 4096}, {"number", 1}}));
        f.pop();
        QVERIFY(f.waitForRequest(kRankList, 3));
        f.h.processEvents();
        QCOMPARE(f.fb.requestsFor(kRankList).last().field("pageNo"), QStringLiteral("1"));
        QCOMPARE(contest->dataArray().size(), 3);
        QCOMPARE(score->text(), QStringLiteral("我目前的积分：4096分，暂列第1名，恭喜！"));
    }

    void contestFirstPageWithoutList()
    {
        Fixture f;
        f.boot();
        auto *contest = f.openContest();
        QVERIFY(contest->dataArray().size() > 0);
        // A first page whose data holds no list, only a null myInfo, must empty the rows shown
        // before.
        f.answer(kRankList, envelope(QVariantMap{{"myInfo", null()}}));
        PullToRefresh::of(contest->tableview())->headerBeginRefreshing();
        QVERIFY(f.waitForRequest(kRankList, 2));
        f.h.processEvents();
        QCOMPARE(contest->dataArray().size(), 0);
    }

    // A ranking page asked before the ranking started again (a pull down, a
    // return from the game) comes after the new first page and changes
    // nothing, the score line included. The loading indicator covers the
    // window while a page is on its way, so the pull down is started as the
    // list's pull starts it.
    void aLatePageOfAnEarlierRankingIsDropped_data()
    {
        QTest::addColumn<bool>("byPullDown");
        QTest::newRow("pull down") << true;
        QTest::newRow("back from the game") << false;
    }
    void aLatePageOfAnEarlierRankingIsDropped()
    {
        // Page 2 is answered but held, so it stays in flight while a new ranking is started; the
        // new first page then lands before the held page.
        QFETCH(bool, byPullDown);
        Fixture f;
        f.boot();
        f.answer(kRankList, rankPage(0, 10, QVariantMap{{"rank", 2048}, {"number", 2}}));
        auto *contest = f.openContest();
        QCOMPARE(contest->dataArray().size(), 10);

        f.answer(kRankList, rankPage(10, 10, QVariantMap{{"rank", 1024}, {"number", 9}}));
        f.fb.holdNextAnswer(kRankList);
        // pullUp drags the list the way a pointer would; the wait ends once the second request is
        // recorded and its answer is the one held.
        QVERIFY(WindowPointer::pullUp(contest->tableview()));
        QVERIFY(
            f.h.waitUntil([&] { return f.fb.requestsFor(kRankList).size() == 2 && f.fb.heldCount() == 1; }));
        QCOMPARE(f.fb.requestsFor(kRankList).last().field("pageNo"), QStringLiteral("2"));
        f.h.advance(EventDetailViewController::kRefreshEndMs);

        // The restart's rows are numbered from 100, so a late page 2 that slipped in would show in
        // both the count and the first name.
        f.answer(kRankList, rankPage(100, 3, QVariantMap{{"rank", 4096}, {"number", 1}}));
        if (byPullDown) {
            PullToRefresh::of(contest->tableview())->headerBeginRefreshing();
        } else {
            // Pushing and popping a plain view controller brings the contest page back the same
            // way returning from the game does.
            f.push(new ViewController);
            f.settle();
            f.pop();
        }
        // Waits until the third request is recorded and the network handler lists exactly one
        // item.
        QVERIFY(f.h.waitUntil([&] {
            return f.fb.requestsFor(kRankList).size() == 3 &&
                   BVNetworkHandler::sharedInstance().networkItems().size() == 1;
        }));
        f.h.processEvents();
        QCOMPARE(f.fb.requestsFor(kRankList).last().field("pageNo"), QStringLiteral("1"));
        QCOMPARE(contest->dataArray().size(), 3);

        // Only now is the held page 2 delivered, after the new page 1. The list must keep its
        // three rows led by row 100, and the score line must stay at 4096 and place 1.
        QVERIFY(f.fb.releaseHeld(kRankList));
        QVERIFY(f.waitIdle());
        f.h.processEvents();
        f.h.advance(EventDetailViewController::kRefreshEndMs);
        QCOMPARE(contest->dataArray().size(), 3);
        QCOMPARE(contest->dataArray().first().toMap().value("name").toString(), QStringLiteral("玩家100"));
        QCOMPARE(contest->scoreLa()->text(), QStringLiteral("我目前的积分：4096分，暂列第1名，恭喜！"));
        QCOMPARE(contest->data(), 1);
    }

    // 2048 host --------------------------------------------------------------------

    void scoreReports_data()
    {
        // Only one to nine digits after the scheme count as a score. Empty, letters, ten digits
        // and a minus sign give an empty rank, so the test expects no submission and no alert.
        QTest::addColumn<QString>("url");
        QTest::addColumn<QString>("rank");
        QTest::newRow("a score") << "testapp:1024"
                                 << "1024";
        QTest::newRow("nine digits") << "testapp:123456789"
                                     << "123456789";
        QTest::newRow("empty") << "testapp:" << QString();
        QTest::newRow("letters") << "testapp:12a" << QString();
        QTest::newRow("ten digits") << "testapp:1234567890" << QString();
        QTest::newRow("negative") << "testapp:-5" << QString();
    }
    void scoreReports()
    {
        QFETCH(QString, url);
        QFETCH(QString, rank);
        Fixture f;
        f.boot();
        auto *game = f.openGame();
        QCOMPARE(game->title(), QStringLiteral("2048"));
        // The host starts on its bundled index page, the only page whose reports are accepted.
        QCOMPARE(game->web()->pageUrl(), QUrl("qrc:/index.html"));
        f.report(game, url);
        f.letRequestsArrive();
        f.waitIdle();
        if (rank.isEmpty()) {
            QCOMPARE(f.fb.requestsFor(kSubmit).size(), 0);
            QVERIFY(f.alertTexts().isEmpty());
            return;
        }
        QCOMPARE(f.fb.requestsFor(kSubmit).size(), 1);
        const FakeBackend::Request r = f.fb.requestsFor(kSubmit).last();
        // Fields are compared in order: member, game, then the reported digits unchanged.
        QCOMPARE(r.fieldNames(), QStringList({"memberId", "gameId", "rank"}));
        QCOMPARE(r.field("memberId"), kMe);
        QCOMPARE(r.field("gameId"), QStringLiteral("1"));
        QCOMPARE(r.field("rank"), rank);
        QVERIFY(f.h.waitUntil([&] { return !f.h.alerts().isEmpty(); }));
        QCOMPARE(f.h.alerts().first()->title(), QStringLiteral("温馨提示"));
        // The alert message is the fixed prefix followed by exactly the digits reported.
        QCOMPARE(f.h.alerts().first()->message(), QStringLiteral("您的得分为:") + rank);
        QVERIFY(f.h.tapAlertButton("OK"));
        // The page stays.
        QCOMPARE(game->web()->pageUrl(), QUrl("qrc:/index.html"));
        QCOMPARE(f.top(), game);
    }

    void refusedSubmissionIsSilent()
    {
        Fixture f;
        f.boot();
        // An envelope with 0 and a message stands for a refused submission, which must raise no
        // alert.
        f.answer(kSubmit, envelope(null(), 0, "提交失败"));
        auto *game = f.openGame();
        f.report(game, "testapp:64");
        QVERIFY(f.waitForRequest(kSubmit));
        f.letRequestsArrive();
        QVERIFY(f.alertTexts().isEmpty());
    }

    void otherAddressesLoad()
    {
        Fixture f;
        f.boot();
        auto *game = f.openGame();
        // Ordinary addresses, bundled or remote, are allowed to load.
        QVERIFY(game->shouldStartLoad(QUrl("qrc:/index.html")));
        QVERIFY(game->shouldStartLoad(QUrl("https://example.com/x.png")));
        // A score from any other page than ours counts for nothing.
        game->web()->loadUrl(QUrl("qrc:/demo.html"));
        f.h.processEvents();
        // With another page loaded, the same score address is refused and no submission follows.
        QVERIFY(!game->shouldStartLoad(QUrl("testapp:2048")));
        f.letRequestsArrive();
        QCOMPARE(f.fb.requestsFor(kSubmit).size(), 0);
    }

    // Two games, two reports, two submissions; the same report twice while the
    // first is on its way is one.
    void oneSubmissionPerReport()
    {
        Fixture f;
        f.boot();
        // A 300 ms delay keeps the first 512 submission in flight while the repeat of 512 arrives,
        // so the repeat is dropped. The 768 report is new, so it makes the second submission, and
        // each reply raises one alert.
        f.fb.setDelay(kSubmit, 300);
        auto *game = f.openGame();
        f.report(game, "testapp:512");
        f.report(game, "testapp:512");
        QVERIFY(f.waitForRequest(kSubmit));
        f.report(game, "testapp:768");
        QVERIFY(f.waitForRequest(kSubmit, 2));
        f.letRequestsArrive();
        QCOMPARE(f.fb.requestsFor(kSubmit).size(), 2);
        QVERIFY(f.h.waitUntil([&] { return f.h.alerts().size() == 2; }));
    }
};

// The moc include after this line is needed because ArenaTest, a Q_OBJECT class, is declared in
// this source file.
KORVEL_TEST_MAIN(ArenaTest)
#include "tst_arena.moc"
