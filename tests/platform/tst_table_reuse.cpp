// A list builds the cells of the rows a person can see, and a few more near
// them, whatever it holds: scrolling, reloading and a page appended ask the
// data source for those rows only, and a cell that scrolls away comes back
// through the reuse pool for another row.

#include "support/AppHarness.h"
#include "support/BareList.h"
#include "support/TestMain.h"
#include "support/WindowPointer.h"

#include "platform/PullToRefresh.h"
#include "platform/TableView.h"
#include "platform/TableViewCell.h"
#include "platform/Window.h"

#include <QLabel>
#include <QScrollBar>
#include <cmath>

namespace {

constexpr int kRowHeight = 44;
constexpr int kListHeight = 440;

// Rows of 44 points that remember what the list asked of them.
class Rows : public TableViewDataSource, public TableViewDelegate
{
public:
    int tableViewNumberOfRowsInSection(TableView *, int) override { return count; }
    TableViewCell *tableViewCellForRowAtIndexPath(TableView *table, const IndexPath &indexPath) override
    {
        asked << indexPath.row;
        auto *cell = table->dequeueReusableCellWithIdentifier(QStringLiteral("row"));
        if (cell) {
            dequeued << cell;
        } else {
            cell = new TableViewCell(QStringLiteral("row"));
            ++made;
        }
        cell->textLabel()->setText(QString::number(indexPath.row));
        return cell;
    }
    void tableViewDidSelectRowAtIndexPath(TableView *, const IndexPath &indexPath) override
    {
        selected << indexPath.row;
    }
    int count = 10000;
    int made = 0;
    QList<int> asked;
    QList<TableViewCell *> dequeued;
    QList<int> selected;
};

struct List
{
    AppHarness h;
    Rows rows;
    TableView *table = nullptr;

    explicit List(int count = 10000)
    {
        rows.count = count;
        h.boot();
        h.settleLaunch();
        table = bareList(h, QRect(0, 0, 320, kListHeight), rows,
                         [](TableView &t) { t.setRowHeight(kRowHeight); });
    }
    ~List() { delete table; }

    // The most rows a window of the view and its margins can touch.
    static int mostBuilt()
    {
        const double window = kListHeight * (1 + 2 * TableView::kBuildMargin);
        return int(std::ceil(window / kRowHeight)) + 1;
    }
    QList<TableViewCell *> cellsAlive() const { return table->widget()->findChildren<TableViewCell *>(); }
    int cellsShown() const
    {
        int shown = 0;
        for (TableViewCell *cell : cellsAlive())
            shown += cell->isVisible();
        return shown;
    }
    int offset() const { return table->verticalScrollBar()->value(); }
    // A finger stroke up the list through the window, as a person scrolls.
    void strokeUp(int by = 300)
    {
        const QPoint from = WindowPointer::inWindow(table->viewport(), QPoint(160, 400));
        WindowPointer::drag(from, from - QPoint(0, by), 10);
        h.processEvents();
    }
};

} // namespace

class TableReuseTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // However the list got where it is, it holds the cells of the rows near
    // what it shows and a pool of a few.
    void buildsWhatItShows_data()
    {
        QTest::addColumn<QString>("road");
        QTest::newRow("as loaded") << "loaded";
        QTest::newRow("scrolled to the end") << "end";
        QTest::newRow("stroked by a finger") << "strokes";
        QTest::newRow("reloaded at the end") << "reload";
        QTest::newRow("back at the top") << "top";
    }
    void buildsWhatItShows()
    {
        QFETCH(QString, road);
        List l;
        if (road != "loaded" && road != "strokes")
            l.table->scrollToRowAtIndexPath({0, l.rows.count - 1});
        if (road == "strokes")
            for (int i = 0; i < 20; ++i)
                l.strokeUp();
        if (road == "reload")
            l.table->reloadData();
        if (road == "top")
            l.table->setContentOffset(0, false);
        l.h.processEvents();
        QVERIFY(l.offset() > 0 || road == "loaded" || road == "top");
        QCOMPARE(l.table->numberOfRowsInSection(0), 10000);
        const int most = List::mostBuilt();
        QVERIFY2(l.rows.made <= most, qPrintable(QStringLiteral("%1 cells made").arg(l.rows.made)));
        QVERIFY2(l.cellsShown() <= most, qPrintable(QStringLiteral("%1 cells shown").arg(l.cellsShown())));
        QVERIFY2(l.cellsAlive().size() <= most + TableView::kReusePoolLimit,
                 qPrintable(QStringLiteral("%1 cells alive").arg(l.cellsAlive().size())));
        // Every row in view has its cell, showing that row, where the row lies.
        const IndexPath first = l.table->indexPathForRowAtPoint(QPoint(0, l.offset()));
        const IndexPath last = l.table->indexPathForRowAtPoint(QPoint(0, l.offset() + kListHeight - 1));
        QVERIFY(first.section == 0 && last.section == 0);
        for (int r = first.row; r <= last.row; ++r) {
            TableViewCell *cell = l.table->cellForRowAtIndexPath({0, r});
            QVERIFY2(cell && cell->isVisible(), qPrintable(QStringLiteral("row %1").arg(r)));
            QCOMPARE(cell->textLabel()->text(), QString::number(r));
            QCOMPARE(cell->geometry(), l.table->rectForRowAtIndexPath({0, r}).translated(0, -l.offset()));
        }
        // A row far away has none.
        QVERIFY(!l.table->cellForRowAtIndexPath({0, (first.row + 5000) % 10000}));
    }

    // A page of rows appended below what the person sees (a load-more): the
    // list asks for no row above the view, and for none outside its window.
    void anAppendedPageAsksForNoRowAboveTheView_data()
    {
        QTest::addColumn<bool>("reload");
        QTest::newRow("rows inserted") << false;
        QTest::newRow("the list reloaded") << true;
    }
    void anAppendedPageAsksForNoRowAboveTheView()
    {
        QFETCH(bool, reload);
        List l(100);
        l.table->scrollToRowAtIndexPath({0, 99});
        l.h.processEvents();
        const int top = l.table->indexPathForRowAtPoint(QPoint(0, l.offset())).row;
        const int margin = int(std::ceil(kListHeight * TableView::kBuildMargin / kRowHeight));
        QVERIFY(top > 80);
        l.rows.asked.clear();
        l.rows.count = 120;
        if (reload) {
            l.table->reloadData();
        } else {
            QList<IndexPath> page;
            for (int r = 100; r < 120; ++r)
                page.append({0, r});
            l.table->insertRowsAtIndexPaths(page);
        }
        l.h.processEvents();
        QCOMPARE(l.table->numberOfRowsInSection(0), 120);
        QCOMPARE(l.table->indexPathForRowAtPoint(QPoint(0, l.offset())).row, top);
        const int bottom = top + kListHeight / kRowHeight + margin;
        for (int r : std::as_const(l.rows.asked)) {
            QVERIFY2(r >= (reload ? top - margin : top), qPrintable(QStringLiteral("row %1 asked").arg(r)));
            QVERIFY2(r <= bottom, qPrintable(QStringLiteral("row %1 asked").arg(r)));
        }
    }

    // Older rows put on top while the person reads: what they read stays put.
    void rowsInsertedAboveKeepTheViewInPlace()
    {
        List l(100);
        l.table->scrollToRowAtIndexPath({0, 0});
        l.h.processEvents();
        l.rows.asked.clear();
        l.rows.count = 120;
        QList<IndexPath> older;
        for (int r = 0; r < 20; ++r)
            older.append({0, r});
        l.table->insertRowsAtIndexPaths(older);
        l.h.processEvents();
        QCOMPARE(l.offset(), 20 * kRowHeight);
        // The cell that showed the first row shows it still, as row 20.
        TableViewCell *cell = l.table->cellForRowAtIndexPath({0, 20});
        QVERIFY(cell);
        QCOMPARE(WindowPointer::inWindow(cell, QPoint(0, 0)),
                 WindowPointer::inWindow(l.table->viewport(), QPoint(0, 0)));
        for (int r : std::as_const(l.rows.asked))
            QVERIFY2(r < 20, qPrintable(QStringLiteral("row %1 asked again").arg(r)));
    }

    // A cell scrolled away comes back through the pool for a row further on.
    void aCellScrolledAwayIsReused()
    {
        List l;
        QPointer<TableViewCell> first = l.table->cellForRowAtIndexPath({0, 0});
        QVERIFY(first);
        for (int i = 0; i < 4; ++i)
            l.strokeUp();
        QVERIFY(first);
        QVERIFY(!l.table->cellForRowAtIndexPath({0, 0}));
        QVERIFY(l.rows.dequeued.contains(first.data()));
        const IndexPath now = l.table->indexPathForCell(first);
        QVERIFY(now.row > 0);
        QCOMPARE(first->textLabel()->text(), QString::number(now.row));
        QVERIFY(l.rows.made <= List::mostBuilt());
    }

    // A tap through the window selects the row the cell shows now, after
    // the cell has moved to another row.
    void aTapSelectsTheRowTheCellShowsNow()
    {
        List l;
        for (int i = 0; i < 4; ++i)
            l.strokeUp();
        const IndexPath middle = l.table->indexPathForRowAtPoint(QPoint(0, l.offset() + kListHeight / 2));
        TableViewCell *cell = l.table->cellForRowAtIndexPath(middle);
        QVERIFY(cell);
        QVERIFY(l.rows.dequeued.contains(cell));
        WindowPointer::tap(cell);
        l.h.processEvents();
        QCOMPARE(l.rows.selected, QList<int>{middle.row});
    }

    // One finger stroke from a row down the whole list and past its end: the
    // row under the finger scrolls away and the pull still takes the touch.
    void aStrokeLongerThanTheListPullsPastItsEnd()
    {
        List l(60);
        int loads = 0;
        l.table->addFooterWithCallback([&loads] { ++loads; });
        const QPoint from = WindowPointer::inWindow(l.table->viewport(), QPoint(160, 400));
        const int end = l.table->verticalScrollBar()->maximum();
        const int travel = end + PullToRefresh::kTriggerDistance + 20;
        WindowPointer::drag(from, from - QPoint(0, travel), travel / 20);
        l.h.processEvents();
        QVERIFY(l.offset() >= end);
        QCOMPARE(loads, 1);
        // Once the finger is up the row it began on goes like any other.
        l.strokeUp(-100);
        QVERIFY(l.cellsShown() <= List::mostBuilt());
    }
};

KORVEL_TEST_MAIN(TableReuseTest)
#include "tst_table_reuse.moc"
