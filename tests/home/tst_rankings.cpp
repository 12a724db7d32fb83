/*
 * Tests the ranking list screen and its row cell in the test harness. Cell-only slots check the
 * ten-thousand shortening, how each mode fills a row, the picture placeholder and reuse of one
 * cell across rows. Screen slots use a Fixture built on HomeApp: it pushes a
 * MoreRankingViewController with rows handed over, fetches cells by scrolling to them, and drives
 * header and footer pulls while the fake backend answers. Each slot builds its own fixture or
 * harness, so slots share no state. Each pull is ended by advancing the harness clock by the
 * controller's refresh-end delay before the next pull starts.
 */
#include "HomeSteps.h"
#include "support/TestMain.h"

#include "account/LookFileViewController.h"
#include "home/HonourRoll.h"
#include "home/LoveWeekListCell.h"
#include "home/MoreRankingViewController.h"
#include "platform/PullToRefresh.h"
#include "platform/StateButton.h"
#include "support/WindowPointer.h"

using namespace homesteps;

namespace {

// Paths the fake backend keys requests by. Type "0" screens are checked against the first path and
// type "1" screens against the second.
const QString kLove = QStringLiteral("/app/findWeekLove.html");
const QString kGift = QStringLiteral("/app/new/business/gift.html");

// Builds count rows with ids first to first+count-1. memberId is 30000 plus the id, so rows(12)
// ends with 30011, the member the tap test expects on the profile page. img1 is empty on every
// row.
QVariantList rows(int count, int first = 0)
{
    QVariantList out;
    for (int k = first; k < first + count; ++k)
        out.append(QVariantMap{{"id", k},
                               {"memberId", 30000 + k},
                               {"memberName", QStringLiteral("排名%1").arg(k)},
                               {"img1", ""},
                               {"love", k},
                               {"createDate", "2026-01-02 03:04:05"}});
    return out;
}

struct Fixture : HomeApp
{
    // Title, type and rows are all set before the push, and settle lets the push finish so the
    // table is laid out before any cell is fetched.
    MoreRankingViewController *open(const QString &type, const QVariantList &arr,
                                    const QString &title = "爱心周榜")
    {
        auto *more = new MoreRankingViewController;
        more->setTitleStr(title);
        more->setType(type);
        more->setArr(arr);
        push(more);
        settle();
        return more;
    }
    LoveWeekListCell *cell(MoreRankingViewController *more, int row)
    {
        // Scrolls the row into view before asking for its cell. The qobject_cast gives null if
        // that cell is not a LoveWeekListCell.
        more->tableview()->scrollToRowAtIndexPath({0, row});
        return qobject_cast<LoveWeekListCell *>(more->tableview()->cellForRowAtIndexPath({0, row}));
    }
    // A pull and its one second; the page's answer lands meanwhile.
    void pull(MoreRankingViewController *more, bool down)
    {
        // The refresh control is looked up on the controller's own table, so the pull goes through
        // the same bars a finger would use.
        PullToRefresh *refresh = PullToRefresh::of(more->tableview());
        if (down)
            refresh->headerBeginRefreshing();
        else
            refresh->footerBeginRefreshing();
        // waitIdle lets the request finish, processEvents delivers the answer, and the advance
        // ends the bar animation. The check fails the slot if either bar is still refreshing.
        waitIdle();
        h.processEvents();
        h.advance(MoreRankingViewController::kRefreshEndMs);
        QVERIFY(!refresh->isHeaderRefreshing() && !refresh->isFooterRefreshing());
    }
};

} // namespace

class RankingsTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Values of 10000 and up become whole ten-thousands followed by 万. For example, 268000 / 10000
    // = 26.8 is shown as 26万. Shorter text, non-numeric text and the empty string pass through
    // unchanged.
    void tenThousandRule_data()
    {
        QTest::addColumn<QString>("measure");
        QTest::addColumn<QString>("shown");
        QTest::newRow("empty") << ""
                               << "";
        QTest::newRow("four digits") << "9999"
                                     << "9999";
        QTest::newRow("ten thousand") << "10000"
                                      << "1万";
        QTest::newRow("six digits") << "268000"
                                    << "26万";
        QTest::newRow("cut, not rounded") << "129999"
                                          << "12万";
        QTest::newRow("four characters of text") << "12.5"
                                                 << "12.5";
    }
    void tenThousandRule()
    {
        QFETCH(QString, measure);
        QFETCH(QString, shown);
        QCOMPARE(LoveWeekListCell::tenThousandRule(measure), shown);
    }

    // mode chooses the field the score comes from: 0 is love in full, 1 is giftPrice shortened
    // (105000 gives 10万), 2 is consumption, and 3 has no score. Mode 100 reads name and rank
    // instead and puts a prefix before the score. The join date is createDate without its leading
    // year; a null or too-short createDate leaves it empty.
    void rowFills_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QVariantMap>("record");
        QTest::addColumn<QString>("score");
        QTest::addColumn<QString>("date");
        const QVariantMap base{{"memberName", "林小雨"}, {"img1", "http://127.0.0.1:1/x.png"}};
        // Each record starts as a copy of base with the row's extra fields added. Every mode but
        // 100 therefore shows the same member name.
        auto with = [&](std::initializer_list<std::pair<QString, QVariant>> extra) {
            QVariantMap m = base;
            for (const auto &[k, v] : extra)
                m.insert(k, v);
            return m;
        };
        QTest::newRow("hearts in full")
            << 0 << with({{"love", 123456}, {"createDate", "2026-12-01 08:00:00"}}) << "123456"
            << "12-01 08:00:00";
        QTest::newRow("gift value") << 1 << with({{"giftPrice", 105000}, {"createDate", "2026"}}) << "10万"
                                    << "";
        QTest::newRow("coins spent") << 2 << with({{"consumption", "9999"}, {"createDate", null()}}) << "9999"
                                     << "";
        QTest::newRow("null measure") << 2 << with({{"consumption", null()}}) << ""
                                      << "";
        QTest::newRow("new member") << 3 << with({{"createDate", "2025-03-02 10:12:00"}}) << ""
                                    << "03-02 10:12:00";
        QTest::newRow("official game")
            << 100 << with({{"name", "赵子豪"}, {"rank", 8192}, {"headimg", ""}}) << "分数：8192"
            << "";
    }
    void rowFills()
    {
        QFETCH(int, mode);
        QFETCH(QVariantMap, record);
        QFETCH(QString, score);
        QFETCH(QString, date);
        AppHarness h;
        LoveWeekListCell cell(QStringLiteral("cellID"));
        cell.updateCellWithData(record, mode);
        QCOMPARE(cell.scoreLa()->text(), score);
        QCOMPARE(cell.joinDataLa()->text(), date);
        if (mode == LoveWeekListCell::kOfficialGameMode) {
            QCOMPARE(cell.nickNameLa()->text(), QStringLiteral("赵子豪"));
            // In the official-game mode the score label is expected at x = 320 - 80 = 240, 70 wide
            // and 20 high.
            QCOMPARE(cell.scoreLa()->geometry(), QRect(320 - 80, 17, 70, 20));
        } else {
            QCOMPARE(cell.nickNameLa()->text(), QStringLiteral("林小雨"));
        }
    }

    // Every row here must count as no picture, including the literal text <null> and a URL that
    // cannot be loaded. In each case the head image must be the placeholder scaled to 34 by 35.
    void blankPicturesShowThePlaceholder_data()
    {
        QTest::addColumn<QVariant>("img1");
        QTest::newRow("absent") << QVariant();
        QTest::newRow("null") << null();
        QTest::newRow("empty") << QVariant("");
        QTest::newRow("blanks") << QVariant("  \t ");
        QTest::newRow("<null>") << QVariant("<null>");
        QTest::newRow("unreachable") << QVariant("ftp://example.com/x.png");
    }
    void blankPicturesShowThePlaceholder()
    {
        QFETCH(QVariant, img1);
        AppHarness h;
        LoveWeekListCell cell;
        // A name of blanks only is expected to show as empty text.
        QVariantMap record{{"memberName", "  "}};
        if (img1.isValid())
            record.insert("img1", img1);
        cell.updateCellWithData(record, 0);
        QCOMPARE(cell.headIV()->image(), picture("headImage", QSize(34, 35)));
        QCOMPARE(cell.nickNameLa()->text(), QString());
    }

    // One cell is reused across rows. HonourRoll::present sets the place decoration and
    // updateCellWithData sets the member fields, and each call must overwrite what the previous
    // row left. Row index 0 gets the win medal, index 5 gets the title 6 with no image, and index
    // 1 gets the win2 medal.
    void aReusedRowKeepsNothingOfItsLastMember()
    {
        AppHarness h;
        LoveWeekListCell cell;
        HonourRoll::present(&cell, 0, 3);
        cell.updateCellWithData({{"memberName", "甲"}, {"createDate", "2026-01-02 03:04:05"}}, 3);
        QVERIFY(!cell.leftBtn()->image().isNull());
        QCOMPARE(cell.leftBtn()->image().toImage(), Pictures::pixmap("win", QSize(44, 44)).toImage());
        QCOMPARE(cell.joinDataLa()->text(), QStringLiteral("01-02 03:04:05"));
        // Row 5 of another member: the place number, no medal, no name, no date.
        HonourRoll::present(&cell, 5, 3);
        // An empty record must clear the name and join date left by the previous member.
        cell.updateCellWithData({}, 3);
        QVERIFY(cell.leftBtn()->image().isNull());
        QCOMPARE(cell.leftBtn()->title(), QStringLiteral("6"));
        QCOMPARE(cell.nickNameLa()->text(), QString());
        QCOMPARE(cell.joinDataLa()->text(), QString());
        // And back to row 1: the second medal and no title.
        HonourRoll::present(&cell, 1, 3);
        QCOMPARE(cell.leftBtn()->image().toImage(), Pictures::pixmap("win2", QSize(44, 44)).toImage());
        QCOMPARE(cell.leftBtn()->title(), QString());
    }

    // Opening with rows handed over must send no request at all. letRequestsArrive gives any stray
    // request time to show up in operations.
    void openingSendsNothingAndShowsTheRowsHandedOver()
    {
        Fixture f;
        f.boot();
        MoreRankingViewController *more = f.open("0", rows(12));
        f.letRequestsArrive();
        QCOMPARE(f.operations(), QStringList());
        QCOMPARE(more->title(), QStringLiteral("爱心周榜"));
        QVERIFY(!more->tabBar()->isVisible());
        QCOMPARE(more->tableview()->numberOfRowsInSection(0), 12);
        // From the sixth row on the place number moves the row's layout.
        LoveWeekListCell *fourth = f.cell(more, 3);
        // Index 3 is one of the first five rows: its button sits at x 10 and the head image at 42.
        QCOMPARE(fourth->leftBtn()->geometry().x(), 10);
        QCOMPARE(fourth->headIV()->x(), 42);
        LoveWeekListCell *tenth = f.cell(more, 9);
        QCOMPARE(tenth->leftBtn()->title(), QStringLiteral("10"));
        // Row index 9 shows the place number 10. The button moves to x 18, the head starts 15 past
        // the button's last pixel, and the name starts 5 past the head's.
        QCOMPARE(tenth->leftBtn()->x(), 18);
        QCOMPARE(tenth->headIV()->x(), tenth->leftBtn()->geometry().right() + 1 + 15);
        QCOMPARE(tenth->nickNameLa()->x(), tenth->headIV()->geometry().right() + 1 + 5);
        // The twelfth picture opens the twelfth member.
        f.tap(f.findIn<QPushButton>(f.cell(more, 11), "headButton"));
        f.settle();
        auto *page = f.topAs<LookFileViewController>();
        QVERIFY(page);
        QCOMPARE(page->idStr().toString(), QStringLiteral("30011"));
        QCOMPARE(page->buddyName(), QStringLiteral("korvel30011"));
    }

    // Pages are 10 rows each. A pull up asks for the page after the one last counted. data() is
    // the number of pages counted so far, so after one page it is 2 and the rows number 20.
    void pullsPageThroughTheRoll()
    {
        Fixture f;
        f.boot();
        MoreRankingViewController *more = f.open("1", f.home()->arr(), "礼物月榜");
        f.pull(more, false);
        QCOMPARE(f.fb.requestsFor(kGift).last().field("pageNo"), QStringLiteral("2"));
        QCOMPARE(f.fb.requestsFor(kGift).last().field("pageSize"), QStringLiteral("10"));
        QCOMPARE(more->arr().size(), 20);
        QCOMPARE(more->data(), 2);
        // A page that brings no rows still counts.
        f.pull(more, false);
        f.pull(more, false);
        QCOMPARE(more->arr().size(), 30);
        QCOMPARE(more->data(), 4);
        f.pull(more, false);
        QCOMPARE(f.fb.requestsFor(kGift).last().field("pageNo"), QStringLiteral("5"));
        // A pull down puts page 1 back alone.
        f.pull(more, true);
        QCOMPARE(f.fb.requestsFor(kGift).last().field("pageNo"), QStringLiteral("1"));
        QCOMPARE(more->arr().size(), 10);
        QCOMPARE(more->data(), 1);
    }

    // Three ways a page can fail. Each must leave the rows and the page count untouched, so the
    // next pull asks for page 2 again.
    void aFailedPageIsAskedForAgain_data()
    {
        QTest::addColumn<int>("fault");
        QTest::newRow("dropped") << int(FakeBackend::Fault::CloseConnection);
        QTest::newRow("html") << int(FakeBackend::Fault::Html404);
        QTest::newRow("bare value") << int(FakeBackend::Fault::BareValue);
    }
    void aFailedPageIsAskedForAgain()
    {
        QFETCH(int, fault);
        Fixture f;
        f.boot();
        MoreRankingViewController *more = f.open("0", rows(10));
        // The fault is set only on the love path, since this screen is type "0".
        f.fb.setFault(kLove, FakeBackend::Fault(fault));
        f.pull(more, false);
        QCOMPARE(more->arr().size(), 10);
        QCOMPARE(more->data(), 1);
        f.fb.clearFault(kLove);
        f.pull(more, false);
        QCOMPARE(f.fb.requestsFor(kLove).last().field("pageNo"), QStringLiteral("2"));
        QCOMPARE(more->data(), 2);
        QCOMPARE(more->arr().size(), 20);
    }

    // A page asked before a pull down comes after the pull's own first page:
    // it belongs to rows no longer shown and changes nothing. The loading
    // indicator covers the window while a page is on its way, so the later
    // pull is started as the list's pull starts it.
    void aLatePageOfEarlierRowsIsDropped_data()
    {
        QTest::addColumn<bool>("heldByPullUp");
        QTest::newRow("page 2 asked before the pull down") << true;
        QTest::newRow("page 1 of an earlier pull down") << false;
    }
    void aLatePageOfEarlierRowsIsDropped()
    {
        QFETCH(bool, heldByPullUp);
        Fixture f;
        f.boot();
        MoreRankingViewController *more = f.open("0", rows(10));
        PullToRefresh *bars = PullToRefresh::of(more->tableview());

        // A ten-row answer is queued and held back. With heldByPullUp its rows start at id 10,
        // otherwise at 50; either way they differ from the three rows from id 100 that the later
        // pull down receives.
        f.answer(kLove, envelope(QVariantMap{{"list", rows(10, heldByPullUp ? 10 : 50)}}));
        f.fb.holdNextAnswer(kLove);
        if (heldByPullUp)
            QVERIFY(WindowPointer::pullUp(more->tableview()));
        else
            bars->headerBeginRefreshing();
        // Waits until exactly one love request has gone out and the backend is holding its answer.
        QVERIFY(f.h.waitUntil([&] { return f.fb.requestsFor(kLove).size() == 1 && f.fb.heldCount() == 1; }));
        QCOMPARE(f.fb.requestsFor(kLove).last().field("pageNo"),
                 heldByPullUp ? QStringLiteral("2") : QStringLiteral("1"));
        // The bars are ended while the answer is still held, so a second pull can start.
        f.h.advance(MoreRankingViewController::kRefreshEndMs);
        QVERIFY(!bars->isHeaderRefreshing() && !bars->isFooterRefreshing());

        // The pull down's own first page comes at once.
        f.answer(kLove, envelope(QVariantMap{{"list", rows(3, 100)}}));
        bars->headerBeginRefreshing();
        // Waits until the second request is out and the network handler lists a single item.
        QVERIFY(f.h.waitUntil([&] {
            return f.fb.requestsFor(kLove).size() == 2 &&
                   BVNetworkHandler::sharedInstance().networkItems().size() == 1;
        }));
        f.h.processEvents();
        f.h.advance(MoreRankingViewController::kRefreshEndMs);
        QCOMPARE(more->tableview()->numberOfRowsInSection(0), 3);

        // Releases the older answer after the newer one has been shown. The rows must stay the
        // three from memberId 30100, with the count still 1.
        QVERIFY(f.fb.releaseHeld(kLove));
        QVERIFY(f.waitIdle());
        f.h.processEvents();
        QCOMPARE(more->arr().size(), 3);
        QCOMPARE(more->arr().first().toMap().value("memberId").toInt(), 30100);
        QCOMPARE(more->data(), 1);
        // The next pull up asks the page after the rows shown.
        QVERIFY(WindowPointer::pullUp(more->tableview()));
        // The third love request must ask for page 2, not a page counted from the dropped answer.
        QVERIFY(f.waitForRequest(kLove, 3));
        QCOMPARE(f.fb.requestsFor(kLove).last().field("pageNo"), QStringLiteral("2"));
    }

    // Type "7" matches neither roll, so neither pull may send anything and the three rows handed
    // over stay.
    void aRollThatIsNoneSendsNothing()
    {
        Fixture f;
        f.boot();
        MoreRankingViewController *more = f.open("7", rows(3));
        f.pull(more, false);
        f.pull(more, true);
        f.letRequestsArrive();
        QCOMPARE(f.operations(), QStringList());
        QCOMPARE(more->tableview()->numberOfRowsInSection(0), 3);
    }
};

KORVEL_TEST_MAIN(RankingsTest)
#include "tst_rankings.moc"
