/*
 * Tests the help centre: a grouped table of ten question headers, each showing or hiding its
 * answer rows when tapped. HelpScreen boots with member 10001 stored, pushes a
 * HelpCenterViewController, and reaches headers and cells through RowReach, which scrolls the
 * table as a person would. A question's entry in stateArray is "1" when closed and "0" when open.
 * The tests expect imaegStaterry to hold the same values, the arrow to show psd_down or psd_up to
 * match, and an open section to have one row per entry of its titleArray list.
 */
#include "AccountSteps.h"
#include "support/RowReach.h"
#include "support/TestMain.h"

#include "account/HelpCenterViewController.h"
#include "platform/Device.h"
#include "platform/NavigationController.h"
#include "platform/TableViewCell.h"
#include "platform/Window.h"

#include <QLabel>
#include <QPushButton>

namespace {

struct HelpScreen
{
    AccountApp app;
    HelpCenterViewController *screen = nullptr;

    HelpScreen()
    {
        AccountApp::prefs().setObject(QStringLiteral("10001"), "USERID");
        app.boot();
        auto *nav = qobject_cast<NavigationController *>(Window::shared().rootViewController());
        screen = new HelpCenterViewController;
        nav->pushViewController(screen, false);
        app.settle();
    }

    TableView *table() const { return screen->tableView(); }
    // A question further down is scrolled to, as a person does.
    QPushButton *questionButton(int section)
    {
        QWidget *header = RowReach::header(app.h, table(), section);
        return header ? header->findChild<QPushButton *>() : nullptr;
    }
    // Returns <missing> instead of failing, so a missing button or label shows up as a compare
    // mismatch naming the section.
    QString arrow(int section)
    {
        QPushButton *b = questionButton(section);
        QLabel *a = b ? b->findChild<QLabel *>(QStringLiteral("questionArrow%1").arg(section)) : nullptr;
        return a ? a->property("imageName").toString() : QStringLiteral("<missing>");
    }
    void toggle(int section) { QVERIFY(app.h.tap(questionButton(section))); }
    // Walks the table's row count for the section, so a closed section gives an empty list. Each
    // cell is scrolled into reach first, since rows further down may not exist until shown.
    QStringList answers(int section)
    {
        QStringList out;
        for (int r = 0; r < table()->numberOfRowsInSection(section); ++r) {
            TableViewCell *cell = RowReach::cell(app.h, table(), {section, r});
            QLabel *text = cell ? cell->findChild<QLabel *>(QStringLiteral("answerText")) : nullptr;
            out.append(text ? text->text() : QStringLiteral("<missing>"));
        }
        return out;
    }
    // Counts come from the table alone, with no scrolling, so reading them does not move the view.
    QList<int> rowCounts() const
    {
        QList<int> out;
        for (int s = 0; s < table()->numberOfSections(); ++s)
            out.append(table()->numberOfRowsInSection(s));
        return out;
    }
};

} // namespace

class HelpCentreTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void startsWithTenClosedQuestions()
    {
        HelpScreen f;
        QCOMPARE(f.screen->title(), QStringLiteral("帮助中心"));
        QCOMPARE(f.table()->style(), TableView::Style::Grouped);
        QCOMPARE(f.table()->geometry(), QRect(0, 0, Device::screenWidth(), Device::screenHeight() - 64));
        QCOMPARE(f.table()->numberOfSections(), 10);
        QCOMPARE(f.rowCounts(), QList<int>(10, 0));
        QCOMPARE(f.screen->stateArray(), QStringList(10, QStringLiteral("1")));
        for (int s = 0; s < 10; ++s) {
            QCOMPARE(f.arrow(s), QStringLiteral("psd_down"));
            // Tags start at 211, so question 5 (section 4) is tag 215.
            QCOMPARE(f.questionButton(s)->property("tag").toInt(), 211 + s);
            QCOMPARE(f.questionButton(s)->geometry(), QRect(0, 0, f.screen->view()->width(), 40));
            auto *q = RowReach::header(f.app.h, f.table(), s)
                          ->findChild<QLabel *>(QStringLiteral("questionText%1").arg(s));
            QCOMPARE(q->text(), f.screen->sectionArray().at(s));
        }
        QCOMPARE(f.screen->sectionArray().first(), QStringLiteral("Q1：Korvel软件怎么下载，怎么注册？"));
        QCOMPARE(f.screen->sectionArray().last(), QStringLiteral("Q10：多人AA，怎么支付？"));
        // Answers per question. Opening a section must give exactly this many rows, e.g. section 4
        // gives 4, as togglingQuestions expects.
        const QList<int> answerCounts{2, 3, 3, 3, 4, 1, 4, 1, 1, 1};
        for (int s = 0; s < 10; ++s)
            QCOMPARE(f.screen->titleArray().at(s).size(), answerCounts.at(s));
    }

    void togglingQuestions_data()
    {
        QTest::addColumn<QList<int>>("taps");
        QTest::addColumn<QList<int>>("rows");
        QTest::addColumn<QStringList>("states");

        // Sections are 0-based: index 4 is question 5, which opens to 4 rows.
        QList<int> fifthOpen(10, 0);
        fifthOpen[4] = 4;
        QStringList fifthState(10, "1");
        fifthState[4] = "0";
        QTest::newRow("question 5 opens") << QList<int>{4} << fifthOpen << fifthState;
        // A second tap on the same question closes it, back to ten closed sections.
        QTest::newRow("question 5 closes again")
            << QList<int>{4, 4} << QList<int>(10, 0) << QStringList(10, "1");

        // Opening question 1 does not close question 7: both stay open, with 2 and 4 rows.
        QList<int> firstAndSeventh(10, 0);
        firstAndSeventh[0] = 2;
        firstAndSeventh[6] = 4;
        QStringList bothStates(10, "1");
        bothStates[0] = bothStates[6] = "0";
        QTest::newRow("questions 1 and 7 together") << QList<int>{0, 6} << firstAndSeventh << bothStates;
    }
    void togglingQuestions()
    {
        QFETCH(QList<int>, taps);
        QFETCH(QList<int>, rows);
        QFETCH(QStringList, states);
        HelpScreen f;
        for (int s : taps)
            f.toggle(s);
        QCOMPARE(f.rowCounts(), rows);
        QCOMPARE(f.screen->stateArray(), states);
        // The arrow state list must move in step with stateArray on every tap.
        QCOMPARE(f.screen->imaegStaterry(), states);
        for (int s = 0; s < 10; ++s) {
            QCOMPARE(f.arrow(s), states.at(s) == "0" ? QStringLiteral("psd_up") : QStringLiteral("psd_down"));
            QCOMPARE(f.answers(s), states.at(s) == "0" ? f.screen->titleArray().at(s) : QStringList());
        }
    }

    void answerRowsShowTheirTexts()
    {
        HelpScreen f;
        f.toggle(4);
        QCOMPARE(f.answers(4).first(), QStringLiteral("AN：您好，Vek币有三大用途："));
        QCOMPARE(f.answers(4).at(2), QStringLiteral(" 2、购买道具：用户可以使用Vek币购买平台内的虚拟道具"));
        TableViewCell *cell = RowReach::cell(f.app.h, f.table(), {4, 0});
        // Every answer row is 60 high here, whatever its text.
        QCOMPARE(cell->height(), 60);
        // 260 wide where the window has room, else 10 points short of its edge.
        QCOMPARE(cell->findChild<QLabel *>(QStringLiteral("answerText"))->geometry(), QRect(67, 10, 243, 30));

        // Questions 8 and 9 share one answer.
        f.toggle(7);
        // Both are opened because a closed section's answers() is empty and would compare equal
        // trivially.
        f.toggle(8);
        QCOMPARE(f.answers(8), f.answers(7));
        QCOMPARE(f.answers(8),
                 QStringList{QStringLiteral(
                     "AN: 用户赚取的Vek币是不能提现的，您可以到Korvel超级联盟商家内抵现消费。")});
    }

    // Open state belongs to each screen: a second screen pushed on top starts all closed while the
    // first keeps question 3 open.
    void eachScreenStartsClosed()
    {
        HelpScreen f;
        f.toggle(2);
        auto *nav = f.screen->navigationController();
        auto *second = new HelpCenterViewController;
        nav->pushViewController(second, false);
        f.app.settle();
        QCOMPARE(second->stateArray(), QStringList(10, QStringLiteral("1")));
        QCOMPARE(f.screen->stateArray().at(2), QStringLiteral("0"));
    }
};

KORVEL_TEST_MAIN(HelpCentreTest)
#include "tst_help_centre.moc"
