/*
 * Drives the ledger, prize and order list screens through the shared App steps: each test pushes a
 * screen, lets the fake back end answer, then reads the requests it sent or the rows, cards and
 * labels it built. The helpers in the anonymous namespace build fixture rows whose times are fixed
 * instants in the Asia/Shanghai zone, so the expected date texts stay the same on every run. After
 * every tap, pull or drag, a test calls app.idle() before it checks anything, because the answers
 * and the loading indicator arrive later on the event loop. Some tests call cells directly and
 * others touch the grabbed window, so both the data path and real input are covered.
 */
#include "CommerceSteps.h"
#include "support/TestMain.h"
#include "support/WindowPointer.h"

#include "commerce/MyMoneydeileViewController.h"
#include "commerce/MyShiwuViewController.h"
#include "commerce/TabbedPagedList.h"
#include "commerce/TotalTableViewCell.h"
#include "commerce/unopened/MyOrderTableViewCell.h"
#include "commerce/unopened/MyOrderViewController.h"
#include "platform/Pasteboard.h"
#include "platform/StateButton.h"

#include <QPushButton>

namespace {

using namespace commerce;

// Request paths of the three lists; app.last, app.sent and fb.setAnswer all look requests and
// answers up by these exact strings.
const QString kLedgerPath = QStringLiteral("/app/new/member/consumptionList.html");
const QString kPrizePath = QStringLiteral("/app/member/myEntity.html");
const QString kOrderPath = QStringLiteral("/app/member/myOrder.html");

// Milliseconds since the epoch for a wall-clock time in Shanghai (UTC+8), e.g. shanghai(2014, 12,
// 31, 23, 59) is 15:59 UTC on the same day, which is the form the create_date and get_time fields
// carry.
qint64 shanghai(int y, int mo, int d, int h = 0, int mi = 0)
{
    return QDateTime(QDate(y, mo, d), QTime(h, mi), QTimeZone("Asia/Shanghai")).toMSecsSinceEpoch();
}

// Joins the two paging fields as "pageNo|type", so one compare checks both; page 3 with an empty
// type gives "3|".
QString pageAndType(const FakeBackend::Request &r)
{
    return r.field("pageNo") + QLatin1Char('|') + r.field("type");
}

// One prize row with fixed shop, goods and dates; only the code and the status vary, and status
// defaults to 0.
QVariantMap prize(const QVariant &code, const QVariant &status = 0)
{
    return QVariantMap{{"sn", "SW01"},
                       {"business_name", "小城咖啡"},
                       {"commodity_name", "拿铁咖啡一杯"},
                       {"entity_resource", "摇一摇"},
                       {"create_date", shanghai(2015, 3, 8, 14, 45)},
                       {"get_method", "到店领取"},
                       {"get_time", shanghai(2014, 12, 31, 9)},
                       {"consumption_code", code},
                       {"status", status}};
}

// One order row; the status key is added only for a valid QVariant, so the "missing" case sends a
// row with no status at all.
QVariantMap order(const QVariant &code, const QVariant &status)
{
    QVariantMap o{{"sn", "20261212154012"},
                  {"vek_price", 680000},
                  {"commodity_name", "双人下午茶套餐"},
                  {"consumption_code", code},
                  {"create_date", shanghai(2026, 12, 12, 15, 40)}};
    if (status.isValid())
        o.insert("status", status);
    return o;
}

} // namespace

class CoinListsTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // The three lists share their tabs and pages: a tab tap or a pull down asks page 1
    // of the tab, a pull up the next page.
    void tabsAndPages_data()
    {
        // Each row's types list gives the type field that tabs 0, 1 and 2 send, in tab order.
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QStringList>("types");
        // The ledger's second and third tabs send "1" then "0", the reverse of the other two
        // lists; every first tab sends an empty type.
        QTest::newRow("ledger") << "ledger" << kLedgerPath << QStringList{"", "1", "0"};
        QTest::newRow("prizes") << "prizes" << kPrizePath << QStringList{"", "0", "1"};
        QTest::newRow("orders") << "orders" << kOrderPath << QStringList{"", "0", "1"};
    }
    void tabsAndPages()
    {
        QFETCH(QString, screen);
        QFETCH(QString, path);
        QFETCH(QStringList, types);
        App app;
        TabbedPagedList *tabs = nullptr;
        if (screen == "ledger")
            tabs = app.push(new MyMoneydeileViewController)->tabs();
        else if (screen == "prizes")
            tabs = app.push(new MyShiwuViewController)->tabs();
        else
            tabs = app.push(new MyOrderViewController)->tabs();
        // Right after the push, the last request is the first page of tab 0.
        const FakeBackend::Request first = app.last(path);
        // The field names and their order must match exactly, so an extra or renamed field fails
        // here.
        QCOMPARE(first.fieldNames(), (QStringList{"memberId", "pageNo", "pageSize", "type"}));
        QCOMPARE(first.field("memberId"), kMe);
        QCOMPARE(first.field("pageSize"), QStringLiteral("20"));
        QCOMPARE(pageAndType(first), "1|" + types.at(0));
        // Two pull-ups ask pages 2 and 3 of the same tab.
        tabs->pullUp();
        app.idle();
        tabs->pullUp();
        app.idle();
        QCOMPARE(pageAndType(app.last(path)), "3|" + types.at(0));
        // Changing tab starts over at page 1 with the new type and moves the selection.
        app.h.tap(tabs->buttons().at(1));
        app.idle();
        QCOMPARE(pageAndType(app.last(path)), "1|" + types.at(1));
        QVERIFY(tabs->buttons().at(1)->isSelected());
        QVERIFY(!tabs->buttons().at(0)->isSelected());
        tabs->pullUp();
        app.idle();
        QCOMPARE(pageAndType(app.last(path)), "2|" + types.at(1));
        app.h.tap(tabs->buttons().at(2));
        app.idle();
        QCOMPARE(pageAndType(app.last(path)), "1|" + types.at(2));
        // The tab already selected loads its first page again.
        tabs->pullUp();
        app.idle();
        app.h.tap(tabs->buttons().at(2));
        app.idle();
        QCOMPARE(pageAndType(app.last(path)), "1|" + types.at(2));
        // A pull down also asks page 1 of the current tab.
        tabs->pullDown();
        app.idle();
        QCOMPARE(pageAndType(app.last(path)), "1|" + types.at(2));
        // The underline slides under the tapped tab.
        app.settle();
        QCOMPARE(tabs->underline()->geometry().center().x(), tabs->buttons().at(2)->geometry().center().x());
    }

    void ledgerRows()
    {
        App app;
        // Three entries, the last one null; consumption arrives once as text and once as a number,
        // and both must be shown.
        app.fb.setAnswer(
            kLedgerPath,
            App::okAnswer(QVariantMap{
                {"consumptionList", QVariantList{QVariantMap{{"create_date", shanghai(2015, 3, 8)},
                                                             {"cause", "C"},
                                                             {"consumption", "500"}},
                                                 QVariantMap{{"create_date", shanghai(2014, 12, 31, 23, 59)},
                                                             {"cause", "每日签到获得"},
                                                             {"consumption", 200}},
                                                 QVariant()}}}));
        auto *ledger = app.push(new MyMoneydeileViewController);
        // The null entry makes no row, so only two remain.
        QCOMPARE(ledger->rows().size(), 2);
        TableViewCell *cell = ledger->tableViewCellForRowAtIndexPath(ledger->table(), {0, 0});
        // The date is shown as yy-MM-dd followed by two spaces.
        QCOMPARE(cell->findChild<QLabel *>("ledgerDate")->text(), QStringLiteral("15-03-08  "));
        // The cause, then the amount, then the coin unit, with no separators.
        QCOMPARE(cell->findChild<QLabel *>("ledgerText")->text(), QStringLiteral("C500Vek币"));
        cell = ledger->tableViewCellForRowAtIndexPath(ledger->table(), {0, 1});
        QCOMPARE(cell->findChild<QLabel *>("ledgerDate")->text(), QStringLiteral("14-12-31  "));
        // A refused page adds nothing; the list stays.
        app.fb.setAnswer(kLedgerPath, QVariantMap{{"status", 0}, {"msg", "x"}});
        ledger->pullUpToAddMore();
        app.idle();
        QCOMPARE(ledger->rows().size(), 2);
    }

    // The fixture answers 20 rows a page: 20 after the push, 40 and 60 after two pull-ups, and a
    // fourth page adds none.
    void theFixtureLedgerHasSixtyMovements()
    {
        App app;
        auto *ledger = app.push(new MyMoneydeileViewController);
        QCOMPARE(ledger->rows().size(), 20);
        ledger->pullUpToAddMore();
        app.idle();
        ledger->pullUpToAddMore();
        app.idle();
        QCOMPARE(ledger->rows().size(), 60);
        ledger->pullUpToAddMore();
        app.idle();
        QCOMPARE(ledger->rows().size(), 60);
    }

    void prizeCards_data()
    {
        QTest::addColumn<QVariant>("code");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("copied");
        // Shown codes are cut into groups of four with spaces, and the last group may be short;
        // the copied text keeps the code unspaced.
        QTest::newRow("sixteen") << QVariant("ABCD1234EFGH5678") << "ABCD 1234 EFGH 5678"
                                 << "ABCD1234EFGH5678";
        QTest::newRow("ten") << QVariant("ABCD1234EF") << "ABCD 1234 EF"
                             << "ABCD1234EF";
        // A blank or missing code shows nothing and copies an empty string.
        QTest::newRow("blank") << QVariant("  ") << ""
                               << "";
        QTest::newRow("null") << QVariant() << ""
                              << "";
    }
    void prizeCards()
    {
        QFETCH(QVariant, code);
        QFETCH(QString, shown);
        QFETCH(QString, copied);
        App app;
        // The first prize has status 1 (taken) and the second has the default 0.
        app.fb.setAnswer(kPrizePath, App::okAnswer(QVariantList{prize("WXYZ0000WXYZ0000", 1), prize(code)}));
        auto *prizes = app.push(new MyShiwuViewController);
        QCOMPARE(prizes->dataArray().size(), 2);
        // One card shows the first prize, then is reused for the second.
        TotalTableViewCell card(QStringLiteral("myShiWucell"));
        card.setDelegate(prizes);
        card.updateWith(prizes->dataArray().at(0).toMap());
        QCOMPARE(card.chunNumber()->text(), QStringLiteral("WXYZ 0000 WXYZ 0000"));
        QCOMPARE(card.rightLbael()->text(), QStringLiteral("已领取"));
        card.updateWith(prizes->dataArray().at(1).toMap());
        QCOMPARE(card.chunNumber()->text(), shown);
        QCOMPARE(card.rightLbael()->text(), QStringLiteral("未领取"));
        // The test expects "02:45" for the row made with shanghai(2015, 3, 8, 14, 45).
        QCOMPARE(card.value(4)->text(), QStringLiteral("15-03-08 02:45"));
        QCOMPARE(card.value(6)->text(), QStringLiteral("14-12-31"));
        // Seeding the pasteboard proves the tap wrote to it, even when it writes an empty string.
        Pasteboard::generalPasteboard().setString(QStringLiteral("before"));
        card.rightButton()->click();
        QCOMPARE(Pasteboard::generalPasteboard().string(), copied);
        // A toast is expected in every row, the blank and null codes included.
        QVERIFY(app.waitForToast(QStringLiteral("复制成功！")));
    }

    // A card is white as far as the list is wide; the page's colour shows
    // only in the strip that closes it, as the window draws them.
    void aPrizeCardIsWhiteOnThePage()
    {
        App app;
        app.fb.setAnswer(kPrizePath,
                         App::okAnswer(QVariantList{prize("WXYZ0000WXYZ0000", 1), prize("AB12")}));
        auto *prizes = app.push(new MyShiwuViewController);
        QCOMPARE(prizes->dataArray().size(), 2);
        TableViewCell *card = prizes->tableView()->cellForRowAtIndexPath({0, 0});
        QVERIFY(card);
        // The grab is in device pixels, so a point local to the card is mapped into the window and
        // then scaled by the ratio.
        const QImage shot = app.h.grab();
        const qreal ratio = shot.devicePixelRatio();
        const auto colourAt = [&](int x, int y) {
            const QPoint at = card->mapTo(card->window(), QPoint(x, y));
            return shot.pixelColor(QPoint(qRound(at.x() * ratio), qRound(at.y() * ratio)));
        };
        // Beside the values, across to the list's right edge, and in the closing strip.
        for (const int x : {5, 215, card->width() - 3})
            QCOMPARE(colourAt(x, 150), QColor(Qt::white));
        // Four pixels above the card's full height lies the closing strip, in the page colour.
        QCOMPARE(colourAt(card->width() / 2, TotalTableViewCell::kHeight - 4), QColor(245, 240, 240));
    }

    void orderRows_data()
    {
        QTest::addColumn<QVariant>("status");
        QTest::addColumn<QString>("state");
        // Both "1" and 2 read as done, whether text or number; "0" and a missing status read as
        // paid.
        QTest::newRow("0") << QVariant("0") << "已付款";
        QTest::newRow("1") << QVariant("1") << "已完成";
        QTest::newRow("2") << QVariant(2) << "已完成";
        QTest::newRow("missing") << QVariant() << "已付款";
    }
    void orderRows()
    {
        QFETCH(QVariant, status);
        QFETCH(QString, state);
        // A standalone cell filled straight from a map, with no screen or back end.
        MyOrderTableViewCell cell(QStringLiteral("cell"));
        cell.updateDataWithNSDictionary(order("512077348209", status));
        QCOMPARE(cell.numberLabel()->text(), QStringLiteral("20261212154012"));
        // The price is shown as it comes, followed by the coin unit.
        QCOMPARE(cell.moneyLabel()->text(), QStringLiteral("680000Vek币"));
        QCOMPARE(cell.timeLabel()->text(), QStringLiteral("26-12-12 15:40"));
        QCOMPARE(cell.rightLabel()->text(), state);
        QCOMPARE(cell.conSumeLabel()->text(), QStringLiteral("512077348209"));
        // A blank code on the reused row shows nothing and copies nothing.
        cell.updateDataWithNSDictionary(order("", status));
        QCOMPARE(cell.conSumeLabel()->text(), QString());
        Pasteboard::generalPasteboard().setString(QStringLiteral("before"));
        cell.consumeButton()->click();
        QCOMPARE(Pasteboard::generalPasteboard().string(), QString());
    }

    void anOrderRowOpensTheDetail()
    {
        App app;
        auto *orders = app.push(new MyOrderViewController);
        QVERIFY(!orders->dataAry().isEmpty());
        // Calls the selection handler directly instead of tapping.
        orders->tableViewDidSelectRowAtIndexPath(orders->table(), {0, 0});
        // Waits until the screen on top has this class name.
        QVERIFY(app.waitForTop(QStringLiteral("OrderDeliteViewController")));
    }

    // Through the window: a swipe offers "删除", which deletes nothing; a tap
    // opens the detail; a drag up scrolls and opens nothing.
    void theOrderListSwipesTapsAndScrolls()
    {
        App app;
        auto *orders = app.push(new MyOrderViewController);
        TableView *table = orders->table();
        // Kept so the test can show that the delete button removes no row.
        const qsizetype count = orders->dataAry().size();
        QVERIFY(count > 3);
        TableViewCell *first = table->cellForRowAtIndexPath({0, 0});
        // The list has come to rest: a screen that has just appeared takes no touch.
        app.h.waitForTransitions();
        // The left swipe shows the row's delete button and opens no screen.
        WindowPointer::swipeLeft(first);
        app.idle();
        auto *remove = app.h.find<QPushButton>(QStringLiteral("deleteButton"));
        QVERIFY(remove);
        QCOMPARE(remove->text(), QStringLiteral("删除"));
        QCOMPARE(app.h.topScreen(), orders);
        // Tapping delete hides the button but leaves the data and the table rows unchanged.
        WindowPointer::tap(remove);
        app.idle();
        QVERIFY(!app.h.find(QStringLiteral("deleteButton")));
        QCOMPARE(orders->dataAry().size(), count);
        QCOMPARE(table->numberOfRowsInSection(0), int(count));
        QCOMPARE(app.h.topScreen(), orders);

        // The viewport's centre in window coordinates; a drag 120 px upward must scroll the table
        // by exactly 120.
        const QPoint middle = WindowPointer::inWindow(table->viewport());
        WindowPointer::drag(middle, middle - QPoint(0, 120), 8);
        app.idle();
        QCOMPARE(table->contentOffset(), 120);
        QCOMPARE(app.h.topScreen(), orders);
        QVERIFY(!app.h.find(QStringLiteral("deleteButton")));

        // A tap 40 px inside the second row, now in view after the scroll, opens the detail
        // screen.
        WindowPointer::tap(WindowPointer::inWindow(table->cellForRowAtIndexPath({0, 1}), QPoint(40, 40)));
        QVERIFY(app.waitForTop(QStringLiteral("OrderDeliteViewController")));
    }
};

KORVEL_TEST_MAIN(CoinListsTest)
#include "tst_coin_lists.moc"
