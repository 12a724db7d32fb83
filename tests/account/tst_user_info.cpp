/*
 * Drives the member profile page and its panels through a harness and a fake backend, and checks
 * what a person sees and which requests go out. The Fixture builds one member record and scripts
 * the detail answer before any page opens. `open` pushes the page and waits for its detail
 * request, so each slot test starts from a loaded page. Later tests script follow, unfollow, gift
 * and fault answers on the same backend, then tap widgets by object name. The final group builds
 * single panels and static helpers directly, without a page or network.
 */
#include "MemberPageFixture.h"
#include "support/AppHarness.h"
#include "support/FakeBackend.h"
#include "support/RowReach.h"
#include "support/TestMain.h"

#include "account/ExplianViews.h"
#include "account/InfefyPersonalViewController.h"
#include "account/MyGiftView.h"
#include "account/MyLableView.h"
#include "account/PersionViewCell.h"
#include "account/PersionalTopView.h"
#include "account/UserInfoController.h"
#include "app/BaseInfo.h"
#include "app/PresentAlert.h"
#include "feed/GiftItem.h"
#include "feed/GiftsView.h"
#include "feed/MyPQViewController.h"
#include "platform/ImageView.h"
#include "platform/NavigationController.h"
#include "platform/Preferences.h"
#include "platform/Settings.h"
#include "platform/ViewAnimation.h"
#include "platform/Window.h"

#include <QLabel>
#include <QPushButton>
#include <QTimeZone>

namespace {

using namespace memberpage;

// Test-side state for one case: `fb` is the scripted backend and `h` the harness that taps, waits
// and finds widgets. Each test builds its own Fixture, so answers and recorded requests never
// carry over between cases.
class Fixture : public App
{
public:
    // Member record used by most tests. It layers display cases on `baseMember`: dates at noon, a
    // literal "<null>" job, a null signature, relation 2, distance "1.25" and attention "1". In
    // the page, these appear as "1.3Km", "粉丝" and the "取消关注" follow title.
    QVariantMap member(const QString &id) const
    {
        QVariantMap m = baseMember(id);
        m.insert({{"birthday", noonOf(1990, 3, 1)},
                  {"create_date", noonOf(2025, 12, 31)},
                  {"Constellation", "双鱼"},
                  {"job", "<null>"},
                  {"signature", QVariant::fromValue(nullptr)},
                  {"note", "慢慢来"},
                  {"relation", 2},
                  {"distance", "1.25"},
                  {"attention", "1"}});
        return m;
    }

    // Scripts the detail answer before the page asks for it. By default the answer holds one
    // received gift of type 13 with count 2, and a latest post whose picture field is a
    // comma-joined pair. The page is expected to show only the first of that pair.
    void answerDetail(const QVariantMap &m,
                      const QVariant &gifts = QVariantList{QVariantMap{{"TYPE", 13}, {"num", 2}}})
    {
        setDetailAnswer(
            m, gifts,
            latestPost(fb.baseUrl() + "/pictures/post_03.png," + fb.baseUrl() + "/pictures/post_02.png"));
    }

    // Title and user id must be set before the push, since the push triggers the detail request.
    // With no animation and one event pass, the page is in place before `waitForDetail(1)`
    // confirms that the first request was handled.
    UserInfoController *open(const QString &id, const QString &title = QStringLiteral("晴"))
    {
        auto *page = new UserInfoController;
        page->setTitleStr(title);
        page->setUserID(id);
        nav()->pushViewController(page, false);
        h.processEvents();
        waitForDetail(1);
        return page;
    }

    void waitForDetail(int count)
    {
        // Until the answer has been handled: a refusal's toast stays on screen,
        // so the indicators going is no sign of it.
        h.waitUntil([&] { return fb.requestsFor(kDetailPath).size() >= count; });
        h.waitForIdle();
    }

    // The request alone is not enough. The check also waits until at most one progress indicator
    // remains, so the answer has had a chance to update the page before the caller inspects it.
    bool waitForRequest(const QString &path)
    {
        return h.waitUntil([&] { return !fb.requestsFor(path).isEmpty() && h.huds().size() <= 1; });
    }

    // The gifts are the page's last row: a person scrolls down to them.
    bool showGifts(UserInfoController *page) { return RowReach::cell(h, page->tableView(), {0, 4}); }

    // Returns null if the window's root is not a NavigationController, so callers' pushes and pops
    // assume the harness installed one.
    NavigationController *nav() const
    {
        return qobject_cast<NavigationController *>(Window::shared().rootViewController());
    }
    template <typename T = QWidget> T *find(const QString &name) const { return h.find<T>(name); }
    // Yields "<missing>" rather than crashing, so a label that was never created shows up as a
    // readable QCOMPARE mismatch.
    QString text(const QString &name) const
    {
        auto *l = find<QLabel>(name);
        return l ? l->text() : QStringLiteral("<missing>");
    }
    QString followTitle() const
    {
        auto *b = find<QPushButton>("followButton");
        return b ? b->text() : QStringLiteral("<missing>");
    }
};

} // namespace

// Each slot builds a fresh Fixture. Slots ending in `_data` feed rows to the slot of the same name
// without that suffix.
class UserInfoTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Full load of someone else's profile, checking the request, the layout at 320 points wide,
    // each panel's content and the bottom action bar.
    void otherMembersPage()
    {
        Fixture f;
        f.answerDetail(f.member(kOther));
        UserInfoController *page = f.open(kOther);

        // The detail request carries exactly one field, `memberId`, and no other.
        const auto requests = f.fb.requestsFor(kDetailPath);
        QCOMPARE(requests.size(), 1);
        QCOMPARE(requests.first().fieldNames(), QStringList{"memberId"});
        QCOMPARE(requests.first().field("memberId"), kOther);
        QCOMPARE(page->title(), QStringLiteral("晴"));
        QVERIFY(page->tableView());
        QCOMPARE(page->tableView()->geometry(), QRect(0, 0, 320, 568 - 108));
        QCOMPARE(page->tableView()->numberOfRowsInSection(0), 5);

        // Header
        QCOMPARE(f.find("photo0")->geometry(), QRect(15, 10, 60, 60));
        // Photos sit 75 points apart starting at x 15, so the second photo is at 15 + 75 = 90.
        // Only as many thumbnails exist as the record has pictures.
        QCOMPARE(f.find("photo1")->geometry(), QRect(90, 10, 60, 60));
        QVERIFY(!f.find("photo2"));
        QCOMPARE(f.text("nameLabel"), QStringLiteral("苏晴"));
        QCOMPARE(f.find("genderIcon")->property("pictureName").toString(), QStringLiteral("woman"));
        QCOMPARE(f.text("ageLabel"), QStringLiteral("25岁"));
        // The distance "1.25" is shown with one decimal place, giving "1.3Km".
        QCOMPARE(f.text("distanceLabel"), QStringLiteral("1.3Km"));
        QCOMPARE(f.find("vekNumberLabel")->property("plainText").toString(),
                 QStringLiteral("Korvel号: 8810002"));
        QCOMPARE(f.text("relationLabel"), QStringLiteral("粉丝"));
        // `right()` is inclusive, so `right() + 1` is the label's outer edge. That edge must sit
        // 15 points in from the 320-point width.
        const QRect relation = f.find("relationLabel")->geometry();
        QCOMPARE(relation.right() + 1, 320 - 15);

        // Latest post: the first of its pictures.
        QCOMPARE(f.text("lastTitleLabel"), QStringLiteral("她的Pelmo"));
        QCOMPARE(f.text("lastCountLabel"), QStringLiteral("12"));
        QCOMPARE(f.text("lastContentLabel"), QStringLiteral("今天的晚霞"));
        QCOMPARE(f.text("lastDateLabel"), QStringLiteral("2026-12-01"));
        // The latest post's image is the first URL of the comma-joined picture field, post_03, not
        // post_02.
        QCOMPARE(f.find<ImageView>("lastImageView")->imageURL(), f.fb.baseUrl() + "/pictures/post_03.png");

        // Labels: two on one line.
        QCOMPARE(f.text("labelTitleLabel"), QStringLiteral("她的标签"));
        QCOMPARE(f.text("interestLabel0"), QStringLiteral("画画"));
        QCOMPARE(f.text("interestLabel1"), QStringLiteral("徒步"));
        // Both interest labels share a y position, which proves that two short labels fit on one
        // line.
        QCOMPARE(f.find("interestLabel0")->y(), f.find("interestLabel1")->y());

        // Details: dates in the device's zone, "<null>" and null shown empty.
        const QStringList values{"1990-03-01", "",          "双鱼", "",       "单身",
                                 "浙江金华",   "画画,徒步", "",     "慢慢来", "2025-12-31"};
        // There are ten detail rows in fixed order, each value read from the label named
        // `detailValue<index>`.
        for (int i = 0; i < values.size(); ++i)
            QCOMPARE(f.text(QStringLiteral("detailValue%1").arg(i)), values.at(i));
        QCOMPARE(f.text("detailTitle8"), QStringLiteral("个人说明"));

        // Gifts, with the send button.
        QVERIFY(f.showGifts(page));
        QCOMPARE(f.text("giftTitleLabel"), QStringLiteral("她的礼物"));
        QVERIFY(f.find("sendGiftButton"));
        auto *gift = f.find<GiftItem>("receivedGift0");
        QVERIFY(gift);
        // The one received gift sits at x 25 and y 30 + 25, below the panel title. Its count is
        // shown as "X" plus the number, and its picture name comes from the catalog entry for its
        // type.
        QCOMPARE(gift->geometry(), QRect(25, 30 + 25, 60, 30));
        QCOMPARE(gift->countLabel()->text(), QStringLiteral("X2"));
        QCOMPARE(gift->property("pictureName").toString(), GiftCatalog::giftOfType(13)->icon);
        // With one gift the panel is 100 points tall. The own-page case with no gifts gives 75,
        // matching the giftPanel rows.
        QCOMPARE(f.find("giftView")->height(), 100);

        // Another member's page has no right-hand edit button. Attention "1" makes the follow
        // button read "取消关注".
        QVERIFY(!page->rightBtn());
        QVERIFY(!f.find("rightButton"));
        QCOMPARE(f.followTitle(), QStringLiteral("取消关注"));
        // The action bar starts exactly where the table's height ends, y = 568 - 108, and spans
        // the full width at 44 points tall.
        QCOMPARE(f.find("actionBar")->geometry(), QRect(0, 568 - 108, 320, 44));
        f.h.screenshot("user_info_other");
        // Scrolls to the gift row, the last of the five rows, for a second screenshot of the lower
        // half.
        page->tableView()->scrollToRowAtIndexPath({0, 4});
        f.h.processEvents();
        f.h.screenshot("user_info_other_gifts");
    }

    // Own profile, with one picture slot removed and no gifts. It checks the "我" wording, the
    // absent send button, the edit button and reloading after returning from the editor.
    void ownPage()
    {
        Fixture f;
        QVariantMap m = f.member(kMe);
        m.remove("img4");
        f.answerDetail(m, QVariantList{});
        UserInfoController *page = f.open(kMe);

        QVERIFY(page->rightBtn());
        QVERIFY(f.showGifts(page));
        QVERIFY(!f.find("sendGiftButton"));
        QCOMPARE(f.text("lastTitleLabel"), QStringLiteral("我的Pelmo"));
        QCOMPARE(f.text("labelTitleLabel"), QStringLiteral("我的标签"));
        QCOMPARE(f.text("giftTitleLabel"), QStringLiteral("我的礼物"));
        QCOMPARE(f.text("relationLabel"), QStringLiteral("自己"));
        QCOMPARE(f.find("giftView")->height(), 75);
        f.h.screenshot("user_info_own");

        // The editor gets the slots the record has, empty ones as empty texts,
        // and the head picture's position.
        QVERIFY(f.h.tap(page->rightBtn()));
        f.h.advance(1000);
        // The editor opens on top after the one-second advance lets the push finish.
        auto *editor = qobject_cast<InfefyPersonalViewController *>(f.nav()->topViewController());
        QVERIFY(editor);
        // The removed slot appears as an empty string between the filled ones, so the editor keeps
        // each slot's position.
        QCOMPARE(editor->pushImageArray(), (QStringList{f.fb.baseUrl() + "/pictures/avatar_10002.png", "",
                                                        f.fb.baseUrl() + "/pictures/post_02.png"}));
        QCOMPARE(editor->selectedHeadImg(), QStringLiteral("3"));

        // Coming back reloads the member into the same page: one bar, one button.
        // (The editor asks for the member too; only the page's own request counts here.)
        f.h.waitUntil([&] { return f.h.huds().isEmpty(); });
        const int before = int(f.fb.requestsFor(kDetailPath).size());
        f.nav()->popViewControllerAnimated(false);
        f.h.processEvents();
        f.waitForDetail(before + 1);
        QCOMPARE(int(f.fb.requestsFor(kDetailPath).size()), before + 1);
        // A reload must refill the existing page rather than add widgets. A duplicated bar, button
        // or post title would show up as a count above one.
        QCOMPARE(f.h.findAll("actionBar").size(), 1);
        QCOMPARE(f.h.findAll("rightButton").size(), 1);
        QCOMPARE(f.h.findAll("lastTitleLabel").size(), 1);
    }

    // Only null and an empty string mean "not following". Any other value, including the number 0
    // and a missing key, gives the unfollow title.
    void followTitle_data()
    {
        QTest::addColumn<QVariant>("attention");
        QTest::addColumn<QString>("title");
        QTest::newRow("null") << QVariant::fromValue(nullptr) << "关注此人";
        QTest::newRow("empty") << QVariant("") << "关注此人";
        QTest::newRow("text") << QVariant("1") << "取消关注";
        QTest::newRow("number") << QVariant(0) << "取消关注";
        QTest::newRow("missing") << QVariant() << "取消关注";
    }
    void followTitle()
    {
        QFETCH(QVariant, attention);
        QFETCH(QString, title);
        Fixture f;
        QVariantMap m = f.member(kOther);
        // An invalid QVariant marks the row that drops the key entirely instead of storing a
        // value.
        if (attention.isValid())
            m.insert("attention", attention);
        else
            m.remove("attention");
        f.answerDetail(m);
        f.open(kOther);
        QCOMPARE(f.followTitle(), title);
    }

    // Follows, then unfollows from the same page, checking each request's fields and that the
    // title flips locally.
    void followAndUnfollow()
    {
        Fixture f;
        QVariantMap m = f.member(kOther);
        m.insert("attention", QVariant::fromValue(nullptr));
        f.answerDetail(m);
        f.open(kOther);
        f.fb.setAnswer(kFollowPath, QVariantMap{{"status", 1}, {"msg", "关注成功"}});
        f.fb.setAnswer(kUnfollowPath, QVariantMap{{"status", 1}, {"msg", "已取消"}});

        QVERIFY(f.h.tap(f.find("followButton")));
        QVERIFY(f.waitForRequest(kFollowPath));
        f.h.waitUntil([&] { return f.h.toasts().contains("关注成功"); });
        // The follow request names the two sides `myId` and `attentionMemberId`. The unfollow
        // below uses `attendMember` for the other member.
        const auto follow = f.fb.requestsFor(kFollowPath).first();
        QCOMPARE(follow.field("myId"), kMe);
        QCOMPARE(follow.field("attentionMemberId"), kOther);
        QCOMPARE(f.followTitle(), QStringLiteral("取消关注"));
        f.h.advance(2000); // this page's toasts stay two seconds

        // The second tap unfollows without asking for the member again.
        QVERIFY(f.h.tap(f.find("followButton")));
        QVERIFY(f.waitForRequest(kUnfollowPath));
        f.h.waitUntil([&] { return f.h.toasts().contains("已取消"); });
        const auto unfollow = f.fb.requestsFor(kUnfollowPath).first();
        QCOMPARE(unfollow.field("myId"), kMe);
        QCOMPARE(unfollow.field("attendMember"), kOther);
        QCOMPARE(f.followTitle(), QStringLiteral("关注此人"));
        // The title changes come from the follow answers alone: the detail endpoint was still
        // asked only once.
        QCOMPARE(f.fb.requestsFor(kDetailPath).size(), 1);

        // "发送消息" and "加黑名单" do nothing here.
        f.fb.clearRequests();
        QVERIFY(f.h.tap(f.find("messageButton")));
        QVERIFY(f.h.tap(f.find("blackListButton")));
        QVERIFY(f.h.waitForIdle());
        QVERIFY(f.fb.requests().isEmpty());
        QCOMPARE(f.h.screenStack().last(), QStringLiteral("UserInfoController"));
    }

    // The starting attention decides which endpoint the single tap hits: "" leads to follow and
    // "1" to unfollow. Each refusal has its own fixed toast.
    void followRefused_data()
    {
        QTest::addColumn<QVariant>("attention");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("toast");
        QTest::addColumn<QString>("title");
        QTest::newRow("follow") << QVariant("") << kFollowPath << "关注此人失败"
                                << "关注此人";
        QTest::newRow("unfollow") << QVariant("1") << kUnfollowPath << "取消关注失败"
                                  << "取消关注";
    }
    void followRefused()
    {
        QFETCH(QVariant, attention);
        QFETCH(QString, path);
        QFETCH(QString, toast);
        QFETCH(QString, title);
        Fixture f;
        QVariantMap m = f.member(kOther);
        m.insert("attention", attention);
        f.answerDetail(m);
        f.open(kOther);
        f.fb.setAnswer(path, QVariantMap{{"status", 0}, {"msg", "不行"}});
        QVERIFY(f.h.tap(f.find("followButton")));
        QVERIFY(f.waitForRequest(path));
        f.h.waitUntil([&] { return f.h.toasts().contains(toast); });
        // Exactly one toast appears, and it is the page's own failure text. The backend's "不行"
        // message is not shown, and the title stays as it was.
        QCOMPARE(f.h.toasts(), QStringList{toast});
        QCOMPARE(f.followTitle(), title);
    }

    // Without a known relation the follow button is there but does nothing:
    // a tap must never unfollow (or follow) on a guess.
    void detailFailsLeavesFollowUntouchable_data()
    {
        QTest::addColumn<int>("fault");
        QTest::addColumn<QVariant>("answer");
        QTest::newRow("html 500") << int(FakeBackend::Fault::Html500) << QVariant();
        QTest::newRow("connection closed") << int(FakeBackend::Fault::CloseConnection) << QVariant();
        QTest::newRow("refused") << int(FakeBackend::Fault::None)
                                 << QVariant(QVariantMap{{"status", 0}, {"msg", "no"}});
        QTest::newRow("member is a list")
            << int(FakeBackend::Fault::None)
            << QVariant(QVariantMap{{"status", 1}, {"data", QVariantMap{{"member", QVariantList{1, 2}}}}});
        QTest::newRow("attention is a dictionary")
            << int(FakeBackend::Fault::None)
            << QVariant(QVariantMap{
                   {"status", 1},
                   {"data",
                    QVariantMap{{"member", QVariantMap{{"id", 10002}, {"attention", QVariantMap{}}}}}}});
    }
    // For each failed or malformed detail answer, the follow button exists but stays disabled.
    // Neither a tap nor a direct `setBtnTitle` call sends any follow or unfollow request.
    void detailFailsLeavesFollowUntouchable()
    {
        QFETCH(int, fault);
        QFETCH(QVariant, answer);
        Fixture f;
        if (answer.isValid())
            f.fb.setAnswer(kDetailPath, answer);
        f.fb.setFault(kDetailPath, FakeBackend::Fault(fault));
        UserInfoController *page = f.open(kOther);
        QVERIFY(f.h.find("actionBar"));
        QVERIFY(!page->attentionStr());
        auto *follow = f.find<QPushButton>("followButton");
        QVERIFY(follow);
        QVERIFY(!follow->isEnabled());
        // Two seconds lets any failure toast clear before the tap, so the later idle wait is not
        // held up by it.
        f.h.advance(2000);
        f.fb.setAnswer(kUnfollowPath, QVariantMap{{"status", 1}, {"msg", "已取消"}});
        f.h.tap(follow);
        page->setBtnTitle(200);
        QVERIFY(f.h.waitForIdle());
        QVERIFY(f.fb.requestsFor(kUnfollowPath).isEmpty());
        QVERIFY(f.fb.requestsFor(kFollowPath).isEmpty());

        // The next answer that knows the relation makes the button work.
        f.fb.reset();
        f.answerDetail(f.member(kOther));
        page->requestPersionalInfo(kOther);
        QVERIFY(f.h.waitUntil([&] { return follow->isEnabled(); }));
        QCOMPARE(f.followTitle(), QStringLiteral("取消关注"));
    }

    // Returning from another page asks for the member again. When that second answer is refused, a
    // toast appears but the previously loaded content and follow title stay in place.
    void refusedDetailKeepsPage()
    {
        Fixture f;
        f.answerDetail(f.member(kOther));
        UserInfoController *page = f.open(kOther);
        // This answer is scripted after the first load, so only the reload triggered by the pop
        // receives the refusal.
        f.fb.setAnswer(kDetailPath, QVariantMap{{"status", 0}, {"msg", "no"}});
        auto *posts = new MyPQViewController;
        f.nav()->pushViewController(posts, false);
        f.h.processEvents();
        f.nav()->popViewControllerAnimated(false);
        f.waitForDetail(2);
        f.h.waitUntil([&] { return f.h.toasts().contains("用户信息请求失败"); });
        QVERIFY(page->tableView());
        QCOMPARE(f.text("nameLabel"), QStringLiteral("苏晴"));
        QCOMPARE(f.followTitle(), QStringLiteral("取消关注"));
    }

    // Selecting row 1 opens the posts list for this member, titled with the member's name.
    // Selecting row 3 leaves the profile on top.
    void postsRow()
    {
        Fixture f;
        f.answerDetail(f.member(kOther));
        UserInfoController *page = f.open(kOther);
        page->tableView()->selectRowAtIndexPath({0, 1});
        f.h.advance(1000);
        auto *posts = qobject_cast<MyPQViewController *>(f.nav()->topViewController());
        QVERIFY(posts);
        QCOMPARE(posts->userID(), kOther);
        QCOMPARE(posts->title(), QStringLiteral("苏晴"));
        // Other rows do nothing.
        f.nav()->popViewControllerAnimated(false);
        f.h.processEvents();
        page->tableView()->selectRowAtIndexPath({0, 3});
        f.h.advance(1000);
        QCOMPARE(f.nav()->topViewController(), page);
    }

    // `detailRequests` is 2 only when a gift was actually given, because that triggers a reload. A
    // refusal keeps it at 1, and both fault rows close the picker without a toast.
    void giftSent_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("msg");
        QTest::addColumn<int>("detailRequests");
        QTest::addColumn<int>("fault");
        QTest::newRow("given") << 1 << "赠送成功" << 2 << int(FakeBackend::Fault::None);
        QTest::newRow("refused") << 0 << "Vek币不足" << 1 << int(FakeBackend::Fault::None);
        // An error status is no answer, whatever its body: the picker closes without a toast.
        QTest::newRow("html 500") << 1 << "" << 1 << int(FakeBackend::Fault::Html500);
        QTest::newRow("success on an error status") << 1 << "" << 1 << int(FakeBackend::Fault::Json500);
    }
    // Walks the whole gift flow: open the picker, choose an item, confirm in the alert, then check
    // the request and what follows for each answer.
    void giftSent()
    {
        QFETCH(int, status);
        QFETCH(QString, msg);
        QFETCH(int, detailRequests);
        QFETCH(int, fault);
        Fixture f;
        f.answerDetail(f.member(kOther));
        UserInfoController *page = f.open(kOther);
        f.fb.setAnswer(kGiftPath, QVariantMap{{"status", status}, {"msg", msg}});
        // The fault is set even for the None rows, so each row states the backend's behaviour
        // explicitly.
        f.fb.setFault(kGiftPath, FakeBackend::Fault(fault));

        QVERIFY(f.showGifts(page));
        QVERIFY(f.h.tap(f.find("sendGiftButton")));
        auto *picker = f.find<GiftsView>("giftsView");
        QVERIFY(picker);
        QCOMPARE(picker->userName(), QStringLiteral("苏晴"));
        QCOMPARE(picker->memberid(), kOther);
        QVERIFY(f.h.tap(f.find("giftItem2")));
        // Choosing an item stores it on the page as `presentObj`. Its `type` later becomes the
        // request's `type` field.
        QVERIFY(page->presentObj());
        QVERIFY(f.h.tap(f.find("giveButton")));
        f.h.advance(kSettle);
        const auto alerts = PresentAlert::visibleAlerts();
        QCOMPARE(alerts.size(), 1);
        QCOMPARE(alerts.first()->titleLabel()->text(), QStringLiteral("提示"));
        QVERIFY(alerts.first()->cancelBtn());
        QVERIFY(f.h.tap(alerts.first()->sureBtn()));
        f.h.advance(kSettle);
        QVERIFY(f.waitForRequest(kGiftPath));
        const auto request = f.fb.requestsFor(kGiftPath).first();
        // The field order is checked as well as the names: giver, gift type, then receiver.
        QCOMPARE(request.fieldNames(), (QStringList{"memberId", "type", "getMemberId"}));
        QCOMPARE(request.field("memberId"), kMe);
        QCOMPARE(request.field("type"), page->presentObj()->type());
        QCOMPARE(request.field("getMemberId"), kOther);
        // The rows with an empty message are the fault rows, so the message being empty selects
        // the failure branch.
        if (msg.isEmpty()) {
            // A failed request closes the picker at once and says nothing.
            QVERIFY(f.h.waitUntil([&] { return !page->giftView(); }));
            QVERIFY(f.h.toasts().isEmpty());
        } else {
            QVERIFY(f.h.waitUntil([&] { return f.h.toasts().contains(msg); }));
            QVERIFY(f.find("giftsView"));
        }

        // Once the toast has gone the picker closes; a given gift reloads the member.
        f.h.advance(1500);
        f.h.processEvents();
        QVERIFY(!page->giftView());
        if (detailRequests > 1)
            f.waitForDetail(detailRequests);
        QVERIFY(f.h.waitForIdle());
        QCOMPARE(f.fb.requestsFor(kDetailPath).size(), detailRequests);
    }

    // Cancelling the confirmation alert sends no gift request and leaves the picker open.
    void giftCancelled()
    {
        Fixture f;
        f.answerDetail(f.member(kOther));
        QVERIFY(f.showGifts(f.open(kOther)));
        QVERIFY(f.h.tap(f.find("sendGiftButton")));
        QVERIFY(f.h.tap(f.find("giftItem0")));
        QVERIFY(f.h.tap(f.find("giveButton")));
        f.h.advance(kSettle);
        QVERIFY(f.h.tap(PresentAlert::visibleAlerts().first()->cancelBtn()));
        f.h.advance(kSettle);
        QVERIFY(f.h.waitForIdle());
        QVERIFY(f.fb.requestsFor(kGiftPath).isEmpty());
        QVERIFY(f.find("giftsView"));
    }

    // Four pictures give four thumbnails and a four-page browser. Tapping the third opens the
    // browser scrolled to that page.
    void photoBrowser()
    {
        Fixture f;
        QVariantMap m = f.member(kOther);
        m.insert("img2", f.fb.baseUrl() + "/pictures/post_01.png");
        m.insert("img4", f.fb.baseUrl() + "/pictures/post_03.png");
        f.answerDetail(m);
        f.open(kOther);
        // With four pictures the fourth thumbnail sits at 15 + 75 * 3 = 240.
        QCOMPARE(f.find("photo3")->geometry(), QRect(15 + 75 * 3, 10, 60, 60));
        auto *top = f.find<PersionalTopView>("topView");
        QVERIFY(f.h.tap(f.find("photoButton2")));
        PhotoBrowser *browser = top->imageBrower();
        QVERIFY(browser && browser->isVisible());
        // The browser is one window-width page per picture, 320 * 4 wide. Opening on index 2
        // offsets it by 2 * 320 = 640.
        QCOMPARE(browser->contentSize(), QSize(320 * 4, f.h.window()->height()));
        QCOMPARE(browser->contentOffset(), QPoint(320 * 2, 0));
        QCOMPARE(f.find<ImageView>("photoPage2")->imageURL(), f.fb.baseUrl() + "/pictures/post_02.png");
        // A tap on the content closes the browser, and the top view drops its reference to it.
        f.h.tap(browser->contentWidget());
        QVERIFY(!top->imageBrower());
    }

    // ---- Panels on their own

    void pronounAndRelation_data()
    {
        // The rows cover gender "1" versus "0" or empty, and relation codes 0, 2, 3, an unknown 7
        // and empty. The own-record row shows that a matching id overrides relation 3.
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("gender");
        QTest::addColumn<QString>("relation");
        QTest::addColumn<QString>("pronoun");
        QTest::addColumn<QString>("relationText");
        QTest::newRow("woman, fan") << kOther << "1"
                                    << "2"
                                    << "她"
                                    << "粉丝";
        QTest::newRow("man, mutual") << kOther << "0"
                                     << "0"
                                     << "他"
                                     << "互粉";
        QTest::newRow("no gender, empty relation") << kOther << ""
                                                   << ""
                                                   << "他"
                                                   << "互粉";
        QTest::newRow("stranger") << kOther << "1"
                                  << "3"
                                  << "她"
                                  << "陌生人";
        QTest::newRow("unknown relation") << kOther << "0"
                                          << "7"
                                          << "他"
                                          << "";
        QTest::newRow("own record") << kMe << "1"
                                    << "3"
                                    << "我"
                                    << "自己";
    }
    void pronounAndRelation()
    {
        QFETCH(QString, id);
        QFETCH(QString, gender);
        QFETCH(QString, relation);
        QFETCH(QString, pronoun);
        QFETCH(QString, relationText);
        // The stored USERID is what marks kMe as the viewer's own record, so it must be set before
        // the panels read the info.
        Preferences::standardUserDefaults().setObject(kMe, "USERID");
        PersionalDetailInfo info;
        info.setUserId(id);
        info.setGender(gender);
        info.setRelation(relation);
        QCOMPARE(PersionViewCell::getPQTitle(info), pronoun);
        PersionalTopView top;
        top.setTopViewContents(info);
        QCOMPARE(top.findChild<QLabel *>("relationLabel")->text(), relationText);
        // A number line without a number stays plain.
        QCOMPARE(top.findChild<QLabel *>("vekNumberLabel")->text(), QStringLiteral("Korvel号: "));
        // An info with no distance and no pictures creates neither the distance label nor any
        // photo.
        QVERIFY(!top.findChild<QWidget *>("distanceLabel"));
        QVERIFY(!top.findChild<QWidget *>("photo0"));
    }

    // Rows map a comma-separated interest string to label count, lines used and table row height.
    // A blank string still yields one label from MyLableView.
    void interestLabels_data()
    {
        QTest::addColumn<QString>("interest");
        QTest::addColumn<int>("labels");
        QTest::addColumn<int>("lines");
        QTest::addColumn<int>("rowHeight");
        QTest::newRow("blank") << "  " << 1 << 1 << 55;
        QTest::newRow("one") << "画画" << 1 << 1 << 55;
        QTest::newRow("two") << "画画,徒步" << 2 << 1 << 55;
        // Four labels wrap onto two lines with row height 100. Seven take three lines at 120, and
        // ten add one `lineStep` beyond 120.
        QTest::newRow("four") << "a,b,c,d" << 4 << 2 << 100;
        QTest::newRow("seven") << "a,b,c,d,e,f,g" << 7 << 3 << 120;
        QTest::newRow("ten") << "a,b,c,d,e,f,g,h,i,j" << 10 << 4 << 120 + MyLableView::lineStep();
    }
    void interestLabels()
    {
        QFETCH(QString, interest);
        QFETCH(int, labels);
        QFETCH(int, lines);
        QFETCH(int, rowHeight);
        PersionalDetailInfo info;
        info.setInterest(interest);
        MyLableView view;
        view.setTitle("她的标签");
        view.setLabelContents(info);
        QCOMPARE(int(MyLableView::getSomebodyInterest(interest).size()), labels);
        QSet<int> rows;
        for (int i = 0; i < labels; ++i) {
            QWidget *label = view.findChild<QWidget *>(QStringLiteral("interestLabel%1").arg(i));
            QVERIFY(label);
            rows.insert(label->y());
            // Every label must end inside the view, or inside 55 points when the view is shorter
            // than that.
            QVERIFY(label->geometry().bottom() < qMax(view.height(), 55));
        }
        QCOMPARE(int(rows.size()), lines);
        // UserInfoController's own splitter treats a blank string as zero interests, and zero
        // interests gives the minimum row height of 55.
        const int shown = BaseInfo::isBlankString(interest) ? 0 : labels;
        QCOMPARE(UserInfoController::interestRowHeight(
                     int(UserInfoController::getSomebodyInterest(interest).size())),
                 shown ? rowHeight : 55);
        QCOMPARE(int(UserInfoController::getSomebodyInterest(interest).size()), shown);
    }

    // Gifts are laid out four to a row, each row 40 points: 1–4 gifts give 100, 5–8 give 140, up
    // to 12 gives 180, and 13 gives 220. The table row is the panel plus 35, except with no gifts
    // (75 → 100).
    void giftPanel_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("panelHeight");
        QTest::addColumn<int>("rowHeight");
        QTest::newRow("none") << 0 << 75 << 100;
        QTest::newRow("four") << 4 << 100 << 135;
        QTest::newRow("five") << 5 << 140 << 175;
        QTest::newRow("twelve") << 12 << 180 << 215;
        QTest::newRow("thirteen") << 13 << 220 << 255;
    }
    void giftPanel()
    {
        QFETCH(int, count);
        QFETCH(int, panelHeight);
        QFETCH(int, rowHeight);
        QList<PersionGiftModel> gifts;
        for (int i = 0; i < count; ++i)
            gifts.append(
                PersionGiftModel::persionGiftModel(QVariantMap{{"TYPE", i == 0 ? 99 : i}, {"num", i + 1}}));
        MyGiftView view;
        view.setTitle("他的礼物");
        view.setGiftList(gifts);
        QCOMPARE(view.height(), panelHeight);
        QCOMPARE(UserInfoController::giftRowHeight(count), rowHeight);
        // A panel only has a send button after `addSendGiftBtn`.
        QVERIFY(!view.sendBtn());
        if (count >= 5) {
            // The fifth gift starts the second row: same x as the first, 40 points lower.
            QCOMPARE(view.findChild<QWidget *>("receivedGift4")->pos(), QPoint(25, 30 + 25 + 40));
            // A type outside the catalog shows its count and no icon; known ones note their icon.
            QVERIFY(view.giftList().at(0).imagename().isEmpty());
            QCOMPARE(view.giftList().at(1).imagename(), GiftCatalog::giftOfType(1)->icon);
        }
    }

    // The send button sits at x 320 - 100 with width 80. A click before a delegate is set is
    // dropped, so only the second click counts.
    void sendButtonCallsDelegate()
    {
        struct Listener : MyGiftViewDelete
        {
            int calls = 0;
            void sendGiftToSomeBody() override { ++calls; }
        } listener;
        MyGiftView view;
        view.setGiftList({});
        view.addSendGiftBtn();
        QCOMPARE(view.sendBtn()->geometry(), QRect(320 - 100, 10, 80, 35));
        view.sendBtn()->click();
        view.setMydelegate(&listener);
        view.sendBtn()->click();
        QCOMPARE(listener.calls, 1);
    }

    // The input is epoch milliseconds as a string, and the output is yyyy-MM-dd. An empty input
    // gives an empty date.
    void dates_data()
    {
        QTest::addColumn<QString>("milliseconds");
        QTest::addColumn<QString>("date");
        QTest::newRow("empty") << ""
                               << "";
        QTest::newRow("1 March") << QString::number(noonOf(1990, 3, 1)) << "1990-03-01";
        QTest::newRow("late December") << QString::number(noonOf(2025, 12, 30)) << "2025-12-30";
        // This instant is at 23:59 Shanghai time on the last day of the year, so the expected year
        // is still 2025.
        QTest::newRow("last minute of the year")
            << QString::number(QDateTime(QDate(2025, 12, 31), QTime(23, 59), QTimeZone("Asia/Shanghai"))
                                   .toMSecsSinceEpoch())
            << "2025-12-31";
    }
    void dates()
    {
        QFETCH(QString, milliseconds);
        QFETCH(QString, date);
        QCOMPARE(PersionViewCell::getBirthDay(milliseconds), date);
    }

    void emptyLatestPost()
    {
        // A null latest post gives count "0", empty texts and no image URL, but the head image
        // still holds a non-null placeholder picture.
        LastPQView view(QRect(0, 0, 320, 70));
        view.setTitle("他的Pelmo");
        view.setLastPQContents(LastPQModel::lastPQModel(QVariant::fromValue(nullptr)));
        QCOMPARE(view.countLabel()->text(), QStringLiteral("0"));
        QVERIFY(view.contentLabel()->text().isEmpty());
        QVERIFY(view.dateLabel()->text().isEmpty());
        QVERIFY(view.headImageView()->imageURL().isEmpty());
        QVERIFY(!view.headImageView()->image().isNull());
    }

    void distanceText_data()
    {
        // Numbers are shown with one decimal and "Km", so "0.04" rounds to "0.0Km". Empty or
        // non-numeric text gives an empty string.
        QTest::addColumn<QString>("distance");
        QTest::addColumn<QString>("text");
        QTest::newRow("number") << "130"
                                << "130.0Km";
        QTest::newRow("decimal") << "0.04"
                                 << "0.0Km";
        QTest::newRow("empty") << ""
                               << "";
        QTest::newRow("words") << "far"
                               << "";
    }
    void distanceText()
    {
        QFETCH(QString, distance);
        QFETCH(QString, text);
        QCOMPARE(PersionalTopView::distanceText(distance), text);
    }

    void heartsExplanation()
    {
        // The explanation label fills the given rect and wraps its text.
        ExplianViews view(QRect(0, 0, 300, 80));
        auto *label = view.findChild<QLabel *>("explianLabel");
        QVERIFY(label && label->wordWrap());
        QCOMPARE(label->geometry(), QRect(0, 0, 300, 80));
        QVERIFY(label->text().startsWith(QStringLiteral("爱心是Pelmo频道的免费道具")));
    }
};

// Runs UserInfoTest through the test macro. The moc include is needed because a Q_OBJECT class is
// declared in this .cpp file.
KORVEL_TEST_MAIN(UserInfoTest)
#include "tst_user_info.moc"
