#include "support/AppHarness.h"
#include "support/BareList.h"
#include "support/RowReach.h"
#include "support/TestMain.h"
#include "support/WindowPointer.h"

#include "platform/PullToRefresh.h"
#include "platform/TableView.h"
#include "platform/TableViewCell.h"
#include "platform/Window.h"

#include <QLabel>
#include <QPushButton>
#include <QScrollBar>

namespace {

// Twenty rows of 44 points; the odd ones may be deleted. Each row holds a
// button of its own, as many of the app's rows do, so the press lands on the
// row's children and never on the list.
class Rows : public TableViewDataSource, public TableViewDelegate
{
public:
    int tableViewNumberOfRowsInSection(TableView *, int) override { return count; }
    TableViewCell *tableViewCellForRowAtIndexPath(TableView *, const IndexPath &indexPath) override
    {
        auto *cell = new TableViewCell;
        cell->setObjectName(QStringLiteral("row%1").arg(indexPath.row));
        cell->textLabel()->setText(QString::number(indexPath.row));
        auto *button = new QPushButton(QStringLiteral("按钮"), cell);
        button->setObjectName(QStringLiteral("rowButton%1").arg(indexPath.row));
        button->setGeometry(120, 2, 180, 40);
        QObject::connect(button, &QPushButton::clicked, button,
                         [this, indexPath] { buttons << indexPath.row; });
        return cell;
    }
    bool tableViewCanEditRowAtIndexPath(TableView *, const IndexPath &indexPath) override
    {
        return indexPath.row % 2 == 1;
    }
    void tableViewCommitDeleteRowAtIndexPath(TableView *, const IndexPath &indexPath) override
    {
        deletes << indexPath.row;
    }
    void tableViewDidSelectRowAtIndexPath(TableView *, const IndexPath &indexPath) override
    {
        taps << indexPath.row;
    }
    int count = 20;
    QList<int> taps;
    QList<int> buttons;
    QList<int> deletes;
};

struct List
{
    AppHarness h;
    Rows rows;
    TableView *table = nullptr;
    int footerCalls = 0;

    List()
    {
        h.boot();
        h.settleLaunch();
        table = bareList(h, QRect(0, 0, 320, 300), rows, [this](TableView &t) {
            t.addHeaderWithCallback([] {});
            t.addFooterWithCallback([this] { ++footerCalls; });
        });
    }
    ~List() { delete table; }

    TableViewCell *row(int r) const { return table->cellForRowAtIndexPath({0, r}); }
    QPushButton *deleteButton() const { return h.find<QPushButton>(QStringLiteral("deleteButton")); }
    // A point of the row in window points, x across the row.
    QPoint at(int r, int x) const { return WindowPointer::inWindow(row(r), QPoint(x, 22)); }
};

} // namespace

// A row that may be deleted offers its delete button to a swipe to the left
// made through the window, though the row and its controls take the press.
class SwipeToDeleteTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void touchesOnARow_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<QPoint>("from"); // x, y in the row
        QTest::addColumn<QPoint>("by");
        QTest::addColumn<int>("shownFor"); // -1: no delete button
        QTest::addColumn<QList<int>>("taps");
        QTest::addColumn<QList<int>>("buttons");
        QTest::addColumn<bool>("scrolled");
        // On the row's text, and on the row's own button.
        QTest::newRow("swipe left on the text")
            << 1 << QPoint(100, 22) << QPoint(-80, 0) << 1 << QList<int>{} << QList<int>{} << false;
        QTest::newRow("swipe left on a button")
            << 3 << QPoint(280, 22) << QPoint(-120, 3) << 3 << QList<int>{} << QList<int>{} << false;
        QTest::newRow("too short a swipe")
            << 1 << QPoint(200, 22) << QPoint(-20, 0) << -1 << QList<int>{} << QList<int>{} << false;
        QTest::newRow("swipe right") << 1 << QPoint(20, 22) << QPoint(80, 0) << -1 << QList<int>{}
                                     << QList<int>{} << false;
        QTest::newRow("tap selects") << 1 << QPoint(60, 22) << QPoint(2, 1) << -1 << QList<int>{1}
                                     << QList<int>{} << false;
        QTest::newRow("tap on the row's button")
            << 1 << QPoint(200, 22) << QPoint(0, 0) << -1 << QList<int>{} << QList<int>{1} << false;
        QTest::newRow("drag up scrolls")
            << 1 << QPoint(100, 22) << QPoint(-10, -40) << -1 << QList<int>{} << QList<int>{} << true;
        // A row the data source keeps to itself knows no swipe.
        QTest::newRow("row not offered")
            << 2 << QPoint(100, 22) << QPoint(-80, 0) << -1 << QList<int>{2} << QList<int>{} << false;
    }
    void touchesOnARow()
    {
        QFETCH(int, row);
        QFETCH(QPoint, from);
        QFETCH(QPoint, by);
        QFETCH(int, shownFor);
        QFETCH(QList<int>, taps);
        QFETCH(QList<int>, buttons);
        QFETCH(bool, scrolled);
        List l;
        const QPoint start = l.at(row, from.x());
        QVERIFY(WindowPointer::reaches(l.row(row), start));
        WindowPointer::drag(start, start + by, 8);
        l.h.processEvents();
        QCOMPARE(l.rows.taps, taps);
        QCOMPARE(l.rows.buttons, buttons);
        QCOMPARE(l.table->verticalScrollBar()->value() > 0, scrolled);
        QCOMPARE(l.table->editingIndexPath().row, shownFor);
        QCOMPARE(bool(l.deleteButton()), shownFor >= 0);
        if (shownFor < 0)
            return;
        QCOMPARE(l.deleteButton()->text(), QStringLiteral("删除"));
        // The button takes the place the row gave up at its right end.
        QCOMPARE(l.deleteButton()->geometry().right(), l.row(row)->geometry().right() + 74);
        QCOMPARE(l.footerCalls, 0);
        QVERIFY(l.rows.deletes.isEmpty());
    }

    void theButtonDeletesThatRowOnly()
    {
        List l;
        WindowPointer::swipeLeft(l.row(5));
        l.h.processEvents();
        QVERIFY(l.deleteButton());
        WindowPointer::tap(l.deleteButton());
        l.h.processEvents();
        QCOMPARE(l.rows.deletes, QList<int>{5});
        QVERIFY(l.rows.taps.isEmpty());
        QVERIFY(!l.deleteButton());
        QCOMPARE(l.table->editingIndexPath().section, -1);
    }

    void aTapElsewhereOnlyPutsTheButtonAway()
    {
        List l;
        WindowPointer::swipeLeft(l.row(1));
        l.h.processEvents();
        QVERIFY(l.deleteButton());
        WindowPointer::tap(l.at(4, 60));
        l.h.processEvents();
        QVERIFY(!l.deleteButton());
        QVERIFY(l.rows.taps.isEmpty());
        QVERIFY(l.rows.deletes.isEmpty());
        QCOMPARE(l.row(1)->x(), 0);
        // The next tap is a tap again.
        WindowPointer::tap(l.at(4, 60));
        QCOMPARE(l.rows.taps, QList<int>{4});
    }

    void anotherSwipeMovesOrPutsAwayTheButton()
    {
        List l;
        WindowPointer::swipeLeft(l.row(1));
        WindowPointer::swipeLeft(l.row(3));
        l.h.processEvents();
        QCOMPARE(l.table->editingIndexPath().row, 3);
        QCOMPARE(l.h.findAll(QStringLiteral("deleteButton")).size(), 1);
        QCOMPARE(l.row(1)->x(), 0);
        // A swipe back to the right closes it (the row now starts left of the list).
        const QPoint start = l.at(3, 120);
        QVERIFY(WindowPointer::reaches(l.row(3), start));
        WindowPointer::drag(start, start + QPoint(100, 0), 8);
        l.h.processEvents();
        QVERIFY(!l.deleteButton());
        QVERIFY(l.rows.taps.isEmpty());
    }

    // A row out of view is built once the finger brings it in, and takes a
    // swipe, its delete button and a tap like the rows first shown.
    void aRowOutOfViewIsReachedByTheFinger()
    {
        List l;
        QVERIFY(!l.row(17));
        QVERIFY(RowReach::cell(l.h, l.table, {0, 17}));
        QVERIFY(!l.row(0));
        WindowPointer::swipeLeft(l.row(17));
        l.h.processEvents();
        QCOMPARE(l.table->editingIndexPath().row, 17);
        WindowPointer::tap(l.deleteButton());
        l.h.processEvents();
        QCOMPARE(l.rows.deletes, QList<int>{17});
        QVERIFY(RowReach::cell(l.h, l.table, {0, 19}));
        WindowPointer::tap(l.at(19, 60));
        l.h.processEvents();
        QCOMPARE(l.rows.taps, QList<int>{19});
        // Scrolled away with its button out, a row puts the button away.
        WindowPointer::swipeLeft(l.row(19));
        l.h.processEvents();
        QCOMPARE(l.table->editingIndexPath().row, 19);
        QVERIFY(RowReach::cell(l.h, l.table, {0, 0}));
        QVERIFY(!l.row(19));
        QVERIFY(!l.deleteButton());
        QCOMPARE(l.table->editingIndexPath().section, -1);
        QVERIFY(l.rows.buttons.isEmpty());
    }

    // A pull past the end still loads more, on rows that may be swiped too.
    void aPullStillLoadsMore()
    {
        List l;
        QVERIFY(WindowPointer::pullUp(l.table));
        QCOMPARE(l.footerCalls, 1);
        QVERIFY(!l.deleteButton());
        QVERIFY(l.rows.taps.isEmpty());
    }
};

KORVEL_TEST_MAIN(SwipeToDeleteTest)
#include "tst_swipe_to_delete.moc"
