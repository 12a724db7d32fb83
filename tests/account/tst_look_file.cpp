/*
 * Exercises LookFileViewController, the member page pushed over the login screen and run against
 * the fake back end. The tests cover the detail request it sends, how it lays out the answer, and
 * the follow, chat, friend, block and gift actions it offers. Fixture builds the detail answer
 * from Options and pushes the page; tests call answerDetail before open, because open waits for
 * the detail request and for every progress indicator to go. Answers to actions are set after open
 * and before the tap that sends them. RecordingMessagingKit is installed through
 * Kits::setMessaging, and cleanup() resets the kit after every test.
 */
#include "MemberPageFixture.h"
#include "support/AppHarness.h"
#include "support/FakeBackend.h"
#include "support/IdsPastSixtyFourBits.h"
#include "support/TestMain.h"

#include "account/InfefyPersonalViewController.h"
#include "account/LookFileViewController.h"
#include "app/PresentAlert.h"
#include "chat/ChatViewController.h"
#include "feed/GiftsView.h"
#include "feed/MyPQViewController.h"
#include "kits/Kits.h"
#include "kits/LocalMessagingKit.h"
#include "platform/AlertView.h"
#include "platform/ImageView.h"
#include "platform/NavigationController.h"
#include "platform/Preferences.h"
#include "platform/ProgressHud.h"
#include "platform/ScrollView.h"
#include "platform/Settings.h"
#include "platform/ViewAnimation.h"
#include "platform/Window.h"

#include <QJsonDocument>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimeZone>

namespace {

using namespace memberpage;

// The other member's phone number. It is put into the detail answer so the log can be searched for
// it.
const QString kOtherPhone = QStringLiteral("13955550123");

// Records what the page asks of the messaging client and answers as told.
class RecordingMessagingKit : public LocalMessagingKit
{
public:
    // Stores each call together with whether an indicator showing the sending text was visible at
    // that moment, then returns error. In the friend rows an empty error is followed by the
    // success hint.
    QString addBuddy(const QString &userName, const QString &message) override
    {
        bool indicatorShown = false;
        for (ProgressHud *hud : ProgressHud::visibleHuds())
            indicatorShown |= hud->labelText() == QStringLiteral("正在发送申请...");
        calls.append({userName, message, indicatorShown});
        return error;
    }
    // One addBuddy call as the kit received it.
    struct Call
    {
        QString userName;
        QString message;
        bool indicatorShown;
    };
    QList<Call> calls;
    // Returned from every addBuddy call. The friend test sets it before the page opens.
    QString error;
};

// Inputs for one page: the relation in the answer, the properties set on the page before it is
// pushed, the gift list and the birthday.
struct Options
{
    QVariant relation = 2; // invalid: the key is left out
    QString idStr = kOther;
    QString userType = QStringLiteral("usertype");
    // A null string leaves the matching page property unset, which an empty string would not.
    QString type;
    QString name;
    QVariant gifts =
        QVariantList{QVariantMap{{"TYPE", 13}, {"num", 2}}, QVariantMap{{"TYPE", 0}, {"num", 5}}};
    // Birthday in the form noonOf returns. The details rows vary it across sign boundaries.
    qint64 birthday = noonOf(1990, 1, 19);
};

// One member page opened over the login screen against the fake back end.
class Fixture : public App
{
public:
    // Starts from baseMember for the id and adds the detail fields. personage_explain holds only
    // blanks, and the page must show it as empty. relation is added only when the option is valid.
    QVariantMap member(const Options &o) const
    {
        QVariantMap m = baseMember(o.idStr);
        m.insert({{"birthday", o.birthday},
                  {"create_date", noonOf(2025, 3, 2)},
                  {"job", "插画师"},
                  {"visits", "婺江边"},
                  {"signature", "慢慢来"},
                  {"personage_explain", "   "},
                  {"vek_currency", 990000},
                  {"phone", kOtherPhone}});
        if (o.relation.isValid())
            m.insert("relation", o.relation);
        return m;
    }

    // An invalid memberValue or post falls back to member(o) and a latest post with the post_03
    // picture, so callers pass only what they override.
    void answerDetail(const Options &o, const QVariant &memberValue = QVariant(),
                      const QVariant &post = QVariant())
    {
        setDetailAnswer(memberValue.isValid() ? memberValue : member(o), o.gifts,
                        post.isValid() ? post : latestPost(fb.baseUrl() + "/pictures/post_03.png"));
    }

    // Sets only the non-null properties, pushes without animation, and by default waits until the
    // detail request has reached the back end and no progress indicator remains.
    LookFileViewController *open(const Options &o, bool waitForAnswer = true)
    {
        auto *page = new LookFileViewController;
        if (!o.idStr.isNull())
            page->setIdStr(o.idStr);
        if (!o.userType.isNull())
            page->setUserType(o.userType);
        if (!o.type.isNull())
            page->setType(o.type);
        if (!o.name.isNull())
            page->setName(o.name);
        // The buddy name is a fixed prefix followed by the id; for the default other member it is
        // the korvel10002 that the chat, friend and block tests expect.
        page->setBuddyName("korvel" + o.idStr);
        nav()->pushViewController(page, false);
        h.processEvents();
        if (waitForAnswer)
            h.waitUntil([&] { return !fb.requestsFor(kDetailPath).isEmpty() && h.huds().isEmpty(); });
        h.processEvents();
        return page;
    }

    NavigationController *nav() const
    {
        return qobject_cast<NavigationController *>(Window::shared().rootViewController());
    }

    template <typename T = QWidget> T *find(const QString &name) const { return h.find<T>(name); }
    QString text(const QString &name) const
    {
        auto *l = find<QLabel>(name);
        // A missing label reads as the text <missing>, so a comparison fails on a readable value
        // instead of dereferencing null.
        return l ? l->text() : QStringLiteral("<missing>");
    }
    // Collects the titles of bottomButton0 to bottomButton2 in order, skipping any that are
    // absent. An empty list means the page shows no bar buttons.
    QStringList barTitles() const
    {
        QStringList out;
        for (int i = 0; i < 3; ++i)
            if (auto *b = find<QPushButton>(QStringLiteral("bottomButton%1").arg(i)))
                out.append(b->text());
        return out;
    }
    // Returns the most recently shown PresentAlert, or null when none is visible.
    PresentAlert *confirmAlert() const
    {
        const auto list = PresentAlert::visibleAlerts();
        return list.isEmpty() ? nullptr : list.last();
    }
    // Waits for a request on the path while allowing at most one progress indicator to remain on
    // screen.
    bool waitForRequest(const QString &path)
    {
        return h.waitUntil([&] { return !fb.requestsFor(path).isEmpty() && h.huds().size() <= 1; });
    }
    // Lets any request the page would send arrive (no request is then the outcome).
    bool settleNetwork() { return h.waitForIdle(); }
};

} // namespace

class LookFileTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Runs after each slot. Clearing the messaging kit keeps a RecordingMessagingKit from one test
    // out of the next.
    void cleanup() { Kits::setMessaging(nullptr); }

    // Opens another member's page with six gifts. It checks the single detail request, the header,
    // post, photo and gift layouts, the bottom bar, and the log.
    void otherMembersPage()
    {
        Fixture f;
        Options o;
        o.gifts = QVariantList{};
        QVariantList six;
        for (int i = 0; i < 6; ++i)
            six.append(QVariantMap{{"TYPE", i}, {"num", i + 1}});
        o.gifts = six;
        f.answerDetail(o);
        LookFileViewController *page = f.open(o);

        const auto requests = f.fb.requestsFor(kDetailPath);
        QCOMPARE(requests.size(), 1);
        // The detail request carries only memberId, the page's id.
        QCOMPARE(requests.first().fieldNames(), QStringList{"memberId"});
        QCOMPARE(requests.first().field("memberId"), kOther);

        QCOMPARE(page->title(), QStringLiteral("苏晴"));
        QCOMPARE(page->name(), QStringLiteral("苏晴"));
        QCOMPARE(page->memberId(), kOther);
        QCOMPARE(page->type(), QStringLiteral("2"));
        QCOMPARE(page->selectHeadImg(), QStringLiteral("3"));
        QCOMPARE(f.text("nameLabel"), QStringLiteral("苏晴"));
        QCOMPARE(f.text("ageLabel"), QStringLiteral("25岁"));
        QCOMPARE(f.text("vekNumberLabel"), QStringLiteral("8810002"));
        QCOMPARE(f.text("relationLabel"), QStringLiteral("粉丝"));
        QCOMPARE(f.find("genderIcon")->property("pictureName").toString(), QStringLiteral("woman"));
        // The gender icon and the age follow the nickname's own width.
        const QRect name = f.find("nameLabel")->geometry();
        // QRect::right() is left plus width minus one, so the icon starts one pixel past the
        // name's last column plus a 5-pixel gap.
        QCOMPARE(f.find("genderIcon")->geometry().x(), name.right() + 1 + 5);

        QCOMPARE(f.text("leftlabel"), QStringLiteral("TA的Pelmo"));
        QCOMPARE(f.text("numberLabel"), QStringLiteral("12"));
        QCOMPARE(f.text("contentLabel"), QStringLiteral("今天的晚霞"));
        QCOMPARE(f.text("timeLabel"), QStringLiteral("2026-12-01"));
        QCOMPARE(f.find<ImageView>("hedaImage2")->imageURL(), f.fb.baseUrl() + "/pictures/post_03.png");

        // Empty and null picture slots are left out; the rest sit side by side.
        QCOMPARE(page->array(), (QStringList{f.fb.baseUrl() + "/pictures/avatar_10002.png",
                                             f.fb.baseUrl() + "/pictures/post_02.png"}));
        // Photo cells are 60 wide on a 75-pixel step starting at 15, giving x positions 15 and 90.
        // Only two photos survive, so no third cell exists.
        QCOMPARE(f.find("photo0")->geometry(), QRect(15, 10, 60, 60));
        QCOMPARE(f.find("photo1")->geometry(), QRect(90, 10, 60, 60));
        QVERIFY(!f.find("photo2"));

        QCOMPARE(f.text("giftTitleLabel"), QStringLiteral("TA的礼物"));
        QVERIFY(f.find("giftButton"));
        // With gifts present, the gift area starts at y 595 and is 300 high. The malformed rows
        // without gifts expect a height of 50.
        QCOMPARE(f.find("fourView")->geometry(), QRect(0, 595, 320, 300));
        // Centres lie in four columns 76 apart starting at 66, on rows 56 and 122. Each count
        // label is 30 by 22 around its centre, so the first sits at (51, 45). Each icon's centre x
        // plus one equals the centre minus 25, which gives 40 for the first icon.
        const QList<QPoint> centres{{66, 56}, {142, 56}, {218, 56}, {294, 56}, {66, 122}, {142, 122}};
        for (int row = 0; row < centres.size(); ++row) {
            QWidget *count = f.find(QStringLiteral("giftCount%1").arg(row));
            QVERIFY(count);
            QCOMPARE(count->geometry(), QRect(centres[row] - QPoint(15, 11), QSize(30, 22)));
            // Counts read X followed by num, which the six rows set to 1 through 6.
            QCOMPARE(qobject_cast<QLabel *>(count)->text(), QStringLiteral("X%1").arg(row + 1));
            QWidget *icon = f.find(QStringLiteral("giftIcon%1").arg(row));
            QCOMPARE(icon->geometry().center().x() + 1, centres[row].x() - 25);
            QCOMPARE(icon->property("pictureName").toString(), page->imageArrayGift().at(row));
        }

        QCOMPARE(f.barTitles(), (QStringList{"关注此人", "发送消息", "加为好友"}));
        // The bar sits 108 above the bottom of the 568-high window, so at y 460, with the full 320
        // width and a height of 44.
        QCOMPARE(f.find("bottomBar")->geometry(), QRect(0, 568 - 108, 320, 44));

        // Another member's phone number never reaches the log; the outcome does.
        QVERIFY(f.h.logLines().contains(QStringLiteral("用户详情的接口===status 1")));
        for (const QString &line : f.h.logLines())
            QVERIFY2(!line.contains(kOtherPhone), qPrintable(line));
    }

    // Opening kMe with relation 3 gives the own-page titles and no bottom bar. Its gift button
    // raises a one-button notice tagged 4 instead of the picker.
    void ownPage()
    {
        Fixture f;
        Options o;
        o.idStr = kMe;
        o.relation = 3;
        f.answerDetail(o);
        f.open(o);
        QCOMPARE(f.text("relationLabel"), QStringLiteral("自己"));
        QCOMPARE(f.text("leftlabel"), QStringLiteral("我的Pelmo"));
        QCOMPARE(f.text("giftTitleLabel"), QStringLiteral("我的礼物"));
        QVERIFY(!f.find("bottomBar"));

        // Giving oneself a gift gets a notice, no picker and no request.
        QVERIFY(f.h.tap(f.find("giftButton")));
        f.h.advance(kSettle);
        QVERIFY(!f.find("giftsView"));
        PresentAlert *notice = f.confirmAlert();
        QVERIFY(notice);
        QCOMPARE(notice->tag(), 4);
        QVERIFY(!notice->cancelBtn());
        QVERIFY(notice->messageLabel()->text().contains("自己"));
        QVERIFY(f.h.tap(notice->sureBtn()));
        f.h.advance(kSettle);
        // settleNetwork lets any pending request through, so the empty gift list below means none
        // was sent.
        QVERIFY(f.settleNetwork());
        QVERIFY(PresentAlert::visibleAlerts().isEmpty());
        QVERIFY(f.fb.requestsFor(kGiftPath).isEmpty());
    }

    // Whose page it is goes by the whole id, however far past 64 bits: read
    // in 64 bits, two such ids are one number and a stranger is oneself.
    void giftToOneselfGoesByTheWholeId_data() { idsPastSixtyFourBits(); }
    // Each row from idsPastSixtyFourBits gives the logged-in id, the page's id and whether the two
    // are the same. USERID is set before open, so the page compares against it.
    void giftToOneselfGoesByTheWholeId()
    {
        QFETCH(QString, me);
        QFETCH(QString, other);
        QFETCH(bool, same);
        Fixture f;
        f.prefs().setObject(me, "USERID");
        Options o;
        o.idStr = other;
        // The member's id as the back end writes it: a bare number.
        QVariantMap record = f.member(o);
        // The quoted placeholder is replaced in the compact JSON text by the id's digits without
        // quotes. The answer therefore carries a bare number wider than 64 bits.
        record.insert("id", "@id@");
        const QVariantMap answer{
            {"status", 1},
            {"msg", "查询成功"},
            {"data", QVariantMap{{"member", record},
                                 {"list", o.gifts},
                                 {"msg", f.latestPost(f.fb.baseUrl() + "/pictures/post_03.png")}}}};
        f.fb.setAnswer(kDetailPath, QJsonDocument::fromVariant(answer)
                                        .toJson(QJsonDocument::Compact)
                                        .replace("\"@id@\"", other.toLatin1()));
        f.open(o);

        QVERIFY(f.h.tap(f.find("giftButton")));
        f.h.advance(kSettle);
        // Exactly one of the self-gift notice and the picker appears, and the picker carries the
        // whole id text.
        QCOMPARE(f.find("selfGiftAlert") != nullptr, same);
        auto *picker = f.find<GiftsView>("giftsView");
        QCOMPARE(picker != nullptr, !same);
        if (picker)
            QCOMPARE(picker->memberid(), other);
    }

    // userType, type and name are set before the push, together with whether the detail loads and
    // whether the edit button shows. In these rows only userType usertype loads the detail, and
    // only the haoyou rows lack the edit button.
    void openers_data()
    {
        QTest::addColumn<QString>("userType");
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("loads");
        QTest::addColumn<bool>("editButton");
        QTest::newRow("honour roll") << "usertype"
                                     << "haoyou" << QString() << true << false;
        QTest::newRow("nearby people") << "usertype" << QString() << QString() << true << true;
        QTest::newRow("contacts") << QString() << "haoyou"
                                  << "阿布" << false << false;
        QTest::newRow("random match") << QString() << "suiyuan" << QString() << false << true;
        QTest::newRow("other kind") << "friend" << QString() << "小鹿" << false << true;
    }
    void openers()
    {
        QFETCH(QString, userType);
        QFETCH(QString, type);
        QFETCH(QString, name);
        QFETCH(bool, loads);
        QFETCH(bool, editButton);
        Fixture f;
        Options o;
        o.userType = userType;
        o.type = type;
        o.name = name;
        f.answerDetail(o);
        // Without a load, open does not wait, so settleNetwork runs before the requests are
        // counted. The title then comes from name.
        LookFileViewController *page = f.open(o, loads);
        if (!loads)
            QVERIFY(f.settleNetwork());
        QCOMPARE(f.fb.requestsFor(kDetailPath).size(), loads ? 1 : 0);
        QCOMPARE(f.find("rightButton") != nullptr, editButton);
        QCOMPARE(page->title(), loads ? QStringLiteral("苏晴") : name);
        // A page without a member has neither bar nor gift button.
        QCOMPARE(f.find("bottomBar") != nullptr, loads);
        QCOMPARE(f.find("giftButton") != nullptr, loads);
        QCOMPARE(f.text("numberLabel"), loads ? QStringLiteral("12") : QStringLiteral("0"));
    }

    // Maps the relation value in the answer to the label text, the bar titles and the gift button.
    // Relations 1 to 3, as a number or as text, offer befriending. 0, null and 5 show no bar, and
    // 5 also hides the gift button. A missing relation puts blocking on the third button. An own
    // page never shows the bar.
    void barAndRelation_data()
    {
        QTest::addColumn<QVariant>("relation");
        QTest::addColumn<bool>("own");
        QTest::addColumn<QString>("relationText");
        QTest::addColumn<QStringList>("bar");
        QTest::addColumn<bool>("giftButton");
        const QStringList befriend{"关注此人", "发送消息", "加为好友"};
        const QStringList block{"关注此人", "发送消息", "加入黑名单"};
        QTest::newRow("0 mutual") << QVariant(0) << false << "互粉" << QStringList() << true;
        QTest::newRow("1 following") << QVariant(1) << false << "关注" << befriend << true;
        QTest::newRow("2 follower") << QVariant(2) << false << "粉丝" << befriend << true;
        QTest::newRow("3 stranger") << QVariant(3) << false << "陌生人" << befriend << true;
        QTest::newRow("3 as text") << QVariant("3") << false << "陌生人" << befriend << true;
        QTest::newRow("5 unknown") << QVariant(5) << false << "" << QStringList() << false;
        QTest::newRow("null") << QVariant::fromValue(nullptr) << false << "" << QStringList() << true;
        QTest::newRow("missing") << QVariant() << false << "" << block << true;
        QTest::newRow("own 1") << QVariant(1) << true << "关注" << QStringList() << true;
        QTest::newRow("own missing") << QVariant() << true << "" << QStringList() << true;
    }
    void barAndRelation()
    {
        QFETCH(QVariant, relation);
        QFETCH(bool, own);
        QFETCH(QString, relationText);
        QFETCH(QStringList, bar);
        QFETCH(bool, giftButton);
        Fixture f;
        Options o;
        o.relation = relation;
        o.idStr = own ? kMe : kOther;
        f.answerDetail(o);
        f.open(o);
        QCOMPARE(f.text("relationLabel"), relationText);
        QCOMPARE(f.find("bottomBar") != nullptr, !bar.isEmpty());
        QCOMPARE(f.barTitles(), bar);
        QCOMPARE(f.find("giftButton") != nullptr, giftButton);
    }

    // Answers to the block request paired with the toast expected. A status given as the text 1
    // counts as success, and a refusal shows the answer's msg.
    void blackList_data()
    {
        QTest::addColumn<QVariant>("answer");
        QTest::addColumn<QStringList>("toasts");
        QTest::newRow("accepted") << QVariant(QVariantMap{{"status", 1}, {"msg", "ok"}})
                                  << QStringList{"加入黑名单成功"};
        QTest::newRow("refused") << QVariant(QVariantMap{{"status", 0}, {"msg", "已在黑名单中"}})
                                 << QStringList{"已在黑名单中"};
        QTest::newRow("status as text")
            << QVariant(QVariantMap{{"status", "1"}}) << QStringList{"加入黑名单成功"};
    }
    void blackList()
    {
        QFETCH(QVariant, answer);
        QFETCH(QStringList, toasts);
        Fixture f;
        Options o;
        // Leaving the relation out makes the third bar button the block action.
        o.relation = QVariant();
        f.answerDetail(o);
        f.open(o);
        f.fb.setAnswer(kBlackListPath, answer);
        QVERIFY(f.h.tap(f.find("bottomButton2")));
        QVERIFY(f.waitForRequest(kBlackListPath));
        f.h.waitUntil([&] { return f.h.toasts() == toasts; });
        const auto request = f.fb.requestsFor(kBlackListPath).first();
        // The block request sends the other member as backListMember and the logged-in id as myId,
        // in that order.
        QCOMPARE(request.fieldNames(), (QStringList{"backListMember", "myId"}));
        QCOMPARE(request.field("backListMember"), kOther);
        QCOMPARE(request.field("myId"), kMe);
        QCOMPARE(f.h.toasts(), toasts);
        // The page logs the buddy name it blocks: the prefix followed by the other id.
        QVERIFY(f.h.logLines().contains("buddy = korvel10002"));
    }

    void giftGiven_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("msg");
        QTest::newRow("given") << 1 << "赠送成功";
        QTest::newRow("refused") << 0 << "您的Vek币不足";
    }
    // Picks the gift in slot 2, confirms in the alert tagged 2, and checks the gift request and
    // the toast. Both success and refusal show the answer's msg.
    void giftGiven()
    {
        QFETCH(int, status);
        QFETCH(QString, msg);
        Fixture f;
        Options o;
        f.answerDetail(o);
        f.open(o);
        f.fb.setAnswer(kGiftPath, QVariantMap{{"status", status}, {"msg", msg}});

        QVERIFY(f.h.tap(f.find("giftButton")));
        auto *picker = f.find<GiftsView>("giftsView");
        QVERIFY(picker);
        QCOMPARE(picker->userName(), QStringLiteral("苏晴"));
        QCOMPARE(picker->memberid(), kOther);
        QVERIFY(f.h.tap(f.find("giftItem2"))); // 女神, type 13
        QVERIFY(f.h.tap(f.find("giveButton")));
        f.h.advance(kSettle);
        PresentAlert *confirm = f.confirmAlert();
        QVERIFY(confirm);
        QCOMPARE(confirm->tag(), 2);
        QCOMPARE(confirm->titleLabel()->text(), QStringLiteral("提示"));
        QVERIFY(confirm->cancelBtn());
        QVERIFY(f.h.tap(confirm->sureBtn()));
        f.h.advance(kSettle);
        QVERIFY(f.waitForRequest(kGiftPath));
        f.h.waitUntil([&] { return f.h.toasts().contains(msg); });

        const auto request = f.fb.requestsFor(kGiftPath).first();
        // memberId is the giver, kMe, and getMemberId is the receiver. type is the picked gift's
        // TYPE, 13 here.
        QCOMPARE(request.fieldNames(), (QStringList{"memberId", "type", "getMemberId"}));
        QCOMPARE(request.field("memberId"), kMe);
        QCOMPARE(request.field("type"), QStringLiteral("13"));
        QCOMPARE(request.field("getMemberId"), kOther);
        QVERIFY(f.h.toasts().contains(msg));
        QVERIFY(f.find("giftsView")); // the picker stays until the member closes it
    }

    void giftNotSent_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("cancel on the confirm") << "cancel";
        QTest::newRow("give before any pick") << "no pick";
        QTest::newRow("pick from a closed picker") << "reopened";
    }
    // Three paths reach the give step without a gift: cancelling the confirm, giving with nothing
    // picked, and a confirm arriving after the picker was closed and reopened. Reopening clears
    // presentObj.
    void giftNotSent()
    {
        QFETCH(QString, how);
        Fixture f;
        Options o;
        f.answerDetail(o);
        LookFileViewController *page = f.open(o);
        QVERIFY(f.h.tap(f.find("giftButton")));
        if (how == "cancel") {
            QVERIFY(f.h.tap(f.find("giftItem0")));
            QVERIFY(f.h.tap(f.find("giveButton")));
            f.h.advance(kSettle);
            QVERIFY(f.confirmAlert());
            QVERIFY(f.h.tap(f.confirmAlert()->cancelBtn()));
        } else if (how == "no pick") {
            QVERIFY(f.h.tap(f.find("giveButton")));
        } else {
            QVERIFY(f.h.tap(f.find("giftItem5")));
            QVERIFY(page->presentObj().has_value());
            QVERIFY(f.h.tap(f.find("cancelButton")));
            QVERIFY(f.h.tap(f.find("giftButton")));
            QVERIFY(!page->presentObj().has_value());
            // A confirm reaching the page now has no gift to send.
            page->alertViewWithTag(2, 2);
        }
        f.h.advance(kSettle);
        QVERIFY(f.settleNetwork());
        QVERIFY(f.fb.requestsFor(kGiftPath).isEmpty());
    }

    void friendRequest_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("error");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("hint");
        QTest::addColumn<bool>("popped");
        QTest::newRow("empty field") << "" << QString() << "korvel10001 邀请你为好友"
                                     << "发送申请成功" << true;
        QTest::newRow("typed") << "你好" << QString() << "korvel10001：你好"
                               << "发送申请成功" << true;
        QTest::newRow("refused") << "你好"
                                 << "buddy list full"
                                 << "korvel10001：你好"
                                 << "发送申请失败，请重新操作" << false;
    }
    // Installs a RecordingMessagingKit logged in under a fixed user name and sends a friend
    // request from the third bar button. It then checks the recorded call, the toast, and whether
    // the page was popped.
    void friendRequest()
    {
        QFETCH(QString, typed);
        QFETCH(QString, error);
        QFETCH(QString, message);
        QFETCH(QString, hint);
        QFETCH(bool, popped);
        auto kit = std::make_unique<RecordingMessagingKit>();
        RecordingMessagingKit *messaging = kit.get();
        messaging->setLoginUserName("korvel10001");
        messaging->error = error;

        Fixture f;
        // The kit is moved in only after the Fixture exists. messaging still points at the same
        // object for the checks.
        Kits::setMessaging(std::move(kit));
        Options o;
        f.answerDetail(o);
        f.open(o);
        QVERIFY(f.h.tap(f.find("bottomButton2")));
        QCOMPARE(f.h.alerts().size(), 1);
        AlertView *alert = f.h.alerts().first();
        QCOMPARE(alert->message(), QStringLiteral("说点啥子吧"));
        QVERIFY(alert->title().isEmpty());
        QCOMPARE(alert->buttonTitles(), (QStringList{"取消", "确定"}));
        QVERIFY(alert->textFieldAtIndex(0));
        // A row with nothing typed leads to a default invitation built from the login user name.
        // Typed text instead follows the user name and a full-width colon.
        if (!typed.isEmpty())
            f.h.type(alert->textFieldAtIndex(0), typed);
        QVERIFY(f.h.tapAlertButton("确定"));
        f.h.processEvents();

        QCOMPARE(messaging->calls.size(), 1);
        QCOMPARE(messaging->calls.first().userName, QStringLiteral("korvel10002"));
        QCOMPARE(messaging->calls.first().message, message);
        // The sending indicator must already be on screen when addBuddy runs.
        QVERIFY(messaging->calls.first().indicatorShown);
        QCOMPARE(f.h.toasts(), QStringList{hint});
        // The page pops itself only when the kit returns no error. A refused request keeps it on
        // top and logs the error text.
        QCOMPARE(f.h.screenStack().last() == "LookFileViewController", !popped);
        if (!error.isEmpty())
            QVERIFY(f.h.logLines().contains("发送申请失败的原因==" + error));

        // Cancelling asks nothing of the messaging client.
        if (!popped) {
            QVERIFY(f.h.tap(f.find("bottomButton2")));
            QVERIFY(f.h.tapAlertButton("取消"));
            QCOMPARE(messaging->calls.size(), 1);
        }
    }

    // The first bar button follows the member. The request carries myId as the logged-in id and
    // attentionMemberId as the other member.
    void follow()
    {
        Fixture f;
        Options o;
        f.answerDetail(o);
        f.open(o);
        f.fb.setAnswer(kFollowPath, QVariantMap{{"status", 1}, {"msg", "关注成功"}});
        QVERIFY(f.h.tap(f.find("bottomButton0")));
        QVERIFY(f.waitForRequest(kFollowPath));
        f.h.waitUntil([&] { return f.h.toasts().contains("关注成功"); });
        const auto request = f.fb.requestsFor(kFollowPath).first();
        QCOMPARE(request.field("myId"), kMe);
        QCOMPARE(request.field("attentionMemberId"), kOther);
        QCOMPARE(f.h.toasts(), QStringList{"关注成功"});
    }

    // Opens chat, posts and the profile editor in turn from the page, checks what each receives,
    // and pops each one so the stack ends as it began.
    void pushedScreens()
    {
        Fixture f;
        Options o;
        f.answerDetail(o);
        LookFileViewController *page = f.open(o);
        const QStringList base = f.h.screenStack();

        QVERIFY(f.h.tap(f.find("bottomButton1")));
        auto *chat = qobject_cast<ChatViewController *>(f.h.topScreen());
        QVERIFY(chat);
        QCOMPARE(chat->chatter(), QStringLiteral("korvel10002"));
        QVERIFY(!chat->isGroup());
        QCOMPARE(chat->title(), QStringLiteral("苏晴"));
        f.nav()->popViewControllerAnimated(false);
        f.h.processEvents();

        QVERIFY(f.h.tap(f.find("sconedButton")));
        auto *posts = qobject_cast<MyPQViewController *>(f.h.topScreen());
        QVERIFY(posts);
        QCOMPARE(posts->userID(), kOther);
        QCOMPARE(posts->pushTitle(), QStringLiteral("TA的Pelmo"));
        f.nav()->popViewControllerAnimated(false);
        f.h.processEvents();

        QVERIFY(f.h.tap(f.find("rightButton")));
        auto *editor = qobject_cast<InfefyPersonalViewController *>(f.h.topScreen());
        QVERIFY(editor);
        // The editor gets the page's own photo list and head-image selection 3.
        QCOMPARE(editor->pushImageArray(), page->array());
        QCOMPARE(editor->selectedHeadImg(), QStringLiteral("3"));
        f.nav()->popViewControllerAnimated(false);
        f.h.processEvents();
        QCOMPARE(f.h.screenStack(), base);
    }

    // Tapping the second photo opens a viewer two pages of 320 wide, scrolled one page in so the
    // tapped photo shows. Tapping its content closes it, and photoViewer() returns null
    // afterwards.
    void photoViewer()
    {
        Fixture f;
        Options o;
        f.answerDetail(o);
        LookFileViewController *page = f.open(o);
        QVERIFY(f.h.tap(f.find("photoButton1")));
        ScrollView *viewer = page->photoViewer();
        QVERIFY(viewer && viewer->isVisible());
        QCOMPARE(viewer->contentSize(), QSize(320 * 2, f.h.window()->height()));
        QCOMPARE(viewer->contentOffset(), QPoint(320, 0));
        QCOMPARE(f.find<ImageView>("photoPage1")->imageURL(), page->array().at(1));
        f.h.tap(viewer->contentWidget());
        QVERIFY(!page->photoViewer());
    }

    // Birthdays on each side of the 19 and 20 January boundary, and on 21 March.
    void details_data()
    {
        QTest::addColumn<qint64>("birthday");
        QTest::addColumn<QString>("date");
        QTest::addColumn<QString>("sign");
        QTest::newRow("19 January") << noonOf(1990, 1, 19) << "1990-01-19"
                                    << "魔羯";
        QTest::newRow("20 January") << noonOf(1990, 1, 20) << "1990-01-20"
                                    << "水瓶";
        QTest::newRow("21 March") << noonOf(1992, 3, 21) << "1992-03-21"
                                  << "白羊";
    }
    // Compares the ten value labels in order against the answer. The ninth is the blank-only
    // explanation, shown as empty, and the last is create_date formatted as a date.
    void details()
    {
        QFETCH(qint64, birthday);
        QFETCH(QString, date);
        QFETCH(QString, sign);
        Fixture f;
        Options o;
        o.birthday = birthday;
        f.answerDetail(o);
        LookFileViewController *page = f.open(o);
        const QStringList expected{date,        "慢慢来", sign,
                                   "插画师",    "单身",   "浙江金华",
                                   "画画,徒步", "婺江边", "" /* blanks only */,
                                   "2025-03-02"};
        QStringList shown;
        for (QLabel *value : page->textArray())
            shown.append(value->text());
        QCOMPARE(shown, expected);
        QCOMPARE(page->constell(), sign);
        QCOMPARE(f.text("detailTitle9"), QStringLiteral("注册时间"));
    }

    // Each row gives the data part of a status-1 answer and expects whether a member shows, the
    // post count text and the gift area height. A member that is not an object drops the member, a
    // list that is not a list leaves the 50-high empty area, and one listed gift gives 300 even
    // when msg is text.
    void malformedAnswers_data()
    {
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<bool>("member");
        QTest::addColumn<QString>("posts");
        QTest::addColumn<int>("giftHeight");
        const QByteArray member = R"("member":{"id":10002,"name":"苏晴","relation":2})";
        QTest::newRow("member null") << QByteArray(R"({"member":null,"list":[],"msg":null})") << false << "0"
                                     << 50;
        QTest::newRow("member text") << QByteArray(R"({"member":"none","list":[],"msg":null})") << false
                                     << "0" << 50;
        QTest::newRow("member list") << QByteArray(R"({"member":[1,2],"list":[],"msg":null})") << false << "0"
                                     << 50;
        QTest::newRow("list null") << QByteArray("{" + member + R"(,"list":null,"msg":null})") << true << "0"
                                   << 50;
        QTest::newRow("list text") << QByteArray("{" + member + R"(,"list":"x","msg":null})") << true << "0"
                                   << 50;
        QTest::newRow("msg text") << QByteArray("{" + member + R"(,"list":[{"TYPE":40,"num":1}],"msg":"无"})")
                                  << true << "0" << 300;
        QTest::newRow("data null") << QByteArray("null") << false << "0" << 50;
        QTest::newRow("data list") << QByteArray("[]") << false << "0" << 50;
    }
    void malformedAnswers()
    {
        QFETCH(QByteArray, data);
        QFETCH(bool, member);
        QFETCH(QString, posts);
        QFETCH(int, giftHeight);
        Fixture f;
        // Wraps the row's data in a fixed status-1 body, so only the data varies between rows.
        f.fb.setAnswer(kDetailPath, QByteArray(R"({"status":1,"msg":"ok","data":)") + data + "}");
        Options o;
        LookFileViewController *page = f.open(o);
        QCOMPARE(f.text("numberLabel"), posts);
        QCOMPARE(f.find("fourView")->height(), giftHeight);
        QCOMPARE(f.find("bottomBar") != nullptr, member);
        QCOMPARE(f.find("nameLabel") != nullptr, member);
        QCOMPARE(page->title(), member ? QStringLiteral("苏晴") : QString());
        // A gift type outside the table shows its count without an icon.
        if (giftHeight == 300) {
            QCOMPARE(f.text("giftCount0"), QStringLiteral("X1"));
            QVERIFY(!f.find("giftIcon0"));
        }
    }

    void refusedOrBrokenAnswers_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("status 0") << "status";
        QTest::newRow("html 500") << "html";
        QTest::newRow("time-out") << "timeout";
        QTest::newRow("nulls everywhere") << "nulls";
        QTest::newRow("wrong types") << "types";
        QTest::newRow("swapped containers") << "swapped";
    }
    // The 300 ms timeout setting keeps the time-out row short, while the wait below allows 3000 ms
    // for the indicators to go.
    void refusedOrBrokenAnswers()
    {
        QFETCH(QString, kind);
        Fixture f;
        Settings::instance().set("timeoutMs", 300);
        Options o;
        f.answerDetail(o);
        if (kind == "status")
            f.fb.setAnswer(kDetailPath, QVariantMap{{"status", 0}, {"msg", "查询失败"}});
        else if (kind == "html")
            f.fb.setFault(kDetailPath, FakeBackend::Fault::Html500);
        else if (kind == "timeout")
            f.fb.setFault(kDetailPath, FakeBackend::Fault::Timeout);
        else if (kind == "nulls")
            f.fb.setFault(kDetailPath, FakeBackend::Fault::NullsEverywhere);
        else if (kind == "types")
            f.fb.setFault(kDetailPath, FakeBackend::Fault::WrongTypes);
        else
            f.fb.setFault(kDetailPath, FakeBackend::Fault::SwappedContainers);
        f.open(o);
        f.h.waitUntil([&] { return f.h.huds().isEmpty(); }, 3000);
        f.h.processEvents();
        // A refusal leaves the bare page; a mangled answer never crashes it.
        if (kind == "status" || kind == "html" || kind == "timeout") {
            QVERIFY(!f.find("bottomBar"));
            QVERIFY(!f.find("giftButton"));
            QCOMPARE(f.text("numberLabel"), QStringLiteral("0"));
            // These three failures also show no toast. For the mangled rows, only that the page is
            // still on top is checked.
            QVERIFY(f.h.toasts().isEmpty());
        }
        QCOMPARE(f.h.screenStack().last(), QStringLiteral("LookFileViewController"));
    }

    // Waits until both photos and the post picture have images, so the captures show them. It then
    // captures the page, the page scrolled 400 down, and the gift confirm.
    void screenshot()
    {
        Fixture f;
        Options o;
        o.relation = 2;
        f.answerDetail(o);
        LookFileViewController *page = f.open(o);
        f.h.waitUntil([&] {
            return !f.find<ImageView>("photo0")->image().isNull() &&
                   !f.find<ImageView>("photo1")->image().isNull() &&
                   !f.find<ImageView>("hedaImage2")->image().isNull();
        });
        f.h.processEvents();
        QVERIFY(page->isVisible());
        const QString path = f.h.screenshot("look_file_page");
        QVERIFY(QFileInfo::exists(path));
        page->contentView()->setContentOffset(QPoint(0, 400));
        f.h.processEvents();
        f.h.screenshot("look_file_page_scrolled");
        QVERIFY(f.h.tap(f.find("giftButton")));
        QVERIFY(f.h.tap(f.find("giftItem2")));
        QVERIFY(f.h.tap(f.find("giveButton")));
        f.h.advance(kSettle);
        f.h.screenshot("look_file_gift_confirm");
    }
};

KORVEL_TEST_MAIN(LookFileTest)
#include "tst_look_file.moc"
