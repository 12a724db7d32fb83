/*
 * Qt Test suite that drives the city chooser through an app harness, checking what is shown and
 * what happens after a choice or a back tap. Before each test, init puts a Presenter at the root
 * of the shared window and has it present its chooser modally, so every test starts with the
 * chooser on top. Tests then tap cells or the back button and check three things: the window's
 * modal stack, the "cityString" preference, and the choices the Presenter recorded as delegate.
 * The Presenter creates one chooser and keeps it alive across presentations, so presenting again
 * reuses the same controller.
 */
#include "support/AppHarness.h"
#include "support/TestMain.h"

#include "app/TabBarView.h"
#include "location/CityViewController.h"
#include "location/CityViewControllerDelegate.h"
#include "platform/NavigationBar.h"
#include "platform/NavigationController.h"
#include "platform/Preferences.h"
#include "platform/TableViewCell.h"
#include "platform/Window.h"

#include <QLabel>
#include <QtTest>

namespace {

// Stands where the drawer container will: presents the chooser in a new
// navigation controller each time and hears the choice.
class Presenter : public ViewController, public CityViewControllerDelegate
{
public:
    // One record per delegate callback: the row and title as passed, plus whether the window's
    // modal stack was still non-empty when the call arrived.
    struct Choice
    {
        int row;
        QString city;
        bool chooserStillOnScreen;
    };
    QList<Choice> choices;
    CityViewController *chooser = new CityViewController;
    // The chooser is made once per Presenter and held by this handle, so each presentChooser call
    // wraps the same controller in a new navigation controller; presentedAgainKeepsItsView depends
    // on this.
    ViewController::KeepAlive holdChooser = chooser->keepAlive();

    Presenter() { chooser->setDelegate(this); }
    ~Presenter() override { holdChooser.reset(); }

    void presentChooser() { presentViewController(new NavigationController(chooser), true); }
    void selectedNmuber(int row, const QString &title) override
    {
        // chooserStillOnScreen is read from the shared window at call time; choosingCloses expects
        // it false, meaning the delegate hears the choice only after dismissal.
        choices.append({row, title, !Window::shared().modalStack().isEmpty()});
    }
};

// Walks every widget named "cityCell" and returns the first TableViewCell whose label text equals
// city, or nullptr if none matches; callers pass the result straight to tap inside QVERIFY.
TableViewCell *cellShowing(AppHarness &h, const QString &city)
{
    for (QWidget *w : h.findAll(QStringLiteral("cityCell"))) {
        auto *cell = qobject_cast<TableViewCell *>(w);
        if (cell && cell->textLabel()->text() == city)
            return cell;
    }
    return nullptr;
}

} // namespace

class TestCityChooser : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void screenShowsTheServedCities();
    void choosingCloses_data();
    void choosingCloses();
    void backButtonClosesWithoutChoice();
    void choiceWithoutListener();
    void presentedAgainKeepsItsView();
    void groupedListByLetter();

private:
    std::unique_ptr<AppHarness> m_harness;
    Presenter *m_presenter = nullptr;
};

void TestCityChooser::init()
{
    m_harness = std::make_unique<AppHarness>();
    m_presenter = new Presenter;
    m_presenter->setTitle(QStringLiteral("Korvel"));
    // The presenter sits in its own navigation controller as the window root, so topScreen comes
    // back to it once the modal chooser closes.
    Window::shared().setRootViewController(new NavigationController(m_presenter));
    Window::shared().makeKeyAndVisible();
    m_presenter->presentChooser();
    // Lets the modal presentation settle before the test inspects the screen.
    m_harness->processEvents();
}

void TestCityChooser::cleanup()
{
    m_harness.reset();
    m_presenter = nullptr;
}

void TestCityChooser::screenShowsTheServedCities()
{
    CityViewController *chooser = m_presenter->chooser;
    QCOMPARE(m_harness->topScreen(), chooser);
    QCOMPARE(chooser->navigationController()->navigationBar()->title(), QStringLiteral("切换城市"));
    QVERIFY(!chooser->tabBar()->isVisible());

    TableView *table = m_harness->find<TableView>(QStringLiteral("cityTable"));
    QVERIFY(table);
    // Laid out when the view still had the screen's size: it fills the area under the bar.
    QCOMPARE(table->geometry(), QRect(0, 0, 320, 568 - 64));
    // For example, 568 screen height minus 64 for the bar gives 504, which must match the
    // chooser's view height.
    QCOMPARE(table->geometry().height(), chooser->view()->height());
    QVERIFY(table->verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOff);

    auto *title = m_harness->find<QLabel>(QStringLiteral("sectionTitle"));
    QVERIFY(title);
    QCOMPARE(title->text(), QStringLiteral("热门城市"));
    QCOMPARE(title->geometry(), QRect(13, 0, 250, 20));
    QCOMPARE(title->font().pixelSize(), 12);
    QWidget *header = table->headerViewForSection(0);
    QCOMPARE(header->height(), 20);
    QCOMPARE(header->palette().color(QPalette::Window), QColor(182, 182, 182));

    QCOMPARE(table->numberOfSections(), 1);
    QStringList shown;
    // Rows sit below the 20 px header at 44 px each: row 0 at y 20, row 3 at 20 + 3*44 = 152.
    for (int row = 0; row < table->numberOfRowsInSection(0); ++row) {
        TableViewCell *cell = table->cellForRowAtIndexPath({0, row});
        QCOMPARE(cell->reuseIdentifier(), QStringLiteral("cell"));
        QCOMPARE(cell->textLabel()->font().pixelSize(), 13);
        QCOMPARE(cell->y(), 20 + row * 44);
        shown.append(cell->textLabel()->text());
    }
    // Four served cities in this order; the row indices in choosingCloses_data refer to these
    // positions.
    QCOMPARE(shown, (QStringList{"金华市", "义乌市", "丽水市", "衢州市"}));

    // No highlight on a tap: the press leaves the row as it was.
    TableViewCell *cell = cellShowing(*m_harness, QStringLiteral("义乌市"));
    QTest::mousePress(cell, Qt::LeftButton, Qt::NoModifier, cell->rect().center());
    QVERIFY(!cell->isHighlighted());
    m_harness->screenshot(QStringLiteral("city-chooser"));
}

void TestCityChooser::choosingCloses_data()
{
    QTest::addColumn<QString>("city");
    QTest::addColumn<int>("row");

    // Each row pairs a city with its index in the served list; the row name is only a label and
    // may differ from the city.
    QTest::newRow("丽水市") << "丽水市" << 2;
    QTest::newRow("衢州市 keeps one 市") << "衢州市" << 3;
    QTest::newRow("the first row") << "金华市" << 0;
}

void TestCityChooser::choosingCloses()
{
    QFETCH(QString, city);
    QFETCH(int, row);

    // One tap must close the modal, return to the presenter, store the city under "cityString" and
    // call the delegate exactly once.
    QVERIFY(m_harness->tap(cellShowing(*m_harness, city)));

    QVERIFY(Window::shared().modalStack().isEmpty());
    QCOMPARE(m_harness->topScreen(), m_presenter);
    QCOMPARE(Preferences::standardUserDefaults().objectForKey("cityString"), QVariant(city));
    QCOMPARE(m_presenter->choices.size(), 1);
    QCOMPARE(m_presenter->choices.first().row, row);
    QCOMPARE(m_presenter->choices.first().city, city);
    // Told only once the chooser had gone.
    QVERIFY(!m_presenter->choices.first().chooserStillOnScreen);
}

void TestCityChooser::backButtonClosesWithoutChoice()
{
    QWidget *back = m_harness->find(QStringLiteral("leftButton"));
    QVERIFY(back);
    QCOMPARE(back->size(), QSize(44, 43));
    QCOMPARE(back->accessibleName(), QStringLiteral("返回"));
    QVERIFY(m_harness->tap(back));

    QVERIFY(Window::shared().modalStack().isEmpty());
    // The key must be absent altogether, not merely empty.
    QVERIFY(!Preferences::standardUserDefaults().hasKey("cityString"));
    QVERIFY(m_presenter->choices.isEmpty());
}

void TestCityChooser::choiceWithoutListener()
{
    // A listener that has gone is not told; the choice is still kept.
    auto *gone = new Presenter;
    // The second Presenter also makes its own chooser, unrelated to the one on screen; only its
    // delegate role is used before it is deleted.
    m_presenter->chooser->setDelegate(gone);
    delete gone;
    QVERIFY(m_harness->tap(cellShowing(*m_harness, QStringLiteral("丽水市"))));
    QCOMPARE(Preferences::standardUserDefaults().stringForKey("cityString"), QStringLiteral("丽水市"));
    // m_presenter hears nothing either, since it is no longer the chooser's delegate.
    QVERIFY(m_presenter->choices.isEmpty());
}

void TestCityChooser::presentedAgainKeepsItsView()
{
    CityViewController *chooser = m_presenter->chooser;
    QWidget *firstView = chooser->view();
    // Closes via the back button, then presents the same chooser again; the view pointer is
    // compared to show the view was not rebuilt.
    QVERIFY(m_harness->tap(QStringLiteral("leftButton")));
    m_harness->processEvents();

    m_presenter->presentChooser();
    m_harness->processEvents();
    QCOMPARE(m_harness->topScreen(), chooser);
    QCOMPARE(chooser->view(), firstView);
    // The reopened chooser still reports to m_presenter, because the delegate was set once in the
    // Presenter constructor.
    QVERIFY(m_harness->tap(cellShowing(*m_harness, QStringLiteral("义乌市"))));
    QCOMPARE(m_presenter->choices.size(), 1);
    QCOMPARE(m_presenter->choices.first().city, QStringLiteral("义乌市"));
}

void TestCityChooser::groupedListByLetter()
{
    CityViewController *chooser = m_presenter->chooser;
    // Duplicates are dropped, keeping each letter's first occurrence: J,H,J,L,H becomes J,H,L.
    QCOMPARE(CityViewController::arrayWithMemberIsOnly({"J", "H", "J", "L", "H"}),
             (QStringList{"J", "H", "L"}));
    chooser->getCityData();
    chooser->creatRight();
    m_harness->processEvents();

    // The served cities stay first; each letter's title goes with its own list.
    QCOMPARE(chooser->sectionArray().size(), chooser->dataArray().size());
    QCOMPARE(chooser->sectionArray().mid(0, 3), (QStringList{"热门城市", "H", "J"}));
    QCOMPARE(chooser->dataArray().at(2), (QStringList{"嘉兴市", "金华市"}));
    QCOMPARE(chooser->tableView()->numberOfSections(), chooser->dataArray().size());

    const QList<QWidget *> letters = m_harness->findAll(QStringLiteral("cityIndexButton"));
    // One index button per letter; the served-cities section gets none, hence the minus one.
    QCOMPARE(letters.size(), chooser->sectionArray().size() - 1);
    QWidget *column = m_harness->find(QStringLiteral("cityIndex"));
    // The column is 20 px wide at x 295 (320 - 25), with 10 px per letter, so five letters give a
    // height of 50.
    QCOMPARE(column->geometry(), QRect(320 - 25, 0, 20, int(letters.size()) * 10));
}

KORVEL_TEST_MAIN(TestCityChooser)
#include "tst_citychooser.moc"
