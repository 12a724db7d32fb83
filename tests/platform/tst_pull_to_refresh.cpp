/*
 * Tests pull-to-refresh on a list. A drag or wheel past the top by enough distance starts the
 * header callback once and shows its label until headerEndRefreshing, and the same happens past
 * the bottom for the footer. Short drags only scroll, and taps still select. A touch whose release
 * went elsewhere must not block the next pull. Rows supplies twenty rows and records selections,
 * and List boots the app, builds the list with callbacks that count their calls, and sends drags
 * and wheel events in the list's own points.
 */
#include "support/AppHarness.h"
#include "support/BareList.h"
#include "support/TestMain.h"

#include "platform/PullToRefresh.h"
#include "platform/TableView.h"
#include "platform/TableViewCell.h"
#include "platform/Window.h"

#include <QLabel>
#include <QScrollBar>
#include <QWheelEvent>

namespace {

// Twenty rows of 44 points in a 320×300 list at the window's top left.
class Rows : public TableViewDataSource, public TableViewDelegate
{
public:
    // The section is ignored, so every section has count rows.
    int tableViewNumberOfRowsInSection(TableView *, int) override { return count; }
    TableViewCell *tableViewCellForRowAtIndexPath(TableView *, const IndexPath &indexPath) override
    {
        auto *cell = new TableViewCell(QStringLiteral("row"));
        cell->textLabel()->setText(QString::number(indexPath.row));
        return cell;
    }
    void tableViewDidSelectRowAtIndexPath(TableView *, const IndexPath &indexPath) override
    {
        // Selected rows are recorded so tests can tell a tap from a drag.
        taps << indexPath.row;
    }
    int count = 20;
    QList<int> taps;
};

struct List
{
    AppHarness h;
    Rows rows;
    TableView *table = nullptr;
    // The callbacks added in the constructor raise these counters, so a test can count how many
    // refreshes started.
    int headerCalls = 0;
    int footerCalls = 0;

    List()
    {
        h.boot();
        h.settleLaunch();
        // The list is built only after the app has booted and its launch has settled.
        table = bareList(h, QRect(0, 0, 320, 300), rows, [this](TableView &t) {
            t.addHeaderWithCallback([this] { ++headerCalls; });
            t.addFooterWithCallback([this] { ++footerCalls; });
        });
    }
    ~List() { delete table; }

    // A drag inside the list, in the list's own points.
    void drag(int fromY, int toY) { h.drag(mapped(fromY), mapped(toY), 8); }
    // x 160 is the middle of the 320-point list; the point is mapped into window points, the
    // points h.drag works in.
    QPoint mapped(int y) const { return table->mapTo(&Window::shared(), QPoint(160, y)); }
    QScrollBar *bar() const { return table->verticalScrollBar(); }
    PullToRefresh *refresh() const { return PullToRefresh::of(table); }
    void wheel(int delta)
    {
        const QPointF at(160, 150);
        // Only the angle delta is set: +120 is one notch towards the top and -120 one towards the
        // bottom. The event goes straight to the viewport, at its middle.
        QWheelEvent e(at, table->viewport()->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(table->viewport(), &e);
    }
};

} // namespace

class PullToRefreshTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void pullDownPastTheTopRefreshesOnceUntilEnded()
    {
        List l;
        // The list starts at its top, so a drag down goes past the top at once.
        QCOMPARE(l.bar()->value(), 0);
        // The drag covers twice the trigger distance, well past the threshold.
        l.drag(40, 40 + 2 * PullToRefresh::kTriggerDistance);
        QCOMPARE(l.headerCalls, 1);
        QVERIFY(l.refresh()->isHeaderRefreshing());
        QCOMPARE(l.refresh()->headerText(), QStringLiteral("正在刷新..."));
        QVERIFY(l.rows.taps.isEmpty()); // the drag began on row 0 and tapped nothing
        // A second pull while the first is under way starts nothing.
        l.drag(40, 200);
        QCOMPARE(l.headerCalls, 1);
        l.table->headerEndRefreshing();
        QVERIFY(!l.refresh()->isHeaderRefreshing());
        QCOMPARE(l.refresh()->headerText(), QString());
        // Once the refresh has ended, the viewport is back at 0 and no room is left for the
        // header.
        QCOMPARE(l.table->viewport()->y(), 0);
    }

    void shortPullOrMiddleDragOnlyScrolls()
    {
        List l;
        l.drag(40, 40 + PullToRefresh::kTriggerDistance / 2);
        QCOMPARE(l.headerCalls, 0);
        QCOMPARE(l.refresh()->headerText(), QString());
        // Dragging up scrolls the rows with the finger.
        l.drag(250, 50);
        // The 200-point drag up (250 to 50) scrolls by 200. Twenty 44-point rows make 880 points
        // in a 300-point list, so the most it can scroll is 580.
        QCOMPARE(l.bar()->value(), 200);
        QCOMPARE(l.headerCalls + l.footerCalls, 0);
    }

    void pullUpPastTheBottomLoadsMore()
    {
        List l;
        // The list is scrolled to its end, so a drag up goes past the bottom.
        l.bar()->setValue(l.bar()->maximum());
        l.drag(250, 250 - 2 * PullToRefresh::kTriggerDistance);
        QCOMPARE(l.footerCalls, 1);
        QCOMPARE(l.refresh()->footerText(), QStringLiteral("正在加载..."));
        l.table->footerEndRefreshing();
        QCOMPARE(l.refresh()->footerText(), QString());
        // A hidden footer takes no pull.
        l.refresh()->setFooterHidden(true);
        l.drag(250, 50);
        QCOMPARE(l.footerCalls, 1);
    }

    void aTouchWhoseReleaseWentElsewhereDoesNotStickTheList()
    {
        List l;
        // A long press on a row takes its touch's release; the list never hears it.
        struct Swallow : QObject
        {
            bool eventFilter(QObject *, QEvent *e) override
            {
                // Returning true swallows every release, while presses pass through.
                return e->type() == QEvent::MouseButtonRelease;
            }
        } swallow;
        l.table->viewport()->installEventFilter(&swallow);
        // The rows are gathered once, so the same widgets get their filters removed afterwards.
        const auto rows = l.table->viewport()->findChildren<QWidget *>();
        for (QWidget *w : rows)
            w->installEventFilter(&swallow);
        // The tap's press arrives, but its release is swallowed.
        l.h.tapAt(l.table->viewport(), QPoint(160, 100));
        l.table->viewport()->removeEventFilter(&swallow);
        for (QWidget *w : rows)
            w->removeEventFilter(&swallow);
        // The next pull is a pull.
        l.bar()->setValue(l.bar()->maximum());
        l.drag(250, 250 - 2 * PullToRefresh::kTriggerDistance);
        QCOMPARE(l.footerCalls, 1);
    }

    void tapStillSelectsARow()
    {
        List l;
        // A 2-point move counts as a tap; y 100 falls in row 2, which spans 88 to 132.
        l.h.drag(l.mapped(100), l.mapped(102), 1);
        QCOMPARE(l.rows.taps, QList<int>{2});
    }

    void wheelPastAnEdgeCountsAsAPull()
    {
        List l;
        l.wheel(120);
        QCOMPARE(l.headerCalls, 0); // one notch is not enough
        l.wheel(120);
        QCOMPARE(l.headerCalls, 1);
        l.table->headerEndRefreshing();
        l.bar()->setValue(l.bar()->maximum());
        // At the end, notches towards the bottom pull past it, and two are needed here as at the
        // top.
        l.wheel(-120);
        l.wheel(-120);
        QCOMPARE(l.footerCalls, 1);
    }

    void plainCallsStartEachEndOnce()
    {
        List l;
        l.table->headerBeginRefreshing();
        // A begin while a refresh is already under way calls nothing.
        l.table->headerBeginRefreshing();
        QCOMPARE(l.headerCalls, 1);
        // The header callback may end the refresh itself, at once.
        l.table->headerEndRefreshing();
        // This callback ends the refresh before it returns, so the list must not be left
        // refreshing afterwards.
        l.table->addHeaderWithCallback([&] {
            l.table->headerEndRefreshing();
            ++l.headerCalls;
        });
        l.table->headerBeginRefreshing();
        QCOMPARE(l.headerCalls, 2);
        QVERIFY(!l.refresh()->isHeaderRefreshing());
    }
};

KORVEL_TEST_MAIN(PullToRefreshTest)
#include "tst_pull_to_refresh.moc"
