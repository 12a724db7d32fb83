/*
 * Drives the friend-finding screens through a FeedApp fixture, which runs on a virtual clock with
 * a FakeBackend that records every request. The hub tests push NewsVekFriendsViewController and
 * check its layout, where each row leads and that two invitation rows write one sharing-kit
 * journal entry each. The nearby tests push NewsFindViewController and follow its paged
 * near-member requests through pagesAsked, including tab changes, failed pages and a held late
 * page. The chance-page test checks that its three sections fold independently and that none of
 * its buttons sends a request under /app/.
 */
#include "feed/FeedSteps.h"
#include "support/TestMain.h"

#include "account/LookFileViewController.h"
#include "chat/unopened/AddressBookViewController.h"
#include "commerce/FllowViewController.h"
#include "feed/NewsFindTableViewCell.h"
#include "feed/unopened/FollowYuanViewController.h"
#include "feed/unopened/NewsFindViewController.h"
#include "feed/unopened/NewsVekFriendsViewController.h"
#include "kits/KitJournal.h"
#include "platform/PullToRefresh.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

using namespace feed;

namespace {

// The near-member endpoint. Every requestsFor(kNearPath) count below counts requests to this path
// only.
const QString kNearPath = QStringLiteral("/app/member/nearMember.html");

// Flattens each recorded near-member request to "sex/pageNo", in the order requestsFor returns
// them, which the comparisons below treat as the order asked. An empty sex with page 1 gives "/1",
// and sex 0 with page 1 gives "0/1".
QStringList pagesAsked(const FakeBackend &fb)
{
    QStringList out;
    for (const FakeBackend::Request &r : fb.requestsFor(kNearPath))
        out.append(r.field("sex") + "/" + r.field("pageNo"));
    return out;
}

} // namespace

// Behind the closed contact entries: the hub, the people nearby and the chance page.
class FindFriendsTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Checks the hub's title, its 3 sections with 4 rows in the first, the search field's
    // placeholder, and which screen class each selectable row pushes.
    void hubMenu()
    {
        FeedApp f;
        auto *hub = new NewsVekFriendsViewController;
        f.nav()->pushViewController(hub, false);
        f.settle();
        QCOMPARE(hub->title(), QStringLiteral("寻找新Vek友"));
        QCOMPARE(hub->tableView()->numberOfSections(), 3);
        QCOMPARE(hub->tableView()->numberOfRowsInSection(0), 4);
        QCOMPARE(hub->textFiled()->placeholderText(), QStringLiteral("请输入手机号/Korvel号"));
        f.h.screenshot("find_friends_hub");

        // A search changes nothing.
        f.h.type(hub->textFiled(), QStringLiteral("13957912345"));
        // The tap finds the button by object name. waitForIdle and waitForTransitions let any
        // request or push the search might start finish before the top screen is read.
        QVERIFY(f.h.tap("searchButton"));
        QVERIFY(f.h.waitForIdle());
        f.h.waitForTransitions();
        QCOMPARE(f.h.topScreen(), hub);

        // Pairs an index path with the class name expected on top after it is selected.
        // className() is compared as Latin-1 text, so the names must match the C++ class exactly.
        struct Row
        {
            IndexPath path;
            QString screen;
        };
        for (const Row &row :
             {Row{{0, 0}, "AddressBookViewController"}, Row{{0, 3}, "NewsFindViewController"},
              Row{{1, 0}, "FollowYuanViewController"}, Row{{2, 0}, "FllowViewController"}}) {
            hub->tableView()->selectRowAtIndexPath(row.path);
            f.settle();
            QCOMPARE(QString::fromLatin1(f.h.topScreen()->metaObject()->className()), row.screen);
            // Each row is followed by an unanimated pop and a wait for network idle, so the next
            // selection starts from the hub again.
            f.nav()->popViewControllerAnimated(false);
            f.waitIdle();
        }
    }

    // Rows (0,1) and (0,2) are the invitation rows. The journal must record them in selection
    // order: a WeChat session share first, then QQ.
    void invitationsGoThroughTheSharingKit()
    {
        FeedApp f;
        auto *hub = new NewsVekFriendsViewController;
        f.nav()->pushViewController(hub, false);
        f.settle();
        // Clearing both the journal and the harness log first means the counts below cover only
        // these two selections.
        KitJournal::clear();
        f.h.clearLog();
        hub->tableView()->selectRowAtIndexPath({0, 1});
        hub->tableView()->selectRowAtIndexPath({0, 2});
        // Waits until the log contains the share marker at least twice, so both share calls have
        // finished before the journal is read.
        f.h.waitUntil([&] { return f.h.logLines().join('\n').count(QStringLiteral("分享")) >= 2; });
        const auto shares = KitJournal::entriesOf(QStringLiteral("sharing"));
        QCOMPARE(shares.size(), 2);
        QCOMPARE(shares.at(0).args.value("platform").toString(),
                 SharingKit::platformName(SharingKit::WeChatSession));
        QCOMPARE(shares.at(1).args.value("platform").toString(), SharingKit::platformName(SharingKit::QQ));
        // statusBarTips and a non-empty title are checked on the first entry only.
        QVERIFY(shares.at(0).args.value("statusBarTips").toBool());
        QVERIFY(!shares.at(0).args.value("title").toString().isEmpty());
        // The invitation stays on the hub; the result is only written down.
        QCOMPARE(f.h.topScreen(), hub);
        QVERIFY(f.h.toasts().isEmpty());
        QVERIFY(f.h.alerts().isEmpty());
    }

    // Covers the first request's fields, paging by pull-up, the tab that filters by sex, the slide
    // of the tab underline, and a row opening the member's profile.
    void peopleNearby()
    {
        FeedApp f;
        // The position is stored before the screen is pushed, so that its first request reads it.
        // Latitude is stored as a string and longitude as a double.
        f.prefs().setObject(QStringLiteral("29.06"), "latitude");
        f.prefs().setObject(119.65, "longitude");
        auto *nearby = new NewsFindViewController;
        f.nav()->pushViewController(nearby, false);
        QVERIFY(f.waitForRequests(kNearPath, 1));
        QCOMPARE(nearby->title(), QStringLiteral("新的发现"));
        const auto first = f.fb.requestsFor(kNearPath).first();
        // Comparing a list fixes both the set of form fields and their order.
        QCOMPARE(first.fieldNames(), (QStringList{"pageNo", "pageSize", "lat", "lng", "sex"}));
        QCOMPARE(first.field("pageSize"), QStringLiteral("10"));
        // The position as it is stored: text as text, a number as its text.
        QCOMPARE(first.field("lat"), QStringLiteral("29.06"));
        QCOMPARE(first.field("lng"), QStringLiteral("119.65"));
        // With no tab chosen yet, sex is sent empty, which pagesAsked renders as "/1".
        QCOMPARE(first.field("sex"), QString(""));
        // The first page fills 10 rows, matching the pageSize of 10 that was sent.
        QCOMPARE(nearby->tableview()->numberOfRowsInSection(0), 10);
        auto *row = qobject_cast<NewsFindTableViewCell *>(nearby->tableview()->cellForRowAtIndexPath({0, 0}));
        QCOMPARE(row->namelabel()->text(), QStringLiteral("周婷婷"));
        QCOMPARE(row->dantenceLabel()->text(), QStringLiteral("1KM"));
        f.h.screenshot("people_nearby");

        // A pull-up asks for page 2 and appends it: 10 + 10 = 20 rows.
        PullToRefresh::of(nearby->tableview())->footerBeginRefreshing();
        QVERIFY(f.waitForRequests(kNearPath, 2));
        QCOMPARE(nearby->tableview()->numberOfRowsInSection(0), 20);

        // "帅哥": the men, from page 1 with an emptied list.
        QVERIFY(f.h.tap("tab121"));
        QVERIFY(f.waitForRequests(kNearPath, 3));
        QCOMPARE(nearby->tableview()->numberOfRowsInSection(0), 10);
        QCOMPARE(f.fb.requestsFor(kNearPath).last().field("sex"), QStringLiteral("0"));
        // After the slide's kSlideMs plus a 20 ms margin, the underline is centred under tab 1 as
        // x = tab x + (tab width − 100) / 2. For example, a tab at x 107 that is 106 wide puts the
        // line at 110.
        f.h.advance(NewsFindViewController::kSlideMs + 20);
        QCOMPARE(nearby->lineView()->x(),
                 nearby->tabs().at(1)->x() + (nearby->tabs().at(1)->width() - 100) / 2);
        // Every row in the filtered list must carry gender 0.
        for (const QVariant &person : nearby->dataArr())
            QCOMPARE(person.toMap().value("gender").toInt(), 0);
        // The same tab again starts over too.
        QVERIFY(f.h.tap("tab121"));
        QVERIFY(f.waitForRequests(kNearPath, 4));
        // The four requests are the first load "/1", the pull-up "/2", then "0/1" for each of the
        // two taps on the same tab.
        QCOMPARE(pagesAsked(f.fb), (QStringList{"/1", "/2", "0/1", "0/1"}));

        // A row opens the member's profile page.
        nearby->tableview()->selectRowAtIndexPath({0, 0});
        f.settle();
        auto *page = qobject_cast<LookFileViewController *>(f.h.topScreen());
        QVERIFY(page);
        // The first row's id must reach the profile page both as idStr and, after the prefix, as
        // buddyName.
        const QString id = nearby->dataArr().first().toMap().value("id").toString();
        QCOMPARE(page->idStr().toString(), id);
        // userType is expected to be the literal text "usertype".
        QCOMPARE(page->userType(), QStringLiteral("usertype"));
        QCOMPARE(page->buddyName(), "korvel" + id);
    }

    // Checks that a timed-out page does not advance the page counter, and that an answer for the
    // wrong tab is discarded.
    void nearbyPagesThatFailOrComeLate()
    {
        FeedApp f;
        auto *nearby = new NewsFindViewController;
        f.nav()->pushViewController(nearby, false);
        QVERIFY(f.waitForRequests(kNearPath, 1));
        // A failed page is asked again; a short page does not stop later pull-ups.
        f.fb.setFault(kNearPath, FakeBackend::Fault::Timeout);
        // A 300 ms time-out lets the faulty request fail quickly. Settings is process-wide, so the
        // value is set again to 0 further down.
        Settings::instance().set("timeoutMs", 300);
        PullToRefresh::of(nearby->tableview())->footerBeginRefreshing();
        QVERIFY(f.waitForRequests(kNearPath, 2));
        // With the fault cleared, the next pull-up asks for page 2 again, which shows that the
        // failed page left the counter where it was.
        f.fb.clearFault(kNearPath);
        PullToRefresh::of(nearby->tableview())->footerBeginRefreshing();
        QVERIFY(f.waitForRequests(kNearPath, 3));
        PullToRefresh::of(nearby->tableview())->footerBeginRefreshing();
        QVERIFY(f.waitForRequests(kNearPath, 4));
        PullToRefresh::of(nearby->tableview())->footerBeginRefreshing();
        QVERIFY(f.waitForRequests(kNearPath, 5));
        // "/2" appears twice, first failed and then retried, and is followed by pages 3 and 4.
        QCOMPARE(pagesAsked(f.fb), (QStringList{"/1", "/2", "/2", "/3", "/4"}));
        // 24 rows means pages 2 to 4 added only 14 rows between them, fewer than three full pages,
        // yet each pull-up still sent its request.
        QCOMPARE(nearby->tableview()->numberOfRowsInSection(0), 24);

        // A page of "全部" that answers after the member chose "美女" is not shown.
        // The client waits for it as long as it takes: with the short time-out
        // above it would give up, and no late page would ever come.
        // The late page has men and women in it, as the first one had.
        Settings::instance().set("timeoutMs", 0);
        // Pinning the current answer makes the held request below receive this same mixed-gender
        // reply.
        f.fb.setAnswer(kNearPath, f.fb.answerFor(kNearPath));
        // Holding the next answer keeps request 6, a page of the unfiltered list, unanswered while
        // the tab changes.
        f.fb.holdNextAnswer(kNearPath);
        PullToRefresh::of(nearby->tableview())->footerBeginRefreshing();
        QVERIFY(f.h.waitUntil([&] { return f.fb.requestsFor(kNearPath).size() == 6; }));
        // The pin is cleared before the tab tap, so request 7 gets the fake's own answer for that
        // tab.
        f.fb.clearAnswer(kNearPath);
        QVERIFY(f.h.tap("tab122"));
        QVERIFY(f.h.waitUntil([&] { return !nearby->dataArr().isEmpty(); }));
        // The held page is released only after the filtered list has rows. The page must then stay
        // out: 7 requests, 10 rows, all with gender 1.
        QVERIFY(f.fb.releaseHeld(kNearPath));
        QVERIFY(f.h.waitForIdle());
        f.waitIdle();
        QCOMPARE(f.fb.requestsFor(kNearPath).size(), 7);
        QCOMPARE(nearby->dataArr().size(), 10);
        for (const QVariant &person : nearby->dataArr())
            QCOMPARE(person.toMap().value("gender").toInt(), 1);
    }

    // Checks the chance page's three sections, its fold buttons and face buttons, and that tapping
    // them stays on the page without sending a request.
    void chancePage()
    {
        FeedApp f;
        auto *chance = new FollowYuanViewController;
        f.nav()->pushViewController(chance, false);
        f.settle();
        QCOMPARE(chance->title(), QStringLiteral("随缘"));
        TableView *list = chance->tableView();
        QCOMPARE(list->numberOfSections(), 3);
        QCOMPARE(list->numberOfRowsInSection(0), 0);
        QCOMPARE(list->numberOfRowsInSection(1), 4);
        QCOMPARE(list->numberOfRowsInSection(2), 0);
        // Each fold button's pictureName shows its section's state: section 1 starts open and
        // section 2 starts folded.
        QCOMPARE(f.find("foldButton101")->property("pictureName").toString(),
                 QStringLiteral("psd_downImage"));
        QCOMPARE(f.find("foldButton102")->property("pictureName").toString(),
                 QStringLiteral("psd_greyRight"));
        // Looks for the eight face buttons, tags 100 through 107, by object name.
        for (int tag = 100; tag < 108; ++tag)
            QVERIFY(f.find(QStringLiteral("face%1").arg(tag)));
        f.h.screenshot("chance_page");

        // Opening section 2 leaves section 1 open, so each section folds on its own.
        QVERIFY(f.h.tap("foldButton102"));
        QCOMPARE(list->numberOfRowsInSection(2), 4);
        QCOMPARE(list->numberOfRowsInSection(1), 4);
        QVERIFY(f.h.tap("foldButton101"));
        QCOMPARE(list->numberOfRowsInSection(1), 0);
        QVERIFY(f.h.tap("foldButton101"));
        QCOMPARE(list->numberOfRowsInSection(1), 4);
        // Row 3 of section 2 can be read once that section is open.
        QCOMPARE(list->cellForRowAtIndexPath({2, 3})->textLabel()->text(), QStringLiteral("小说"));
        // "缘分再起" and the faces change nothing; nothing is asked.
        QVERIFY(f.h.tap("yuanFenButton"));
        f.h.tapAt(f.find("face103"), QPoint(40, 40));
        QVERIFY(f.h.waitForIdle());
        f.h.waitForTransitions();
        QCOMPARE(f.h.topScreen(), chance);
        // Scans every recorded request for a path under /app/. Requests for any other path do not
        // count as asked.
        bool asked = false;
        for (const FakeBackend::Request &r : f.fb.requests())
            asked = asked || r.path.startsWith(QLatin1String("/app/"));
        QVERIFY(!asked);
    }
};

// The test entry point from support/TestMain.h, run with this class.
KORVEL_TEST_MAIN(FindFriendsTest)
#include "tst_find_friends.moc"
