/*
 * Drives the Pelmo feed screen against a fake back end and checks what it asks for, which rows it
 * shows and what its rows, avatars and buttons open. Each test builds a FeedApp and scripts
 * answers, faults, delays or held replies on its back end. It then opens the feed, pulls, taps or
 * switches segments, and waits for a given number of requests before comparing. The helpers below
 * turn the back end's request log and the feed's row data into string lists, so paging and order
 * can be checked in one comparison. Segment taps are followed by advancing the clock past the
 * dock's slide time, because the feed acts only when the slide ends.
 */
#include "FeedSteps.h"
#include "support/TestMain.h"
#include "support/WindowPointer.h"

#include "account/UserInfoController.h"
#include "feed/ForumCell.h"
#include "feed/MyPQViewController.h"
#include "feed/PQSegmentDock.h"
#include "feed/PQTextViewController.h"
#include "feed/PublishPelmoViewController.h"
#include "platform/ImageView.h"
#include "platform/PullToRefresh.h"

#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QtTest>

using namespace feed;

namespace {

// Collects the pageNo field of each request to the given path, in the order the back end received
// them. A retried second page, for example, reads as {"1", "2", "2"}.
QStringList pagesAsked(const FakeBackend &fb, const QString &path)
{
    QStringList pages;
    for (const FakeBackend::Request &r : fb.requestsFor(path))
        pages.append(r.field("pageNo"));
    return pages;
}

// What the app asked of the back end, pictures left out.
QStringList appRequests(const FakeBackend &fb)
{
    QStringList paths;
    for (const FakeBackend::Request &r : fb.requests())
        if (r.path.startsWith(QLatin1String("/app/")))
            paths.append(r.path);
    return paths;
}

// Reads the id of each row in the feed's data array, in display order; a row without an id gives
// an empty string.
QStringList shownIds(PelmoForumViewController *feed)
{
    QStringList ids;
    for (const QVariant &row : feed->dataAry())
        ids.append(row.toMap().value("id").toString());
    return ids;
}

} // namespace

// The Pelmo tab: its two live lists, page by page, the three closed ones, and
// what its rows, avatars and buttons open.
class FeedTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // The first load sends exactly pageNo 1 and pageSize 20 and nothing else, shows both answered
    // rows, and leaves no pull-down spinning.
    void firstPageAndPullUp()
    {
        FeedApp f;
        f.fb.setAnswer(kListPath, listAnswer({postRow(1, "10002", "阿明"), postRow(2, "10003", "晓燕")}));
        PelmoForumViewController *feed = f.openFeed();
        QVERIFY(feed);
        QCOMPARE(feed->title(), QStringLiteral("Pelmo"));
        const auto first = f.fb.requestsFor(kListPath);
        QCOMPARE(first.size(), 1);
        QCOMPARE(first.first().fieldNames(), (QStringList{"pageNo", "pageSize"}));
        QCOMPARE(first.first().field("pageNo"), QStringLiteral("1"));
        QCOMPARE(first.first().field("pageSize"), QStringLiteral("20"));
        QCOMPARE(feed->tableView()->numberOfRowsInSection(0), 2);
        QCOMPARE(feed->pqArray().size(), 2);
        QVERIFY(!PullToRefresh::of(feed->tableView())->isHeaderRefreshing());

        // Layout: the bar on top, the list under it down to the tab bar, the publish button above it.
        QCOMPARE(feed->segmentDock()->geometry(), QRect(0, 0, 320, 38));
        // The list runs from y 44 down to 454, so it is 410 high, with 6 pixels between it and the
        // 38-high dock.
        QCOMPARE(feed->tableView()->geometry(), QRect(0, 44, 320, 454 - 44));
        // The publish button ends 10 from the right edge (320 - 63 + 53 = 310) and 10 above the
        // list's bottom (454 - 72 + 62 = 444).
        QCOMPARE(feed->publishButton()->geometry(), QRect(320 - 63, 454 - 72, 53, 62));
        QVERIFY(!feed->leftButton()->isVisible());

        // The pull-up answer is set before the footer refresh starts. The second request then
        // brings row 3, which is appended after rows 1 and 2, and pageNum moves to 2.
        f.fb.setAnswer(kListPath, listAnswer({postRow(3, "10004", "子豪")}));
        PullToRefresh::of(feed->tableView())->footerBeginRefreshing();
        QVERIFY(f.waitForRequests(kListPath, 2));
        QCOMPARE(pagesAsked(f.fb, kListPath), (QStringList{"1", "2"}));
        QCOMPARE(shownIds(feed), (QStringList{"1", "2", "3"}));
        QCOMPARE(feed->pageNum(), 2u);
        f.h.screenshot("feed_rows");
    }

    // The three closed segments are dock items 13, 14 and 15; each row of data runs the same
    // checks on one of them.
    void closedSegments_data()
    {
        QTest::addColumn<QString>("item");
        QTest::newRow("约会") << "segmentItem13";
        QTest::newRow("私语") << "segmentItem14";
        QTest::newRow("好友") << "segmentItem15";
    }
    void closedSegments()
    {
        QFETCH(QString, item);
        FeedApp f;
        PelmoForumViewController *feed = f.openFeed();
        QVERIFY(feed->tableView()->numberOfRowsInSection(0) > 0);
        // Requests from the first load are forgotten here, so appRequests below sees only what the
        // tap caused.
        f.fb.clearRequests();

        // The toast is checked after the slide time has passed, because the feed hears of the tap
        // only then.
        QVERIFY(f.h.tap(item));
        f.h.advance(PQSegmentDock::kSlideMs + 50);
        QVERIFY(f.h.toasts().contains(PelmoForumViewController::kClosedSegment));
        QVERIFY(f.h.waitForIdle());
        QVERIFY(appRequests(f.fb).isEmpty());
        QCOMPARE(feed->tableView()->numberOfRowsInSection(0), 0);
        QVERIFY(feed->pqArray().isEmpty());
        // Nothing answers a closed list, so its pull is over at once.
        QVERIFY(!PullToRefresh::of(feed->tableView())->isHeaderRefreshing());
        f.h.advance(1000);

        // Back on segmentItem12, only the hot path is asked, for page 1 of 20, and the feed's
        // index reads 2.
        QVERIFY(f.h.tap("segmentItem12"));
        f.h.advance(PQSegmentDock::kSlideMs + 50);
        QVERIFY(f.waitForRequests(kHotPath, 1));
        QCOMPARE(pagesAsked(f.fb, kHotPath), QStringList{"1"});
        QCOMPARE(f.fb.requestsFor(kHotPath).first().field("pageSize"), QStringLiteral("20"));
        QVERIFY(f.fb.requestsFor(kListPath).isEmpty());
        QVERIFY(feed->tableView()->numberOfRowsInSection(0) > 0);
        QCOMPARE(feed->selectItemIndex(), 2);
    }

    void segmentBarSlidesItsUnderline()
    {
        FeedApp f;
        PelmoForumViewController *feed = f.openFeed();
        PQSegmentDock *dock = feed->segmentDock();
        QCOMPARE(dock->items().size(), 5);
        // Items are 64 wide and 40 high, so item 1 starts at x 64. The underline is inset 5 under
        // item 0 and is 54 wide, at y 38.
        QCOMPARE(dock->items().at(1)->geometry(), QRect(64, 0, 64, 40));
        QCOMPARE(dock->greenLineView()->geometry(), QRect(5, 38, 54, 2));
        QVERIFY(f.h.tap("segmentItem12"));
        // The screen hears of the choice only once the underline has arrived.
        f.h.advance(100);
        // Partway through the slide the dock already marks item 1 as selected, while the feed
        // still holds index 1 from the segment it was on.
        QCOMPARE(feed->selectItemIndex(), 1);
        QCOMPARE(dock->selectedItem(), dock->items().at(1));
        f.h.advance(PQSegmentDock::kSlideMs);
        // After kSlideMs the underline sits under item 1 with the same inset, 64 + 5 = 69, and the
        // feed's index becomes 2.
        QCOMPARE(dock->greenLineView()->x(), 64 + 5);
        QCOMPARE(feed->selectItemIndex(), 2);
        f.waitIdle();
        // The segment already selected reloads its first page again.
        const int before = int(f.fb.requestsFor(kHotPath).size());
        QVERIFY(f.h.tap("segmentItem12"));
        f.h.advance(PQSegmentDock::kSlideMs + 50);
        QVERIFY(f.waitForRequests(kHotPath, before + 1));
        QCOMPARE(pagesAsked(f.fb, kHotPath).last(), QStringLiteral("1"));
    }

    void refusedFirstPageThenPullUpThenTap()
    {
        FeedApp f;
        f.fb.setAnswer(kListPath, QVariantMap{{"status", 0}, {"msg", "busy"}});
        PelmoForumViewController *feed = f.openFeed();
        QCOMPARE(feed->tableView()->numberOfRowsInSection(0), 0);
        // The refusal's msg is not shown: the check passes when there are no toasts, or when none
        // of them is "busy".
        QVERIFY(f.h.toasts().isEmpty() || !f.h.toasts().contains("busy"));

        // The refused page is asked again, not the one after it.
        f.fb.setAnswer(kListPath, listAnswer({postRow(41, "10002", "阿明"), postRow(42, "10003", "晓燕")}));
        PullToRefresh::of(feed->tableView())->footerBeginRefreshing();
        QVERIFY(f.waitForRequests(kListPath, 2));
        // The refused page did not move the page counter, so the pull-up asks for page 1 again and
        // fills the list with its two rows.
        QCOMPARE(pagesAsked(f.fb, kListPath), (QStringList{"1", "1"}));
        QCOMPARE(feed->tableView()->numberOfRowsInSection(0), 2);

        // Row 1 of section 0 is the second post. Selecting it opens that post's detail screen with
        // id 42 and its member's nickname.
        feed->tableView()->selectRowAtIndexPath({0, 1});
        f.settle();
        auto *detail = qobject_cast<PQTextViewController *>(f.h.topScreen());
        QVERIFY(detail);
        QCOMPARE(detail->pqId(), QStringLiteral("42"));
        QCOMPARE(detail->pqItem().nickname(), QStringLiteral("晓燕"));
    }

    void failedPullUpAsksTheSamePageAgain()
    {
        FeedApp f;
        PelmoForumViewController *feed = f.openFeed();
        f.fb.setFault(kListPath, FakeBackend::Fault::Html500);
        PullToRefresh::of(feed->tableView())->footerBeginRefreshing();
        // The failed request still counts as request 2. The footer has stopped spinning, so the
        // next footer refresh can start.
        QVERIFY(f.waitForRequests(kListPath, 2));
        QVERIFY(!PullToRefresh::of(feed->tableView())->isFooterRefreshing());
        f.fb.clearFault(kListPath);
        PullToRefresh::of(feed->tableView())->footerBeginRefreshing();
        QVERIFY(f.waitForRequests(kListPath, 3));
        // The page that failed is asked again, and only then does the counter move on.
        QCOMPARE(pagesAsked(f.fb, kListPath), (QStringList{"1", "2", "2"}));
        // An empty page is a page: the next pull-up asks for the one after it.
        f.fb.setAnswer(kListPath, listAnswer({}));
        const int rows = feed->tableView()->numberOfRowsInSection(0);
        PullToRefresh::of(feed->tableView())->footerBeginRefreshing();
        QVERIFY(f.waitForRequests(kListPath, 4));
        PullToRefresh::of(feed->tableView())->footerBeginRefreshing();
        QVERIFY(f.waitForRequests(kListPath, 5));
        QCOMPARE(pagesAsked(f.fb, kListPath), (QStringList{"1", "2", "2", "3", "4"}));
        // Pages 3 and 4 came back empty, so no rows were added and the count is unchanged.
        QCOMPARE(feed->tableView()->numberOfRowsInSection(0), rows);
        // A refused pull-down leaves the rows; an empty one empties the list.
        f.fb.setAnswer(kListPath, QVariantMap{{"status", 0}});
        feed->tableView()->headerBeginRefreshing();
        QVERIFY(f.waitForRequests(kListPath, 6));
        QCOMPARE(feed->tableView()->numberOfRowsInSection(0), rows);
        f.fb.setAnswer(kListPath, listAnswer({}));
        feed->tableView()->headerBeginRefreshing();
        QVERIFY(f.waitForRequests(kListPath, 7));
        // An empty answer to a pull-down clears every row, unlike a refused one.
        QCOMPARE(feed->tableView()->numberOfRowsInSection(0), 0);
    }

    void lateFirstPageReplacesRows()
    {
        FeedApp f;
        f.fb.setAnswer(kListPath, listAnswer({postRow(1, "10002", "阿明"), postRow(2, "10003", "晓燕")}));
        PelmoForumViewController *feed = f.openFeed();
        // A reload that answers after a pull-up has begun still replaces the rows.
        f.fb.setDelay(kListPath, 300);
        feed->tableView()->headerBeginRefreshing();
        f.h.waitUntil([&] { return f.fb.requestsFor(kListPath).size() >= 2; });
        f.fb.setDelay(kListPath, 0);
        f.fb.setAnswer(kListPath, listAnswer({postRow(3, "10004", "子豪")}));
        PullToRefresh::of(feed->tableView())->footerBeginRefreshing();
        QVERIFY(f.waitForRequests(kListPath, 3));
        // Waiting for the header to stop lets the delayed page 1 arrive. It carries rows 1 and 2,
        // the answer in place when it was asked.
        f.h.waitUntil([&] { return !PullToRefresh::of(feed->tableView())->isHeaderRefreshing(); });
        f.waitIdle();
        // Page 2 came first and was added; the first page then replaced everything.
        QCOMPARE(shownIds(feed), (QStringList{"1", "2"}));
        QCOMPARE(feed->pqArray().size(), 2);
        QCOMPARE(feed->pqArray().last().pqId(), QStringLiteral("2"));
        // pageNum is back to 1 because the late first page reset it, even though page 2 had
        // already been applied.
        QCOMPARE(feed->pageNum(), 1u);
    }

    void segmentSwitchForgetsTheOldRows()
    {
        FeedApp f;
        f.fb.setAnswer(kListPath, listAnswer({postRow(1, "10002", "阿明"), postRow(2, "10003", "晓燕")}));
        PelmoForumViewController *feed = f.openFeed();
        // The newest list answers late, after the member moved to the closed list.
        f.fb.setDelay(kListPath, 300);
        feed->tableView()->headerBeginRefreshing();
        QVERIFY(f.h.tap("segmentItem13"));
        f.h.advance(PQSegmentDock::kSlideMs + 50);
        // The rows are emptied as soon as the slide ends, before the delayed list answer arrives.
        QVERIFY(feed->pqArray().isEmpty());
        QVERIFY(f.waitForRequests(kListPath, 2));
        QVERIFY(f.h.waitForIdle());
        f.waitIdle();
        // After the late list answer has come in and all is idle, the closed segment still shows
        // nothing, so that answer was not applied.
        QCOMPARE(feed->tableView()->numberOfRowsInSection(0), 0);
        QVERIFY(feed->pqArray().isEmpty());
    }

    void aLatePageOfASegmentLeftIsDropped()
    {
        FeedApp f;
        QVariantList firstPage;
        // The first page is a full kPageSize of rows, all from one member.
        for (int id = 1; id <= PelmoForumViewController::kPageSize; ++id)
            firstPage.append(postRow(id, "10002", "阿明"));
        f.fb.setAnswer(kListPath, listAnswer(firstPage));
        PelmoForumViewController *feed = f.openFeed();
        QCOMPARE(feed->tableView()->numberOfRowsInSection(0), PelmoForumViewController::kPageSize);
        // Counts requests still open in the app's network handler. The waits below use it to tell
        // when the held page 2 is the only one outstanding.
        const auto inFlight = [] { return BVNetworkHandler::sharedInstance().networkItems().size(); };

        // Page 2 of the newest posts is on its way, held, when the member
        // goes to "最热" and back to "最新".
        f.fb.setAnswer(kListPath, listAnswer({postRow(21, "10003", "晓燕"), postRow(22, "10003", "晓燕")}));
        // The page-2 reply is held until releaseHeld, so it can arrive after the segment has
        // changed twice.
        f.fb.holdNextAnswer(kListPath);
        QVERIFY(WindowPointer::pullUp(feed->tableView()));
        QVERIFY(
            f.h.waitUntil([&] { return f.fb.requestsFor(kListPath).size() == 2 && f.fb.heldCount() == 1; }));
        QCOMPARE(pagesAsked(f.fb, kListPath).last(), QStringLiteral("2"));
        // This is what the list path returns on the way back to 最新: row 31 alone.
        f.fb.setAnswer(kListPath, listAnswer({postRow(31, "10004", "子豪")}));
        QVERIFY(f.h.tap("segmentItem12"));
        f.h.advance(PQSegmentDock::kSlideMs + 50);
        // The hot page has been asked and only one request is open, the held one, so the hot
        // answer has already been handled.
        QVERIFY(f.h.waitUntil([&] { return !f.fb.requestsFor(kHotPath).isEmpty() && inFlight() == 1; }));
        QVERIFY(f.h.tap("segmentItem11"));
        f.h.advance(PQSegmentDock::kSlideMs + 50);
        // Returning to segmentItem11 sends a third list request, page 1, which is answered while
        // the held page 2 stays open.
        QVERIFY(f.h.waitUntil([&] { return f.fb.requestsFor(kListPath).size() == 3 && inFlight() == 1; }));
        f.settle();
        QCOMPARE(shownIds(feed), QStringList{"31"});

        QVERIFY(f.fb.releaseHeld(kListPath));
        QVERIFY(f.waitIdle());
        f.settle();
        // Releasing the old page 2 changes nothing: the rows stay {"31"}, pageNum stays 1 and
        // neither refresh control is left spinning.
        QCOMPARE(shownIds(feed), QStringList{"31"});
        QCOMPARE(feed->pqArray().size(), 1);
        QCOMPARE(feed->pageNum(), 1u);
        QVERIFY(!PullToRefresh::of(feed->tableView())->isHeaderRefreshing());
        QVERIFY(!PullToRefresh::of(feed->tableView())->isFooterRefreshing());
        // The next pull up asks the page after the one shown.
        QVERIFY(WindowPointer::pullUp(feed->tableView()));
        QVERIFY(f.waitForRequests(kListPath, 4));
        // The next page asked is 2 again, since the dropped reply never moved the counter past the
        // page shown.
        QCOMPARE(pagesAsked(f.fb, kListPath).last(), QStringLiteral("2"));
    }

    void rowsShowTheirPost()
    {
        FeedApp f;
        // This row tests edge cases: a very long nickname, gender "0" as a string, counts given
        // partly as numbers and partly as strings, and content that looks like markup.
        QVariantMap busy = postRow(7, "10005", QStringLiteral("一个名字非常非常非常长的会员"));
        busy.insert({{"gender", "0"},
                     {"appointments", 1},
                     {"love", 12},
                     {"tread", "4"},
                     {"reply", 0},
                     {"gift", 9},
                     {"content", "<b>不是标记</b>"}});
        // The five picture URLs are joined by commas into one string under the back end's base
        // URL.
        busy.insert("imgs", QStringLiteral("%1/pictures/post_01.png,%1/pictures/post_02.png,"
                                           "%1/pictures/post_03.png,%1/pictures/post_04.png,"
                                           "%1/pictures/post_05.png")
                                .arg(f.fb.baseUrl()));
        QVariantMap plain = postRow(8, "10003", "晓燕", f.fb.baseUrl() + "/pictures/post_06.png");
        plain.insert("gender", 2);
        QVariantMap bare = postRow(9, "10006", "建国");
        // A null gender shows "man" in the third row, the same as "0" in the first; 2 shows
        // "woman".
        bare.insert("gender", QVariant::fromValue(nullptr));
        f.fb.setAnswer(kListPath, listAnswer({busy, plain, bare}));
        PelmoForumViewController *feed = f.openFeed();

        auto *first = qobject_cast<ForumCell *>(feed->tableView()->cellForRowAtIndexPath({0, 0}));
        QVERIFY(first);
        QCOMPARE(first->height(), 240);
        QCOMPARE(first->sexIV()->property("pictureName").toString(), QStringLiteral("man"));
        QCOMPARE(first->dateIV()->property("pictureName").toString(), QStringLiteral("date"));
        // The long nickname is capped at 100 wide, so the sex icon follows it at 70 + 100 + 10 =
        // 180.
        QCOMPARE(first->nickNameLa()->width(), 100);
        QCOMPARE(first->sexIV()->x(), 70 + 100 + 10);
        QCOMPARE(first->textLa()->text(), QStringLiteral("<b>不是标记</b>"));
        // The content is set as plain text, so the <b> tags appear literally and are not rendered.
        QCOMPARE(first->textLa()->textFormat(), Qt::PlainText);
        QCOMPARE(first->dateLa()->text(), QStringLiteral("2026/12/01 09:30"));
        QStringList counts;
        for (QLabel *l : first->countLabels())
            counts.append(l->text());
        // The labels read reply, gift, love and tread in that order (0, 9, 12, 4), whether each
        // field arrived as a number or a string.
        QCOMPARE(counts, (QStringList{"0", "9", "12", "4"}));
        QCOMPARE(first->pictures().at(2)->imageURL(), f.fb.baseUrl() + "/pictures/post_03.png");
        // The first picture is 80 by 69 at (21, 122), and the second starts at x 120, a step of
        // 99.
        QCOMPARE(first->pictures().at(0)->geometry(), QRect(21, 122, 80, 69));
        QCOMPARE(first->pictures().at(1)->x(), 120);

        auto *second = qobject_cast<ForumCell *>(feed->tableView()->cellForRowAtIndexPath({0, 1}));
        QCOMPARE(second->sexIV()->property("pictureName").toString(), QStringLiteral("woman"));
        QCOMPARE(second->dateIV()->property("pictureName").toString(), QString());
        QCOMPARE(second->pictures().at(0)->imageURL(), f.fb.baseUrl() + "/pictures/post_06.png");
        // The plain row has one picture URL, so its second slot is left with an empty URL.
        QVERIFY(second->pictures().at(1)->imageURL().isEmpty());
        auto *third = qobject_cast<ForumCell *>(feed->tableView()->cellForRowAtIndexPath({0, 2}));
        QCOMPARE(third->sexIV()->property("pictureName").toString(), QStringLiteral("man"));
        f.h.screenshot("feed_cells");

        // Rows are reused: the one that showed five pictures now shows one and no more.
        f.fb.setAnswer(kListPath, listAnswer({plain}));
        feed->tableView()->headerBeginRefreshing();
        QVERIFY(f.waitForRequests(kListPath, 2));
        auto *reused = qobject_cast<ForumCell *>(feed->tableView()->cellForRowAtIndexPath({0, 0}));
        QCOMPARE(reused->pictures().at(0)->imageURL(), f.fb.baseUrl() + "/pictures/post_06.png");
        QVERIFY(reused->pictures().at(1)->imageURL().isEmpty());
        // The reused cell's unused slots have no URL and no image left over from the five-picture
        // row.
        QVERIFY(reused->pictures().at(2)->image().isNull());
    }

    void tapsOpenTheirScreens()
    {
        FeedApp f;
        QVariantMap nobody = postRow(5, "", "无名");
        // Both member keys are removed rather than blanked, so the post has no member fields at
        // all.
        nobody.remove("member");
        nobody.remove("memberId");
        f.fb.setAnswer(kListPath, listAnswer({postRow(4, "10003", "晓燕"), nobody}));
        PelmoForumViewController *feed = f.openFeed();

        // The avatar of the second row: a post without a member opens member "0".
        auto *cell = qobject_cast<ForumCell *>(feed->tableView()->cellForRowAtIndexPath({0, 1}));
        QVERIFY(f.h.tap(cell->headButton()));
        f.settle();
        auto *page = qobject_cast<UserInfoController *>(f.h.topScreen());
        QVERIFY(page);
        QCOMPARE(page->userID(), QStringLiteral("0"));
        QCOMPARE(page->titleStr(), QStringLiteral("无名"));
        f.nav()->popViewControllerAnimated(false);
        f.waitIdle();

        // A tap on a picture of a row opens the post, like a tap anywhere on it.
        cell = qobject_cast<ForumCell *>(feed->tableView()->cellForRowAtIndexPath({0, 0}));
        // A tap inside the cell at (60, 150) opens the first post, id 4, the same as selecting the
        // row.
        f.h.tapAt(cell, QPoint(60, 150));
        f.settle();
        auto *detail = qobject_cast<PQTextViewController *>(f.h.topScreen());
        QVERIFY(detail);
        QCOMPARE(detail->pqId(), QStringLiteral("4"));
        f.waitIdle();
        // Back from the post the list is as it was: nothing reloads.
        const int lists = int(f.fb.requestsFor(kListPath).size());
        f.nav()->popViewControllerAnimated(false);
        f.settle();
        QCOMPARE(int(f.fb.requestsFor(kListPath).size()), lists);

        // The right nav button opens the My Pelmo screen with its fixed title and a null userID.
        QVERIFY(f.h.tap("rightNavButton"));
        f.settle();
        auto *mine = qobject_cast<MyPQViewController *>(f.h.topScreen());
        QVERIFY(mine);
        QCOMPARE(mine->pushTitle(), QStringLiteral("我的Pelmo"));
        QVERIFY(mine->userID().isNull());
        f.nav()->popViewControllerAnimated(false);
        f.waitIdle();

        QVERIFY(f.h.tap("segmentItem12"));
        f.h.advance(PQSegmentDock::kSlideMs + 50);
        f.waitIdle();
        // The publish screen opens with selected() 2, matching the segment chosen just before.
        QVERIFY(f.h.tap("publishButton"));
        f.settle();
        auto *publish = qobject_cast<PublishPelmoViewController *>(f.h.topScreen());
        QVERIFY(publish);
        QCOMPARE(publish->selected(), 2);
    }

    void returningScreenMakesTheFeedReload()
    {
        FeedApp f;
        PelmoForumViewController *feed = f.openFeed();
        auto *publish = new PublishPelmoViewController;
        f.nav()->pushViewController(publish, false);
        f.settle();
        // popToClass is set to the publish screen's meta-object. Popping back to the feed with it
        // set makes the feed ask for page 1 again and clears the value.
        feed->setPopToClass(&PublishPelmoViewController::staticMetaObject);
        f.nav()->popToRootViewControllerAnimated(false);
        QVERIFY(f.waitForRequests(kListPath, 2));
        QVERIFY(!feed->popToClass());
        QCOMPARE(pagesAsked(f.fb, kListPath).last(), QStringLiteral("1"));
    }

    void taskModeKeepsBackButton()
    {
        FeedApp f;
        auto *feed = new PelmoForumViewController;
        // Task mode is set before the push, so the feed first appears with the tab bar hidden and
        // the back button showing.
        feed->setIsTaskIn(true);
        feed->setTaskType(QStringLiteral("97"));
        f.nav()->pushViewController(feed, false);
        QVERIFY(f.waitForRequests(kListPath, 1));
        QVERIFY(!feed->tabBar()->isVisible());
        // With the tab bar hidden, its 50 pixels go to the list: 454 - 44 + 50 = 460.
        QCOMPARE(feed->tableView()->height(), 454 - 44 + 50);
        QVERIFY(feed->leftButton()->isVisible());
        QCOMPARE(feed->taskType(), QStringLiteral("97"));
    }

    // A member who scrolls through a thousand posts, page after page pulled
    // up through the window: the feed keeps the rows near the screen alive,
    // not a row per post.
    void aThousandPostsKeepAFewRowsAlive()
    {
        FeedApp f;
        // Builds page n as 20 rows with ids n*20 to n*20 + 19, each with a nickname ending in its
        // id; the pictures cycle through post_01 to post_09. Page 49 ends with id 999.
        const auto page = [&f](int number) {
            QVariantList rows;
            for (int i = 0; i < 20; ++i) {
                const int id = number * 20 + i;
                rows.append(
                    postRow(id, "10002", QStringLiteral("阿明%1").arg(id),
                            f.fb.baseUrl() + QStringLiteral("/pictures/post_0%1.png").arg(1 + i % 9)));
            }
            return listAnswer(rows);
        };
        f.fb.setAnswer(kListPath, page(0));
        PelmoForumViewController *feed = f.openFeed();
        TableView *list = feed->tableView();
        QCOMPARE(list->numberOfRowsInSection(0), 20);
        // The rows a screen and half a screen above and below it can hold, and the reuse pool.
        const int mostAlive = int(list->height() * (1 + 2 * TableView::kBuildMargin)) / ForumCell::kHeight +
                              2 + TableView::kReusePoolLimit;
        int mostSeen = 0;
        QScrollBar *bar = list->verticalScrollBar();
        // Pages 1 to 49 are pulled in after page 0, 50 pages of 20 in all, so the list ends with
        // 1000 rows.
        for (int number = 1; number < 50; ++number) {
            // Down the page a screen at a time, as a thumb goes.
            while (bar->value() < bar->maximum()) {
                bar->setValue(bar->value() + list->height());
                f.h.processEvents();
                // The number of live ForumCells is sampled after every scroll step, and the
                // highest count seen is kept for the final check.
                mostSeen = qMax(mostSeen, int(list->widget()->findChildren<ForumCell *>().size()));
            }
            f.fb.setAnswer(kListPath, page(number));
            QVERIFY(WindowPointer::pullUp(list));
            // Page 0 was request 1, so page n is request n + 1.
            QVERIFY(f.waitForRequests(kListPath, number + 1));
            QCOMPARE(list->numberOfRowsInSection(0), (number + 1) * 20);
        }
        QCOMPARE(feed->pqArray().size(), 1000);
        QVERIFY2(mostSeen <= mostAlive, qPrintable(QStringLiteral("%1 rows alive at once").arg(mostSeen)));
        // Live rows may hold at most four ImageViews each on average.
        QVERIFY(list->widget()->findChildren<ImageView *>().size() <= mostAlive * 4);
        // The last post is on the screen, drawn from its own row.
        list->scrollToRowAtIndexPath({0, 999});
        f.h.processEvents();
        auto *last = qobject_cast<ForumCell *>(list->cellForRowAtIndexPath({0, 999}));
        QVERIFY(last);
        QCOMPARE(last->nickNameLa()->text(), QStringLiteral("阿明999"));
    }

    // With no scripted answer the back end serves its fixture list. Four requests leave 60 rows
    // with distinct ids, so the fixture runs out after three pages and the fourth adds none.
    void fixtureFeedRunsOverThreePages()
    {
        FeedApp f;
        PelmoForumViewController *feed = f.openFeed();
        QCOMPARE(feed->tableView()->numberOfRowsInSection(0), 20);
        for (int page = 2; page <= 4; ++page) {
            PullToRefresh::of(feed->tableView())->footerBeginRefreshing();
            QVERIFY(f.waitForRequests(kListPath, page));
        }
        QCOMPARE(feed->tableView()->numberOfRowsInSection(0), 60);
        QStringList ids = shownIds(feed);
        ids.removeDuplicates();
        QCOMPARE(ids.size(), 60);
        feed->tableView()->scrollToRowAtIndexPath({0, 25});
        f.h.processEvents();
        f.h.screenshot("feed_scrolled");
    }
};

KORVEL_TEST_MAIN(FeedTest)
#include "tst_feed.moc"
