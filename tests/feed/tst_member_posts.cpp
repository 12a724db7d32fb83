/*
 * Drives the member post screens through a scripted backend and checks the requests they send and
 * what they show. Each test builds a PostsApp, sets canned answers, faults or delays on the
 * post-list and delete paths, and pushes a screen onto the navigation stack. It then reads back
 * the recorded requests, rows, cards and alerts. PostsApp::open pushes a MyPQViewController and
 * waits for its first list request. longPress holds a row past the controller's press threshold,
 * and shownIds reads the post ids a list holds in order.
 */
#include "FeedSteps.h"
#include "support/TestMain.h"
#include "support/WindowPointer.h"

#include "account/UserInfoController.h"
#include "feed/FeedText.h"
#include "feed/MyPQBottomItem.h"
#include "feed/MyPQBottomView.h"
#include "feed/MyPQCell.h"
#include "feed/MyPQTopView.h"
#include "feed/MyPQViewController.h"
#include "feed/PQTextViewController.h"
#include "feed/unopened/MyShowTableViewCell.h"
#include "feed/unopened/MyShowViewController.h"
#include "platform/ImageView.h"
#include "platform/PullToRefresh.h"

#include <QLabel>
#include <QtTest>

using namespace feed;

namespace {

const QString kMyPelmoPath = QStringLiteral("/app/member/myPelmo.html");
const QString kDeletePath = QStringLiteral("/app/member/deleteMyPelmo.html");

QVariantMap ownAnswer(const QVariantList &rows)
{
    // A successful list answer: status 1 with the rows under data, the shape both list screens
    // read.
    return QVariantMap{{"status", 1}, {"msg", "查询成功"}, {"data", rows}};
}

struct PostsApp : FeedApp
{
    MyPQViewController *open(const QString &title, const QString &userID = QString())
    {
        auto *posts = new MyPQViewController;
        posts->setPushTitle(title);
        // A null id is not set at all, so the controller chooses the member itself; the first data
        // row shows it lists 10001 then.
        if (!userID.isNull())
            posts->setUserID(userID);
        // Counting the requests already made lets the wait target exactly one more, whatever
        // earlier screens loaded on the same path.
        const int before = int(fb.requestsFor(kMyPelmoPath).size());
        nav()->pushViewController(posts, false);
        settle();
        waitForRequests(kMyPelmoPath, before + 1);
        return posts;
    }
    // A one-second press on the row, as a finger does.
    void longPress(MyPQViewController *posts, int row)
    {
        TableViewCell *cell = posts->tableView()->cellForRowAtIndexPath({0, row});
        // The row is brought on screen before the press so its centre point lies inside the
        // visible table.
        posts->tableView()->scrollToRowAtIndexPath({0, row});
        h.processEvents();
        const QPoint at = cell->rect().center();
        QTest::mousePress(cell, Qt::LeftButton, Qt::NoModifier, at);
        // The clock moves 20 ms beyond kPressMs so the hold is clearly past the threshold rather
        // than exactly on it.
        h.advance(MyPQViewController::kPressMs + 20);
        QTest::mouseRelease(cell, Qt::LeftButton, Qt::NoModifier, at);
        h.processEvents();
    }
    QStringList shownIds(MyPQViewController *posts) const
    {
        QStringList ids;
        for (const PQModel &m : posts->dataArray())
            ids.append(m.pqId());
        return ids;
    }
    QStringList shownIds(MyShowViewController *show) const
    {
        QStringList ids;
        for (const PQModel &m : show->pqArray())
            ids.append(m.pqId());
        return ids;
    }
};

} // namespace

// A member's posts: which member, page by page, the cards, deleting one's own
// posts by a long press, and the way back.
class MemberPostsTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // listed is the memberId expected in the request and deletes whether one's own posts can be
    // removed. The own title wins over a foreign id ("10003" still lists 10001), and one's own id
    // wins over a foreign title; only a foreign title with a foreign id lists that member and
    // forbids deletion.
    void whoseAndWhetherDeletable_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("userID");
        QTest::addColumn<QString>("listed");
        QTest::addColumn<bool>("deletes");
        QTest::newRow("from the feed") << "我的Pelmo" << QString() << "10001" << true;
        QTest::newRow("own title, another member") << "我的Pelmo"
                                                   << "10003"
                                                   << "10001" << true;
        QTest::newRow("another title, own id") << "林小雨"
                                               << "10001"
                                               << "10001" << true;
        QTest::newRow("another member") << "王晓燕"
                                        << "10003"
                                        << "10003" << false;
    }
    void whoseAndWhetherDeletable()
    {
        QFETCH(QString, title);
        QFETCH(QString, userID);
        QFETCH(QString, listed);
        QFETCH(bool, deletes);
        PostsApp f;
        MyPQViewController *posts = f.open(title, userID);
        QCOMPARE(posts->title(), title);
        QVERIFY(!posts->tabBar()->isVisible());
        const auto request = f.fb.requestsFor(kMyPelmoPath).first();
        // Exactly these three fields, in this order, with no others.
        QCOMPARE(request.fieldNames(), (QStringList{"memberId", "pageNo", "pageSize"}));
        QCOMPARE(request.field("memberId"), listed);
        QCOMPARE(request.field("pageNo"), QStringLiteral("1"));
        QCOMPARE(request.field("pageSize"), QStringLiteral("20"));
        // The deletion flag and the long-press handler must agree, and a real press must raise the
        // confirm only when deletion is offered.
        QCOMPARE(posts->offersDeletion(), deletes);
        QCOMPARE(bool(posts->longPress()), deletes);
        // At least one row is needed, since the press below targets row 0.
        QVERIFY(posts->tableView()->numberOfRowsInSection(0) > 0);
        f.longPress(posts, 0);
        QCOMPARE(f.h.alerts().size(), deletes ? 1 : 0);
    }

    void cardsShowThePost()
    {
        PostsApp f;
        // Picture URLs arrive as one comma-separated string; this row has four.
        QVariantMap four = postRow(1, "10001", "小雨",
                                   "http://127.0.0.1:1/a,http://127.0.0.1:1/b,"
                                   "http://127.0.0.1:1/c,http://127.0.0.1:1/d");
        four.insert("love", 12);
        QVariantMap none = postRow(2, "10001", "小雨");
        f.fb.setAnswer(kMyPelmoPath, ownAnswer({four, none}));
        MyPQViewController *posts = f.open("我的Pelmo");
        auto *card = qobject_cast<MyPQCell *>(posts->tableView()->cellForRowAtIndexPath({0, 0}));
        QVERIFY(card);
        QCOMPARE(card->headView()->pictureViews().size(), 4);
        // The fourth picture wraps to a new line: back at x 20 and 80 below the first.
        QCOMPARE(card->headView()->pictureViews().at(3)->geometry().topLeft(),
                 QPoint(20, card->headView()->pictureViews().at(0)->y() + 80));
        QCOMPARE(card->headView()->nickLabel()->text(), QStringLiteral("小雨"));
        QCOMPARE(card->headView()->dateLabel()->text(), QStringLiteral("2026/12/01 09:30"));
        QCOMPARE(card->headView()->iocnView()->property("pictureName").toString(),
                 QStringLiteral("headImage"));
        QStringList titles;
        for (MyPQBottomItem *item : card->bottomView()->items())
            titles.append(item->text());
        QCOMPARE(titles, (QStringList{"评论: 2", "礼物: 1", "爱心: 12", "板砖: 0"}));
        QCOMPARE(card->bottomView()->items().at(3)->iconName(), QStringLiteral("tile"));
        // The counters sit directly under the head view.
        QCOMPARE(card->bottomView()->y(), card->headView()->height());
        const double text = FeedText::height(QStringLiteral("第1条"), 15, 240);
        // Row height is the text height (15 pt font, 240 wide) plus 65 plus a picture-dependent
        // part: 211.8 with four pictures, 131.4 with none, so the four-picture row is 80.4 taller.
        QCOMPARE(MyPQViewController::rowHeight(PQModel::pqModel(four)), text + 65 + 211.8);
        QCOMPARE(MyPQViewController::rowHeight(PQModel::pqModel(none)), text + 65 + 131.4);
        f.h.screenshot("member_posts");

        // A tap opens the post with its author.
        posts->tableView()->selectRowAtIndexPath({0, 1});
        f.settle();
        auto *detail = qobject_cast<PQTextViewController *>(f.h.topScreen());
        QVERIFY(detail);
        QCOMPARE(detail->pqId(), QStringLiteral("2"));
        // The detail screen carries the post's author as well as its id.
        QCOMPARE(detail->memberId(), kMe);
    }

    void pagesAndReloads()
    {
        PostsApp f;
        f.fb.setAnswer(kMyPelmoPath, ownAnswer({postRow(1, "10001", "小雨"), postRow(2, "10001", "小雨")}));
        MyPQViewController *posts = f.open("我的Pelmo");
        // This answer serves every later page until it is replaced.
        f.fb.setAnswer(kMyPelmoPath, ownAnswer({postRow(3, "10001", "小雨")}));
        PullToRefresh::of(posts->tableView())->footerBeginRefreshing();
        QVERIFY(f.waitForRequests(kMyPelmoPath, 2));
        QCOMPARE(f.shownIds(posts), (QStringList{"1", "2", "3"}));
        // A failed page is asked again; the rows stay.
        f.fb.setFault(kMyPelmoPath, FakeBackend::Fault::Html500);
        PullToRefresh::of(posts->tableView())->footerBeginRefreshing();
        QVERIFY(f.waitForRequests(kMyPelmoPath, 3));
        f.fb.clearFault(kMyPelmoPath);
        PullToRefresh::of(posts->tableView())->footerBeginRefreshing();
        QVERIFY(f.waitForRequests(kMyPelmoPath, 4));
        QStringList pages;
        for (const auto &r : f.fb.requestsFor(kMyPelmoPath))
            pages.append(r.field("pageNo"));
        // A failed page is not counted as read, so the retry asks page 3 again instead of 4.
        QCOMPARE(pages, (QStringList{"1", "2", "3", "3"}));
        // The retry still receives the post 3 answer, so that post is appended a second time.
        QCOMPARE(f.shownIds(posts), (QStringList{"1", "2", "3", "3"}));

        // Back from a post the list loads its first page again, and only it.
        posts->tableView()->selectRowAtIndexPath({0, 0});
        f.settle();
        // Waiting for idle lets the detail screen finish its own loading before the list answer is
        // changed.
        f.waitIdle();
        // The answer is set before the pop because reappearing starts the reload straight away.
        f.fb.setAnswer(kMyPelmoPath, ownAnswer({postRow(9, "10001", "小雨")}));
        f.nav()->popViewControllerAnimated(false);
        QVERIFY(f.waitForRequests(kMyPelmoPath, 5));
        QCOMPARE(f.fb.requestsFor(kMyPelmoPath).last().field("pageNo"), QStringLiteral("1"));
        // The first page replaces every row, the duplicates included.
        QCOMPARE(f.shownIds(posts), QStringList{"9"});
    }

    void deleting()
    {
        PostsApp f;
        f.fb.setAnswer(kMyPelmoPath, ownAnswer({postRow(1, "10001", "小雨"), postRow(2, "10001", "小雨"),
                                                postRow(3, "10001", "小雨")}));
        MyPQViewController *posts = f.open("我的Pelmo");
        f.longPress(posts, 1);
        QCOMPARE(f.h.alertTexts(), QStringList{"提示|你确实要删除此Pelmo？"});
        QCOMPARE(f.h.alerts().first()->buttonTitles(), (QStringList{"取消", "确定"}));
        // The press records the id of the post under the finger, row 1 holding post 2.
        QCOMPARE(posts->fromuId(), QStringLiteral("2"));
        // "取消" sends nothing.
        QVERIFY(f.h.tapAlertButton("取消"));
        QVERIFY(f.h.waitForIdle());
        QVERIFY(f.fb.requestsFor(kDeletePath).isEmpty());

        // The list reloads (in another order) while the delete is on its way:
        // the post deleted is still the one pressed.
        f.longPress(posts, 1);
        // A 400 ms delay keeps the delete pending while the list reloads underneath it.
        f.fb.setDelay(kDeletePath, 400);
        QVERIFY(f.h.tapAlertButton("确定"));
        QVERIFY(f.h.waitUntil([&] { return f.fb.requestsFor(kDeletePath).size() == 1; }));
        // Post 2 now comes first, so row 1 holds post 3; deleting by row would hit the wrong post.
        f.fb.setAnswer(kMyPelmoPath, ownAnswer({postRow(2, "10001", "小雨"), postRow(3, "10001", "小雨"),
                                                postRow(1, "10001", "小雨")}));
        posts->tableView()->headerBeginRefreshing();
        QVERIFY(f.waitForRequests(kMyPelmoPath, 2));
        f.waitIdle();
        // The delete sends only fromuId.
        QCOMPARE(f.fb.requestsFor(kDeletePath).first().fieldNames(), QStringList{"fromuId"});
        QCOMPARE(f.fb.requestsFor(kDeletePath).first().field("fromuId"), QStringLiteral("2"));
        // Post 2 is gone by id even though it moved to row 0, and the reloaded order is kept.
        QCOMPARE(f.shownIds(posts), (QStringList{"3", "1"}));
        // Later deletes answer at once again.
        f.fb.setDelay(kDeletePath, 0);

        // A refused delete keeps the row.
        f.fb.setAnswer(kDeletePath, QVariantMap{{"status", 0}, {"msg", "删除失败"}});
        f.longPress(posts, 0);
        QVERIFY(f.h.tapAlertButton("确定"));
        QVERIFY(f.waitForRequests(kDeletePath, 2));
        QCOMPARE(f.shownIds(posts), (QStringList{"3", "1"}));
        QVERIFY(!f.h.toasts().contains("删除失败"));
    }

    void anotherMembersListFromItsPage()
    {
        PostsApp f;
        MyPQViewController *posts = f.open("王晓燕", "10003");
        QVERIFY(posts->tableView()->numberOfRowsInSection(0) > 0);
        // Another member's list installs no long-press handler, so a press raises nothing.
        QVERIFY(!posts->longPress());
        f.longPress(posts, 0);
        QVERIFY(f.h.alerts().isEmpty());
    }

    void backGoesToTheFeed()
    {
        PostsApp f;
        PelmoForumViewController *feed = f.openFeed();
        // The stack becomes feed, member page, post list.
        auto *page = new UserInfoController;
        page->setUserID("10003");
        page->setTitleStr("王晓燕");
        f.nav()->pushViewController(page, false);
        f.settle();
        MyPQViewController *posts = f.open("王晓燕", "10003");
        // Feed list requests made so far, so the reload on return can be counted.
        const int lists = int(f.fb.requestsFor(kListPath).size());
        // Back from the post list skips the member page and lands on the feed.
        QVERIFY(f.h.tap("leftButton"));
        f.settle();
        QCOMPARE(f.h.topScreen(), feed);
        QVERIFY(f.waitForRequests(kListPath, lists + 1));
        Q_UNUSED(posts);
    }

    void olderOwnList()
    {
        PostsApp f;
        // The first post has five pictures; the second has one.
        f.fb.setAnswer(kMyPelmoPath, ownAnswer({postRow(1, "10001", "小雨",
                                                        "http://127.0.0.1:1/a,http://127.0.0.1:1/b,"
                                                        "http://127.0.0.1:1/c,http://127.0.0.1:1/d,"
                                                        "http://127.0.0.1:1/e"),
                                                postRow(2, "10001", "小雨", "http://127.0.0.1:1/single")}));
        auto *show = new MyShowViewController;
        f.nav()->pushViewController(show, false);
        QVERIFY(f.waitForRequests(kMyPelmoPath, 1));
        QCOMPARE(show->title(), QStringLiteral("我的Pelmo"));
        // Without a member id this older screen always lists the signed-in member.
        QCOMPARE(f.fb.requestsFor(kMyPelmoPath).first().field("memberId"), kMe);
        auto *first = qobject_cast<MyShowTableViewCell *>(show->tableView()->cellForRowAtIndexPath({0, 0}));
        QCOMPARE(first->height(), 235);
        QCOMPARE(first->pictures().at(2)->imageURL(), QStringLiteral("http://127.0.0.1:1/c"));
        // This list shows month, day and time, with no year as on the cards.
        QCOMPARE(first->timeLabel()->text(), QStringLiteral("12/01 09:30"));
        QCOMPARE(first->loveLabel()->text(), QStringLiteral("3"));
        auto *second = qobject_cast<MyShowTableViewCell *>(show->tableView()->cellForRowAtIndexPath({0, 1}));
        QCOMPARE(second->pictures().at(0)->imageURL(), QStringLiteral("http://127.0.0.1:1/single"));

        // Every page takes the place of the one before; a reused row shows no old pictures.
        f.fb.setAnswer(kMyPelmoPath, ownAnswer({postRow(7, "10001", "小雨", "http://127.0.0.1:1/x")}));
        PullToRefresh::of(show->tableView())->footerBeginRefreshing();
        QVERIFY(f.waitForRequests(kMyPelmoPath, 2));
        PullToRefresh::of(show->tableView())->footerBeginRefreshing();
        QVERIFY(f.waitForRequests(kMyPelmoPath, 3));
        // Pages still advance (2, then 3) although each one replaces the rows.
        QCOMPARE(f.fb.requestsFor(kMyPelmoPath).at(1).field("pageNo"), QStringLiteral("2"));
        QCOMPARE(f.fb.requestsFor(kMyPelmoPath).at(2).field("pageNo"), QStringLiteral("3"));
        QCOMPARE(show->tableView()->numberOfRowsInSection(0), 1);
        auto *reused = qobject_cast<MyShowTableViewCell *>(show->tableView()->cellForRowAtIndexPath({0, 0}));
        QCOMPARE(reused->pictures().at(0)->imageURL(), QStringLiteral("http://127.0.0.1:1/x"));
        // The reused first row held five pictures before; slots past the new post's one picture
        // are emptied.
        QVERIFY(reused->pictures().at(1)->imageURL().isEmpty());

        show->tableView()->selectRowAtIndexPath({0, 0});
        f.settle();
        auto *detail = qobject_cast<PQTextViewController *>(f.h.topScreen());
        QVERIFY(detail);
        QCOMPARE(detail->pqId(), QStringLiteral("7"));
    }

    // The older own-post list asks a page that failed again on the next pull.
    void olderListAsksAFailedPageAgain_data()
    {
        QTest::addColumn<bool>("refused");
        QTest::newRow("connection dropped") << false;
        QTest::newRow("refused") << true;
    }
    // A refused answer and a dropped connection must both leave the page number where it was.
    void olderListAsksAFailedPageAgain()
    {
        QFETCH(bool, refused);
        PostsApp f;
        f.fb.setAnswer(kMyPelmoPath, ownAnswer({postRow(1, "10001", "小雨"), postRow(2, "10001", "小雨")}));
        auto *show = new MyShowViewController;
        f.nav()->pushViewController(show, false);
        QVERIFY(f.waitForRequests(kMyPelmoPath, 1));
        // Returns the page number the pull asked, or an empty string when the pull gesture or its
        // request did not happen. It first advances 100 ms at a time until no HUD covers the list
        // and waits for the footer refresh to end before reading.
        const auto pull = [&] {
            const int before = int(f.fb.requestsFor(kMyPelmoPath).size());
            f.h.waitUntil([&] {
                f.h.advance(100);
                return f.h.huds().isEmpty();
            });
            // The list has come to rest: a screen that has just appeared takes no touch.
            f.h.waitForTransitions();
            // A pull that a covered or still-moving screen swallows gives an empty string, which
            // fails the comparisons below.
            if (!WindowPointer::pullUp(show->tableView()) || !f.waitForRequests(kMyPelmoPath, before + 1))
                return QString();
            f.h.waitUntil([&] { return !PullToRefresh::of(show->tableView())->isFooterRefreshing(); });
            return f.fb.requestsFor(kMyPelmoPath).last().field("pageNo");
        };
        if (refused)
            f.fb.setAnswer(kMyPelmoPath, QVariantMap{{"status", 0}, {"msg", "系统繁忙"}});
        else
            f.fb.setFault(kMyPelmoPath, FakeBackend::Fault::CloseConnection);
        // The first pull asks page 2 and fails, so the rows from page 1 stay.
        QCOMPARE(pull(), QStringLiteral("2"));
        QCOMPARE(f.shownIds(show), (QStringList{"1", "2"}));
        f.fb.clearFault(kMyPelmoPath);
        f.fb.setAnswer(kMyPelmoPath, ownAnswer({postRow(3, "10001", "小雨")}));
        // Page 2 is asked again; its answer replaces the list as every page does here.
        QCOMPARE(pull(), QStringLiteral("2"));
        QCOMPARE(f.shownIds(show), QStringList{"3"});
        // Only after a page has succeeded does the next pull move on to page 3.
        QCOMPARE(pull(), QStringLiteral("3"));
    }
};

KORVEL_TEST_MAIN(MemberPostsTest)
#include "tst_member_posts.moc"
