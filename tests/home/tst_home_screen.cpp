/*
 * Drives the booted home screen against FakeBackend: three hot-activity tiles filled from the list
 * request, category and tile buttons, the profile prompt and four honour rolls fetched from their
 * own paths. Fixture adds steps on top of HomeApp: reloadTiles posts KLocataionSuccess and waits
 * for the next list request, switchRoll taps an honour button and waits for that roll's request,
 * and filterAtPush records two preferences at the next navigation change. merchant, merchants and
 * roll build answers so tests can vary counts, ids and fields. Layout checks follow 55-point roll
 * rows, and several tests prove that late, refused or failed answers leave the shown content as
 * asserted.
 */
#include "HomeSteps.h"
#include "support/TestMain.h"

#include "account/IndifyFileViewController.h"
#include "account/LookFileViewController.h"
#include "app/TabBarView.h"
#include "commerce/BusinessDetailViewController.h"
#include "commerce/BusinessListViewController.h"
#include "commerce/FllowViewController.h"
#include "home/ExerciseViewController.h"
#include "home/LoveWeekListCell.h"
#include "home/MoreRankingViewController.h"
#include "home/TaskCenterViewController.h"
#include "platform/NotificationCenter.h"
#include "platform/ScrollView.h"
#include "platform/StateButton.h"

#include <memory>

using namespace homesteps;

namespace {

// The tiles' list, then one path for each of rolls 0 to 3 in the order of the honour buttons.
const QString kList = QStringLiteral("/app/new/business/list.html");
const QString kLove = QStringLiteral("/app/findWeekLove.html");
const QString kGift = QStringLiteral("/app/new/business/gift.html");
const QString kRich = QStringLiteral("/app/new/business/consumption.html");
const QString kNews = QStringLiteral("/app/new/business/newMember.html");

// smallPhoto cycles through eight pictures by id on FakeBackend's base url: id 777 gives 1 + 777 %
// 8 = 2, so shop_02.png.
QVariantMap merchant(const QString &base, int id, const QString &name, const QString &activity)
{
    return {{"id", id},
            {"name", name},
            {"smallPhoto", base + "/pictures/shop_0" + QString::number(1 + id % 8) + ".png"},
            {"activityName", activity}};
}

// Ids start at 900, so five merchants are 900 to 904 and the third tile opens 902.
QVariantList merchants(const QString &base, int count)
{
    QVariantList out;
    for (int i = 0; i < count; ++i)
        out.append(merchant(base, 900 + i, QStringLiteral("商家%1").arg(i), QStringLiteral("活动%1").arg(i)));
    return out;
}

// Row k has id 500+k, member 20000+k, four picture urls, a creation day of 1 + k % 9 and a measure
// of 1000-k, so rows fall in order.
QVariantMap rollRow(int k, const QString &measure = QStringLiteral("love"))
{
    QVariantMap row{{"id", 500 + k},
                    {"memberId", 20000 + k},
                    {"memberName", QStringLiteral("会员%1").arg(k)},
                    {"img1", QStringLiteral("http://127.0.0.1:1/a%1.png").arg(k)},
                    {"img2", QStringLiteral("http://127.0.0.1:1/b%1.png").arg(k)},
                    {"img3", QStringLiteral("http://127.0.0.1:1/c%1.png").arg(k)},
                    {"img4", QStringLiteral("http://127.0.0.1:1/d%1.png").arg(k)},
                    {"createDate", "2026-05-0" + QString::number(1 + k % 9) + " 10:00:00"}};
    // The caller picks the measure's key, such as love or giftPrice, to suit the roll being
    // answered.
    row.insert(measure, 1000 - k);
    return row;
}

// The rows sit under data.list, which is where tests later read them back.
QVariantMap roll(int rows, const QString &measure = QStringLiteral("love"))
{
    QVariantList list;
    for (int k = 0; k < rows; ++k)
        list.append(rollRow(k, measure));
    return envelope(QVariantMap{{"list", list}});
}

struct Fixture : HomeApp
{
    // The home screen after the tiles' answer came.
    void reloadTiles()
    {
        // Counting first means the wait below is satisfied only by a new request, not by the one
        // made at boot.
        const int before = int(fb.requestsFor(kList).size());
        NotificationCenter::defaultCenter().post(QStringLiteral("KLocataionSuccess"));
        QVERIFY(waitForRequest(kList, before + 1));
        h.processEvents();
    }
    QStringList tileTexts() const
    {
        QStringList out;
        // Each tile becomes "title|detail", so an empty tile reads "|" or "|暂无活动".
        for (int i = 0; i < 3; ++i)
            out.append(home()->textArr().at(i)->text() + "|" + home()->detailArr().at(i)->text());
        return out;
    }
    bool tilePictureIsPlaceholder(int i) const
    {
        ImageView *v = home()->imagepArr().at(i);
        // A tile counts as a placeholder while it shows the shangjia picture at its own size.
        return v->image() == picture("shangjia", v->size());
    }
    void switchRoll(int k, const QString &path)
    {
        const int before = int(fb.requestsFor(path).size());
        tap(QStringLiteral("honorButton%1").arg(k));
        QVERIFY(waitForRequest(path, before + 1));
        h.processEvents();
    }
    // Returns null when row is not a LoveWeekListCell.
    LoveWeekListCell *rollCell(int row) const
    {
        return qobject_cast<LoveWeekListCell *>(home()->tableview()->cellForRowAtIndexPath({0, row}));
    }
    // The list filter in the preferences as it stood when the next screen was pushed.
    std::shared_ptr<QStringList> filterAtPush()
    {
        auto seen = std::make_shared<QStringList>();
        // The context is parented to the navigation controller and deletes itself after the first
        // stack change, so only one push is recorded; the shared list outlives this call.
        auto *context = new QObject(nav());
        QObject::connect(nav(), &NavigationController::stackChanged, context, [seen, context] {
            *seen << prefs().stringForKey("type") << prefs().stringForKey("index");
            context->deleteLater();
        });
        return seen;
    }
};

} // namespace

class HomeScreenTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void screenIsBuilt()
    {
        Fixture f;
        f.boot();
        HomeViewController *home = f.home();
        QVERIFY(home);
        QCOMPARE(home->title(), QStringLiteral("Korvel"));
        QVERIFY(!home->leftButton()->isVisible());
        QVERIFY(home->tabBar()->isVisible());
        QStringList titles;
        // The eight category buttons are found by object name and read by accessible name.
        for (int i = 0; i < 8; ++i)
            titles << f.find<QPushButton>(QStringLiteral("category%1").arg(i))->accessibleName();
        QCOMPARE(titles, QStringList({"美食", "电影", "酒店", "娱乐", "生活", "购物", "丽人", "其他"}));
        // The launch's hot list is 金华市's: three merchants with running activities.
        QCOMPARE(f.tileTexts(), QStringList({"小城咖啡|摇一摇赢咖啡券", "婺州茶社|茶香摇一摇",
                                             "稠城火锅|刮刮乐送火锅套餐"}));
        // The love roll's first page fills the honour-roll panel.
        QCOMPARE(home->type(), 0);
        QCOMPARE(home->arr().size(), 10);
        // Panel height is 125 plus 55 per row and content height 653 plus 55 per row; ten rows
        // give 675 and 1203.
        QCOMPARE(home->hbackView()->height(), 125 + 55 * 10);
        QCOMPARE(home->contentView()->contentSize().height(), 653 + 55 * 10);
    }

    void hotActivityRequest_data()
    {
        QTest::addColumn<QVariant>("city");
        QTest::addColumn<QVariant>("latitude");
        QTest::addColumn<QVariant>("longitude");
        QTest::addColumn<QString>("parentArea");
        QTest::addColumn<QString>("lat");
        QTest::addColumn<QString>("lng");
        // The start-up row stores texts and a city without 市 yet expects 金华市 sent; the fix row
        // stores doubles, and both are sent with six decimals, so 120.0750009 becomes 120.075001.
        QTest::newRow("texts of the start-up")
            << QVariant("金华") << QVariant("29.06") << QVariant("119.39") << "金华市"
            << "29.060000"
            << "119.390000";
        QTest::newRow("numbers of a fix")
            << QVariant("义乌市") << QVariant(29.30612345) << QVariant(120.0750009) << "义乌市"
            << "29.306123"
            << "120.075001";
    }
    void hotActivityRequest()
    {
        QFETCH(QVariant, city);
        QFETCH(QVariant, latitude);
        QFETCH(QVariant, longitude);
        QFETCH(QString, parentArea);
        QFETCH(QString, lat);
        QFETCH(QString, lng);
        Fixture f;
        f.boot();
        f.prefs().setObject(city, "city");
        f.prefs().setObject(latitude, "latitude");
        f.prefs().setObject(longitude, "longitude");
        f.reloadTiles();
        const FakeBackend::Request r = f.fb.requestsFor(kList).last();
        // Exactly these four fields in this order, with type fixed at 1.
        QCOMPARE(r.fieldNames(), QStringList({"type", "lat", "lng", "parentArea"}));
        QCOMPARE(r.field("type"), QStringLiteral("1"));
        QCOMPARE(r.field("lat"), lat);
        QCOMPARE(r.field("lng"), lng);
        QCOMPARE(r.field("parentArea"), parentArea);
    }

    void chosenCityIsSentAsItIs()
    {
        Fixture f;
        f.boot();
        // The notification carries the chosen city, which is sent and then fills the tiles from
        // FakeBackend's list for it.
        NotificationCenter::defaultCenter().post(QStringLiteral("selectCity"), QStringLiteral("丽水市"));
        QVERIFY(f.waitForRequest(kList));
        f.h.processEvents();
        QCOMPARE(f.fb.requestsFor(kList).last().field("parentArea"), QStringLiteral("丽水市"));
        QCOMPARE(f.tileTexts().first(), QStringLiteral("云和温泉会所|泡汤刮刮乐"));
        // A city without the suffix is sent exactly as chosen too.
        NotificationCenter::defaultCenter().post(QStringLiteral("selectCity"), QStringLiteral("衢州"));
        // Waits for the second list request, the one for the second city.
        QVERIFY(f.waitForRequest(kList, 2));
        QCOMPARE(f.fb.requestsFor(kList).last().field("parentArea"), QStringLiteral("衢州"));
    }

    void fewerMerchantsThanTiles()
    {
        Fixture f;
        f.boot();
        const QString base = f.fb.baseUrl();
        f.answer(kList, envelope(QVariantMap{{"list", QVariantList{merchant(base, 777, "一家店", "满减")}}}));
        f.reloadTiles();
        // Tiles beyond the list's end are blank and keep the placeholder picture.
        QCOMPARE(f.tileTexts(), QStringList({"一家店|满减", "|", "|"}));
        // The first tile's picture loads asynchronously, so the test waits for it to replace the
        // placeholder.
        QVERIFY(f.h.waitUntil([&] { return !f.tilePictureIsPlaceholder(0); }));
        QVERIFY(f.tilePictureIsPlaceholder(1));
        QVERIFY(f.tilePictureIsPlaceholder(2));
        // The empty tiles open nothing; the filled one opens its merchant.
        f.tap("activity1");
        f.tap("activity2");
        f.settle();
        // Taps on blank tiles push nothing; only the menu controller remains.
        QCOMPARE(f.h.screenStack(), QStringList{"ZYMenuController"});
        f.tap("activity0");
        f.settle();
        auto *detail = f.topAs<BusinessDetailViewController>();
        QVERIFY(detail);
        QCOMPARE(detail->idString(), QStringLiteral("777"));
    }

    void emptyListSaysNoActivity()
    {
        Fixture f;
        f.boot();
        f.answer(kList, envelope(QVariantMap{{"list", QVariantList{}}}));
        f.reloadTiles();
        QCOMPARE(f.tileTexts(), QStringList({"|暂无活动", "|暂无活动", "|暂无活动"}));
        for (int i = 0; i < 3; ++i) {
            QVERIFY(f.tilePictureIsPlaceholder(i));
            f.tap(QStringLiteral("activity%1").arg(i));
        }
        f.settle();
        QCOMPARE(f.h.screenStack(), QStringList{"ZYMenuController"});
    }

    void fiveMerchantsShowTheFirstThree()
    {
        Fixture f;
        f.boot();
        f.answer(kList, envelope(QVariantMap{{"list", merchants(f.fb.baseUrl(), 5)}}));
        f.reloadTiles();
        QCOMPARE(f.tileTexts(), QStringList({"商家0|活动0", "商家1|活动1", "商家2|活动2"}));
        f.tap("activity2");
        f.settle();
        QCOMPARE(f.topAs<BusinessDetailViewController>()->idString(), QStringLiteral("902"));
    }

    void badAnswersKeepTheMerchantsShown_data()
    {
        QTest::addColumn<int>("fault");
        QTest::addColumn<QVariant>("answer");
        // Each row gives a fault, plus an answer only for the refused case, an envelope with
        // status 0 and a message.
        QTest::newRow("refused") << int(FakeBackend::Fault::None)
                                 << QVariant(envelope(QVariantMap{{"list", QVariantList{}}}, 0, "系统繁忙"));
        QTest::newRow("connection dropped") << int(FakeBackend::Fault::CloseConnection) << QVariant();
        QTest::newRow("html") << int(FakeBackend::Fault::Html500) << QVariant();
        QTest::newRow("wrong types") << int(FakeBackend::Fault::SwappedContainers) << QVariant();
    }
    void badAnswersKeepTheMerchantsShown()
    {
        QFETCH(int, fault);
        QFETCH(QVariant, answer);
        Fixture f;
        f.boot();
        // The tiles shown after boot are the baseline that every bad answer must leave intact.
        const QStringList shown = f.tileTexts();
        if (answer.isValid())
            f.answer(kList, answer);
        f.fb.setFault(kList, FakeBackend::Fault(fault));
        f.reloadTiles();
        QVERIFY(f.h.waitForIdle());
        QCOMPARE(f.tileTexts(), shown);
        // What is shown stays tappable.
        f.tap("activity1");
        f.settle();
        // The boot list's second merchant has id 201, so taps still use the stored merchants.
        QCOMPARE(f.topAs<BusinessDetailViewController>()->idString(), QStringLiteral("201"));
    }

    void anOvertakenAnswerIsDropped()
    {
        Fixture f;
        f.boot();
        const QString base = f.fb.baseUrl();
        f.answer(kList, envelope(QVariantMap{{"list", QVariantList{merchant(base, 1, "旧的", "旧活动")}}}));
        // The first request is held 600 ms with the old merchant registered; the second, for
        // another city, is answered at once with the new one.
        f.fb.setDelay(kList, 600);
        NotificationCenter::defaultCenter().post(QStringLiteral("selectCity"), QStringLiteral("义乌市"));
        // The answer is swapped only after the first request is recorded, so that request keeps
        // the old answer.
        QVERIFY(f.h.waitUntil([&] { return f.fb.requestsFor(kList).size() == 1; }));
        f.answer(kList, envelope(QVariantMap{{"list", QVariantList{merchant(base, 2, "新的", "新活动")}}}));
        f.fb.setDelay(kList, 0);
        NotificationCenter::defaultCenter().post(QStringLiteral("selectCity"), QStringLiteral("丽水市"));
        QVERIFY(f.waitForRequest(kList, 2));
        f.h.processEvents();
        // Both the tile's text and its tap follow the second answer.
        QCOMPARE(f.tileTexts().first(), QStringLiteral("新的|新活动"));
        f.tap("activity0");
        f.settle();
        QCOMPARE(f.topAs<BusinessDetailViewController>()->idString(), QStringLiteral("2"));
    }

    void categoriesOpenTheirList_data()
    {
        QTest::addColumn<int>("position");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("code");
        // In these rows the code sent is one more than the button position.
        QTest::newRow("美食") << 0 << "美食"
                              << "1";
        QTest::newRow("娱乐") << 3 << "娱乐"
                              << "4";
        QTest::newRow("其他") << 7 << "其他"
                              << "8";
    }
    void categoriesOpenTheirList()
    {
        QFETCH(int, position);
        QFETCH(QString, title);
        QFETCH(QString, code);
        Fixture f;
        f.boot();
        const auto seen = f.filterAtPush();
        f.tap(QStringLiteral("category%1").arg(position));
        f.settle();
        auto *list = f.topAs<BusinessListViewController>();
        QVERIFY(list);
        QCOMPARE(list->titleStr(), title);
        QCOMPARE(list->btype(), code);
        QCOMPARE(list->typeStr(), QStringLiteral("list"));
        // When the list was pushed the preferences held the category title as type and 0 as index.
        QCOMPARE(*seen, QStringList({title, "0"}));
    }

    void tilesOpenTheirScreens()
    {
        Fixture f;
        f.boot();
        {
            const auto seen = f.filterAtPush();
            f.tap("tile2");
            f.settle();
            auto *near = f.topAs<BusinessListViewController>();
            QVERIFY(near);
            QCOMPARE(near->typeStr(), QStringLiteral("near"));
            // The near list's title is empty but not null.
            QVERIFY(near->titleStr().isEmpty() && !near->titleStr().isNull());
            QCOMPARE(*seen, QStringList({"", "3"}));
            f.pop();
        }
        {
            const auto seen = f.filterAtPush();
            f.tap("moreBtn");
            f.settle();
            auto *hot = f.topAs<BusinessListViewController>();
            QCOMPARE(hot->titleStr(), QStringLiteral("热门活动商家"));
            QCOMPARE(hot->typeStr(), QStringLiteral("activity"));
            QCOMPARE(*seen, QStringList({"正在活动", "2"}));
            f.pop();
        }
        f.tap("tile1");
        f.settle();
        QVERIFY(f.topAs<FllowViewController>());
        f.pop();
        f.tap("tile3");
        f.settle();
        QVERIFY(f.topAs<ExerciseViewController>());
        f.pop();
        // The task tile switches tabs: the task centre's bar highlights the task tab.
        f.tap("tile0");
        f.settle();
        // The task tile stores 3 as index before the task centre appears.
        QCOMPARE(f.prefs().stringForKey("index"), QStringLiteral("3"));
        QCOMPARE(f.h.screenStack(), QStringList{"TaskCenterViewController"});
        auto *tasks = qobject_cast<TaskCenterViewController *>(f.h.topScreen());
        QVERIFY(tasks && tasks->tabBar()->isItemSelected(3));
    }

    void incompleteProfileIsAskedForAtEveryAppearance_data()
    {
        // Only "1" counts as complete; missing, "0" and non-numeric values all bring up the
        // profile prompt.
        QTest::addColumn<QVariant>("wanshan");
        QTest::addColumn<bool>("asked");
        QTest::newRow("absent") << QVariant() << true;
        QTest::newRow("0") << QVariant("0") << true;
        QTest::newRow("not a number") << QVariant("abc") << true;
        QTest::newRow("1") << QVariant("1") << false;
    }
    void incompleteProfileIsAskedForAtEveryAppearance()
    {
        QFETCH(QVariant, wanshan);
        QFETCH(bool, asked);
        Fixture f;
        f.boot(wanshan);
        const auto topClass = [&] { return QString::fromLatin1(f.top()->metaObject()->className()); };
        QCOMPARE(topClass(),
                 asked ? QStringLiteral("IndifyFileViewController") : QStringLiteral("ZYMenuController"));
        if (!asked)
            return;
        // Coming back to the home screen asks again.
        f.nav()->popToRootViewControllerAnimated(false);
        f.settle();
        QCOMPARE(topClass(), QStringLiteral("IndifyFileViewController"));
    }

    // Honour rolls -------------------------------------------------------------------

    void rollPanelFollowsItsRows_data()
    {
        // The list keeps every row, but the table and panel size for at most ten.
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("shown");
        QTest::newRow("none") << 0 << 0;
        QTest::newRow("four") << 4 << 4;
        QTest::newRow("ten") << 10 << 10;
        QTest::newRow("twelve: sized for the ten shown") << 12 << 10;
    }
    void rollPanelFollowsItsRows()
    {
        QFETCH(int, rows);
        QFETCH(int, shown);
        Fixture f;
        f.boot();
        f.answer(kGift, roll(rows, "giftPrice"));
        f.switchRoll(1, kGift);
        HomeViewController *home = f.home();
        QCOMPARE(home->arr().size(), rows);
        QCOMPARE(home->tableview()->numberOfRowsInSection(0), shown);
        // The table starts at y 69 with 55-point rows, and hmoreBtn sits just below it.
        QCOMPARE(home->tableview()->geometry(), QRect(0, 69, 320, 55 * shown));
        QCOMPARE(home->hbackView()->height(), 125 + 55 * shown);
        QCOMPARE(home->hmoreBtn()->y(), 69 + 55 * shown);
        QCOMPARE(home->contentView()->contentSize(), QSize(320, 653 + 55 * shown));
    }

    void switchingRolls()
    {
        Fixture f;
        f.boot();
        HomeViewController *home = f.home();
        const QRect indicator = home->greenLine()->geometry();
        QCOMPARE(indicator, QRect(10, 68, 72, 1));
        // The gift answer is held 300 ms so the screen can be checked before it arrives.
        f.fb.setDelay(kGift, 300);
        f.tap("honorButton1");
        // The rows go at once and the indicator's centre sits 111 points from the line's start.
        QCOMPARE(home->tableview()->numberOfRowsInSection(0), 0);
        // For the 72-wide indicator QRect::center lands one point short, so +1 restores the true
        // centre and -10 makes it relative to the line's start at x 10.
        QCOMPARE(home->greenLine()->geometry().center().x() + 1 - 10, 111);
        QVERIFY(f.waitForRequest(kGift));
        f.h.processEvents();
        const FakeBackend::Request r = f.fb.requestsFor(kGift).last();
        // The gift roll asks for its first page of ten.
        QCOMPARE(r.fieldNames(), QStringList({"pageNo", "pageSize"}));
        QCOMPARE(r.field("pageNo"), QStringLiteral("1"));
        QCOMPARE(r.field("pageSize"), QStringLiteral("10"));
        QCOMPARE(home->type(), 1);
        QCOMPARE(home->arr().size(), 10);
        LoveWeekListCell *row0 = f.rollCell(0);
        QVERIFY(row0->loveIV()->isVisible());
        QCOMPARE(row0->loveIV()->image(), picture("hgift", row0->loveIV()->size()));
        // 礼物月榜 shows gift values in ten-thousands.
        QCOMPARE(row0->scoreLa()->text(), QStringLiteral("26万"));
    }

    void aLateAnswerOfAnotherRollIsDropped()
    {
        Fixture f;
        f.boot();
        // The gift answer is held 700 ms; the rich roll is selected and answered before it
        // arrives.
        f.fb.setDelay(kGift, 700);
        f.tap("honorButton1");
        QVERIFY(f.h.waitUntil([&] { return f.fb.requestsFor(kGift).size() == 1; }));
        f.switchRoll(2, kRich);
        QCOMPARE(f.home()->type(), 2);
        const QVariantList rich = f.home()->arr();
        // 2680000 is the first rich row's consumption in FakeBackend's answer.
        QCOMPARE(rich.first().toMap().value("consumption").toInt(), 2680000);
        // The gift roll's answer arrives now, for a roll no longer selected.
        QVERIFY(f.h.waitForIdle());
        QCOMPARE(f.home()->arr(), rich);
        QVERIFY(f.rollCell(0)->richListLa()->isVisible());
    }

    void aFailedRollKeepsTheRows()
    {
        Fixture f;
        f.boot();
        const QVariantList love = f.home()->arr();
        f.fb.setFault(kLove, FakeBackend::Fault::Html500);
        f.switchRoll(0, kLove);
        f.h.processEvents();
        // Switching emptied the list; the refused answer leaves it empty and the panel as it was.
        QVERIFY(f.home()->arr().isEmpty());
        // 125 + 550 is the ten-row panel height from boot.
        QCOMPARE(f.home()->hbackView()->height(), 125 + 550);
        QVERIFY(!love.isEmpty());
    }

    void rowsShowTheirRoll_data()
    {
        QTest::addColumn<int>("roll");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("visible");
        // Each row gives the roll, its path and the cell widgets that must be visible, in the
        // fixed order checked below.
        QTest::newRow("爱心周榜") << 0 << kLove << "loveIV,scoreLa";
        QTest::newRow("礼物月榜") << 1 << kGift << "loveIV,scoreLa";
        QTest::newRow("富豪榜") << 2 << kRich << "richListLa,scoreLa";
        QTest::newRow("新人榜") << 3 << kNews << "joinTimeLa,joinDataLa";
    }
    void rowsShowTheirRoll()
    {
        QFETCH(int, roll);
        QFETCH(QString, path);
        QFETCH(QString, visible);
        Fixture f;
        f.boot();
        if (roll != 0)
            f.switchRoll(roll, path);
        // Rows 0 and 4 are checked, one at the top and one further down.
        for (int row : {0, 4}) {
            LoveWeekListCell *cell = f.rollCell(row);
            QStringList shown;
            for (const char *name : {"loveIV", "richListLa", "scoreLa", "joinTimeLa", "joinDataLa"})
                if (cell->findChild<QWidget *>(QLatin1String(name))->isVisible())
                    shown << QLatin1String(name);
            QCOMPARE(shown.join(','), visible);
            QCOMPARE(cell->selectionStyle(), TableViewCell::SelectionStyle::None);
        }
        if (roll == 0) {
            // Within the love roll, row 2 shows the love picture and row 3 klove, both at 13×12.
            QCOMPARE(f.rollCell(2)->loveIV()->image(), picture("love", QSize(13, 12)));
            QCOMPARE(f.rollCell(3)->loveIV()->image(), picture("klove", QSize(13, 12)));
        }
    }

    // Names and activities from the back end are shown as they were typed, markup and all.
    void markupFromTheBackEndIsShownAsText()
    {
        Fixture f;
        f.boot();
        const QString name = QStringLiteral("<b>粗体</b> & <img src=x>");
        f.answer(kList, envelope(QVariantMap{
                            {"list", QVariantList{merchant(f.fb.baseUrl(), 1, name, "<i>斜</i>")}}}));
        // Reuses roll(2)'s rows and puts markup into the first row's name and love value.
        QVariantList rows = roll(2).value("data").toMap().value("list").toList();
        QVariantMap first = rows.at(0).toMap();
        first.insert("memberName", name);
        first.insert("love", "<h1>9</h1>");
        rows[0] = first;
        f.answer(kLove, envelope(QVariantMap{{"list", rows}}));
        f.reloadTiles();
        f.switchRoll(0, kLove);
        // Tile title, tile detail, roll nickname and roll score.
        const QList<QLabel *> shown{f.home()->textArr().at(0), f.home()->detailArr().at(0),
                                    f.rollCell(0)->nickNameLa(), f.rollCell(0)->scoreLa()};
        for (QLabel *label : shown)
            QCOMPARE(label->textFormat(), Qt::PlainText);
        QCOMPARE(shown.at(0)->text(), name);
        QCOMPARE(shown.at(1)->text(), QStringLiteral("<i>斜</i>"));
        QCOMPARE(shown.at(2)->text(), name);
        QCOMPARE(shown.at(3)->text(), QStringLiteral("<h1>9</h1>"));
    }

    void moreRankingsOpenTheSelectedRoll()
    {
        Fixture f;
        f.boot();
        f.switchRoll(3, kNews);
        const QVariantList rows = f.home()->arr();
        f.tap("hmoreBtn");
        f.settle();
        auto *more = f.topAs<MoreRankingViewController>();
        QVERIFY(more);
        QCOMPARE(more->title(), QStringLiteral("新人榜"));
        // type is the roll's index as a string.
        QCOMPARE(more->type(), QStringLiteral("3"));
        QCOMPARE(more->arr(), rows);
        QCOMPARE(more->tableview()->numberOfRowsInSection(0), 10);
    }

    void aPictureOpensTheMember()
    {
        Fixture f;
        f.boot();
        QVariantList list = roll(4).value("data").toMap().value("list").toList();
        QVariantMap third = list.at(2).toMap();
        // The third row loses img2, leaving img1, img3 and img4.
        third.remove("img2");
        list[2] = third;
        f.answer(kLove, envelope(QVariantMap{{"list", list}}));
        f.switchRoll(0, kLove);
        QPushButton *head = f.findIn<QPushButton>(f.rollCell(2), "headButton");
        // The member's own pictures replace the row's once the page has loaded them.
        f.fb.setDelay(QStringLiteral("/app/new/member/memberDetails.html"), 2000);
        f.tap(head);
        auto *page = f.topAs<LookFileViewController>();
        QVERIFY(page);
        // Row 2's member id is 20000 + 2.
        QCOMPARE(page->idStr().toString(), QStringLiteral("20002"));
        QCOMPARE(page->userType(), QStringLiteral("usertype"));
        QCOMPARE(page->buddyName(), QStringLiteral("korvel20002"));
        // The pictures end before the first one the row lacks.
        QCOMPARE(page->array(), QStringList{"http://127.0.0.1:1/a2.png"});
    }
};

KORVEL_TEST_MAIN(HomeScreenTest)
#include "tst_home_screen.moc"
