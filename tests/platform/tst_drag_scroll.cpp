// A page taller than the window follows a finger and the wheel, whatever sits
// on it: a list with its own scrolling switched off hands both to the page, a
// list that scrolls keeps them until it is at its end, a view that follows the
// finger itself keeps its touches, and a drag never taps what it began on.

#include "support/AppHarness.h"
#include "support/TestMain.h"
#include "support/WindowPointer.h"

#include "platform/DragScroll.h"
#include "platform/PullToRefresh.h"
#include "platform/ScrollView.h"
#include "platform/TableView.h"
#include "platform/TableViewCell.h"
#include "platform/Window.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>

namespace {

class Rows : public TableViewDataSource
{
public:
    explicit Rows(int count) : m_count(count) {}
    int tableViewNumberOfRowsInSection(TableView *, int) override { return m_count; }
    TableViewCell *tableViewCellForRowAtIndexPath(TableView *, const IndexPath &indexPath) override
    {
        auto *cell = new TableViewCell(QString());
        cell->textLabel()->setText(QString::number(indexPath.row));
        return cell;
    }

private:
    int m_count;
};

// Follows the finger itself, as the scratch card does.
class Pad : public QWidget
{
public:
    explicit Pad(QWidget *parent) : QWidget(parent) { DragScroll::keepTouches(this); }
    int moves = 0;

protected:
    void mousePressEvent(QMouseEvent *) override {}
    void mouseMoveEvent(QMouseEvent *) override { ++moves; }
};

// A 1200-point page over the window: a list of 10 rows with its scrolling
// switched off (as tall as its rows), a list of 30 rows in a 200-point frame,
// a pad (both those on the left, the page bare at their right), and a button
// at the bottom.
struct Page
{
    AppHarness h;
    Rows fixedRows{10};
    Rows longRows{30};
    ScrollView *page = nullptr;
    TableView *fixed = nullptr;
    TableView *scrolling = nullptr;
    Pad *pad = nullptr;
    QPushButton *button = nullptr;
    int clicks = 0;

    Page()
    {
        h.boot();
        h.settleLaunch();
        page = new ScrollView(Window::shared().rootViewController()->view());
        page->setGeometry(0, 0, 320, 500);
        page->setContentSize(QSize(320, 1200));
        fixed = new TableView(QRect(0, 0, 320, 440), TableView::Style::Plain);
        fixed->verticalScrollBar()->setEnabled(false);
        fixed->setDataSource(&fixedRows);
        fixed->reloadData();
        page->addSubview(fixed);
        scrolling = new TableView(QRect(0, 460, 200, 200), TableView::Style::Plain);
        scrolling->setDataSource(&longRows);
        scrolling->reloadData();
        page->addSubview(scrolling);
        pad = new Pad(nullptr);
        pad->setGeometry(0, 680, 200, 100);
        page->addSubview(pad);
        button = new QPushButton(QStringLiteral("bottom"));
        button->setGeometry(10, 1140, 300, 44);
        QObject::connect(button, &QPushButton::clicked, [this] { ++clicks; });
        page->addSubview(button);
        page->show();
        page->raise();
        h.processEvents();
    }
    ~Page() { delete page; }

    int offset() const { return page->verticalScrollBar()->value(); }
    QPoint at(QWidget *w, int y) const { return WindowPointer::inWindow(w, QPoint(w->width() / 2, y)); }
};

} // namespace

class DragScrollTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void aListThatDoesNotScrollHandsTheDragAndWheelToThePage()
    {
        Page p;
        WindowPointer::drag(p.at(p.fixed, 300), p.at(p.fixed, 100), 8);
        QCOMPARE(p.offset(), 200);
        QCOMPARE(p.fixed->verticalScrollBar()->value(), 0);
        // Three lines of 20 points a notch, as the platform's own areas step.
        const int before = p.offset();
        const QPoint over = p.at(p.fixed, 300);
        WindowPointer::wheel(over, -120);
        QCOMPARE(p.offset(), before + 3 * p.page->verticalScrollBar()->singleStep());
        WindowPointer::wheel(over, 120);
        QCOMPARE(p.offset(), before);
    }

    void aListThatScrollsKeepsTheDragAndWheel()
    {
        Page p;
        p.page->verticalScrollBar()->setValue(400);
        WindowPointer::drag(p.at(p.scrolling, 150), p.at(p.scrolling, 50), 8);
        QCOMPARE(p.scrolling->verticalScrollBar()->value(), 100);
        QCOMPARE(p.offset(), 400);
        WindowPointer::wheel(p.at(p.scrolling, 100), -120);
        QVERIFY(p.scrolling->verticalScrollBar()->value() > 100);
        QCOMPARE(p.offset(), 400);
    }

    // A list at its end with no pull to offer there hands a drag or a wheel
    // turn that goes further to the page; with a pull there, the list keeps it.
    void aListAtItsEndHandsWhatGoesFurtherToThePage_data()
    {
        QTest::addColumn<bool>("atTop");
        QTest::addColumn<bool>("byWheel");
        QTest::addColumn<bool>("pull");
        for (bool atTop : {false, true})
            for (bool byWheel : {false, true})
                for (bool pull : {false, true})
                    QTest::addRow("%s, %s%s", atTop ? "top" : "bottom", byWheel ? "wheel" : "drag",
                                  pull ? ", pull there" : "")
                        << atTop << byWheel << pull;
    }
    void aListAtItsEndHandsWhatGoesFurtherToThePage()
    {
        QFETCH(bool, atTop);
        QFETCH(bool, byWheel);
        QFETCH(bool, pull);
        Page p;
        p.page->verticalScrollBar()->setValue(400);
        QScrollBar *list = p.scrolling->verticalScrollBar();
        // The list brought to its end by the finger, as a person does.
        for (int i = 0; i < 20 && list->value() != (atTop ? list->minimum() : list->maximum()); ++i)
            WindowPointer::drag(p.at(p.scrolling, atTop ? 50 : 150), p.at(p.scrolling, atTop ? 150 : 50), 8);
        const int end = atTop ? list->minimum() : list->maximum();
        QCOMPARE(list->value(), end);
        QCOMPARE(p.offset(), 400);
        PullToRefresh *bars = pull ? PullToRefresh::ensure(p.scrolling) : nullptr;
        if (bars && atTop)
            bars->addHeaderWithCallback([] {});
        else if (bars)
            bars->addFooterWithCallback([] {});
        // Further the same way: toward the top the finger goes down, the wheel up.
        const int sign = atTop ? 1 : -1;
        if (byWheel)
            WindowPointer::wheel(p.at(p.scrolling, 100), sign * 120);
        else
            WindowPointer::drag(p.at(p.scrolling, 100 - sign * 40), p.at(p.scrolling, 100 + sign * 40), 8);
        QCOMPARE(list->value(), end);
        if (pull) {
            QCOMPARE(p.offset(), 400);
        } else {
            const int moved = byWheel ? 3 * p.page->verticalScrollBar()->singleStep() : 80;
            QCOMPARE(p.offset(), 400 - sign * moved);
        }
    }

    void aViewThatFollowsTheFingerKeepsItsTouches()
    {
        Page p;
        p.page->verticalScrollBar()->setValue(600);
        WindowPointer::drag(p.at(p.pad, 80), p.at(p.pad, 10), 8);
        QCOMPARE(p.offset(), 600);
        QVERIFY(p.pad->moves > 0);
    }

    void theLastControlComesIntoReachAndADragDoesNotTapIt()
    {
        Page p;
        // Strokes up until the button shows, each one begun on whatever is under the finger.
        for (int i = 0; i < 10 && !Window::shared().rect().contains(WindowPointer::inWindow(p.button)); ++i)
            WindowPointer::drag(QPoint(260, 400), QPoint(260, 100), 8);
        QCOMPARE(p.offset(), p.page->verticalScrollBar()->maximum());
        // A drag that begins on the button moves the page and leaves the button alone.
        const QPoint middle = WindowPointer::inWindow(p.button);
        WindowPointer::drag(middle, middle + QPoint(0, -100), 8);
        QCOMPARE(p.clicks, 0);
        WindowPointer::drag(middle, middle + QPoint(0, 30), 8);
        QCOMPARE(p.clicks, 0);
        QVERIFY(!p.button->isDown());
        QCOMPARE(p.offset(), p.page->verticalScrollBar()->maximum() - 30);
        WindowPointer::tap(WindowPointer::inWindow(p.button));
        QCOMPARE(p.clicks, 1);
    }

    void sidewaysDragsAreLeftToTheViews()
    {
        Page p;
        WindowPointer::drag(p.at(p.fixed, 200), p.at(p.fixed, 200) + QPoint(-120, 20), 8);
        QCOMPARE(p.offset(), 0);
    }
};

KORVEL_TEST_MAIN(DragScrollTest)
#include "tst_drag_scroll.moc"
