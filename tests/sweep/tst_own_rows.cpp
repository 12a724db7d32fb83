// Every list a person can open shows each row's own data in each row, however
// its cells were reused and whenever the pictures come. The whole fixture
// world answers with rows of their own (RowCheck::World: names that say
// whose they are, a picture of a colour of its own, some fields left blank),
// every picture arrives late, and the list is stroked fast down and up
// through the window, or stirred as its screen is (another roll picked, the
// page left and opened again); once the pictures have all come, every row in
// sight must show its own texts and pictures and nothing of another row's.
//
// A list joins the sweep with one row of kLists: how a person gets there,
// which list it is, and how a row's own model is read from the screen. Run
// one with tests/sweep_tst_own_rows 'rowsShowTheirOwn:merchant list';
// SWEEP_DEBUG=1 saves a picture of each faulty check.

#include "support/AppHarness.h"
#include "support/FakeBackend.h"
#include "support/FixtureLogin.h"
#include "support/Reach.h"
#include "support/RowCheck.h"
#include "support/RowReach.h"
#include "support/SweepRoad.h"
#include "support/TestMain.h"
#include "support/WindowPointer.h"

#include "account/BlackListViewController.h"
#include "app/BVBaseViewController.h"
#include "commerce/BuinessMangessViewController.h"
#include "commerce/BusinessDetailViewController.h"
#include "commerce/BusinessListViewController.h"
#include "commerce/FllowViewController.h"
#include "commerce/MyMoneydeileViewController.h"
#include "commerce/MyShiwuViewController.h"
#include "feed/GiftsDetailViewController.h"
#include "feed/MyPQViewController.h"
#include "feed/PQModel.h"
#include "feed/PQTextViewController.h"
#include "feed/PelmoForumViewController.h"
#include "home/ActivityDetailController.h"
#include "home/EventDetailViewController.h"
#include "home/HomeViewController.h"
#include "home/MoreRankingViewController.h"
#include "kits/KitJournal.h"
#include "kits/Kits.h"
#include "platform/DragScroll.h"
#include "platform/NavigationController.h"
#include "platform/Preferences.h"
#include "platform/Settings.h"
#include "platform/TableView.h"
#include "platform/Window.h"
#include "shell/ZYMenuController.h"

#include <QTest>
#include <functional>
#include <memory>

namespace {

using RowCheck::Own;

// One list at a time, in the world of rows of their own.
class RowSweep
{
public:
    AppHarness h;
    FakeBackend fb;
    SweepRoad road{h};
    std::unique_ptr<RowCheck::World> world;
    QStringList problems;

    RowSweep()
    {
        fb.start();
        Settings::instance().set("baseUrl", fb.baseUrl());
        Kits::reset();
        KitJournal::clear();
        world = std::make_unique<RowCheck::World>(fb);
        Preferences::standardUserDefaults().setBool(true, "showGuide");
        const QString refused = FixtureLogin::store(FixtureLogin::answer(&fb, fb.baseUrl()));
        if (!refused.isEmpty())
            problems << refused;
        h.boot();
        h.settleLaunch();
    }

    // Brings the control into reach by finger drags and taps it through the window.
    bool tapThrough(QWidget *control)
    {
        QString why;
        if (!control || !Reach::bringIntoReach(
                            control, Reach::Means::Drag, [this] { h.processEvents(); }, &why)) {
            problems << QStringLiteral("could not reach %1 %2")
                            .arg(control ? control->objectName() : "(none)", why);
            return false;
        }
        h.waitForTransitions();
        WindowPointer::tap(Reach::visiblePart(control).center());
        h.processEvents();
        return true;
    }
    // Brings the list's rows into sight on the page around it, when the page scrolls.
    void showRows(TableView *list)
    {
        if (!list || list->numberOfSections() == 0)
            return;
        if (TableViewCell *cell = list->cellForRowAtIndexPath({0, 0}))
            Reach::bringIntoReach(
                cell, Reach::Means::Drag, [this] { h.processEvents(); }, nullptr);
    }

    // Checks every row in sight once the pictures have all come.
    void check(TableView *list, const std::function<std::optional<Own>(const IndexPath &)> &ownOf,
               const QString &when)
    {
        // A stroke past an end may have asked for a page, or pulled a refresh
        // that ends on the clock: the rows it brings are the rows checked.
        road.settle();
        if (!RowCheck::waitForPictures(h))
            problems << QStringLiteral("%1: pictures still on the way").arg(when);
        int seen = 0;
        QStringList found = RowCheck::problems(*world, list, ownOf, when, &seen);
        // A list that does not scroll shows its rows as the page around it
        // scrolls: each row is brought into sight in turn.
        if (list && !DragScroll::scrolls(list)) {
            for (const IndexPath &path : list->indexPathsForBuiltRows())
                if (TableViewCell *cell = list->cellForRowAtIndexPath(path)) {
                    Reach::bringIntoReach(
                        cell, Reach::Means::Drag, [this] { h.processEvents(); }, nullptr);
                    found << RowCheck::problems(*world, list, ownOf, when, &seen);
                }
            found.removeDuplicates();
        }
        // A check that saw no row of its own would pass whatever the rows show.
        if (seen == 0)
            found << QStringLiteral("%1: no row in sight was checked").arg(when);
        if (!found.isEmpty() && qEnvironmentVariableIsSet("SWEEP_DEBUG"))
            qInfo().noquote() << h.screenshot(QStringLiteral("own-rows-%1").arg(++m_shots));
        problems << found;
    }

private:
    int m_shots = 0;
};

struct ListRoad
{
    const char *name;
    // Gets to the screen as a person does and answers it.
    std::function<ViewController *(RowSweep &)> open;
    // The list on that screen.
    std::function<TableView *(RowSweep &, ViewController *)> list;
    // What a row is to show, from the screen's own model.
    std::function<std::optional<Own>(RowSweep &, ViewController *, const IndexPath &)> own;
    // Moves rows between cells as a person would on that screen, checking on
    // the way; none: fast strokes down and up.
    std::function<void(RowSweep &, ViewController *, TableView *,
                       const std::function<void(const QString &)> &)>
        stir;
};

// Fast strokes down, up and down again, each run checked once its pictures came.
void strokeStir(RowSweep &s, ViewController *, TableView *list,
                const std::function<void(const QString &)> &check)
{
    RowCheck::strokes(s.h, list, 10, true);
    RowCheck::strokes(s.h, list, 3, false);
    check(QStringLiteral("after strokes down"));
    RowCheck::strokes(s.h, list, 12, false);
    check(QStringLiteral("after strokes up"));
    RowCheck::strokes(s.h, list, 4, true);
    RowCheck::strokes(s.h, list, 1, false);
    check(QStringLiteral("after strokes down again"));
}

template <typename Screen> Screen *as(ViewController *screen)
{
    return qobject_cast<Screen *>(screen);
}

TableView *named(RowSweep &s, const QString &name)
{
    return s.h.find<TableView>(name);
}

QVariantMap entryAt(const QVariantList &rows, int row)
{
    return rows.value(row).toMap();
}

QVariantMap postFields(const PQModel &post)
{
    return {{"nickname", post.nickname()},
            {"content", post.content()},
            {"headimg", post.headimg()},
            {"imgs", post.imgs()}};
}

const QList<ListRoad> kLists{
    {"home honour rolls", [](RowSweep &s) { return s.road.tab(0); },
     [](RowSweep &s, ViewController *) { return named(s, "honorTable"); },
     [](RowSweep &s, ViewController *screen, const IndexPath &p) -> std::optional<Own> {
         auto *home = as<HomeViewController>(screen);
         if (!home || p.row >= home->arr().size())
             return std::nullopt;
         return s.world->own(entryAt(home->arr(), p.row), {"memberName"}, {"img1"});
     },
     // Another roll picked while the last one's pictures are on the way.
     [](RowSweep &s, ViewController *, TableView *list, const std::function<void(const QString &)> &check) {
         const QList<QPair<int, int>> picks{{1, 2}, {3, 0}, {2, 1}, {0, 3}};
         for (const auto &[first, then] : picks) {
             for (int roll : {first, then}) {
                 s.tapThrough(s.h.find(QStringLiteral("honorButton%1").arg(roll)));
                 s.h.waitForRequestsToEnd();
                 s.h.processEvents();
             }
             s.showRows(list);
             check(QStringLiteral("roll %1 picked while roll %2's pictures came").arg(then).arg(first));
         }
     }},
    {"rankings",
     [](RowSweep &s) -> ViewController * {
         auto *more = new MoreRankingViewController;
         more->setTitleStr(QStringLiteral("爱心周榜"));
         more->setType(QStringLiteral("0"));
         s.road.push(more);
         if (auto *list = named(s, "rankingTable"))
             list->headerBeginRefreshing();
         s.road.settle();
         return more;
     },
     [](RowSweep &s, ViewController *) { return named(s, "rankingTable"); },
     [](RowSweep &s, ViewController *screen, const IndexPath &p) -> std::optional<Own> {
         auto *more = as<MoreRankingViewController>(screen);
         if (!more || p.row >= more->arr().size())
             return std::nullopt;
         return s.world->own(entryAt(more->arr(), p.row), {"memberName"}, {"img1"});
     },
     {}},
    {"Pelmo feed",
     [](RowSweep &s) { return s.road.tab(2); },
     [](RowSweep &s, ViewController *) { return named(s, "tableView"); },
     [](RowSweep &s, ViewController *screen, const IndexPath &p) -> std::optional<Own> {
         auto *feed = as<PelmoForumViewController>(screen);
         if (!feed || p.row >= feed->dataAry().size())
             return std::nullopt;
         return s.world->own(entryAt(feed->dataAry(), p.row), {"nickname", "content"}, {"headimg", "imgs"},
                             3);
     },
     {}},
    {"post gifts",
     [](RowSweep &s) -> ViewController * {
         auto *givers = new GiftsDetailViewController;
         givers->setShowid(QStringLiteral("501"));
         givers->setType(QStringLiteral("liwu"));
         return s.road.push(givers);
     },
     [](RowSweep &s, ViewController *) { return named(s, "tableView"); },
     [](RowSweep &s, ViewController *screen, const IndexPath &p) -> std::optional<Own> {
         auto *givers = as<GiftsDetailViewController>(screen);
         if (!givers || p.row >= givers->listArray().size())
             return std::nullopt;
         return s.world->own(entryAt(givers->listArray(), p.row), {"name"}, {"img1"});
     },
     {}},
    {"post replies",
     [](RowSweep &s) -> ViewController * {
         auto *detail = new PQTextViewController;
         const PQModel post = PQModel::pqModel(QVariantMap{{"id", 501}});
         detail->setPqItem(post);
         detail->setPqId(post.pqId());
         return s.road.push(detail);
     },
     [](RowSweep &s, ViewController *) { return named(s, "tableView"); },
     [](RowSweep &s, ViewController *screen, const IndexPath &p) -> std::optional<Own> {
         auto *detail = as<PQTextViewController>(screen);
         if (!detail || p.section != 3 || !detail->detailModel() ||
             p.row >= detail->detailModel()->replyList().size())
             return std::nullopt;
         const ReplayModel reply = detail->detailModel()->replyList().at(p.row);
         return s.world->own({{"name", reply.name()}, {"content", reply.content()}, {"img1", reply.img1()}},
                             {"name", "content"}, {"img1"});
     },
     {}},
    {"own posts",
     [](RowSweep &s) { return s.road.push(new MyPQViewController); },
     [](RowSweep &s, ViewController *) { return named(s, "tableView"); },
     [](RowSweep &s, ViewController *screen, const IndexPath &p) -> std::optional<Own> {
         auto *mine = as<MyPQViewController>(screen);
         if (!mine || p.row >= mine->dataArray().size())
             return std::nullopt;
         return s.world->own(postFields(mine->dataArray().at(p.row)), {"nickname", "content"}, {"headimg"});
     },
     {}},
    {"activity winners",
     [](RowSweep &s) -> ViewController * {
         auto *page = new ActivityDetailController;
         page->setActivityId(QStringLiteral("301"));
         return s.road.push(page);
     },
     [](RowSweep &s, ViewController *) { return named(s, "resultTable"); },
     [](RowSweep &s, ViewController *screen, const IndexPath &p) -> std::optional<Own> {
         auto *page = as<ActivityDetailController>(screen);
         if (!page || p.row >= page->dataAry().size())
             return std::nullopt;
         return s.world->own(entryAt(page->dataAry(), p.row), {"name", "entityName"}, {"headimg"});
     },
     {}},
    {"2048 contest ranking",
     [](RowSweep &s) { return s.road.push(new EventDetailViewController); },
     [](RowSweep &s, ViewController *) { return named(s, "rankTable"); },
     [](RowSweep &s, ViewController *screen, const IndexPath &p) -> std::optional<Own> {
         auto *page = as<EventDetailViewController>(screen);
         if (!page || p.row >= page->dataArray().size())
             return std::nullopt;
         return s.world->own(entryAt(page->dataArray(), p.row), {"name"}, {"headimg"});
     },
     {}},
    {"merchant list",
     [](RowSweep &s) -> ViewController * {
         auto *list = new BusinessListViewController;
         list->setTitleStr(QStringLiteral("美食"));
         list->setTypeStr(QStringLiteral("list"));
         return s.road.push(list);
     },
     [](RowSweep &s, ViewController *) { return named(s, "businessTable"); },
     [](RowSweep &s, ViewController *screen, const IndexPath &p) -> std::optional<Own> {
         auto *page = as<BusinessListViewController>(screen);
         if (!page || !page->list() || p.row >= page->list()->arr().size())
             return std::nullopt;
         return s.world->own(entryAt(page->list()->arr(), p.row), {"name", "title"}, {"smallPhoto"});
     },
     {}},
    {"merchant page packages",
     [](RowSweep &s) -> ViewController * {
         auto *page = new BusinessDetailViewController;
         page->setIdString(QStringLiteral("216"));
         return s.road.push(page);
     },
     [](RowSweep &s, ViewController *) { return named(s, "packageTable"); },
     [](RowSweep &s, ViewController *screen, const IndexPath &p) -> std::optional<Own> {
         auto *page = as<BusinessDetailViewController>(screen);
         if (!page || p.row >= page->packageArr().size())
             return std::nullopt;
         return s.world->own(entryAt(page->packageArr(), p.row), {"name"}, {"src_three"});
     },
     // The page left for a package and opened again: it asks again and
     // reloads its packages, while their pictures come late.
     [](RowSweep &s, ViewController *, TableView *list, const std::function<void(const QString &)> &check) {
         s.showRows(list);
         check(QStringLiteral("opened"));
         for (int round = 0; round < 3; ++round) {
             if (!s.tapThrough(list->cellForRowAtIndexPath({0, round % 2})))
                 return;
             s.road.settle();
             s.tapThrough(s.h.find(QStringLiteral("leftButton")));
             s.h.waitForRequestsToEnd();
             s.h.processEvents();
             s.showRows(list);
             check(QStringLiteral("opened again (%1)").arg(round + 1));
         }
     }},
    {"followed merchants",
     [](RowSweep &s) { return s.road.push(new FllowViewController); },
     [](RowSweep &s, ViewController *) { return named(s, "fllowTable"); },
     [](RowSweep &s, ViewController *screen, const IndexPath &p) -> std::optional<Own> {
         auto *page = as<FllowViewController>(screen);
         if (!page || p.row >= page->dataAry().size())
             return std::nullopt;
         return s.world->own(entryAt(page->dataAry(), p.row), {"name", "title"}, {"photo4"});
     },
     {}},
    {"merchant messages",
     [](RowSweep &s) -> ViewController * {
         auto *messages = new BuinessMangessViewController;
         messages->setBusinessId(QStringLiteral("202"));
         messages->setTitleStr(QStringLiteral("小城咖啡"));
         return s.road.push(messages);
     },
     [](RowSweep &s, ViewController *) { return named(s, "myTableView"); },
     [](RowSweep &s, ViewController *screen, const IndexPath &p) -> std::optional<Own> {
         auto *page = as<BuinessMangessViewController>(screen);
         if (!page || p.row >= page->dateArray().size())
             return std::nullopt;
         return s.world->own(entryAt(page->dateArray(), p.row), {"title", "text"}, {"img"});
     },
     {}},
    {"prizes",
     [](RowSweep &s) { return s.road.push(new MyShiwuViewController); },
     [](RowSweep &s, ViewController *) { return named(s, "prizeTable"); },
     [](RowSweep &s, ViewController *screen, const IndexPath &p) -> std::optional<Own> {
         auto *page = as<MyShiwuViewController>(screen);
         if (!page || p.row >= page->dataArray().size())
             return std::nullopt;
         return s.world->own(entryAt(page->dataArray(), p.row), {"business_name", "commodity_name"}, {});
     },
     {}},
    {"coin ledger",
     [](RowSweep &s) { return s.road.push(new MyMoneydeileViewController); },
     [](RowSweep &s, ViewController *) { return named(s, "ledgerTable"); },
     [](RowSweep &s, ViewController *screen, const IndexPath &p) -> std::optional<Own> {
         auto *page = as<MyMoneydeileViewController>(screen);
         if (!page || p.row >= page->rows().size())
             return std::nullopt;
         return s.world->own(entryAt(page->rows(), p.row), {"cause"}, {});
     },
     {}},
    {"black list",
     [](RowSweep &s) { return s.road.push(new BlackListViewController); },
     [](RowSweep &s, ViewController *) { return named(s, "blackListTable"); },
     [](RowSweep &s, ViewController *screen, const IndexPath &p) -> std::optional<Own> {
         auto *page = as<BlackListViewController>(screen);
         if (!page || p.section >= page->backListArray().size() ||
             p.row >= page->backListArray().at(p.section).size())
             return std::nullopt;
         return s.world->own({{"name", page->backListArray().at(p.section).at(p.row).name}}, {"name"}, {});
     },
     {}},
};

} // namespace

class OwnRowsTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void rowsShowTheirOwn_data()
    {
        QTest::addColumn<int>("road");
        for (int i = 0; i < kLists.size(); ++i)
            QTest::addRow("%s", kLists.at(i).name) << i;
    }
    void rowsShowTheirOwn()
    {
        QFETCH(int, road);
        const ListRoad &r = kLists.at(road);
        RowSweep s;
        ViewController *screen = r.open(s);
        QVERIFY2(screen && s.road.front() == screen, "the list's road did not open its screen");
        TableView *list = r.list(s, screen);
        QVERIFY2(list, "the screen shows no such list");
        QVERIFY2(list->numberOfSections() > 0 &&
                     list->numberOfRowsInSection(0) +
                             list->numberOfRowsInSection(list->numberOfSections() - 1) >
                         0,
                 "the list shows no rows");
        const auto ownOf = [&](const IndexPath &p) { return r.own(s, screen, p); };
        const auto check = [&](const QString &when) {
            s.check(list, ownOf, QStringLiteral("%1, %2").arg(QString::fromUtf8(r.name), when));
        };
        // The first stir comes while the rows' first pictures are on the way.
        if (r.stir)
            r.stir(s, screen, list, check);
        else
            strokeStir(s, screen, list, check);
        for (const QString &problem : std::as_const(s.problems))
            qWarning().noquote() << problem;
        QVERIFY2(s.problems.isEmpty(), qPrintable(s.problems.join("\n")));
    }
};

KORVEL_TEST_MAIN(OwnRowsTest)
#include "tst_own_rows.moc"
