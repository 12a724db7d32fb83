#include "CommerceSteps.h"
#include "support/TestMain.h"
#include "support/WindowPointer.h"

#include "commerce/BuinessMangessViewController.h"
#include "commerce/BusinessListViewController.h"
#include "commerce/BusinessList_list.h"
#include "commerce/FllowViewController.h"
#include "commerce/MyMoneydeileViewController.h"
#include "commerce/MyShiwuViewController.h"
#include "commerce/unopened/MyOrderViewController.h"

namespace {

using namespace commerce;

struct Paged
{
    QString path;
    QString pageField;
};

const QHash<QString, Paged> kLists{
    {"ledger", {"/app/new/member/consumptionList.html", "pageNo"}},
    {"prizes", {"/app/member/myEntity.html", "pageNo"}},
    {"orders", {"/app/member/myOrder.html", "pageNo"}},
    {"merchants", {"/app/new/business/findMainBusinessList.html", "page"}},
    {"merchant messages", {"/app/messager/businessMessagerList.html", "pageNo"}},
    {"followed merchants", {"/app/mssager/businessMessager.html", "pageNo"}},
};

TableView *open(App &app, const QString &list)
{
    if (list == "ledger")
        return app.push(new MyMoneydeileViewController)->table();
    if (list == "prizes")
        return app.push(new MyShiwuViewController)->tableView();
    if (list == "orders")
        return app.push(new MyOrderViewController)->table();
    if (list == "merchants") {
        auto *screen = new BusinessListViewController;
        screen->setTypeStr(QStringLiteral("list"));
        screen->setTitleStr(QStringLiteral("所有分类"));
        return app.push(screen)->list()->tableview();
    }
    if (list == "merchant messages") {
        auto *screen = new BuinessMangessViewController;
        screen->setBusinessId(QStringLiteral("201"));
        screen->setTitleStr(QStringLiteral("婺州茶社"));
        return app.push(screen)->myTableView();
    }
    auto *screen = new FllowViewController;
    screen->setLat({29.06f, 119.39f});
    return app.push(screen)->tableView();
}

} // namespace

// Every paged list asks the page after the last one that came: a page that
// failed is asked again on the next pull, never skipped.
class PagedListsTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void aFailedPageIsAskedAgain_data()
    {
        QTest::addColumn<QString>("list");
        QTest::addColumn<QString>("failure");
        for (const char *list :
             {"ledger", "prizes", "orders", "merchants", "merchant messages", "followed merchants"}) {
            for (const char *failure : {"connection dropped", "refused"})
                QTest::addRow("%s, %s", list, failure)
                    << QString::fromLatin1(list) << QString::fromLatin1(failure);
        }
    }
    void aFailedPageIsAskedAgain()
    {
        QFETCH(QString, list);
        QFETCH(QString, failure);
        const Paged paged = kLists.value(list);
        App app;
        TableView *table = open(app, list);
        QVERIFY(table);
        QCOMPARE(app.last(paged.path).field(paged.pageField), QStringLiteral("1"));
        const auto pull = [&] {
            const int before = int(app.sent(paged.path).size());
            // Some lists end the pull a second after it began, whatever the answer.
            app.h.advance(BusinessList_list::kRefreshDelayMs);
            app.idle();
            if (!WindowPointer::pullUp(table))
                return QString();
            app.idle();
            app.h.advance(BusinessList_list::kRefreshDelayMs);
            app.idle();
            const auto sent = app.sent(paged.path);
            return int(sent.size()) == before + 1 ? sent.last().field(paged.pageField) : QString();
        };

        if (failure == "refused")
            app.fb.setAnswer(paged.path, QVariantMap{{"status", 0}, {"msg", "系统繁忙"}});
        else
            app.fb.setFault(paged.path, FakeBackend::Fault::CloseConnection);
        QCOMPARE(pull(), QStringLiteral("2"));
        app.fb.reset();
        app.dismissAlerts();
        QCOMPARE(pull(), QStringLiteral("2"));
        QCOMPARE(pull(), QStringLiteral("3"));
    }
};

KORVEL_TEST_MAIN(PagedListsTest)
#include "tst_paged_lists.moc"
