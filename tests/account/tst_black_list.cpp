/*
 * Tests the blacklist screen and its model: the initial BackList files a name under, the grouping
 * of rows into lettered sections sorted by key, screens left empty by empty or unreadable answers,
 * the letter index's scrolling, opening a member's page from a row, the cell class alone, and
 * Engine::groupAnswer. BlackListScreen stores USERID 10001 before the app boots; open() then
 * boots, pushes the screen, waits for the list request and for the network handler to hold no
 * items, and processes events so the table is filled. headers() and rowNames() read the table back
 * section by section for comparison.
 */
#include "AccountSteps.h"
#include "support/TestMain.h"

#include "account/BackList.h"
#include "account/BlackListTableViewCell.h"
#include "account/BlackListViewController.h"
#include "account/Engine.h"
#include "account/LookFileViewController.h"
#include "feed/GiftsView.h"
#include "net/BVNetworkHandler.h"
#include "platform/NavigationController.h"
#include "platform/TableViewCell.h"
#include "platform/Window.h"

#include <QLabel>
#include <QPushButton>
#include <QScrollBar>

namespace {

const QString kBlackList = QStringLiteral("/app/new/member/blackList.html");
const QString kDetail = QStringLiteral("/app/new/member/memberDetails.html");

// The name is a QVariant so tests can pass a null or leave the key out.
QVariantMap row(qint64 id, const QVariant &name)
{
    return QVariantMap{{"id", id}, {"name", name}};
}

// Rows go under data.backList; the status defaults to 1 and is set to 0 only by the refusal test.
QVariantMap answerWith(const QVariantList &rows, int status = 1)
{
    return QVariantMap{{"status", status}, {"msg", "查询成功"}, {"data", QVariantMap{{"backList", rows}}}};
}

struct BlackListScreen
{
    AccountApp app;
    BlackListViewController *screen = nullptr;

    // USERID is set before boot, so the list request sends it as memberId.
    BlackListScreen() { AccountApp::prefs().setObject(QStringLiteral("10001"), "USERID"); }

    void open()
    {
        app.boot();
        auto *nav = qobject_cast<NavigationController *>(Window::shared().rootViewController());
        screen = new BlackListViewController;
        nav->pushViewController(screen, false);
        app.settle();
        QVERIFY(app.waitForRequest(kBlackList));
        // An empty item list means the request has finished, not just started.
        QVERIFY(app.h.waitUntil([] { return BVNetworkHandler::sharedInstance().networkItems().isEmpty(); }));
        app.h.processEvents();
    }
    void openWith(const QVariant &answer)
    {
        app.fb.setAnswer(kBlackList, answer);
        open();
    }
    QStringList headers() const
    {
        QStringList out;
        TableView *t = screen->tableView();
        for (int s = 0; s < t->numberOfSections(); ++s) {
            auto *l =
                t->headerViewForSection(s)->findChild<QLabel *>(QStringLiteral("sectionTitle%1").arg(s));
            // A missing label yields a marker text, so a missing header shows up as a failed
            // comparison rather than a crash.
            out.append(l ? l->text() : QStringLiteral("<missing>"));
        }
        return out;
    }
    QList<QStringList> rowNames() const
    {
        QList<QStringList> out;
        TableView *t = screen->tableView();
        for (int s = 0; s < t->numberOfSections(); ++s) {
            QStringList names;
            for (int r = 0; r < t->numberOfRowsInSection(s); ++r)
                names.append(t->cellForRowAtIndexPath({s, r})->textLabel()->text());
            out.append(names);
        }
        return out;
    }
};

} // namespace

class BlackListTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initialOfName_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("initial");
        // Chinese names give the uppercase pinyin initial, Latin letters give the uppercase base
        // letter without accent, and digits and signs stay as they are. A character outside the
        // basic plane stays whole, both halves of its surrogate pair, and an empty or null name
        // gives "#".
        QTest::newRow("Chinese") << QStringLiteral("李明") << QStringLiteral("L");
        QTest::newRow("Chinese zh") << QStringLiteral("张三") << QStringLiteral("Z");
        QTest::newRow("Chinese with tone mark in pinyin") << QStringLiteral("吕布") << QStringLiteral("L");
        QTest::newRow("Latin lower case") << QStringLiteral("lily") << QStringLiteral("L");
        QTest::newRow("Latin with accent") << QStringLiteral("émile") << QStringLiteral("E");
        QTest::newRow("digit") << QStringLiteral("7号") << QStringLiteral("7");
        QTest::newRow("sign") << QStringLiteral("@home") << QStringLiteral("@");
        QTest::newRow("outside the basic plane") << QStringLiteral("😀小雨") << QStringLiteral("😀");
        QTest::newRow("empty") << QStringLiteral("") << QStringLiteral("#");
        QTest::newRow("absent") << QString() << QStringLiteral("#");
    }
    void initialOfName()
    {
        QFETCH(QString, name);
        QFETCH(QString, initial);
        QCOMPARE(BackList::initialOfName(name), initial);
        const BackList record = BackList::modelObjectWithDictionary(QVariantMap{{"name", name}});
        // A null name is stored as an empty string, and pinyinName holds the same initial as
        // initialOfName.
        QCOMPARE(record.name, name.isNull() ? QStringLiteral("") : name);
        QCOMPARE(record.pinyinName, initial);
    }

    void groupsRowsIntoSections()
    {
        BlackListScreen f;
        f.openWith(
            answerWith({row(1, "李明"), row(2, "lily"), row(3, "张三"), row(4, "7号"), row(5, "Amy")}));
        QCOMPARE(f.screen->title(), QStringLiteral("黑名单"));
        const auto request = f.app.fb.requestsFor(kBlackList);
        QCOMPARE(request.size(), 1);
        // The request carries only memberId and no other field.
        QCOMPARE(request.first().fieldNames(), QStringList{"memberId"});
        QCOMPARE(request.first().field("memberId"), QStringLiteral("10001"));

        // Section keys are sorted, with the digit before the letters. Within "L" the rows keep the
        // answer's order (id 1, then id 2) rather than being sorted by name.
        QCOMPARE(f.screen->dataArray(), (QStringList{"7", "A", "L", "Z"}));
        QCOMPARE(f.headers(), (QStringList{"7", "A", "L", "Z"}));
        QCOMPARE(f.rowNames(), (QList<QStringList>{{"7号"}, {"Amy"}, {"李明", "lily"}, {"张三"}}));
        const QVariantList l = f.screen->dataDictionary().value("L").toList();
        QCOMPARE(l.size(), 2);
        QCOMPARE(l.at(0).toMap().value("id").toLongLong(), 1);
        QCOMPARE(l.at(1).toMap().value("id").toLongLong(), 2);
        TableViewCell *cell = f.screen->tableView()->cellForRowAtIndexPath({2, 0});
        QCOMPARE(cell->height(), 49);
        QCOMPARE(f.screen->tableView()->headerViewForSection(0)->height(), 20);
    }

    void emptyOrUnreadableAnswersShowNothing_data()
    {
        QTest::addColumn<QVariant>("answer");
        QTest::addColumn<int>("fault");
        // -1 means no fault is set, and an invalid answer leaves the fixture's own answer. Rows:
        // an empty list, no data, rows given as a string, an HTML 500 page, a closed connection,
        // and a fault named SwappedContainers.
        QTest::newRow("no rows") << QVariant(answerWith({})) << -1;
        QTest::newRow("no data") << QVariant(QVariantMap{{"status", 1}}) << -1;
        QTest::newRow("rows not a list")
            << QVariant(QVariantMap{{"status", 1}, {"data", QVariantMap{{"backList", "x"}}}}) << -1;
        QTest::newRow("no JSON") << QVariant() << int(FakeBackend::Fault::Html500);
        QTest::newRow("request fails") << QVariant() << int(FakeBackend::Fault::CloseConnection);
        QTest::newRow("containers swapped")
            << QVariant(answerWith({row(1, "李明")})) << int(FakeBackend::Fault::SwappedContainers);
    }
    void emptyOrUnreadableAnswersShowNothing()
    {
        QFETCH(QVariant, answer);
        QFETCH(int, fault);
        BlackListScreen f;
        if (answer.isValid())
            f.app.fb.setAnswer(kBlackList, answer);
        if (fault >= 0)
            f.app.fb.setFault(kBlackList, FakeBackend::Fault(fault));
        f.open();
        QCOMPARE(f.screen->tableView()->numberOfSections(), 0);
        QVERIFY(f.screen->dataArray().isEmpty());
        // Even with no sections, the search bar and exactly one letter index of 26 buttons are
        // built.
        QVERIFY(f.app.h.find("searchBar")->isVisible());
        QVERIFY(f.app.h.find("searchField"));
        QCOMPARE(f.app.h.findAll("letterIndex").size(), 1);
        QCOMPARE(f.app.h.find("letterIndex")->findChildren<QPushButton *>().size(), 26);
    }

    void refusedAnswerStillLists()
    {
        // Rows count whatever the status says.
        BlackListScreen f;
        // Status 0 is passed, yet the row is still listed under "B".
        f.openWith(answerWith({row(9, "Bob")}, 0));
        QCOMPARE(f.headers(), QStringList{"B"});
    }

    void nullOrMissingNamesGoUnderHash()
    {
        BlackListScreen f;
        QVariantMap noName{{"id", 8}};
        // A null name and a missing name both land under "#", which sorts before "Z", and both
        // show empty text.
        f.openWith(answerWith({row(6, QVariant::fromValue(nullptr)), noName, row(7, "Zed")}));
        QCOMPARE(f.headers(), (QStringList{"#", "Z"}));
        QCOMPARE(f.rowNames().first(), (QStringList{"", ""}));
    }

    void indexScrollsToTheSection()
    {
        BlackListScreen f;
        QVariantList rows;
        for (int i = 0; i < 8; ++i)
            rows.append(row(100 + i, QStringLiteral("a%1").arg(i)));
        for (int i = 0; i < 8; ++i)
            rows.append(row(200 + i, QStringLiteral("m%1").arg(i)));
        for (int i = 0; i < 8; ++i)
            rows.append(row(300 + i, QStringLiteral("z%1").arg(i)));
        f.openWith(answerWith(rows));
        TableView *table = f.screen->tableView();
        QCOMPARE(f.screen->dataArray(), (QStringList{"A", "M", "Z"}));
        QScrollBar *bar = table->verticalScrollBar();
        QCOMPARE(bar->value(), 0);

        auto *m = f.app.h.find<QPushButton>("indexButtonM");
        // Buttons start at y 15 and step 15 each; M is letter 12 counting from 0, so its top is 15
        // + 180 = 195.
        QCOMPARE(m->geometry(), QRect(0, 15 + 15 * 12, 15, 10));
        QVERIFY(f.app.h.tap(m));
        // Section M starts after A's header and rows and its own header.
        const int firstRowTop = 20 + 8 * 49 + 20;
        // The tap centres M's first row: 432 + 24 (49 / 2, integer division) minus half the
        // viewport. A viewport of 400 would give 256.
        QCOMPARE(bar->value(), firstRowTop + 49 / 2 - table->viewport()->height() / 2);
        QCOMPARE(table->numberOfSections(), 3);

        // No section under "B": nothing moves.
        const int before = bar->value();
        QVERIFY(f.app.h.tap(QStringLiteral("indexButtonB")));
        QCOMPARE(bar->value(), before);

        // Searching changes nothing.
        f.app.type(QStringLiteral("searchField"), QStringLiteral("m1"));
        // Searching for "m1" leaves all three sections and all 8 rows of M in place.
        QVERIFY(f.app.h.tap(QStringLiteral("searchButton")));
        QCOMPARE(table->numberOfSections(), 3);
        QCOMPARE(table->numberOfRowsInSection(1), 8);
    }

    void rowOpensTheMembersPage()
    {
        BlackListScreen f;
        f.openWith(answerWith({row(10002, "苏晴"), row(10003, "Sam"), row(10004, "Tom")}));
        // 苏晴 and Sam both fall under "S", in answer order, and Tom under "T", so section 0 row 1
        // is Sam, id 10003.
        QCOMPARE(f.rowNames(), (QList<QStringList>{{"苏晴", "Sam"}, {"Tom"}}));
        // Cleared so that first() reads the details request this tap sends.
        f.app.fb.clearRequests();
        QVERIFY(f.app.h.tap(f.screen->tableView()->cellForRowAtIndexPath({0, 1})));
        QVERIFY(f.app.waitForTop(QStringLiteral("LookFileViewController")));
        auto *page = qobject_cast<LookFileViewController *>(f.app.h.topScreen());
        QVERIFY(page);
        QCOMPARE(page->idStr().toLongLong(), 10003);
        QCOMPARE(page->userType(), QStringLiteral("usertype"));
        QVERIFY(f.app.waitForRequest(kDetail));
        QCOMPARE(f.app.fb.requestsFor(kDetail).first().field("memberId"), QStringLiteral("10003"));
    }

    void unusedCellClass()
    {
        BlackListTableViewCell cell;
        QCOMPARE(cell.nameLabel()->text(), QStringLiteral("天天饮食"));
        QCOMPARE(cell.pinyinName(), QStringLiteral("T"));
        QCOMPARE(cell.nameLabel()->geometry(), QRect(77, 12, 100, 25));
        // The text is set as given, and PlainText format shows the markup literally instead of
        // rendering it.
        cell.dataWithDic(QVariantMap{{"name", "<b>x</b>"}});
        QCOMPARE(cell.nameLabel()->text(), QStringLiteral("<b>x</b>"));
        QCOMPARE(cell.nameLabel()->textFormat(), Qt::PlainText);
    }

    void engineGroupsInAnswerOrder()
    {
        const QVariantMap grouping = Engine::groupAnswer(
            answerWith({row(1, "李明"), row(2, "lily"), row(3, "张三"), QVariant(5).toMap()}));
        QCOMPARE(grouping.keys(), (QStringList{"#", "L", "Z"}));
        QCOMPARE(grouping.value("L").toList(), (QVariantList{row(1, "李明"), row(2, "lily")}));
        QVERIFY(Engine::groupAnswer(QVariant()).isEmpty());
        // A null answer and a list that holds no maps both give an empty grouping.
        QVERIFY(Engine::groupAnswer(QVariantList{1, 2}).isEmpty());
    }
};

KORVEL_TEST_MAIN(BlackListTest)
#include "tst_black_list.moc"
