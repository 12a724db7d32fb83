#include "CommerceSteps.h"
#include "support/TestMain.h"
#include "support/WindowPointer.h"

#include "commerce/BuinessMangessViewController.h"
#include "commerce/BusinessListViewController.h"
#include "commerce/BusinessList_list.h"
#include "commerce/FllowViewController.h"
#include "commerce/MyMoneydeileViewController.h"
#include "commerce/MyShiwuViewController.h"
#include "commerce/TabbedPagedList.h"
#include "commerce/unopened/MyOrderViewController.h"
#include "platform/PhoneStyle.h"
#include "platform/StateButton.h"

#include <QListWidget>

namespace {

using namespace commerce;

struct Paged
{
    QString path;
    QString pageField;
};

const QHash<QString, Paged> kLists{
    {"ledger", {"/app/new/member/consumptionList.html", "pageNo"}},
    {"prizes", {"/app/member/myEntity.html", "pageNo"}},
    {"orders", {"/app/member/myOrder.html", "pageNo"}},
    {"merchants", {"/app/new/business/findMainBusinessList.html", "page"}},
    {"merchant messages", {"/app/messager/businessMessagerList.html", "pageNo"}},
    {"followed merchants", {"/app/mssager/businessMessager.html", "pageNo"}},
};

TableView *open(App &app, const QString &list)
{
    if (list == "ledger")
        return app.push(new MyMoneydeileViewController)->table();
    if (list == "prizes")
        return app.push(new MyShiwuViewController)->tableView();
    if (list == "orders")
        return app.push(new MyOrderViewController)->table();
    if (list == "merchants") {
        auto *screen = new BusinessListViewController;
        screen->setTypeStr(QStringLiteral("list"));
        screen->setTitleStr(QStringLiteral("所有分类"));
        return app.push(screen)->list()->tableview();
    }
    if (list == "merchant messages") {
        auto *screen = new BuinessMangessViewController;
        screen->setBusinessId(QStringLiteral("201"));
        screen->setTitleStr(QStringLiteral("婺州茶社"));
        return app.push(screen)->myTableView();
    }
    auto *screen = new FllowViewController;
    screen->setLat({29.06f, 119.39f});
    return app.push(screen)->tableView();
}

// A list open on the screen, with what its page counter reads and how the
// member moves it to another choice (tab, filter or search word).
struct Opened
{
    TableView *table = nullptr;
    std::function<uint()> page;
    std::function<void()> change;
    QString field; // the request field that carries the new choice
    QString value;
};

// A tap on a button of the screen's tab strip.
template <typename Screen> Opened tabbed(App &app, Screen *screen, TableView *table, const QString &type)
{
    TabbedPagedList *tabs = screen->tabs();
    return Opened{table, [tabs] { return tabs->page(); }, [&app, tabs] { app.h.tap(tabs->buttons().at(1)); },
                  QStringLiteral("type"), type};
}

Opened openForAChange(App &app, const QString &list)
{
    if (list == "ledger") {
        auto *screen = app.push(new MyMoneydeileViewController);
        return tabbed(app, screen, screen->table(), QStringLiteral("1"));
    }
    if (list == "prizes") {
        auto *screen = app.push(new MyShiwuViewController);
        return tabbed(app, screen, screen->tableView(), QStringLiteral("0"));
    }
    if (list == "orders") {
        auto *screen = app.push(new MyOrderViewController);
        return tabbed(app, screen, screen->table(), QStringLiteral("0"));
    }
    if (list == "merchants") {
        auto *screen = new BusinessListViewController;
        screen->setTypeStr(QStringLiteral("list"));
        screen->setTitleStr(QStringLiteral("所有分类"));
        BusinessList_list *half = app.push(screen)->list();
        // "关注最多" from the order segment's pop-up list.
        const auto pick = [&app, half] {
            app.h.tap(half->segmentButton(BusinessList_list::Order));
            app.h.advance(400);
            QListWidget *options = half->popView()->showTableView();
            app.h.tapAt(options->viewport(), options->visualItemRect(options->item(1)).center());
            app.h.advance(400);
        };
        return Opened{half->tableview(), [half] { return uint(half->pageCounter()); }, pick,
                      QStringLiteral("distance"), QStringLiteral("1")};
    }
    auto *screen = new FllowViewController;
    screen->setLat({29.06f, 119.39f});
    app.push(screen);
    const auto search = [&app, screen] {
        app.h.type(screen->searchField(), QStringLiteral("茶"));
        app.h.tap("searchButton");
    };
    return Opened{screen->tableView(), [screen] { return screen->pageNum(); }, search,
                  QStringLiteral("value"), QStringLiteral("茶")};
}

// Whether anything of the list's vertical scroll bar is drawn over it: the
// window's picture of the list against the same picture with the bar's strip
// taken away.
bool barDrawnOver(App &app, QAbstractScrollArea *list)
{
    QWidget *strip = list->verticalScrollBar()->parentWidget();
    const QRect over(list->viewport()->mapTo(&Window::shared(), QPoint(0, 0)), list->viewport()->size());
    const bool shownThere = strip->isVisibleTo(list);
    const QImage shown = app.h.grab().copy(over);
    strip->hide();
    const QImage without = app.h.grab().copy(over);
    strip->setVisible(shownThere);
    return shown != without;
}

} // namespace

// Every paged list asks the page after the last one that came: a page that
// failed is asked again on the next pull, never skipped.
class PagedListsTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void aFailedPageIsAskedAgain_data()
    {
        QTest::addColumn<QString>("list");
        QTest::addColumn<QString>("failure");
        for (const char *list :
             {"ledger", "prizes", "orders", "merchants", "merchant messages", "followed merchants"}) {
            for (const char *failure : {"connection dropped", "refused"})
                QTest::addRow("%s, %s", list, failure)
                    << QString::fromLatin1(list) << QString::fromLatin1(failure);
        }
    }
    void aFailedPageIsAskedAgain()
    {
        QFETCH(QString, list);
        QFETCH(QString, failure);
        const Paged paged = kLists.value(list);
        App app;
        TableView *table = open(app, list);
        QVERIFY(table);
        QCOMPARE(app.last(paged.path).field(paged.pageField), QStringLiteral("1"));
        const auto pull = [&] {
            const int before = int(app.sent(paged.path).size());
            // Some lists end the pull a second after it began, whatever the answer.
            app.h.advance(BusinessList_list::kRefreshDelayMs);
            app.idle();
            if (!WindowPointer::pullUp(table))
                return QString();
            app.idle();
            app.h.advance(BusinessList_list::kRefreshDelayMs);
            app.idle();
            const auto sent = app.sent(paged.path);
            return int(sent.size()) == before + 1 ? sent.last().field(paged.pageField) : QString();
        };

        if (failure == "refused")
            app.fb.setAnswer(paged.path, QVariantMap{{"status", 0}, {"msg", "系统繁忙"}});
        else
            app.fb.setFault(paged.path, FakeBackend::Fault::CloseConnection);
        QCOMPARE(pull(), QStringLiteral("2"));
        app.fb.reset();
        app.dismissAlerts();
        QCOMPARE(pull(), QStringLiteral("2"));
        QCOMPARE(pull(), QStringLiteral("3"));
    }

    // A page asked before the member chose another tab, filter or search word
    // comes after the new choice's first page: it is dropped, the rows are the
    // new choice's alone, the counter stays at its first page and no bar spins.
    void aLatePageOfAnEarlierChoiceIsDropped_data()
    {
        QTest::addColumn<QString>("list");
        for (const char *list : {"ledger", "prizes", "orders", "merchants", "followed merchants"})
            QTest::newRow(list) << QString::fromLatin1(list);
    }
    void aLatePageOfAnEarlierChoiceIsDropped()
    {
        QFETCH(QString, list);
        const Paged paged = kLists.value(list);
        App app;
        Opened opened = openForAChange(app, list);
        QVERIFY(opened.table);
        app.h.advance(BusinessList_list::kRefreshDelayMs);
        app.idle();

        // Page 2 of the first choice, held on its way.
        app.fb.setAnswer(paged.path, app.answerWithRows(paged.path, 2));
        app.fb.holdNextAnswer(paged.path);
        const int before = int(app.sent(paged.path).size());
        QVERIFY(WindowPointer::pullUp(opened.table));
        QVERIFY(app.h.waitUntil(
            [&] { return app.sent(paged.path).size() == before + 1 && app.fb.heldCount() == 1; }));
        QCOMPARE(app.last(paged.path).field(paged.pageField), QStringLiteral("2"));

        // Meanwhile the member chooses again, and that first page comes at once.
        app.fb.setAnswer(paged.path, app.answerWithRows(paged.path, 1));
        opened.change();
        QVERIFY(app.h.waitUntil([&] { return app.sent(paged.path).size() == before + 2; }));
        QCOMPARE(app.last(paged.path).field(paged.pageField), QStringLiteral("1"));
        QCOMPARE(app.last(paged.path).field(opened.field), opened.value);
        QVERIFY(
            app.h.waitUntil([] { return BVNetworkHandler::sharedInstance().networkItems().size() == 1; }));
        app.h.processEvents();
        QCOMPARE(opened.table->numberOfRowsInSection(0), 1);

        QVERIFY(app.fb.releaseHeld(paged.path));
        app.idle();
        app.h.advance(BusinessList_list::kRefreshDelayMs);
        app.idle();
        QCOMPARE(opened.table->numberOfRowsInSection(0), 1);
        QCOMPARE(opened.page(), 1u);
        QVERIFY(!opened.table->refresh()->isHeaderRefreshing());
        QVERIFY(!opened.table->refresh()->isFooterRefreshing());

        // The next pull up asks the new choice's second page.
        app.fb.reset();
        QVERIFY(WindowPointer::pullUp(opened.table));
        app.idle();
        QCOMPARE(app.last(paged.path).field(paged.pageField), QStringLiteral("2"));
        QCOMPARE(app.last(paged.path).field(opened.field), opened.value);
    }

    // A list's scroll indicator shows while the member scrolls it and is gone a
    // moment after; a list opening, a page coming or another choice's rows
    // replacing the list show none.
    void theIndicatorShowsOnlyWhileTheMemberScrolls_data()
    {
        QTest::addColumn<QString>("list");
        // The lists that show one.
        for (const char *list : {"prizes", "followed merchants"})
            QTest::newRow(list) << QString::fromLatin1(list);
    }
    void theIndicatorShowsOnlyWhileTheMemberScrolls()
    {
        QFETCH(QString, list);
        const Paged paged = kLists.value(list);
        App app;
        Opened opened = openForAChange(app, list);
        QVERIFY(opened.table);
        app.h.advance(BusinessList_list::kRefreshDelayMs);
        app.idle();
        QVERIFY2(!barDrawnOver(app, opened.table), "an indicator shows on a list just opened");

        QScrollBar *bar = opened.table->verticalScrollBar();
        QWidget *rows = opened.table->viewport();
        const QPoint from = WindowPointer::inWindow(rows, QPoint(rows->width() / 2, rows->height() * 3 / 4));
        WindowPointer::drag(from, from - QPoint(0, rows->height() / 2), 8);
        QVERIFY(bar->value() > 0);
        QVERIFY2(barDrawnOver(app, opened.table), "no indicator while the member scrolls");
        app.h.advance(PhoneStyle::kLingerMs - 100);
        QVERIFY(barDrawnOver(app, opened.table));
        app.h.advance(100);
        QVERIFY2(!barDrawnOver(app, opened.table), "the indicator stays after the scroll ended");

        // The next page, held until the member's pull has long rested.
        app.fb.holdNextAnswer(paged.path);
        const int before = int(app.sent(paged.path).size());
        QVERIFY(WindowPointer::pullUp(opened.table));
        QVERIFY(app.h.waitUntil([&] { return app.sent(paged.path).size() == before + 1; }));
        app.h.advance(PhoneStyle::kLingerMs);
        QVERIFY(app.fb.releaseHeld(paged.path));
        app.idle();
        app.h.advance(BusinessList_list::kRefreshDelayMs);
        app.idle();
        QVERIFY2(!barDrawnOver(app, opened.table), "a page that came lit the indicator");

        opened.change();
        app.idle();
        app.h.advance(BusinessList_list::kRefreshDelayMs);
        app.idle();
        QVERIFY2(!barDrawnOver(app, opened.table), "another choice's rows lit the indicator");
    }
};

KORVEL_TEST_MAIN(PagedListsTest)
#include "tst_paged_lists.moc"
