/*
 * Exercises the followed-merchants screen, a merchant's message list and its cell, and the
 * merchant join form against a fake backend, one fresh FollowApp per test. Each test opens or
 * pushes a screen, lets answers land through idle(), and then reads the requests the screen sent
 * through last() and sent(), as well as the rows and widgets it built. Pull-to-refresh is driven
 * by calling the header and footer controls directly. Timed steps, such as stopping a refresh bar
 * or popping after a toast, only happen when the harness clock is advanced.
 */
#include "CommerceSteps.h"
#include "support/TestMain.h"

#include "account/AboutVekMoneyViewController.h"
#include "commerce/BuinessMangessCell.h"
#include "commerce/BuinessMangessViewController.h"
#include "commerce/BusinessDetailViewController.h"
#include "commerce/BusinessListViewController.h"
#include "commerce/FllowViewController.h"
#include "commerce/SellJoinViewController.h"
#include "commerce/ShopMessController.h"
#include "feed/NewsFindTableViewCell.h"
#include "platform/ImageView.h"
#include "platform/PullToRefresh.h"

#include <QLineEdit>
#include <QPlainTextEdit>

namespace {

using namespace commerce;

// Endpoints that tests read requests from, set answers on, or inject faults into. The followed and
// messages paths differ in spelling, so each must match what its screen sends.
const QString kFollowedPath = QStringLiteral("/app/mssager/businessMessager.html");
const QString kMessagesPath = QStringLiteral("/app/messager/businessMessagerList.html");
const QString kJoinPath = QStringLiteral("/app/new/business/join.html");

// One row as the followed endpoint returns it, with the name built from the id. The default
// distance of 350 is what the "350m" check reads, and a null distance is shown as "0m".
QVariantMap followed(int id, const QVariant &distance = 350)
{
    return QVariantMap{{"id", id},
                       {"name", QStringLiteral("商家%1").arg(id)},
                       {"title", "小店"},
                       {"photo4", ""},
                       {"distance", distance},
                       {"create_date", 1797127200000LL}};
}

struct FollowApp : App
{
    // A null type leaves the screen in its default mode, while "message" switches it to message
    // mode. The opener position given here is overridden by the stored one when the request is
    // built. push() hands back the same typed pointer once the screen is on the stack.
    FllowViewController *open(const QString &type = QString())
    {
        auto *screen = new FllowViewController;
        if (!type.isNull())
            screen->setType(type);
        screen->setLat({30.5f, 120.5f});
        return push(screen);
    }
    NewsFindTableViewCell *cell(FllowViewController *screen, int row)
    {
        // Section 0 only. qobject_cast yields null if the row's cell is not a
        // NewsFindTableViewCell, so callers check it before use.
        return qobject_cast<NewsFindTableViewCell *>(screen->tableView()->cellForRowAtIndexPath({0, row}));
    }
};

} // namespace

class FollowedMerchantsTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // The field list is compared in order, so both a reordered request and an extra field fail. A
    // page size of 10 gives 10 rows, page 2 adds three more to make 13, and a pull down replaces
    // the rows rather than appending, which brings the count back to 10.
    void theFirstPageIsAskedFromThePreferencePosition()
    {
        FollowApp app;
        FllowViewController *screen = app.open();
        QCOMPARE(screen->title(), QStringLiteral("我关注的商家"));
        const FakeBackend::Request r = app.last(kFollowedPath);
        QCOMPARE(r.fieldNames(), (QStringList{"memberId", "pageNo", "pageSize", "lat", "lng", "value"}));
        QCOMPARE(r.field("memberId"), kMe);
        QCOMPARE(r.field("pageNo"), QStringLiteral("1"));
        QCOMPARE(r.field("pageSize"), QStringLiteral("10"));
        // The opener's position gives way to the stored one.
        QCOMPARE(r.field("lat"), QStringLiteral("29.059999"));
        QCOMPARE(r.field("lng"), QStringLiteral("119.389999"));
        QCOMPARE(r.field("value"), QString(""));
        QCOMPARE(screen->dataAry().size(), 10);
        NewsFindTableViewCell *first = app.cell(screen, 0);
        // In the default mode the first row's sginimage stays hidden.
        QVERIFY(first && !first->sginimage()->isVisibleTo(first));
        // The next page, then a pull down back to page 1.
        PullToRefresh::of(screen->tableView())->footerBeginRefreshing();
        app.idle();
        QCOMPARE(app.last(kFollowedPath).field("pageNo"), QStringLiteral("2"));
        QCOMPARE(screen->dataAry().size(), 13);
        QVERIFY(!PullToRefresh::of(screen->tableView())->isFooterRefreshing());
        screen->tableView()->headerBeginRefreshing();
        app.idle();
        QCOMPARE(app.last(kFollowedPath).field("pageNo"), QStringLiteral("1"));
        QCOMPARE(screen->dataAry().size(), 10);
    }

    // The answer has three entries and one is null, so only two rows remain. A closed connection
    // must still stop the footer bar, and it leaves both the rows and the page counter unchanged.
    void nullRowsAreSkippedAndFailuresStopThePulls()
    {
        FollowApp app;
        app.fb.setAnswer(kFollowedPath,
                         App::okAnswer(QVariantList{followed(1), QVariant::fromValue(nullptr),
                                                    followed(2, QVariant::fromValue(nullptr))}));
        FllowViewController *screen = app.open();
        QCOMPARE(screen->dataAry().size(), 2);
        QCOMPARE(app.cell(screen, 0)->dantenceLabel()->text(), QStringLiteral("350m"));
        QCOMPARE(app.cell(screen, 1)->dantenceLabel()->text(), QStringLiteral("0m"));
        app.fb.setFault(kFollowedPath, FakeBackend::Fault::CloseConnection);
        PullToRefresh::of(screen->tableView())->footerBeginRefreshing();
        app.idle();
        QVERIFY(!PullToRefresh::of(screen->tableView())->isFooterRefreshing());
        // The page number stays with the last page that came, so the next pull asks page 2 again.
        QCOMPARE(screen->pageNum(), 1u);
        QCOMPARE(screen->dataAry().size(), 2);
    }

    // The search comes after a page-2 pull to show that it resets paging to 1. Searching also
    // takes focus away from the field, and an empty field sends an empty value rather than
    // dropping the field.
    void searchAsksPageOneWithTheWord()
    {
        FollowApp app;
        FllowViewController *screen = app.open();
        PullToRefresh::of(screen->tableView())->footerBeginRefreshing();
        app.idle();
        app.type("searchField", "温泉");
        app.tap("searchButton");
        app.idle();
        QCOMPARE(app.last(kFollowedPath).field("pageNo"), QStringLiteral("1"));
        QCOMPARE(app.last(kFollowedPath).field("value"), QStringLiteral("温泉"));
        // The two followed hot springs.
        QCOMPARE(screen->dataAry().size(), 2);
        QVERIFY(!screen->searchField()->hasFocus());
        screen->searchField()->clear();
        app.tap("searchButton");
        app.idle();
        QCOMPARE(app.last(kFollowedPath).field("value"), QString(""));
    }

    // A row tap opens the detail screen with that row's id. The pop is not animated, and idle()
    // runs before the next tap, so that the followed screen is on top again when "allMerchants" is
    // tapped.
    void rowsOpenTheMerchantOrTheSamplePage()
    {
        FollowApp app;
        FllowViewController *screen = app.open();
        const QString id = screen->dataAry().first().toMap().value("id").toString();
        screen->tableView()->selectRowAtIndexPath({0, 0});
        QVERIFY(app.waitForTop("BusinessDetailViewController"));
        QCOMPARE(app.top<BusinessDetailViewController>()->idString(), id);
        app.nav()->popViewControllerAnimated(false);
        app.idle();
        app.tap("allMerchants");
        QVERIFY(app.waitForTop("BusinessListViewController"));
        auto *list = app.top<BusinessListViewController>();
        QCOMPARE(list->typeStr(), QStringLiteral("list"));
        QCOMPARE(list->titleStr(), QStringLiteral("所有分类"));
    }

    // Message mode hides the distance icon and puts a time in the distance label. Selecting row 3
    // opens the sample page, and the final count of two shows that opening it sent no further
    // followed request.
    void theMessageModeShowsTimesAndTheSamplePage()
    {
        FollowApp app;
        FllowViewController *screen = app.open("message");
        QCOMPARE(screen->title(), QStringLiteral("我关注的商家"));
        NewsFindTableViewCell *first = app.cell(screen, 0);
        QVERIFY(!first->dantenceimage()->isVisibleTo(first));
        QVERIFY(first->dantenceLabel()->text().contains(':'));
        // The position is kept for further pages of messages.
        app.prefs().setObject("30.25", "latitude");
        PullToRefresh::of(screen->tableView())->footerBeginRefreshing();
        app.idle();
        QCOMPARE(app.last(kFollowedPath).field("lat"), QStringLiteral("29.059999"));
        screen->tableView()->selectRowAtIndexPath({0, 3});
        QVERIFY(app.waitForTop("ShopMessController"));
        auto *sample = app.top<ShopMessController>();
        QCOMPARE(sample->title(), ShopMessController::kSampleMerchant);
        QCOMPARE(sample->table()->numberOfRowsInSection(0), 10);
        QCOMPARE(app.sent(kFollowedPath).size(), 2);
    }

    // The merchant id and title come from setters called before push, so the first request and the
    // title already carry them. Page 1 holds 10 rows and page 2 adds 2 to make 12. A pull down
    // resets to page 1 and 10 rows.
    void merchantMessagesPageAndShowTheirTimes()
    {
        FollowApp app;
        auto *screen = new BuinessMangessViewController;
        screen->setBusinessId("201");
        screen->setTitleStr("婺州茶社");
        app.push(screen);
        QCOMPARE(screen->title(), QStringLiteral("婺州茶社"));
        FakeBackend::Request r = app.last(kMessagesPath);
        QCOMPARE(r.fieldNames(), (QStringList{"businessId", "pageNo", "pageSize"}));
        QCOMPARE(r.field("businessId"), QStringLiteral("201"));
        QCOMPARE(r.field("pageNo"), QStringLiteral("1"));
        QCOMPARE(r.field("pageSize"), QStringLiteral("10"));
        QCOMPARE(screen->dateArray().size(), 10);
        auto *cell = qobject_cast<BuinessMangessCell *>(screen->myTableView()->cellForRowAtIndexPath({0, 0}));
        QVERIFY(cell);
        QCOMPARE(cell->timerLabel()->text(), QStringLiteral("12月12日 18:00"));
        QCOMPARE(cell->activityLabel()->text(), QStringLiteral("冬至暖心汤包上市"));
        PullToRefresh::of(screen->myTableView())->footerBeginRefreshing();
        app.idle();
        QCOMPARE(app.last(kMessagesPath).field("pageNo"), QStringLiteral("2"));
        QCOMPARE(screen->dateArray().size(), 12);
        // The footer bar stops only after kRefreshDelayMs of harness time, not when the answer
        // lands.
        app.h.advance(BuinessMangessViewController::kRefreshDelayMs);
        QVERIFY(!PullToRefresh::of(screen->myTableView())->isFooterRefreshing());
        screen->myTableView()->headerBeginRefreshing();
        app.idle();
        QCOMPARE(app.last(kMessagesPath).field("pageNo"), QStringLiteral("1"));
        QCOMPARE(screen->dateArray().size(), 10);
    }

    // An empty text gives the base height of 205, and 200 characters must add more than 40 to it.
    // The harness is built before any widget.
    void aMessageRowGrowsWithItsText()
    {
        AppHarness h;
        QCOMPARE(BuinessMangessCell::heightForCellWithData({{"text", ""}}), 205.0);
        QVERIFY(BuinessMangessCell::heightForCellWithData({{"text", QString(200, QChar(u'字'))}}) >
                205.0 + 40);
        BuinessMangessCell cell(QStringLiteral("cell"));
        cell.resize(320, 215);
        // The title's markup must stay literal: the label is plain text and shows the tags
        // themselves. With an empty text the background keeps the 205 base height.
        cell.updateCellWithData({{"img", ""}, {"title", "<i>新品</i>"}, {"text", ""}, {"create_date", "0"}});
        QCOMPARE(cell.timerLabel()->text(), QStringLiteral("01月01日 08:00"));
        QCOMPARE(cell.activityLabel()->text(), QStringLiteral("<i>新品</i>"));
        QCOMPARE(cell.activityLabel()->textFormat(), Qt::PlainText);
        QCOMPARE(cell.bgView()->height(), 205);
    }

    // The alerts must come in this order: name, contact, phone, phone, description. A single space
    // passes the name check and is sent as it is. A phone starting with 12 and a 10-digit phone
    // are both rejected. No join request goes out until every check passes.
    void theJoinFormChecksInOrder()
    {
        FollowApp app;
        auto *form = app.push(new SellJoinViewController);
        QCOMPARE(form->title(), QStringLiteral("商家加盟"));
        QVERIFY(form->lebelText()->isVisible());
        const QStringList expected{"温馨提示|商家名称不能为空", "温馨提示|联系人不能为空",
                                   "温馨提示|电话号码格式不正确", "温馨提示|电话号码格式不正确",
                                   "温馨提示|加盟说明不能为空"};
        QStringList seen;
        // Each submit collects the alerts it raised and then dismisses them, so the next tap
        // starts from a screen with no alerts.
        auto submit = [&] {
            app.tap("rigjtButtom");
            seen += app.alertTexts();
            app.dismissAlerts();
        };
        submit();
        app.type("nameField", " ");
        submit();
        app.type("contactField", "王老板");
        app.type("phoneField", "12812345678");
        submit();
        app.type("phoneField", "1381234567");
        submit();
        app.type("phoneField", "13812345678");
        submit();
        QCOMPARE(seen, expected);
        QVERIFY(app.sent(kJoinPath).isEmpty());
        // The placeholder hides when the text view takes focus, and it stays hidden after focus
        // leaves once the view holds text.
        form->textview()->setFocus();
        app.h.processEvents();
        QVERIFY(!form->lebelText()->isVisible());
        app.h.type(form->textview(), "我们是一家面馆");
        form->nameField()->setFocus();
        app.h.processEvents();
        QVERIFY(!form->lebelText()->isVisible());
        app.tap("rigjtButtom");
        app.idle();
        const FakeBackend::Request r = app.last(kJoinPath);
        QCOMPARE(r.fieldNames(), (QStringList{"name", "contact", "phone", "description"}));
        QCOMPARE(r.field("name"), QStringLiteral(" "));
        QCOMPARE(r.field("description"), QStringLiteral("我们是一家面馆"));
    }

    // On success, a toast appears while the stack stays at three screens: the root plus the two
    // pushed. After 1100 ms and settle(), everything above the root is popped.
    void anAcceptedApplicationGoesToTheRoot()
    {
        FollowApp app;
        app.push(new AboutVekMoneyViewController);
        auto *form = app.push(new SellJoinViewController);
        form->nameField()->setText("面馆");
        form->contactField()->setText("王");
        form->phoneField()->setText("13812345678");
        form->textview()->setPlainText("说明");
        app.tap("rigjtButtom");
        app.idle();
        QVERIFY(app.h.toasts().contains(QStringLiteral("申请已提交，我们会在3个工作日内联系您")));
        QCOMPARE(app.nav()->viewControllers().size(), 3);
        app.h.advance(1100);
        app.settle();
        QCOMPARE(app.nav()->viewControllers().size(), 1);
        // A refusal keeps the form filled and says nothing.
        auto *again = app.push(new SellJoinViewController);
        again->nameField()->setText("面馆");
        again->contactField()->setText("王");
        again->phoneField()->setText("13812345678");
        again->textview()->setPlainText("说明");
        // A status of 0 counts as a refusal: no navigation follows, and the form keeps its input
        // even after the same delay.
        app.fb.setAnswer(kJoinPath, QVariantMap{{"status", 0}, {"msg", "已申请过"}});
        app.tap("rigjtButtom");
        app.idle();
        app.h.advance(1100);
        QCOMPARE(app.h.topScreen(), again);
        QCOMPARE(again->nameField()->text(), QStringLiteral("面馆"));
    }
};

KORVEL_TEST_MAIN(FollowedMerchantsTest)
#include "tst_followed_merchants.moc"
