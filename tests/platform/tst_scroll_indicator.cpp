// A scrolling area that shows a scroll indicator shows a phone's: the content
// keeps the area's whole width (what lies at its right edge is whole and takes
// a tap there), the indicator is drawn while a person scrolls the area (a
// finger or the wheel) and goes once it has rested a moment, and a move the
// app makes (a list that loads, a screen that sets the offset) shows none; an
// area that switches it off shows none at all, and a style sheet on the area
// changes nothing of it.

#include "support/AppHarness.h"
#include "support/TestMain.h"
#include "support/WindowPointer.h"

#include "platform/PhoneStyle.h"
#include "platform/ScrollView.h"
#include "platform/TableView.h"
#include "platform/TableViewCell.h"
#include "platform/Window.h"

#include <QPushButton>
#include <QScrollBar>
#include <QStyleOptionSlider>

namespace {

constexpr int kWidth = 320;
// A control flush with the right edge of the content.
const QRect kEdgeControl(kWidth - 70, 100, 70, 30);

// Rows of white, the third holding a button flush with the right edge of the row.
class EdgeRows : public TableViewDataSource
{
public:
    int tableViewNumberOfRowsInSection(TableView *, int) override { return 40; }
    TableViewCell *tableViewCellForRowAtIndexPath(TableView *, const IndexPath &indexPath) override
    {
        auto *cell = new TableViewCell(QString());
        if (indexPath.row != 2)
            return cell;
        auto *edge = new QPushButton(QStringLiteral("领取"), cell);
        edge->setObjectName(QStringLiteral("edge"));
        edge->setGeometry(kEdgeControl.x(), 5, kEdgeControl.width(), 30);
        QObject::connect(edge, &QPushButton::clicked, edge, [this] { ++clicks; });
        return cell;
    }
    int clicks = 0;
};

enum class Kind
{
    Page,
    List,
    // A list with a style sheet of its own, which reaches its scroll bar.
    StyledList
};

// A 480-point area over the window, its content three times as tall, white,
// with one control at its right edge in sight.
struct Area
{
    AppHarness h;
    EdgeRows rows;
    QAbstractScrollArea *area = nullptr;
    QPushButton *edge = nullptr;
    int pageClicks = 0;

    Area(Kind kind, bool showsIndicator)
    {
        h.boot();
        h.settleLaunch();
        QWidget *root = Window::shared().rootViewController()->view();
        if (kind == Kind::Page) {
            auto *page = new ScrollView(root);
            page->setBackgroundColor(Qt::white);
            page->setShowsVerticalScrollIndicator(showsIndicator);
            page->setGeometry(0, 0, kWidth, 480);
            page->setContentSize(QSize(kWidth, 1440));
            edge = new QPushButton(QStringLiteral("领取"));
            edge->setGeometry(kEdgeControl);
            QObject::connect(edge, &QPushButton::clicked, edge, [this] { ++pageClicks; });
            page->addSubview(edge);
            area = page;
        } else {
            auto *list = new TableView(QRect(0, 0, kWidth, 480), TableView::Style::Plain);
            if (kind == Kind::StyledList)
                list->setStyleSheet(QStringLiteral("background: rgb(245,240,240);"));
            list->setParent(root);
            list->setGeometry(0, 0, kWidth, 480);
            list->setShowsVerticalScrollIndicator(showsIndicator);
            list->setRowHeight(40);
            list->setDataSource(&rows);
            list->reloadData();
            area = list;
        }
        area->show();
        area->raise();
        h.processEvents();
        if (!edge)
            edge = area->findChild<QPushButton *>(QStringLiteral("edge"));
    }
    ~Area() { delete area; }

    int clicks() const { return pageClicks + rows.clicks; }
    QScrollBar *bar() const { return area->verticalScrollBar(); }
    // The area's points where the indicator lies now, or an empty rect when
    // the area has no indicator in sight.
    QRect indicator() const
    {
        if (!bar()->isVisible())
            return {};
        QStyleOptionSlider option;
        option.initFrom(bar());
        option.orientation = bar()->orientation();
        option.minimum = bar()->minimum();
        option.maximum = bar()->maximum();
        option.sliderPosition = bar()->sliderPosition();
        option.sliderValue = bar()->value();
        option.pageStep = bar()->pageStep();
        option.singleStep = bar()->singleStep();
        const QRect local =
            bar()->style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider, bar());
        return QRect(bar()->mapTo(area, local.topLeft()), local.size());
    }
    // Whether anything of the scroll bar is drawn over the area: the window's
    // picture against the same picture with the bar's strip taken away.
    bool edgeDrawn() const
    {
        QWidget *strip = bar()->parentWidget();
        const bool shownThere = strip->isVisibleTo(area);
        const QRect over(area->mapTo(&Window::shared(), QPoint(0, 0)), area->size());
        const QImage shown = h.grab().copy(over);
        strip->hide();
        const QImage without = h.grab().copy(over);
        strip->setVisible(shownThere);
        return shown != without;
    }
    void drag() const
    {
        const QPoint from = WindowPointer::inWindow(area->viewport(), QPoint(100, 400));
        WindowPointer::drag(from, from - QPoint(0, 120), 8);
    }
    // Wheel notches down over the area, as the platform hands them over.
    void wheel(int notches) const
    {
        for (int i = 0; i < notches; ++i)
            WindowPointer::wheel(WindowPointer::inWindow(area->viewport(), QPoint(100, 200)), -120);
    }
};

} // namespace

Q_DECLARE_METATYPE(Kind)

class ScrollIndicatorTest : public QObject
{
    Q_OBJECT

    static void kinds()
    {
        QTest::addColumn<Kind>("kind");
        QTest::addColumn<bool>("showsIndicator");
        QTest::newRow("page with an indicator") << Kind::Page << true;
        QTest::newRow("page without") << Kind::Page << false;
        QTest::newRow("list with an indicator") << Kind::List << true;
        QTest::newRow("list without") << Kind::List << false;
        QTest::newRow("styled list with an indicator") << Kind::StyledList << true;
    }

private Q_SLOTS:
    void theContentKeepsTheWholeWidth_data() { kinds(); }
    void theContentKeepsTheWholeWidth()
    {
        QFETCH(Kind, kind);
        QFETCH(bool, showsIndicator);
        Area a(kind, showsIndicator);
        QVERIFY(a.edge);
        QCOMPARE(a.area->viewport()->width(), kWidth);
        // Whole in sight, and a finger on its right end lands on it.
        QCOMPARE(a.edge->visibleRegion().boundingRect(), a.edge->rect());
        const QPoint rightEnd = WindowPointer::inWindow(a.edge, QPoint(a.edge->width() - 2, 15));
        QVERIFY(WindowPointer::reaches(a.edge, rightEnd));
        WindowPointer::tap(rightEnd);
        QCOMPARE(a.clicks(), 1);
    }

    void theIndicatorShowsOnlyWhileTheAreaMoves_data() { kinds(); }
    void theIndicatorShowsOnlyWhileTheAreaMoves()
    {
        QFETCH(Kind, kind);
        QFETCH(bool, showsIndicator);
        Area a(kind, showsIndicator);
        QVERIFY2(!a.edgeDrawn(), "something is drawn down the edge of an area at rest");
        a.drag();
        QCOMPARE(a.bar()->value(), 120);
        QCOMPARE(a.edgeDrawn(), showsIndicator);
        if (showsIndicator) {
            // Down the edge, thin, where the content in sight lies along it.
            const QRect shown = a.indicator();
            QVERIFY(shown.left() >= kWidth - PhoneStyle::kStripWidth && shown.right() < kWidth);
            QVERIFY(shown.top() > 0 && shown.bottom() < 480 / 2);
        }
        a.h.advance(PhoneStyle::kLingerMs - 100);
        QCOMPARE(a.edgeDrawn(), showsIndicator);
        a.h.advance(100);
        QVERIFY2(!a.edgeDrawn(), "the indicator stays after the area has rested");

        // The wheel is a person's scroll as well.
        a.wheel(2);
        QVERIFY(a.bar()->value() > 120);
        QCOMPARE(a.edgeDrawn(), showsIndicator);
        a.h.advance(PhoneStyle::kLingerMs);
        QVERIFY2(!a.edgeDrawn(), "the indicator stays after the wheel has rested");
    }

    // The app moving an area (a list that loads more rows or starts again at
    // its top, a screen setting where it stands) is no scroll of the person's.
    void aMoveTheAppMakesShowsNone_data() { kinds(); }
    void aMoveTheAppMakesShowsNone()
    {
        QFETCH(Kind, kind);
        QFETCH(bool, showsIndicator);
        Area a(kind, showsIndicator);
        a.bar()->setValue(300);
        QVERIFY2(!a.edgeDrawn(), "an offset the app set lit the indicator");
        a.bar()->setRange(0, a.bar()->maximum() / 2);
        QCOMPARE(a.bar()->value(), 300);
        a.bar()->setRange(0, 200);
        QCOMPARE(a.bar()->value(), 200);
        QVERIFY2(!a.edgeDrawn(), "content that changed its length lit the indicator");
    }
};

KORVEL_TEST_MAIN(ScrollIndicatorTest)
#include "tst_scroll_indicator.moc"
