/*
 * Exercises the merchant list screen, with its four filter segments, its paged table and its map,
 * plus the list cell and map pins, against a fake backend. ListApp drives the screen in two ways.
 * pick() calls the segment handlers directly, while openPopUp, tapOption, tapBesidePopUp, pullUp
 * and pullDownThroughTheWindow send real pointer gestures through the window. The gesture helpers
 * count the list requests sent before and after, so that a gesture which sends nothing, or sends
 * too much, is caught. Stored preferences under "type" and "index" are set before opening, because
 * the screen reads them when it builds requests and remembers a segment.
 */
#include "CommerceSteps.h"
#include "support/TestMain.h"
#include "support/WindowPointer.h"

#include "commerce/BusinessDetailViewController.h"
#include "commerce/BusinessListCell.h"
#include "commerce/BusinessListViewController.h"
#include "commerce/BusinessList_list.h"
#include "commerce/BusinessMap.h"
#include "kits/KitSettings.h"
#include "platform/MapView.h"
#include "platform/PullToRefresh.h"
#include "platform/StateButton.h"

#include <QLineEdit>
#include <QListWidget>

namespace {

using namespace commerce;

// The list endpoint. Its page number travels in the "page" field.
const QString kListPath = QStringLiteral("/app/new/business/findMainBusinessList.html");

// A list record. The memberNum of 326 is what the follower label checks read. A null lat or lng
// makes a record that gives no map pin.
QVariantMap row(int id, const QVariant &distance, const QVariant &activity = QString(),
                const QVariant &lat = 29.0790, const QVariant &lng = 119.6470)
{
    return QVariantMap{{"id", id},
                       {"name", QStringLiteral("商家%1").arg(id)},
                       {"title", "小店"},
                       {"smallPhoto", ""},
                       {"memberNum", 326},
                       {"activityName", activity},
                       {"distance", distance},
                       {"lat", lat},
                       {"lng", lng}};
}

struct ListApp : App
{
    // A null btype leaves it unset. Whether the first request carries a "type" field at all
    // depends on that.
    BusinessListViewController *open(const QString &typeStr, const QString &titleStr,
                                     const QString &btype = QString())
    {
        auto *list = new BusinessListViewController;
        list->setTypeStr(typeStr);
        list->setTitleStr(titleStr);
        if (!btype.isNull())
            list->setBtype(btype);
        return push(list);
    }
    // Unlike the followed endpoint, list answers nest their rows under "list" inside the ok
    // answer.
    void answerRows(const QVariantList &rows)
    {
        fb.setAnswer(kListPath, okAnswer(QVariantMap{{"list", rows}}));
    }
    // A pick in the pop-up list of a segment, as a tap on its row does it.
    void pick(BusinessListViewController *screen, int segment, int row)
    {
        // segmentClick comes first so that the selection is handled as belonging to that segment.
        // Nothing is tapped, and the pop-up need not be drawn.
        BusinessList_list *list = screen->list();
        list->segmentClick(segment);
        list->popViewDidSelectRowAtIndex(list->popView(), row);
        idle();
    }
    // Renders the fields as "name=value" in the order they were sent, so a comparison checks both
    // order and presence, for example "page=1".
    QStringList fields(const FakeBackend::Request &r) const
    {
        QStringList out;
        for (const auto &f : r.fields)
            out.append(f.first + "=" + f.second);
        return out;
    }
    // A finger on a segment button: its pop-up list opens.
    bool openPopUp(BusinessList_list *list, int segment)
    {
        // On a screen at rest: one that has just appeared takes no tap.
        h.waitForTransitions();
        WindowPointer::tap(list->segmentButton(segment));
        // 400 ms of harness time lets the pop-up finish appearing before its visibility is read.
        h.advance(400);
        return list->popView()->isVisible();
    }
    // A finger on an option of the open pop-up list.
    void tapOption(BusinessList_list *list, int row)
    {
        QListWidget *options = list->popView()->showTableView();
        // The option's centre is mapped from viewport coordinates into the window, so the tap goes
        // where a finger would land.
        const QRect item = options->visualItemRect(options->item(row));
        WindowPointer::tap(WindowPointer::inWindow(options->viewport(), item.center()));
        h.advance(400);
    }
    // A finger beside the open pop-up list, on the dimmed list under it: the
    // pop-up goes and nothing is chosen.
    bool tapBesidePopUp(BusinessList_list *list, int segment)
    {
        // Picks the column two segments away, wrapping at four: segment 3 gives column 1. With a
        // width of 320, x is 1*80+40=120, the middle of that quarter, and y is 400. If that point
        // falls inside the pop-up's options, the helper returns false without tapping, since such
        // a tap would make a choice.
        const int column = (segment + 2) % 4;
        const QPoint beside(column * list->width() / 4 + list->width() / 8, 400);
        if (list->popView()->showTableView()->geometry().contains(beside))
            return false;
        WindowPointer::tap(WindowPointer::inWindow(list, beside));
        h.advance(400);
        return !list->popView()->isVisible();
    }
    // A pull up through the window, its answer in and its bar stopped.
    QString pullUp(TableView *table)
    {
        h.waitForTransitions();
        // The count is taken before the gesture. An empty result means the gesture was refused or
        // did not send exactly one list request.
        const int before = int(sent(kListPath).size());
        if (!WindowPointer::pullUp(table))
            return QString();
        idle();
        // Advancing by the refresh delay and then idling again lets the bar stop and any follow-up
        // settle before the counts are compared.
        h.advance(BusinessList_list::kRefreshDelayMs);
        idle();
        return int(sent(kListPath).size()) == before + 1 ? last(kListPath).field("page") : QString();
    }
    QString pullDownThroughTheWindow(TableView *table)
    {
        h.waitForTransitions();
        const int before = int(sent(kListPath).size());
        // Same bookkeeping as pullUp, but the gesture comes from App's own pullDown.
        if (!pullDown(table))
            return QString();
        idle();
        h.advance(BusinessList_list::kRefreshDelayMs);
        idle();
        return int(sent(kListPath).size()) == before + 1 ? last(kListPath).field("page") : QString();
    }
    // Ids in the order the list holds them, taken from the list's own array rather than the
    // screen's.
    static QStringList shownIds(BusinessListViewController *screen)
    {
        QStringList ids;
        for (const QVariant &row : screen->list()->arr())
            ids.append(row.toMap().value("id").toString());
        return ids;
    }
};

} // namespace

class MerchantListTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Each row gives the opener's setters, the expected title, the expected "type" and "activity"
    // fields, and the titles expected on the category and activity segments. A null btype stands
    // for an opener that sets none.
    void firstRequestFollowsTheOpener_data()
    {
        QTest::addColumn<QString>("typeStr");
        QTest::addColumn<QString>("titleStr");
        QTest::addColumn<QString>("btype");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("activity");
        QTest::addColumn<QString>("categorySegment");
        QTest::addColumn<QString>("activitySegment");
        QTest::newRow("美食") << "list"
                              << "美食"
                              << "1"
                              << "美食"
                              << "1"
                              << ""
                              << "美食"
                              << "全部商家";
        QTest::newRow("nearby") << "near"
                                << "" << QString() << "附近商家"
                                << ""
                                << ""
                                << "所有分类"
                                << "全部商家";
        QTest::newRow("hot activities") << "activity"
                                        << "热门活动商家" << QString() << "热门活动商家"
                                        << ""
                                        << "1"
                                        << "所有分类"
                                        << "正在活动";
        QTest::newRow("all from the task centre") << "list"
                                                  << "所有分类" << QString() << "所有分类"
                                                  << ""
                                                  << ""
                                                  << "所有分类"
                                                  << "全部商家";
    }
    void firstRequestFollowsTheOpener()
    {
        QFETCH(QString, typeStr);
        QFETCH(QString, titleStr);
        QFETCH(QString, btype);
        QFETCH(QString, title);
        QFETCH(QString, type);
        QFETCH(QString, activity);
        QFETCH(QString, categorySegment);
        QFETCH(QString, activitySegment);
        ListApp app;
        BusinessListViewController *screen = app.open(typeStr, titleStr, btype);
        QCOMPARE(screen->title(), title);
        QVERIFY(screen->tabBar()->isHidden());
        QCOMPARE(app.sent(kListPath).size(), 1);
        // The fallback position travels in single precision, as "%f" prints it.
        // An opener that gives no category sends no "type" field at all.
        QStringList expected{"lat=29.059999", "lng=119.389999", "parentArea=金华市", "page=1", "value="};
        // Only the "list" opener with no btype leaves "type" out. "nearby" still sends "type="
        // with an empty value.
        if (!(typeStr == "list" && btype.isNull()))
            expected.append("type=" + type);
        expected << "area="
                 << "activity=" + activity << "distance=";
        QCOMPARE(app.fields(app.last(kListPath)), expected);
        QCOMPARE(screen->list()->segmentButton(0)->title(), categorySegment);
        QCOMPARE(screen->list()->segmentButton(1)->title(), QStringLiteral("所有区域"));
        QCOMPARE(screen->list()->segmentButton(2)->title(), activitySegment);
        QCOMPARE(screen->list()->segmentButton(3)->title(), QStringLiteral("离我最近"));
        // The city's areas fill the area list after "所有区域".
        QCOMPARE(app.last("/app/business/getAreaByCity.html").field("parentName"), QStringLiteral("金华市"));
        const QVariantList areas = screen->list()->optionsOfSegment(BusinessList_list::Area);
        QCOMPARE(areas.first().toMap().value("name").toString(), QStringLiteral("所有区域"));
        QCOMPARE(areas.value(1).toMap().value("name").toString(), QStringLiteral("婺城区"));
        // The fixture world's first page fills the list.
        QVERIFY(!screen->dataArr().isEmpty());
        // Every stored row must be laid out, so the table's row count equals the screen's data
        // count.
        QCOMPARE(screen->list()->tableview()->numberOfRowsInSection(0), screen->dataArr().size());
    }

    // Filters accumulate across picks. Each pick restarts at page 1 and keeps the others: the
    // order pick sets distance=1, the area pick keeps that distance, and the activity pick keeps
    // the area. Picking category row 0 clears type and btype and retitles the screen.
    void picksSendTheirFilterWithTheStoredOnes()
    {
        ListApp app;
        app.prefs().setObject("美食", "type");
        app.prefs().setObject("0", "index");
        BusinessListViewController *screen = app.open("list", "美食", "1");
        // A pull down asks page 1 of the category again.
        app.fb.clearRequests();
        screen->list()->tableview()->headerBeginRefreshing();
        app.idle();
        QCOMPARE(app.last(kListPath).field("page"), QStringLiteral("1"));
        QCOMPARE(app.last(kListPath).field("type"), QStringLiteral("1"));
        app.h.advance(BusinessList_list::kRefreshDelayMs);
        // The header bar must be stopped once the refresh delay has passed.
        QVERIFY(!screen->list()->tableview()->refresh()->isHeaderRefreshing());

        app.pick(screen, BusinessList_list::Order, 1);
        QCOMPARE(screen->list()->segmentButton(3)->title(), QStringLiteral("关注最多"));
        QCOMPARE(app.last(kListPath).field("distance"), QStringLiteral("1"));
        QCOMPARE(app.last(kListPath).field("type"), QStringLiteral("1"));
        QCOMPARE(app.last(kListPath).field("page"), QStringLiteral("1"));

        app.pick(screen, BusinessList_list::Area, 2);
        QCOMPARE(app.last(kListPath).field("area"), QStringLiteral("金东区"));
        QCOMPARE(app.last(kListPath).field("distance"), QStringLiteral("1"));

        app.pick(screen, BusinessList_list::Category, 0);
        QCOMPARE(screen->title(), QStringLiteral("所有分类"));
        QCOMPARE(app.last(kListPath).field("type"), QString(""));
        QCOMPARE(screen->btype(), QString(""));
        app.pick(screen, BusinessList_list::Activity, 1);
        QCOMPARE(app.last(kListPath).field("activity"), QStringLiteral("1"));
        QCOMPARE(app.last(kListPath).field("area"), QStringLiteral("金东区"));
    }

    // A pop-up list closed by a tap beside it chose nothing: the next pull up
    // asks the page after the last one that came, and a pull down sends the
    // filters the segment buttons show.
    void aPopUpClosedWithoutAChoiceChangesNothing_data()
    {
        QTest::addColumn<int>("segment");
        QTest::newRow("category") << int(BusinessList_list::Category);
        QTest::newRow("area") << int(BusinessList_list::Area);
        QTest::newRow("activity") << int(BusinessList_list::Activity);
        QTest::newRow("order") << int(BusinessList_list::Order);
    }
    // Repeated once for each of the four segments. The remembered segment and label stay at the
    // category ones even after another segment's pop-up was opened and dismissed.
    void aPopUpClosedWithoutAChoiceChangesNothing()
    {
        QFETCH(int, segment);
        ListApp app;
        // As the task centre's "所有分类" leaves the preferences.
        app.prefs().setObject("所有分类", "type");
        app.prefs().setObject("0", "index");
        BusinessListViewController *screen = app.open("list", "所有分类");
        BusinessList_list *list = screen->list();
        TableView *table = list->tableview();
        // Twelve merchants around 金华市: ten, then two.
        QCOMPARE(table->numberOfRowsInSection(0), 10);
        QCOMPARE(app.pullUp(table), QStringLiteral("2"));
        QCOMPARE(table->numberOfRowsInSection(0), 12);
        QCOMPARE(list->pageCounter(), 2);

        QVERIFY(app.openPopUp(list, segment));
        QVERIFY(app.tapBesidePopUp(list, segment));
        QCOMPARE(list->pageCounter(), 2);
        QCOMPARE(list->rememberedSegment(), int(BusinessList_list::Category));
        QCOMPARE(list->rememberedLabel(), QStringLiteral("所有分类"));

        // The page after the last: empty, so the rows stay the twelve.
        QCOMPARE(app.pullUp(table), QStringLiteral("3"));
        const FakeBackend::Request more = app.last(kListPath);
        // No filter leaks in from the pop-up that was dismissed: each one goes out empty.
        for (const char *filter : {"type", "area", "activity", "distance", "value"})
            QCOMPARE(more.field(filter), QString(""));
        QCOMPARE(table->numberOfRowsInSection(0), 12);
        QCOMPARE(list->pageCounter(), 3);
        // The empty page still advances the counter to 3, and it raises the one "no data" alert.
        QCOMPARE(app.alertTexts(), QStringList{"温馨提示|暂无数据"});
        app.dismissAlerts();

        // The pull down starts over: 10 rows on page 1, with the area segment still on its default
        // title.
        QCOMPARE(app.pullDownThroughTheWindow(table), QStringLiteral("1"));
        const FakeBackend::Request again = app.last(kListPath);
        for (const char *filter : {"type", "area", "activity", "distance", "value"})
            QCOMPARE(again.field(filter), QString(""));
        QCOMPARE(list->segmentButton(BusinessList_list::Area)->title(), QStringLiteral("所有区域"));
        QCOMPARE(table->numberOfRowsInSection(0), 10);
        QCOMPARE(list->pageCounter(), 1);
    }

    // The first page is still on its way when the member starts the list
    // again; when it comes, it lands nowhere.
    void aLateFirstPageLandsNowhere_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<QStringList>("shown");
        QTest::newRow("an area picked") << "area" << QStringList{"209", "210", "211", "201"};
        QTest::newRow("pulled down") << "pull down" << QStringList{"209", "210", "213", "211", "201",
                                                                   "212", "202", "218", "216", "217"};
    }
    // The first list answer is held back, and the screen is pushed straight onto the navigation
    // controller rather than through push(). The test then waits until the areas have answered and
    // the spinner is gone while the list answer is still held. The change sends a second list
    // request. Releasing the held answer afterwards must alter neither the rows from the second
    // request nor the page counter, and it must leave both bars stopped.
    void aLateFirstPageLandsNowhere()
    {
        QFETCH(QString, change);
        QFETCH(QStringList, shown);
        ListApp app;
        app.fb.holdNextAnswer(kListPath);
        auto *screen = new BusinessListViewController;
        screen->setTypeStr(QStringLiteral("list"));
        screen->setTitleStr(QStringLiteral("所有分类"));
        app.nav()->pushViewController(screen, false);
        // The city's areas answer first and take the loading indicator with them.
        QVERIFY(app.h.waitUntil([&] {
            app.h.advance(50);
            return !app.sent("/app/business/getAreaByCity.html").isEmpty() &&
                   app.sent(kListPath).size() == 1 && app.fb.heldCount() == 1 && !app.loading() &&
                   !screen->list()->cityArr().isEmpty();
        }));
        TableView *table = screen->list()->tableview();
        if (change == "area") {
            QVERIFY(app.openPopUp(screen->list(), BusinessList_list::Area));
            app.tapOption(screen->list(), 1);
            QCOMPARE(app.last(kListPath).field("area"), QStringLiteral("婺城区"));
        } else {
            QVERIFY(app.pullDown(table));
        }
        QVERIFY(
            app.h.waitUntil([&] { return app.sent(kListPath).size() == 2 && !screen->dataArr().isEmpty(); }));
        QVERIFY(app.fb.releaseHeld(kListPath));
        QVERIFY(app.h.waitForRequestsToEnd());
        app.idle();
        app.h.advance(BusinessList_list::kRefreshDelayMs);
        QCOMPARE(ListApp::shownIds(screen), shown);
        QCOMPARE(table->numberOfRowsInSection(0), shown.size());
        QCOMPARE(screen->list()->pageCounter(), 1);
        QVERIFY(!table->refresh()->isHeaderRefreshing());
        QVERIFY(!table->refresh()->isFooterRefreshing());
    }

    // Two footer pulls reach page 3, and dismissAlerts clears whatever an empty page raised. The
    // search then restarts at page 1 with the word and with empty type and area fields, even
    // though the category segment still shows its title.
    void searchStartsAgainFromPageOne()
    {
        ListApp app;
        BusinessListViewController *screen = app.open("list", "美食", "1");
        TableView *table = screen->list()->tableview();
        for (int i = 0; i < 2; ++i) {
            PullToRefresh::of(table)->footerBeginRefreshing();
            app.idle();
            app.h.advance(BusinessList_list::kRefreshDelayMs);
        }
        QCOMPARE(app.last(kListPath).field("page"), QStringLiteral("3"));
        app.dismissAlerts();
        app.type("searchTF", "咖啡");
        app.tap("searchButton");
        app.idle();
        const FakeBackend::Request search = app.last(kListPath);
        QCOMPARE(search.field("page"), QStringLiteral("1"));
        QCOMPARE(search.field("value"), QStringLiteral("咖啡"));
        QCOMPARE(search.field("type"), QString(""));
        QCOMPARE(search.field("area"), QString(""));
        // The segments keep their titles; the next pull up sends the stored
        // category with the search word and asks page 2.
        QCOMPARE(screen->list()->segmentButton(0)->title(), QStringLiteral("美食"));
        PullToRefresh::of(table)->footerBeginRefreshing();
        app.idle();
        QCOMPARE(app.last(kListPath).field("page"), QStringLiteral("2"));
        QCOMPARE(app.last(kListPath).field("value"), QStringLiteral("咖啡"));
    }

    // Each footer pull advances the page even when the answer is empty, so two pulls past an empty
    // first page reach page 3 and raise the alert twice. A status-0 answer and an HTML 500 error
    // both stay silent.
    void anEmptyPageSaysSo()
    {
        ListApp app;
        app.answerRows({});
        BusinessListViewController *screen = app.open("near", "");
        QCOMPARE(app.alertTexts(), QStringList{"温馨提示|暂无数据"});
        QCOMPARE(app.h.alerts().first()->buttonTitles(), QStringList{"OK"});
        app.dismissAlerts();
        // Pulling up past the end asks two pages further and says so twice.
        for (int i = 0; i < 2; ++i) {
            PullToRefresh::of(screen->list()->tableview())->footerBeginRefreshing();
            app.idle();
            app.h.advance(BusinessList_list::kRefreshDelayMs);
        }
        QCOMPARE(app.alertTexts(), (QStringList{"温馨提示|暂无数据", "温馨提示|暂无数据"}));
        QCOMPARE(app.last(kListPath).field("page"), QStringLiteral("3"));
        // A refusal or a broken answer says nothing and keeps the rows.
        app.dismissAlerts();
        app.fb.setAnswer(kListPath, QVariantMap{{"status", 0}, {"msg", "系统繁忙"}});
        screen->list()->tableview()->headerBeginRefreshing();
        app.idle();
        app.fb.setFault(kListPath, FakeBackend::Fault::Html500);
        screen->list()->tableview()->headerBeginRefreshing();
        app.h.advance(BusinessList_list::kRefreshDelayMs);
        app.idle();
        QVERIFY(app.alertTexts().isEmpty());
    }

    // With "index" at 3 and no "type", the list remembers segment 3, yet a pull down still sends
    // an empty distance.
    void aPullDownFromTheTaskTabSendsTheStoredFilters()
    {
        // The task centre writes nothing: "index" is still the task tab's 3, "type" absent.
        ListApp app;
        app.prefs().setObject("3", "index");
        app.prefs().removeObjectForKey("type");
        BusinessListViewController *screen = app.open("list", "所有分类");
        QCOMPARE(screen->list()->rememberedSegment(), 3);
        screen->list()->tableview()->headerBeginRefreshing();
        app.idle();
        const FakeBackend::Request r = app.last(kListPath);
        QCOMPARE(r.field("distance"), QString(""));
        QCOMPARE(r.field("page"), QStringLiteral("1"));
    }

    // Distances of 1000 and below print as whole metres, and larger ones as km with one decimal:
    // 1500 gives 1.5km and 2345 gives 2.3km. An empty distance leaves just "m". The activity tag
    // shows only for a real name: blank, "<null>" and null all hide it.
    void cellsShowDistanceFollowersAndActivity_data()
    {
        QTest::addColumn<QVariant>("distance");
        QTest::addColumn<QVariant>("activity");
        QTest::addColumn<QString>("distanceText");
        QTest::addColumn<bool>("tag");
        QTest::newRow("800") << QVariant(800) << QVariant("摇一摇") << "800m" << true;
        QTest::newRow("a kilometre is not more") << QVariant(1000) << QVariant("") << "1000m" << false;
        QTest::newRow("1500") << QVariant(1500) << QVariant("  ") << "1.5km" << false;
        QTest::newRow("1550 just below 1.55") << QVariant("1550") << QVariant("<null>") << "1.5km" << false;
        QTest::newRow("empty") << QVariant("") << QVariant::fromValue(nullptr) << "m" << false;
        QTest::newRow("2345") << QVariant(2345.0) << QVariant("刮刮乐") << "2.3km" << true;
    }
    void cellsShowDistanceFollowersAndActivity()
    {
        QFETCH(QVariant, distance);
        QFETCH(QVariant, activity);
        QFETCH(QString, distanceText);
        QFETCH(bool, tag);
        AppHarness h;
        BusinessListCell cell(QStringLiteral("c"));
        // Before any data, the follower label reads zero.
        QCOMPARE(cell.followerLabel()->text(), QStringLiteral("关注人数：0人"));
        cell.updateWithData(row(7, distance, activity));
        QCOMPARE(cell.distanceLabel()->text(), distanceText);
        QCOMPARE(cell.activityTag()->isVisibleTo(&cell), tag);
        QCOMPARE(cell.followerLabel()->text(), QStringLiteral("关注人数：326人"));
        QCOMPARE(cell.nameLabel()->text(), QStringLiteral("商家7"));
        QCOMPARE(cell.nameLabel()->textFormat(), Qt::PlainText);
    }

    // A row reused for a merchant without a description shows none, not the
    // last merchant's.
    void aReusedRowShowsNoOtherMerchantsDescription_data()
    {
        QTest::addColumn<QVariant>("title");
        QTest::newRow("absent") << QVariant();
        QTest::newRow("null") << QVariant::fromValue(nullptr);
        QTest::newRow("empty") << QVariant(QString(""));
    }
    // Covers an absent key, a null and an empty string. Each must clear the title left over from
    // the earlier record.
    void aReusedRowShowsNoOtherMerchantsDescription()
    {
        QFETCH(QVariant, title);
        AppHarness h;
        BusinessListCell cell(QStringLiteral("c"));
        cell.updateWithData(row(1, 800));
        QCOMPARE(cell.titleLabel()->text(), QStringLiteral("小店"));
        QVariantMap next = row(2, 900);
        next.remove("title");
        if (title.isValid())
            next.insert("title", title);
        cell.updateWithData(next);
        QCOMPARE(cell.nameLabel()->text(), QStringLiteral("商家2"));
        QCOMPARE(cell.titleLabel()->text(), QString());
    }

    // Three records come in, but one has a null latitude, so only two pins are made, kept in
    // record order. Tapping the switch in pairs returns to the list each time. The centre is the
    // last placed record's position, read in single precision.
    void theMapShowsOnePinPerMerchantWithAPlace()
    {
        ListApp app;
        app.answerRows({row(1, 100, "", 29.10, 119.60), row(2, 200, "", QVariant::fromValue(nullptr), 119.7),
                        row(3, 300, "", 29.06, 119.39)});
        BusinessListViewController *screen = app.open("list", "美食", "1");
        for (int i = 0; i < 2; ++i) {
            app.tap("mapSwitch");
            QVERIFY(screen->map()->isVisible());
            QVERIFY(!screen->list()->isVisible());
            app.tap("mapSwitch");
            QVERIFY(screen->list()->isVisible());
        }
        app.tap("mapSwitch");
        MapView *map = screen->map()->mapView();
        QCOMPARE(screen->map()->pins().size(), 2);
        QCOMPARE(screen->map()->pins().at(0)->title(), QStringLiteral("商家1"));
        QCOMPARE(screen->map()->pins().at(1)->title(), QStringLiteral("商家3"));
        // Centred on the last merchant with a place, read in single precision.
        QCOMPARE(map->centerCoordinate().latitude, double(29.06f));
        QCOMPARE(map->centerCoordinate().longitude, double(119.39f));
        QVERIFY(screen->mapSwitch()->isSelected());
        app.h.advance(MapView::kDropAnimationMs + 50);
        int shown = 0;
        // Only pins visible within the map count, after the drop animation has run.
        for (MapAnnotationView *pin : map->findChildren<MapAnnotationView *>("mapPin"))
            shown += pin->isVisibleTo(map);
        QCOMPARE(shown, 2);
    }

    // A record that puts a merchant at no place on earth still gives a pin,
    // as every record with a position does, but the map draws none for it at
    // any zoom and stays on the last real place; the others are drawn as ever.
    void aMerchantAtNoPlaceOnEarthIsNotDrawn_data()
    {
        QTest::addColumn<QVariant>("lat");
        QTest::addColumn<QVariant>("lng");
        QTest::newRow("longitude of 119392100") << QVariant(29.06) << QVariant(119392100);
        QTest::newRow("longitude of -119392100") << QVariant(29.06) << QVariant(-119392100);
        QTest::newRow("longitude of 119392100 as text") << QVariant("29.06") << QVariant("119392100");
        QTest::newRow("latitude of 29060000") << QVariant(29060000) << QVariant(119.39);
        QTest::newRow("longitude past a float") << QVariant(29.06) << QVariant(1e300);
    }
    // Each row puts the second merchant far outside valid coordinates, whether as a number, as
    // text or past float range. It still gets a pin, but the centre stays on the first merchant
    // and only that one is drawn.
    void aMerchantAtNoPlaceOnEarthIsNotDrawn()
    {
        QFETCH(QVariant, lat);
        QFETCH(QVariant, lng);
        ListApp app;
        app.answerRows({row(1, 100, "", 29.10, 119.60), row(2, 200, "", lat, lng)});
        BusinessListViewController *screen = app.open("list", "美食", "1");
        app.tap("mapSwitch");
        MapView *map = screen->map()->mapView();
        QCOMPARE(screen->map()->pins().size(), 2);
        QCOMPARE(map->centerCoordinate().latitude, double(29.10f));
        QCOMPARE(map->centerCoordinate().longitude, double(119.60f));
        const auto drawn = [&] {
            QStringList titles;
            for (MapAnnotationView *pin : map->findChildren<MapAnnotationView *>("mapPin"))
                if (pin->isVisibleTo(map))
                    titles << pin->annotation()->title();
            return titles;
        };
        app.h.advance(MapView::kDropAnimationMs + 50);
        QCOMPARE(drawn(), QStringList{"商家1"});
        // Eighteen taps in each direction reach the zoom limit; the checks against kMinZoom and
        // kMaxZoom confirm it.
        const auto zoomAllTheWay = [&](const char *button) {
            for (int i = 0; i < 18; ++i) {
                app.tap(button);
                app.h.advance(MapView::kRegionAnimationMs + 50);
            }
        };
        // Out to the whole world, where such a place would fit the screen's
        // numbers, and in as far as the map goes.
        zoomAllTheWay("mapZoomOut");
        QCOMPARE(map->zoomLevel(), MapProjection::kMinZoom);
        QCOMPARE(drawn(), QStringList{"商家1"});
        zoomAllTheWay("mapZoomIn");
        QCOMPARE(map->zoomLevel(), MapProjection::kMaxZoom);
        QCOMPARE(drawn(), QStringList{"商家1"});
    }

    void theMerchantMapUsesTheConfiguredTileServer()
    {
        ListApp app;
        // Set before the screen opens, so the map finds a tile server when it is built.
        Settings::instance().set(KitSettings::MapTileUrl, "https://tiles.invalid/{z}/{x}/{y}.png");
        BusinessListViewController *screen = app.open("near", "");
        QVERIFY(screen->map()->mapView()->hasTileServer());
    }

    // The list's task type of 6 reaches the detail screen as "98". Opening the detail screen
    // requests its details with the tapped row's id.
    void aRowOpensTheMerchantPage()
    {
        ListApp app;
        BusinessListViewController *screen = app.open("list", "美食", "1");
        screen->setTaskType("6");
        const QVariantMap first = screen->dataArr().first().toMap();
        screen->list()->tableview()->selectRowAtIndexPath({0, 0});
        QVERIFY(app.waitForTop("BusinessDetailViewController"));
        auto *detail = app.top<BusinessDetailViewController>();
        QCOMPARE(detail->idString(), first.value("id").toString());
        QCOMPARE(detail->taskType(), QStringLiteral("98"));
        app.idle();
        QCOMPARE(app.last("/app/business/businessDetails.html").field("businessId"),
                 first.value("id").toString());
    }
};

KORVEL_TEST_MAIN(MerchantListTest)
#include "tst_merchant_list.moc"
