/*
 * Drives the merchant detail page and the screens it leads to (package detail, purchase
 * confirmation, transfer, map, messages, share panel) against a fake backend, and checks what each
 * one shows, sends and refuses. The helpers build answer fixtures (merchant, package, package
 * list, activity) as QVariantMaps. PageApp installs the detail answer before a page opens, because
 * the page asks for it on every appearance. Tests that need a fresh answer install it first and
 * then push and pop a map screen so that the page appears again. Balances are passed in as text
 * and read back from the "VEKCURRENCY" preference.
 */
#include "CommerceSteps.h"
#include "support/TestMain.h"

#include "app/ShareView.h"
#include "commerce/BuinessMangessViewController.h"
#include "commerce/BusinessDetailViewController.h"
#include "commerce/BusinessMapViewController.h"
#include "commerce/BusinessModel.h"
#include "commerce/ConfirmPayViewController.h"
#include "commerce/PackageCell.h"
#include "commerce/PackageDetailViewController.h"
#include "commerce/PackageModel.h"
#include "commerce/RootViewController.h"
#include "commerce/TransferPaymentViewController.h"
#include "home/ActivityDetailController.h"
#include "platform/ImageView.h"
#include "platform/MapView.h"
#include "platform/ScrollView.h"
#include "platform/StateButton.h"
#include "platform/TelephonePrompt.h"
#include "support/Reach.h"

#include <QLineEdit>

namespace {

using namespace commerce;

// Backend paths the fake backend answers and records; tests set answers or faults on these and
// read back the last request sent to each.
const QString kDetailPath = QStringLiteral("/app/business/businessDetails.html");
const QString kFollowPath = QStringLiteral("/app/member/attentionBusiness.html");
const QString kUnfollowPath = QStringLiteral("/app/member/unAttentionBusiness.html");
const QString kPayPath = QStringLiteral("/app/pay/directPay.html");

// Merchant fixture with one blank of each kind among the photos: photo2 is null and photo3 is
// empty, while photo1 and photo4 carry URLs. The discount of 0.85 is expected to show as 8 on the
// page, so the tenth digit is dropped rather than rounded.
QVariantMap merchant()
{
    return QVariantMap{{"id", 202},
                       {"name", "小城咖啡"},
                       {"photo1", "http://127.0.0.1:1/1.png"},
                       {"photo2", QVariant::fromValue(nullptr)},
                       {"photo3", ""},
                       {"photo4", "http://127.0.0.1:1/4.png"},
                       {"memberNum", 12},
                       {"hoursDate", "10:00-22:30"},
                       {"address", "金华市金东区李渔路66号"},
                       {"phone", "0579-82981234"},
                       {"profile", "一家小小的街角咖啡馆。"},
                       {"discount", 0.85},
                       {"information", "会员生日当天免费送一杯招牌拿铁。"},
                       {"lat", 29.0985},
                       {"lng", 119.6820}};
}

// Package fixture whose picture fields are all empty or null, so a package detail built from it
// has no carousel. The price defaults to 68, which the coin screens show as 680000 coins, ten
// thousand per unit of money.
QVariantMap package(const QVariant &price = 68)
{
    return QVariantMap{{"id", 401},
                       {"name", "双人下午茶套餐"},
                       {"details", "拿铁两杯\n提拉米苏一份"},
                       {"price", price},
                       {"src_one", ""},
                       {"src_two", QVariant::fromValue(nullptr)},
                       {"src_three", ""},
                       {"src_four", ""},
                       {"business", 202}};
}

// n packages, each with a name of its own.
QVariantList packages(int n)
{
    // Row i gets price 60 + i, id 400 + i and a numbered name, so packages(6) ends with the
    // package the long-list test expects to open last.
    QVariantList out;
    for (int i = 1; i <= n; ++i) {
        QVariantMap p = package(60 + i);
        p.insert("id", 400 + i);
        p.insert("name", QStringLiteral("套餐%1").arg(i));
        out.append(p);
    }
    return out;
}

// An invalid QVariant for running or attend leaves that key out of the map entirely, which is how
// the tests cover an absent "activitying" as opposed to an empty one.
QVariantMap activity(int id, const QVariant &running, const QVariant &attend)
{
    QVariantMap a{
        {"id", id}, {"name", QStringLiteral("活动%1").arg(id)}, {"start_time", 0}, {"end_time", 86400000}};
    if (running.isValid())
        a.insert("activitying", running);
    if (attend.isValid())
        a.insert("attend", attend);
    return a;
}

// Test application with a starting coin balance, 128600 unless given; the purchase tests derive
// every expected remainder from it.
struct PageApp : App
{
    explicit PageApp(const QString &balance = QStringLiteral("128600")) : App(balance) {}

    // The attention key is added only when the value is valid, so passing QVariant() yields an
    // answer with no attention at all. The offer goes under "message" and defaults to null, which
    // the page shows as its no-offer text.
    void answerDetail(const QVariant &attention, const QVariant &business = merchant(),
                      const QVariantList &packages = {package()}, const QVariantList &activities = {},
                      const QVariant &offer = QVariant::fromValue(nullptr))
    {
        QVariantMap data{
            {"business", business}, {"message", offer}, {"activity", activities}, {"list", packages}};
        if (attention.isValid())
            data.insert("attention", attention);
        fb.setAnswer(kDetailPath, okAnswer(data));
    }
    // The task type "98" set here is what the share panel later reports.
    BusinessDetailViewController *open(const QString &id = QStringLiteral("202"))
    {
        auto *page = new BusinessDetailViewController;
        page->setIdString(id);
        page->setTaskType("98");
        return push(page);
    }
    // Tab 1 is the follow toggle and tab 2 the payment entry; idle() lets the follow or unfollow
    // request complete before the caller looks at the page.
    void tapFollow(BusinessDetailViewController *page)
    {
        page->tabBtnClick(1);
        idle();
    }
};

} // namespace

// Each slot builds its own PageApp, so no fake-backend answers, alerts or preferences carry over
// between tests or data rows.
class MerchantPageTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void theAnswerFillsThePage()
    {
        PageApp app;
        app.answerDetail("1");
        BusinessDetailViewController *page = app.open();
        QCOMPARE(page->title(), QStringLiteral("商家详情"));
        // The detail request sends exactly two fields, in this order: the id given to open() and
        // the logged-in member.
        const FakeBackend::Request r = app.last(kDetailPath);
        QCOMPARE(r.fieldNames(), (QStringList{"businessId", "memberId"}));
        QCOMPARE(r.field("businessId"), QStringLiteral("202"));
        QCOMPARE(r.field("memberId"), kMe);
        QCOMPARE(page->nameLabel()->text(), QStringLiteral("小城咖啡"));
        QCOMPARE(page->followerLabel()->text(), QStringLiteral("关注人数：12人"));
        QCOMPARE(page->hoursLabel()->text(), QStringLiteral("营业时间：10:00-22:30"));
        QCOMPARE(page->phoneLabel()->text(), QStringLiteral("电话：0579-82981234"));
        QCOMPARE(page->discountLabel()->text(), QStringLiteral("本店商品一律8折优惠"));
        QCOMPARE(page->informationLabel()->text(), QStringLiteral("会员生日当天免费送一杯招牌拿铁。"));
        QCOMPARE(page->offerTextLabel()->text(), QStringLiteral("暂无优惠活动"));
        QCOMPARE(page->offerTitleLabel()->text(), QStringLiteral("商家名称"));
        // At least three carousel images are expected even though only photo1 and photo4 carry
        // URLs.
        QCOMPARE(page->carousel()->imageArray().size() >= 3, true);
        QVERIFY(!page->followButton()->isSelected());
        QCOMPARE(page->followButton()->title(), QStringLiteral("关注"));
        QVERIFY(page->packageBlock());
        QCOMPARE(page->packageTable()->numberOfRowsInSection(0), 1);
        // Every appearance asks again.
        app.nav()->pushViewController(new BusinessMapViewController, false);
        // Pushing and popping another screen makes the page appear again, and that appearance
        // alone must send a second detail request.
        app.nav()->popViewControllerAnimated(false);
        app.idle();
        QCOMPARE(app.sent(kDetailPath).size(), 2);
    }

    // Attention 0 means the member already follows. An absent value or one that does not parse as
    // a number counts as 0; only 1 means not following.
    void attentionDecidesTheFollowButtonAndTheGate_data()
    {
        QTest::addColumn<QVariant>("attention");
        QTest::addColumn<bool>("follows");
        QTest::newRow("absent counts as following") << QVariant() << true;
        QTest::newRow("0 follows") << QVariant("0") << true;
        QTest::newRow("1 does not") << QVariant(1) << false;
        QTest::newRow("not a number reads as 0") << QVariant("abc") << true;
    }
    void attentionDecidesTheFollowButtonAndTheGate()
    {
        QFETCH(QVariant, attention);
        QFETCH(bool, follows);
        PageApp app;
        // One running activity is given so that the activity entry exists for the gate check
        // below.
        app.answerDetail(attention, merchant(), {package()}, {activity(301, "1", "")});
        BusinessDetailViewController *page = app.open();
        QCOMPARE(page->followButton()->isSelected(), follows);
        QCOMPARE(page->followButton()->title(page->followButton()->currentState()),
                 follows ? QStringLiteral("取消关注") : QStringLiteral("关注"));
        // The three gated actions are tried in order: open a package, join the first activity,
        // pay. They either push three screens or raise three alerts in the same order.
        page->tableViewDidSelectRowAtIndexPath(page->packageTable(), {0, 0});
        page->backBtnClick(BusinessDetailViewController::kFirstActivityTag);
        page->tabBtnClick(2);
        app.settle();
        if (follows) {
            QVERIFY(app.alertTexts().isEmpty());
            // Only the last three screens are compared, since the stack also holds the detail page
            // and whatever lies under it.
            QCOMPARE(app.h.screenStack().mid(app.h.screenStack().size() - 3),
                     (QStringList{"PackageDetailViewController", "ActivityDetailController",
                                  "TransferPaymentViewController"}));
        } else {
            QCOMPARE(app.alertTexts(), (QStringList{"温馨提示|您未关注该商家，请关注后再购买套餐！",
                                                    "温馨提示|您未关注该商家，请关注后再参加活动！",
                                                    "温馨提示|您未关注该商家，请关注后再进行支付！"}));
            QCOMPARE(app.h.topScreen()->metaObject()->className(), "BusinessDetailViewController");
        }
    }

    // Starting from attention "1" (not following), the first tap follows and raises the count from
    // 12 to 13; the second unfollows and brings it back to 12.
    void followAndUnfollowMoveTheCount()
    {
        PageApp app;
        app.answerDetail("1");
        BusinessDetailViewController *page = app.open();
        app.tapFollow(page);
        const FakeBackend::Request follow = app.last(kFollowPath);
        // The follow request names its fields member and business, which differ from the memberId
        // and businessId of the detail request.
        QCOMPARE(follow.fieldNames(), (QStringList{"member", "business"}));
        QCOMPARE(follow.field("member"), kMe);
        QCOMPARE(follow.field("business"), QStringLiteral("202"));
        QCOMPARE(page->followerLabel()->text(), QStringLiteral("关注人数：13人"));
        QVERIFY(page->followButton()->isSelected());
        QVERIFY(app.h.toasts().contains(QStringLiteral("关注商家成功")));
        QVERIFY(page->follows());
        // The harness clock moves on by 1100 ms before the second tap.
        app.h.advance(1100);
        app.tapFollow(page);
        QCOMPARE(app.last(kUnfollowPath).field("business"), QStringLiteral("202"));
        QCOMPARE(page->followerLabel()->text(), QStringLiteral("关注人数：12人"));
        QVERIFY(!page->followButton()->isSelected());
        QVERIFY(app.h.toasts().contains(QStringLiteral("取消关注商家成功")));
        QVERIFY(!page->follows());
    }

    // Each direction is tried against both a refusal (status 0 with a message) and a dropped
    // connection. Attention "1" starts unfollowed, so the follow path is hit; "0" starts followed,
    // so the unfollow path is hit.
    void aRefusedOrFailedFollowPutsTheButtonBack_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QVariant>("attention");
        QTest::addColumn<bool>("refuse");
        QTest::newRow("follow refused") << kFollowPath << QVariant("1") << true;
        QTest::newRow("follow failed") << kFollowPath << QVariant("1") << false;
        QTest::newRow("unfollow refused") << kUnfollowPath << QVariant("0") << true;
        QTest::newRow("unfollow failed") << kUnfollowPath << QVariant("0") << false;
    }
    void aRefusedOrFailedFollowPutsTheButtonBack()
    {
        QFETCH(QString, path);
        QFETCH(QVariant, attention);
        QFETCH(bool, refuse);
        PageApp app;
        app.answerDetail(attention);
        BusinessDetailViewController *page = app.open();
        const bool before = page->followButton()->isSelected();
        const QString count = page->followerLabel()->text();
        if (refuse)
            app.fb.setAnswer(path, QVariantMap{{"status", 0}, {"msg", "操作失败"}});
        else
            app.fb.setFault(path, FakeBackend::Fault::CloseConnection);
        app.tapFollow(page);
        // The button state is awaited rather than read once, so the refused or broken request has
        // time to come back and the page has time to undo the toggle.
        QVERIFY(app.h.waitUntil([&] { return page->followButton()->isSelected() == before; }));
        QCOMPARE(page->followerLabel()->text(), count);
        // The stored attention value must still be the one from the detail answer, not the toggled
        // one.
        QCOMPARE(page->attantion(), attention);
        QVERIFY(!app.h.toasts().contains(QStringLiteral("关注商家成功")));
    }

    // Four activities cover running and attended combinations: running and not attended, running
    // and attended, not running and attended, and absent running and not attended.
    void activityStatesAndBlocks()
    {
        PageApp app;
        app.answerDetail(
            "0", merchant(), {package(), package(), package(), package(), package()},
            {activity(1, "1", ""), activity(2, "1", "1"), activity(3, "", "1"), activity(4, QVariant(), "")});
        BusinessDetailViewController *page = app.open();
        QStringList states;
        for (QLabel *l : page->activityStateLabels())
            states.append(l->text());
        // An absent "activitying" counts as running.
        QCOMPARE(states, (QStringList{"立即参加", "查看详情", "查看详情", "立即参加"}));
        // A 29-pixel header plus 56 pixels per activity row gives 253 for four rows.
        QCOMPARE(page->activityBlock()->height(), 4 * 56 + 29);
        // The package table is as tall as its five rows and the block sits under the activities.
        QCOMPARE(page->packageTable()->height(), 5 * PackageCell::kHeight);
        // The package block starts one pixel below the activity block's bottom, because
        // QRect::bottom() is the last row inside the rectangle.
        QCOMPARE(page->packageBlock()->y(), page->activityBlock()->geometry().bottom() + 1);
        QVERIFY(page->contentView()->contentSize().height() >= page->packageBlock()->geometry().bottom());
        // The activity toggle collapses the block to its header and first row.
        page->dropBtnClick();
        // The first toggle leaves the full 253; only the second brings the block to 85, that is
        // the 29 header plus one 56 row.
        QCOMPARE(page->activityBlock()->height(), 4 * 56 + 29);
        page->dropBtnClick();
        QCOMPARE(page->activityBlock()->height(), 85);
        // With the activity block collapsed, the package block follows directly at its new bottom,
        // 85 below the block's top.
        QCOMPARE(page->packageBlock()->y(), page->activityBlock()->y() + 85);
        // The activity detail opens with the entry's id.
        page->backBtnClick(BusinessDetailViewController::kFirstActivityTag + 1);
        QVERIFY(app.waitForTop("ActivityDetailController"));
        // The second entry (tag offset 1) carries id 2, and the detail screen receives that id as
        // text.
        QCOMPARE(app.top<ActivityDetailController>()->activityId(), QStringLiteral("2"));
    }

    // A package row reused for a package that lacks its picture, name or
    // price shows none there, never the last package's.
    void aReusedPackageRowShowsNoOtherPackagesFields_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QVariant>("blank");
        // Each of the three fields is tried as absent, null and empty string, giving nine rows.
        for (const char *key : {"src_three", "name", "price"}) {
            QTest::addRow("%s absent", key) << key << QVariant();
            QTest::addRow("%s null", key) << key << QVariant::fromValue(nullptr);
            QTest::addRow("%s empty", key) << key << QVariant(QString(""));
        }
    }
    void aReusedPackageRowShowsNoOtherPackagesFields()
    {
        QFETCH(QString, key);
        QFETCH(QVariant, blank);
        // A bare harness is enough here, since the cell is built and filled directly without any
        // page or backend.
        AppHarness h;
        PackageCell cell(QStringLiteral("cellID"));
        QVariantMap first = package(68);
        first.insert("src_three", "http://127.0.0.1:1/first.png");
        // Filling the cell first with a package that has a picture makes any stale value visible
        // if the second fill fails to clear it.
        cell.updateWithData(first);
        QCOMPARE(cell.picture()->imageURL(), QStringLiteral("http://127.0.0.1:1/first.png"));
        QVariantMap next = package(99);
        next.insert("name", "单人套餐");
        next.insert("src_three", "http://127.0.0.1:1/next.png");
        // The key is removed first and reinserted only for the null and empty rows, so the absent
        // row really lacks the key.
        next.remove(key);
        if (blank.isValid())
            next.insert(key, blank);
        cell.updateWithData(next);
        // A blank picture field must clear both the URL and any image already loaded, not just
        // leave the earlier package's picture in place.
        QCOMPARE(cell.picture()->imageURL(),
                 key == "src_three" ? QString() : QStringLiteral("http://127.0.0.1:1/next.png"));
        if (key == "src_three")
            QVERIFY(cell.picture()->image().isNull());
        QCOMPARE(cell.nameLabel()->text(), key == "name" ? QString() : QStringLiteral("单人套餐"));
        QCOMPARE(cell.priceLabel()->text(), key == "price" ? QString() : QStringLiteral("99"));
    }

    // Three packages or fewer keep the table of three rows' worth; more make
    // the table and its block as tall as the rows, and the page reaches them.
    void thePackageTableGrowsPastThreeRows_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("tableHeight");
        QTest::addColumn<int>("blockHeight");
        // With at most three rows the table keeps a minimum height of 201. From four rows it is 68
        // per row: 4 × 68 = 272 and 6 × 68 = 408. The block is always the table height plus 133,
        // for example 201 + 133 = 334.
        QTest::newRow("1") << 1 << 201 << 334;
        QTest::newRow("3") << 3 << 201 << 334;
        QTest::newRow("4") << 4 << 272 << 405;
        QTest::newRow("6") << 6 << 408 << 541;
    }
    void thePackageTableGrowsPastThreeRows()
    {
        QFETCH(int, count);
        QFETCH(int, tableHeight);
        QFETCH(int, blockHeight);
        PageApp app;
        app.answerDetail("0", merchant(), packages(count), {activity(1, "1", "")});
        BusinessDetailViewController *page = app.open();
        // The table sits 60 pixels down in its block and spans the full 320-pixel width.
        QCOMPARE(page->packageTable()->geometry(), QRect(0, 60, 320, tableHeight));
        QCOMPARE(page->packageBlock()->height(), blockHeight);
        QVERIFY(page->contentView()->contentSize().height() > page->packageBlock()->geometry().bottom());
        // Without packages the block keeps its place and its empty height.
        app.answerDetail("0", merchant(), {}, {activity(1, "1", "")});
        app.nav()->pushViewController(new BusinessMapViewController, false);
        app.nav()->popViewControllerAnimated(false);
        app.idle();
        // An empty package list keeps a block 133 tall, the same as the block's height without any
        // table rows.
        QCOMPARE(page->packageBlock()->height(), 133);
    }

    // Every package of a long list comes whole into sight under a finger or
    // the wheel on the page, and a tap on the last one opens it.
    void everyPackageComesIntoReachAndTheLastOpens_data()
    {
        QTest::addColumn<bool>("byWheel");
        QTest::newRow("finger drags") << false;
        QTest::newRow("wheel") << true;
    }
    void everyPackageComesIntoReachAndTheLastOpens()
    {
        QFETCH(bool, byWheel);
        PageApp app;
        // Six packages with two activities make a page taller than the window, so the rows further
        // down must be scrolled to.
        app.answerDetail("0", merchant(), packages(6), {activity(1, "1", ""), activity(2, "1", "")});
        BusinessDetailViewController *page = app.open();
        // A finger on the window waits for the page to come to rest, as a person does.
        app.h.waitForTransitions();
        TableView *table = page->packageTable();
        QCOMPARE(table->numberOfRowsInSection(0), 6);
        QWidget *last = nullptr;
        // Every row is reached in turn and must end fully inside the window, with its centre
        // reachable by the pointer, before the next row is tried.
        for (int row = 0; row < 6; ++row) {
            last = table->cellForRowAtIndexPath({0, row});
            QVERIFY(last);
            QString why;
            QVERIFY2(Reach::bringIntoReach(
                         last, byWheel ? Reach::Means::Wheel : Reach::Means::Drag,
                         [&] { app.h.processEvents(); }, &why),
                     qPrintable(QStringLiteral("package %1: %2").arg(row + 1).arg(why)));
            QCOMPARE(Reach::visiblePart(last), Reach::windowRect(last));
            QVERIFY(WindowPointer::reaches(last, Reach::visiblePart(last).center()));
        }
        // The tap goes to the centre of the last row's visible part, which the loop has just
        // brought whole into view.
        WindowPointer::tap(Reach::visiblePart(last).center());
        QVERIFY(app.waitForTop("PackageDetailViewController"));
        QCOMPARE(app.top<PackageDetailViewController>()->dic().value("name").toString(),
                 QStringLiteral("套餐6"));
    }

    void noActivitiesNoPackages()
    {
        PageApp app;
        app.answerDetail("0", merchant(), {}, {});
        BusinessDetailViewController *page = app.open();
        // With no activities only the 29-pixel header remains, and with no packages the page
        // creates no package block at all.
        QCOMPARE(page->activityBlock()->height(), 29);
        QVERIFY(!page->packageBlock());
    }

    void expandingTheIntroductionMovesTheBlocks()
    {
        PageApp app;
        QVariantMap m = merchant();
        // Three 40-character lines separated by newlines make a profile longer than the collapsed
        // introduction can show, so expanding it has height to add.
        m.insert("profile", QString(40, QChar(u'长')) + "\n" + QString(40, QChar(u'介')) + "\n" +
                                QString(40, QChar(u'绍')));
        app.answerDetail("0", m, {package()}, {activity(1, "1", ""), activity(2, "1", "")});
        BusinessDetailViewController *page = app.open();
        const int offerBefore = page->offerBlock()->y();
        page->dropClick();
        // kHeight holds how much taller the expanded introduction is, and every block below moves
        // down by exactly that amount.
        const int grown = int(page->kHeight());
        QVERIFY(grown > 0);
        QCOMPARE(page->introductionBlock()->height(), 82 + grown);
        QCOMPARE(page->offerBlock()->y(), offerBefore + grown);
        QCOMPARE(page->activityBlock()->height(), 85);
        // The content height is the larger of the fixed layout plus the growth (1071 + grown) and
        // 11 pixels past the package block's bottom.
        QCOMPARE(page->contentView()->contentSize().height(),
                 qMax(grown + 1071, page->packageBlock()->geometry().bottom() + 11));
        // A second click restores both the introduction height of 82 and the offer block's old
        // position.
        page->dropClick();
        QCOMPARE(page->introductionBlock()->height(), 82);
        QCOMPARE(page->offerBlock()->y(), offerBefore);
    }

    // A whitespace name and an empty opening-hours text keep the previous labels. A null member
    // count shows 0 on the label while selectNum() keeps the earlier 12, and a "<null>" discount
    // clears its label.
    void blankFieldsKeepTheirTextAndNullBusinessChangesNothing()
    {
        PageApp app;
        app.answerDetail("0");
        BusinessDetailViewController *page = app.open();
        QVariantMap blanks = merchant();
        blanks.insert("name", "  ");
        blanks.insert("memberNum", QVariant::fromValue(nullptr));
        blanks.insert("discount", "<null>");
        blanks.insert("hoursDate", "");
        app.answerDetail("0", blanks);
        app.nav()->pushViewController(new BusinessMapViewController, false);
        app.nav()->popViewControllerAnimated(false);
        app.idle();
        QCOMPARE(page->nameLabel()->text(), QStringLiteral("小城咖啡"));
        QCOMPARE(page->followerLabel()->text(), QStringLiteral("关注人数：0人"));
        QCOMPARE(page->selectNum(), 12);
        QCOMPARE(page->discountLabel()->text(), QString());
        QCOMPARE(page->hoursLabel()->text(), QStringLiteral("营业时间：10:00-22:30"));
        // A null business object in the answer must leave every label as it was.
        app.answerDetail("0", QVariant::fromValue(nullptr));
        app.nav()->pushViewController(new BusinessMapViewController, false);
        app.nav()->popViewControllerAnimated(false);
        app.idle();
        QCOMPARE(page->nameLabel()->text(), QStringLiteral("小城咖啡"));
    }

    void theOfferBlockShowsTheOfferAndOpensTheMessages()
    {
        PageApp app;
        app.answerDetail("0", merchant(), {package()}, {},
                         QVariantMap{{"img", "http://127.0.0.1:1/o.png"},
                                     {"title", "<b>第二杯半价</b>"},
                                     {"text", "周三"}});
        BusinessDetailViewController *page = app.open();
        QCOMPARE(page->offerTitleLabel()->text(), QStringLiteral("<b>第二杯半价</b>"));
        // The offer title is shown as plain text, so its markup appears literally instead of being
        // rendered.
        QCOMPARE(page->offerTitleLabel()->textFormat(), Qt::PlainText);
        QCOMPARE(page->offerTextLabel()->text(), QStringLiteral("周三"));
        page->huiClick();
        QVERIFY(app.waitForTop("BuinessMangessViewController"));
        auto *messages = app.top<BuinessMangessViewController>();
        QCOMPARE(messages->businessId(), QStringLiteral("202"));
        QCOMPARE(messages->title(), QStringLiteral("小城咖啡"));
    }

    // The map receives the merchant's name and coordinates; the latitude is compared after a round
    // trip through float, so it keeps only float precision.
    void theAddressOpensTheMapAndTheScannerButtonTheScanner()
    {
        PageApp app;
        app.answerDetail("0");
        BusinessDetailViewController *page = app.open();
        app.tap("addressBlock");
        QVERIFY(app.waitForTop("BusinessMapViewController"));
        auto *map = app.top<BusinessMapViewController>();
        QCOMPARE(map->title(), QStringLiteral("商家地址"));
        QCOMPARE(map->businessName(), QStringLiteral("小城咖啡"));
        QCOMPARE(map->pt().latitude, double(29.0985f));
        QVERIFY(map->mapView()->delegate() == map);
        // The clock is moved past the pin's drop animation before the annotation and its view are
        // inspected.
        app.h.advance(MapView::kDropAnimationMs + 50);
        MapAnnotation *pin = map->mapView()->annotations().value(0);
        QVERIFY(pin);
        MapAnnotationView *view = map->mapView()->viewForAnnotation(pin);
        QVERIFY(view && view->animatesDrop() && view->pinColor() == MapAnnotationView::PinColor::Red);
        map->mapView()->selectAnnotation(pin);
        QCOMPARE(map->mapView()->calloutView()->text(), QStringLiteral("小城咖啡"));
        app.nav()->popViewControllerAnimated(false);
        app.idle();
        // A merchant without a place has no map to open.
        QVariantMap nowhere = merchant();
        // With a null latitude, tapping the address must leave the detail page on top instead of
        // opening a map.
        nowhere.insert("lat", QVariant::fromValue(nullptr));
        app.answerDetail("0", nowhere);
        page->viewWillAppear(false);
        app.idle();
        page->backClick();
        app.settle();
        QCOMPARE(app.h.topScreen(), page);
        // The right navigation item is expected to open the root screen.
        page->rightNavItemClick();
        QVERIFY(app.waitForTop("RootViewController"));
    }

    void theCallButtonDialsOnlyANumber_data()
    {
        QTest::addColumn<QString>("phone");
        QTest::addColumn<QString>("dialled");
        // Blanks are dropped and digits, '+', ';' and '#' are kept, as in "+86 579 8298;12#"
        // becoming "+865798298;12#". A value with other characters, or with no digits at all,
        // produces no prompt.
        QTest::newRow("landline") << "0579-82981234"
                                  << "0579-82981234";
        QTest::newRow("blanks inside") << "0579 8298 1234"
                                       << "057982981234";
        QTest::newRow("extension") << "+86 579 8298;12#"
                                   << "+865798298;12#";
        QTest::newRow("address syntax") << "0579//evil?x=1"
                                        << "";
        QTest::newRow("words") << "电话待定"
                               << "";
        QTest::newRow("blank") << "  "
                               << "";
    }
    void theCallButtonDialsOnlyANumber()
    {
        QFETCH(QString, phone);
        QFETCH(QString, dialled);
        PageApp app;
        TelephonePrompt::setHandsToDesktop(false);
        QVariantMap m = merchant();
        m.insert("phone", phone);
        app.answerDetail("0", m);
        BusinessDetailViewController *page = app.open();
        app.tap("phoneButton");
        // An empty expectation means no prompt may appear at all; otherwise exactly one prompt
        // titled with the filtered number must lead to one recorded call.
        if (dialled.isEmpty()) {
            QVERIFY(app.h.alerts().isEmpty());
            return;
        }
        QCOMPARE(app.h.alerts().size(), 1);
        QCOMPARE(app.h.alerts().first()->title(), dialled);
        QVERIFY(app.h.tapAlertButton(QStringLiteral("呼叫")));
        QCOMPARE(TelephonePrompt::calls(), QStringList{dialled});
        Q_UNUSED(page);
    }

    void shareStoresTheTaskAndFillsThePanel()
    {
        PageApp app;
        app.answerDetail("0");
        BusinessDetailViewController *page = app.open();
        // setTask stores the task id in the "TASKID" preference when sharing, while the panel
        // reports the task type set by open().
        page->setTask("22");
        app.tap("shareButton");
        ShareView *share = page->shareView();
        QVERIFY(share->isVisible());
        QCOMPARE(share->taskType(), QStringLiteral("98"));
        // The share image is photo4's URL, not photo1's, even though both are set.
        QCOMPARE(share->image(), QStringLiteral("http://127.0.0.1:1/4.png"));
        QCOMPARE(share->shareTittle(), QStringLiteral("小城咖啡"));
        QCOMPARE(share->shareContent(), BusinessDetailViewController::kShareContent);
        QCOMPARE(app.prefs().stringForKey("TASKID"), QStringLiteral("22"));
    }

    void packageDetailShowsPricesAndChecksTheBalance_data()
    {
        QTest::addColumn<QVariant>("price");
        QTest::addColumn<QString>("balance");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("coins");
        QTest::addColumn<bool>("opens");
        // The coin price is the price times 10000: 68 gives 680000 and 68.5 gives 685000. A
        // balance exactly equal to the price still opens the confirmation, while one coin short
        // (679999) raises the shortage alert.
        QTest::newRow("68, rich") << QVariant(68) << "128600000"
                                  << "68元"
                                  << "680000Vek币" << true;
        QTest::newRow("68.5, exactly enough") << QVariant(68.5) << "685000"
                                              << "68.5元"
                                              << "685000Vek币" << true;
        // The price is given as the string "68" here, so text prices must convert the same way as
        // numbers.
        QTest::newRow("one coin short") << QVariant("68") << "679999"
                                        << "68元"
                                        << "680000Vek币" << false;
    }
    void packageDetailShowsPricesAndChecksTheBalance()
    {
        QFETCH(QVariant, price);
        QFETCH(QString, balance);
        QFETCH(QString, value);
        QFETCH(QString, coins);
        QFETCH(bool, opens);
        PageApp app(balance);
        auto *detail = new PackageDetailViewController;
        detail->setDic(package(price));
        detail->setBusinessName("小城咖啡");
        app.push(detail);
        QCOMPARE(detail->title(), QStringLiteral("套餐详情"));
        QCOMPARE(detail->priceLabel()->text(), value);
        QCOMPARE(detail->coinLabel()->text(), coins);
        QCOMPARE(detail->balanceLabel()->text(), balance + "Vek币");
        QCOMPARE(detail->nameLabel()->text(), QStringLiteral("双人下午茶套餐"));
        QVERIFY(detail->detailsLabel()->text().contains(QStringLiteral("提拉米苏一份")));
        // No pictures: no carousel.
        QVERIFY(!detail->carousel());
        app.tap("payBtn");
        app.settle();
        if (opens) {
            QVERIFY(app.alertTexts().isEmpty());
            auto *confirm = app.top<ConfirmPayViewController>();
            QVERIFY(confirm);
            QCOMPARE(confirm->businessName(), QStringLiteral("小城咖啡"));
        } else {
            QCOMPARE(app.alertTexts(), QStringList{"温馨提示|您的Vek币金额不足！"});
            QCOMPARE(app.h.topScreen(), detail);
        }
        // Markup in a package's text is shown as text.
        auto *other = new PackageDetailViewController;
        QVariantMap marked = package();
        marked.insert("details", "<img src=x>套餐");
        other->setDic(marked);
        app.push(other);
        // The label's text holds the escaped form of the tag, so the characters show literally
        // instead of being read as an image element.
        QVERIFY(other->detailsLabel()->text().contains(QStringLiteral("&lt;img src=x&gt;套餐")));
        app.tap("shareButton");
        QVERIFY(other->shareView()->isVisible());
    }

    void purchaseTotalsFollowTheQuantity()
    {
        PageApp app;
        auto *confirm = new ConfirmPayViewController;
        confirm->setDic(package(68));
        confirm->setBusinessName("小城咖啡");
        app.push(confirm);
        QCOMPARE(confirm->title(), QStringLiteral("确认支付"));
        // The confirm screen shows amounts with one decimal place, while the pay request sends
        // coins as a whole number and money with one decimal.
        QCOMPARE(confirm->unitPriceLabel()->text(), QStringLiteral("680000.0Vek币"));
        QCOMPARE(confirm->sumLa()->text(), QStringLiteral("680000.0Vek币"));
        QCOMPARE(confirm->RMBLa()->text(), QStringLiteral("68.0元"));
        app.tap("immediateClick");
        app.idle();
        FakeBackend::Request r = app.last(kPayPath);
        // The pay request carries exactly these four fields in this order, with the business id
        // taken from the package's "business" field.
        QCOMPARE(r.fieldNames(), (QStringList{"memberId", "businessId", "vek_money", "money"}));
        QCOMPARE(r.field("memberId"), kMe);
        QCOMPARE(r.field("businessId"), QStringLiteral("202"));
        QCOMPARE(r.field("vek_money"), QStringLiteral("680000"));
        QCOMPARE(r.field("money"), QStringLiteral("68.0"));
        QVERIFY(app.h.toasts().contains(QStringLiteral("支付成功")));
        // The screen stays; the coins paid leave the cached balance, which shows no debt.
        QCOMPARE(app.h.topScreen(), confirm);
        // Paying 680000 coins from a balance of 128600 stores 0, not a negative balance.
        QCOMPARE(app.prefs().stringForKey("VEKCURRENCY"), QStringLiteral("0"));

        app.tap("addBtn");
        QCOMPARE(confirm->numTF()->text(), QStringLiteral("2"));
        // One tap on add makes the quantity 2, and the totals double to 1360000 coins and 136.0.
        QCOMPARE(confirm->sumLa()->text(), QStringLiteral("1360000.0Vek币"));
        QCOMPARE(confirm->RMBLa()->text(), QStringLiteral("136.0元"));
        app.tap("immediateClick");
        app.idle();
        QCOMPARE(app.last(kPayPath).field("vek_money"), QStringLiteral("1360000"));
        QCOMPARE(app.last(kPayPath).field("money"), QStringLiteral("136.0"));

        // A typed quantity counts as much as the buttons: what shows is what is paid.
        confirm->numTF()->clear();
        // The typed quantity 3 must drive both the displayed totals (3 × 680000 = 2040000) and the
        // request, exactly as the buttons do.
        app.h.type(confirm->numTF(), "3");
        QCOMPARE(confirm->sumLa()->text(), QStringLiteral("2040000.0Vek币"));
        QCOMPARE(confirm->RMBLa()->text(), QStringLiteral("204.0元"));
        app.tap("immediateClick");
        app.idle();
        QCOMPARE(app.last(kPayPath).field("vek_money"), QStringLiteral("2040000"));
        QCOMPARE(app.last(kPayPath).field("money"), QStringLiteral("204.0"));
        // Letters, signs and a leading zero do not go in.
        for (const QString key : {"a", "-", ".", "0"})
            app.h.type(confirm->numTF(), key);
        // The letter, minus sign and dot are rejected; the 0 is accepted because it follows the 3,
        // which turns 3 into 30.
        QCOMPARE(confirm->numTF()->text(), QStringLiteral("30"));
        confirm->numTF()->setText("1");
        // Subtracting at a quantity of 1 keeps it at 1.
        app.tap("subtractionBtn");
        QCOMPARE(confirm->numTF()->text(), QStringLiteral("1"));
        // A cleared field pays for one, and says so.
        confirm->numTF()->clear();
        app.tap("immediateClick");
        app.idle();
        // A cleared quantity is written back as 1 before paying, and the request carries one
        // package's worth of coins.
        QCOMPARE(confirm->numTF()->text(), QStringLiteral("1"));
        QCOMPARE(app.last(kPayPath).field("vek_money"), QStringLiteral("680000"));
    }

    void purchaseAnswers_data()
    {
        QTest::addColumn<QVariantMap>("answer");
        QTest::addColumn<QString>("toast");
        // Status 0 and a missing status both toast the server's message; status 2 shows no toast.
        // In none of these cases may the balance change.
        QTest::newRow("refused") << QVariantMap{{"status", 0}, {"msg", "Vek币不足"}} << "Vek币不足";
        QTest::newRow("no status") << QVariantMap{{"msg", "未知"}} << "未知";
        QTest::newRow("other status") << QVariantMap{{"status", 2}, {"msg", "不显示"}} << "";
    }
    void purchaseAnswers()
    {
        QFETCH(QVariantMap, answer);
        QFETCH(QString, toast);
        PageApp app;
        auto *confirm = new ConfirmPayViewController;
        confirm->setDic(package(68.5));
        app.push(confirm);
        app.fb.setAnswer(kPayPath, answer);
        app.tap("immediateClick");
        app.idle();
        // A 68.5 price sends 685000 coins and 68.5 money, whatever the backend then answers.
        QCOMPARE(app.last(kPayPath).field("vek_money"), QStringLiteral("685000"));
        QCOMPARE(app.last(kPayPath).field("money"), QStringLiteral("68.5"));
        if (toast.isEmpty())
            QVERIFY(!app.h.toasts().contains(QStringLiteral("不显示")));
        else
            QVERIFY(app.h.toasts().contains(toast));
        QCOMPARE(app.h.topScreen(), confirm);
        // Only an accepted purchase spends coins.
        QCOMPARE(app.prefs().stringForKey("VEKCURRENCY"), QStringLiteral("128600"));
    }

    // Coins spent on a package are gone everywhere the balance shows: stored at
    // once, on the package page beneath when it is in front again (and in its
    // check before the next purchase), and on the next coin screen.
    void aPurchaseLowersTheBalanceEveryScreenShows()
    {
        PageApp app;
        auto *detail = new PackageDetailViewController;
        // A price of 6.5 costs 65000 coins, so one purchase turns 128600 into 63600 and leaves too
        // little for a second.
        detail->setDic(package(6.5));
        detail->setBusinessName("小城咖啡");
        app.push(detail);
        QCOMPARE(detail->balanceLabel()->text(), QStringLiteral("128600Vek币"));
        app.tap("payBtn");
        QVERIFY(app.waitForTop("ConfirmPayViewController"));
        app.tap("immediateClick");
        app.idle();
        QCOMPARE(app.last(kPayPath).field("vek_money"), QStringLiteral("65000"));
        QVERIFY(app.h.toasts().contains(QStringLiteral("支付成功")));
        QCOMPARE(app.prefs().stringForKey("VEKCURRENCY"), QStringLiteral("63600"));

        // Going back must show the reduced balance on the package page beneath, and its own
        // balance check must use the stored value.
        app.tap("leftButton");
        QVERIFY(app.waitForTop("PackageDetailViewController"));
        QCOMPARE(detail->balanceLabel()->text(), QStringLiteral("63600Vek币"));
        // 63600 no longer covers 65000.
        app.tap("payBtn");
        app.settle();
        QCOMPARE(app.alertTexts(), QStringList{"温馨提示|您的Vek币金额不足！"});
        app.tap("OK");

        auto *transfer = new TransferPaymentViewController;
        transfer->setBusinessId(202);
        app.push(transfer);
        // A freshly pushed transfer screen reads the stored balance, so it must also show 63600.
        QCOMPARE(transfer->vekMoneyLab()->text(), QStringLiteral("63600Vek币"));
    }
};

// Runs the class as a Qt Test executable through the project's test main macro; the moc include
// below supplies the meta-object code for the slots declared in this file.
KORVEL_TEST_MAIN(MerchantPageTest)
#include "tst_merchant_page.moc"
