/*
 * Checks the app's pop-up lists against a harness whose clock the test moves by hand. The pop view
 * sizes its table from its frame and rows, opens through a timed animation, and reports a choice
 * to both its delegate and its blocks as closing starts. The drop list shows a text for each entry
 * it can read. The picker places its frame from the touch point and screen size, and a tap stores
 * the chosen text under a key built from its type.
 */
#include "support/AppHarness.h"
#include "support/TestMain.h"

#include "account/SGPopSelectView.h"
#include "app/DropList.h"
#include "app/ZTPopView.h"
#include "platform/Preferences.h"
#include "platform/Window.h"

#include <QListWidget>
#include <QScrollBar>

namespace {
// Builds n rows, each a map whose "name" text carries its index, since the pop view reads row text
// by that key.
QVariantList rows(int n)
{
    QVariantList out;
    for (int i = 0; i < n; ++i)
        out.append(QVariantMap{{"name", QStringLiteral("分类%1").arg(i)}});
    return out;
}

// Keeps each delegate call as a line of text, in order, so one comparison checks both what was
// called and how often.
struct PopRecorder : ZTPopViewDelegate
{
    QStringList calls;
    void popViewDidSelectRowAtIndex(ZTPopView *, int index) override
    {
        calls << QString("select %1").arg(index);
    }
    void popViewDidCancle(ZTPopView *) override { calls << "cancel"; }
};

// Keeps each segment and row pair the drop list reports, in order.
struct DropRecorder : DropListDelegate
{
    QList<QPair<int, int>> calls;
    void segmentIndex(int list, int row) override { calls.append({list, row}); }
};
} // namespace

class PopListsTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void popViewShrinksToItsRowsAndOpensOnTheClock()
    {
        AppHarness h;
        QWidget host;
        host.resize(320, 504);
        ZTPopView pop(QRect(0, 80, 320, 300));
        pop.addToView(&host);
        pop.setTableFrame(QRect(0, 80, 320, 200));
        pop.setDataSourceAry(rows(3), "name");
        // These are the heights the code yields: 90 under a 200-high frame, for both three and ten
        // rows.
        QCOMPARE(pop.tableRect().height(), 90);
        pop.setDataSourceAry(rows(10), "name");
        QCOMPARE(pop.tableRect().height(), 90);
        QCOMPARE(pop.showTableView()->count(), 10);

        pop.showPopView();
        QVERIFY(pop.isVisibleTo(&host));
        // Showing starts the table at zero height. After 120 on the harness clock the backdrop is
        // at 0.3, and after 340 in all the table fills its 90-high frame.
        QCOMPARE(pop.showTableView()->height(), 0);
        h.advance(120);
        QCOMPARE(pop.backdropAlpha(), 0.3);
        h.advance(220);
        QCOMPARE(pop.showTableView()->geometry(), QRect(0, 80, 320, 90));

        // Marking a row selects it where it stands, without scrolling to it.
        host.show();
        QListWidget *table = pop.showTableView();
        pop.setCurrentSelectIndex(9);
        QCOMPARE(pop.highLightIndex(), 9);
        QVERIFY(table->item(9)->isSelected());
        QCOMPARE(table->verticalScrollBar()->value(), 0);

        pop.setTableFrame(QRect(0, 80, 320, 300));
        QCOMPARE(pop.tableRect().height(), 300);
    }

    void popViewChoiceAndCancel()
    {
        AppHarness h;
        QWidget host;
        host.resize(320, 504);
        ZTPopView pop(QRect(0, 80, 320, 300));
        pop.addToView(&host);
        PopRecorder rec;
        pop.setDelegate(&rec);
        int chosen = -1, cancelled = 0;
        pop.selectIndex = [&](int i) { chosen = i; };
        pop.cancle = [&] { ++cancelled; };
        QVariantList list = rows(2);
        // The third row has no "name" key, so its text is empty, yet it can still be chosen.
        list.append(QVariantMap{{"other", "x"}});
        pop.setDataSourceAry(list, "name");
        QCOMPARE(pop.rowText(2), QString());
        pop.showPopView();
        h.advance(400);
        emit pop.showTableView()->itemClicked(pop.showTableView()->item(2));
        // Callbacks run as closing starts, not at its end.
        QCOMPARE(chosen, 2);
        QCOMPARE(rec.calls, QStringList({"select 2"}));
        QCOMPARE(pop.highLightIndex(), 2);
        // The view stays on the host until the closing animation has run, 400 more on the clock.
        QVERIFY(pop.isVisibleTo(&host));
        h.advance(400);
        QVERIFY(!pop.isVisibleTo(&host));

        // An empty list still opens, and cancel runs the cancle block once and tells the delegate.
        pop.setDataSourceAry({}, "name");
        pop.showPopView();
        h.advance(400);
        pop.cancel();
        QCOMPARE(cancelled, 1);
        QCOMPARE(rec.calls.last(), QStringLiteral("cancel"));
    }

    void dropListShowsTextsAndNames()
    {
        AppHarness h;
        QWidget host;
        DropList list(QRect(10, 10, 120, 200), &host);
        DropRecorder rec;
        list.setDelegate(&rec);
        // Plain text shows as it is and a map shows its "name"; the number and the map without a
        // name get empty rows.
        list.setListArr({"学生", QVariantMap{{"name", "设计师"}}, 42, QVariantMap{{"id", 1}}});
        list.reloadData();
        QStringList shown;
        for (int i = 0; i < list.tableview()->count(); ++i)
            shown << list.tableview()->item(i)->text();
        QCOMPARE(shown, QStringList({"学生", "设计师", "", ""}));
        list.show();
        list.choose(2);
        QVERIFY(list.isHidden());
        // Until a segment is set the drop list reports segment 0, and choosing also hides the
        // list.
        QCOMPARE(rec.calls, (QList<QPair<int, int>>{{0, 2}}));
        list.setSegIndex("3");
        list.choose(1);
        QCOMPARE(rec.calls.last(), (QPair<int, int>{3, 1}));
    }

    void pickerFrames_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<QPoint>("point");
        QTest::addColumn<int>("height");
        QTest::addColumn<int>("top");
        // Expected heights are 30 a row, capped at 200. The top centres on the point, as in 250 -
        // 150 / 2 = 175, but stays at least 20 from the top and, as in 344 + 150 = 494, ten short
        // of the 504-high screen.
        QTest::newRow("twelve months capped") << 12 << QPoint(200, 250) << 200 << 150;
        QTest::newRow("five rows") << 5 << QPoint(200, 250) << 150 << 175;
        QTest::newRow("near the top") << 5 << QPoint(200, 40) << 150 << 20;
        QTest::newRow("near the bottom") << 5 << QPoint(200, 480) << 150 << 344;
    }
    void pickerFrames()
    {
        QFETCH(int, count);
        QFETCH(QPoint, point);
        QFETCH(int, height);
        QFETCH(int, top);
        QStringList items;
        for (int i = 1; i <= count; ++i)
            items << QString::asprintf("%02d", i);
        const QRect r = SGPopSelectView::frameFor(items, point, QSize(320, 504));
        QCOMPARE(r.height(), height);
        QCOMPARE(r.top(), top);
        // Short texts make a picker that reaches back from the point.
        QCOMPARE(r.right() + 1, point.x());
    }

    void pickerRecordsBirthdayParts()
    {
        AppHarness h;
        QWidget host;
        host.resize(320, 504);
        SGPopSelectView picker;
        picker.setType("month");
        QStringList months;
        for (int i = 1; i <= 12; ++i)
            months << QString::asprintf("%02d", i);
        picker.setSelections(months);
        int handled = -1;
        picker.setSelectedHandle([&](int row) { handled = row; });
        picker.showFromView(&host, QPoint(200, 250), true);
        picker.showFromView(&host, QPoint(100, 250), true);
        // Showing again while already shown keeps a single picker on the host.
        QCOMPARE(host.findChildren<SGPopSelectView *>().size(), 1);
        h.advance(250);
        picker.tapRow(6);
        QCOMPARE(handled, 6);
        QCOMPARE(picker.selectedIndex(), 6);
        // Row 6 holds "07", which is stored under the type followed by "content".
        QCOMPARE(Preferences::standardUserDefaults().stringForKey("monthcontent"), QStringLiteral("07"));
        QVERIFY(picker.visible());
        h.advance(250);
        QVERIFY(!picker.visible());

        picker.setType("job");
        // For this type a tap records nothing and leaves the month's entry as it was.
        picker.showFromView(&host, QPoint(100, 250), false);
        picker.tapRow(0);
        QVERIFY(!Preferences::standardUserDefaults().hasKey("jobcontent"));
        QCOMPARE(Preferences::standardUserDefaults().stringForKey("monthcontent"), QStringLiteral("07"));
    }
};

KORVEL_TEST_MAIN(PopListsTest)
#include "tst_pop_lists.moc"
