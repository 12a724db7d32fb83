// A list under a person's hand: a row held by a finger while the list
// reloads under it, and lists longer than any one widget may be tall,
// reached to their last row by finger and wheel through the window.

#include "support/AppHarness.h"
#include "support/BareList.h"
#include "support/TestMain.h"
#include "support/WindowPointer.h"

#include "platform/TableView.h"
#include "platform/TableViewCell.h"
#include "platform/Timer.h"
#include "platform/Window.h"

#include <QLabel>
#include <QPushButton>
#include <QScrollBar>

namespace {

// The grey a pressed row shows.
const QRgb kPressedGrey = qRgb(217, 217, 217);

// Rows that show their model (a name) and tell what a tap chose, by name, so
// a tap on a row that moved is told from a tap on the row pressed. Each row
// holds a button of its own too.
class Rows : public TableViewDataSource, public TableViewDelegate
{
public:
    explicit Rows(int count)
    {
        for (int i = 0; i < count; ++i)
            names << QStringLiteral("第%1行").arg(i);
    }
    int tableViewNumberOfRowsInSection(TableView *, int) override { return int(names.size()); }
    TableViewCell *tableViewCellForRowAtIndexPath(TableView *table, const IndexPath &indexPath) override
    {
        auto *cell = table->dequeueReusableCellWithIdentifier(QStringLiteral("row"));
        if (!cell) {
            cell = new TableViewCell(QStringLiteral("row"));
            auto *button = new QPushButton(QStringLiteral("按钮"), cell);
            button->setObjectName(QStringLiteral("rowButton"));
            button->setGeometry(220, 4, 90, 36);
            QObject::connect(button, &QPushButton::clicked, button, [this, table, cell] {
                const IndexPath path = table->indexPathForCell(cell);
                buttons << (path.section == 0 ? names.value(path.row) : QStringLiteral("?"));
            });
        }
        cell->textLabel()->setText(names.at(indexPath.row));
        return cell;
    }
    double tableViewHeightForRowAtIndexPath(TableView *, const IndexPath &) override { return height; }
    void tableViewDidSelectRowAtIndexPath(TableView *, const IndexPath &indexPath) override
    {
        taps << names.value(indexPath.row);
    }
    QStringList names;
    QStringList taps;
    QStringList buttons;
    double height = 44;
};

struct List
{
    AppHarness h;
    Rows rows;
    TableView *table = nullptr;

    explicit List(int count, int height = 44) : rows(count)
    {
        rows.height = height;
        h.boot();
        h.settleLaunch();
        table = bareList(h, QRect(0, 40, 320, 440), rows);
    }
    ~List() { delete table; }

    TableViewCell *cell(int r) const { return table->cellForRowAtIndexPath({0, r}); }
    // The list's part of the window's picture.
    QImage picture() const
    {
        return h.grab().copy(
            QRect(WindowPointer::inWindow(table->viewport(), QPoint(0, 0)), table->viewport()->size()));
    }
    // How many lines of the list's picture show a pressed row's grey, read
    // down the rows' left edge, where nothing else is drawn.
    static int greyPixels(const QImage &picture)
    {
        int grey = 0;
        for (int y = 0; y < picture.height(); ++y)
            grey += (picture.pixel(5, y) | 0xff000000u) == kPressedGrey;
        return grey;
    }
    // The row whose middle the window shows at that point, by its drawn text.
    QString drawnRowAt(QPoint inWindow) const
    {
        for (QWidget *w = Window::shared().childAt(inWindow); w; w = w->parentWidget())
            if (auto *c = qobject_cast<TableViewCell *>(w))
                return c->textLabel()->text();
        return QString();
    }
};

} // namespace

class TableViewTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // A finger is down on a row when the list reloads under it (an answer
    // arriving, a timer): once it lifts no row is left grey, and the tap acts
    // on the row pressed or on nothing, never on a row that took its place.
    void aReloadUnderAFingerLeavesNoGreyAndTapsNoOtherRow_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<bool>("onButton");
        QTest::newRow("the same rows again") << "same" << false;
        QTest::newRow("a row put above") << "above" << false;
        QTest::newRow("the rows reversed") << "reversed" << false;
        QTest::newRow("the held row reloaded alone") << "row" << false;
        QTest::newRow("the held row deleted") << "delete" << false;
        QTest::newRow("on the row's button, a row put above") << "above" << true;
        QTest::newRow("on the row's button, the rows reversed") << "reversed" << true;
    }
    void aReloadUnderAFingerLeavesNoGreyAndTapsNoOtherRow()
    {
        QFETCH(QString, change);
        QFETCH(bool, onButton);
        List l(30);
        const int held = 3;
        const QString heldName = l.rows.names.at(held);
        const QPoint at = WindowPointer::inWindow(l.cell(held), QPoint(onButton ? 260 : 100, 22));
        QVERIFY(WindowPointer::reaches(l.cell(held), at));

        Timer reload;
        reload.setCallback([&] {
            if (change == "above")
                l.rows.names.prepend(QStringLiteral("新来的一行"));
            if (change == "reversed")
                std::reverse(l.rows.names.begin(), l.rows.names.end());
            if (change == "delete") {
                l.rows.names.removeAt(held);
                l.table->deleteRowsAtIndexPaths({{0, held}});
            } else if (change == "row") {
                l.table->reloadRowsAtIndexPaths({{0, held}});
            } else {
                l.table->reloadData();
            }
        });
        reload.start(300, false);
        QTest::mousePress(WindowPointer::handle(), Qt::LeftButton, Qt::NoModifier, at);
        l.h.processEvents();
        if (!onButton)
            QVERIFY(l.cell(held)->isHighlighted());
        // The answer comes while the finger stays down.
        l.h.advance(500);
        QTest::mouseRelease(WindowPointer::handle(), Qt::LeftButton, Qt::NoModifier, at);
        l.h.processEvents();

        const QImage picture = l.picture();
        QVERIFY2(List::greyPixels(picture) == 0, qPrintable(QStringLiteral("%1 grey points left on %2")
                                                                .arg(List::greyPixels(picture))
                                                                .arg(l.drawnRowAt(at))));
        for (const IndexPath &path : l.table->indexPathsForBuiltRows())
            QVERIFY2(!l.cell(path.row) || !l.cell(path.row)->isHighlighted(),
                     qPrintable(l.rows.names.at(path.row)));
        const QStringList acted = onButton ? l.rows.buttons : l.rows.taps;
        QVERIFY2(acted.isEmpty() || acted == QStringList{heldName}, qPrintable(acted.join(',')));
        QVERIFY2((onButton ? l.rows.taps : l.rows.buttons).isEmpty(), qPrintable(l.rows.taps.join(',')));

        // The next touch is a touch like any other: a tap selects the row it lands on.
        l.rows.taps.clear();
        const QPoint next = WindowPointer::inWindow(l.cell(5), QPoint(100, 22));
        const QString nextName = l.drawnRowAt(next);
        QCOMPARE(nextName, l.rows.names.at(5));
        WindowPointer::tap(next);
        l.h.processEvents();
        QCOMPARE(l.rows.taps, QStringList{nextName});
        QCOMPARE(List::greyPixels(l.picture()), 0);
    }

    // A drag that holds a row while the list reloads goes on scrolling, and
    // leaves no grey.
    void aDragHoldingARowOutlivesAReload()
    {
        List l(60);
        const QPoint from = WindowPointer::inWindow(l.cell(6), QPoint(100, 22));
        Timer reload;
        reload.setCallback([&] { l.table->reloadData(); });
        reload.start(100, false);
        QTest::mousePress(WindowPointer::handle(), Qt::LeftButton, Qt::NoModifier, from);
        for (int i = 1; i <= 5; ++i)
            QTest::mouseMove(WindowPointer::handle(), from - QPoint(0, 20 * i));
        l.h.advance(200);
        for (int i = 6; i <= 10; ++i)
            QTest::mouseMove(WindowPointer::handle(), from - QPoint(0, 20 * i));
        QTest::mouseRelease(WindowPointer::handle(), Qt::LeftButton, Qt::NoModifier, from - QPoint(0, 200));
        l.h.processEvents();
        QVERIFY2(l.table->contentOffset() > 150, qPrintable(QString::number(l.table->contentOffset())));
        QVERIFY(l.rows.taps.isEmpty());
        QCOMPARE(List::greyPixels(l.picture()), 0);
    }

    // A million rows are far taller than any widget may be: the list still
    // scrolls to its last row, under a finger and under the wheel, draws it
    // at the bottom of its view, and a tap there chooses it.
    void theLastOfAMillionRowsIsReached_data()
    {
        QTest::addColumn<bool>("wheel");
        QTest::newRow("finger") << false;
        QTest::newRow("wheel") << true;
    }
    void theLastOfAMillionRowsIsReached()
    {
        QFETCH(bool, wheel);
        constexpr int kRows = 1000000;
        List l(kRows);
        QCOMPARE(l.table->contentHeight(), kRows * 44);
        QCOMPARE(l.table->verticalScrollBar()->maximum(), kRows * 44 - l.table->viewport()->height());
        // Far down the list as a screen puts it, then the rest of the way by hand.
        l.table->scrollToRowAtIndexPath({0, kRows - 40});
        l.h.processEvents();
        QCOMPARE(l.table->indexPathForRowAtPoint(QPoint(0, l.table->contentOffset())).row, kRows - 40);
        const QPoint middle = WindowPointer::inWindow(l.table->viewport());
        QScrollBar *bar = l.table->verticalScrollBar();
        for (int i = 0; i < 40 && bar->value() < bar->maximum(); ++i) {
            if (wheel)
                WindowPointer::wheel(middle, -120);
            else
                WindowPointer::drag(middle + QPoint(0, 150), middle - QPoint(0, 150), 10);
            l.h.processEvents();
        }
        QCOMPARE(bar->value(), bar->maximum());
        TableViewCell *last = l.cell(kRows - 1);
        QVERIFY(last);
        QCOMPARE(last->textLabel()->text(), QStringLiteral("第999999行"));
        // Drawn whole at the bottom of the view, where the window shows it.
        const QPoint bottom =
            WindowPointer::inWindow(l.table->viewport(), QPoint(100, l.table->viewport()->height() - 22));
        QCOMPARE(l.drawnRowAt(bottom), QStringLiteral("第999999行"));
        QCOMPARE(WindowPointer::inWindow(last, QPoint(0, 0)).y(), bottom.y() - 22);
        const QImage picture = l.picture();
        const QRect drawn(0, picture.height() - 44, picture.width(), 44);
        int ink = 0;
        for (int y = drawn.top(); y <= drawn.bottom(); ++y)
            for (int x = 15; x < 200; ++x)
                ink += qGray(picture.pixel(x, y)) < 128;
        QVERIFY2(ink > 0, "the last row's text is not drawn");
        WindowPointer::tap(bottom);
        l.h.processEvents();
        QCOMPARE(l.rows.taps, QStringList{QStringLiteral("第999999行")});
        // And back up by a stroke: the rows above are built again where they lie.
        WindowPointer::drag(middle - QPoint(0, 100), middle + QPoint(0, 100), 10);
        l.h.processEvents();
        QVERIFY(bar->value() < bar->maximum());
        const IndexPath top = l.table->indexPathForRowAtPoint(QPoint(0, bar->value()));
        QVERIFY(l.cell(top.row));
        QCOMPARE(WindowPointer::inWindow(l.cell(top.row), QPoint(0, 0)).y(),
                 WindowPointer::inWindow(l.table->viewport(), QPoint(0, 0)).y() +
                     l.table->rectForRowAtIndexPath(top).y() - bar->value());
    }
};

KORVEL_TEST_MAIN(TableViewTest)
#include "tst_table_view.moc"
