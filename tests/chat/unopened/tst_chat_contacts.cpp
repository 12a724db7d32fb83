// The chat side's lists against the fixture members: the conversation list,
// the messaging hub, the contacts, the friend applications, the system
// messages and the add-friend search.

#include "chat/ChatFixture.h"
#include "support/DiskFaults.h"
#include "support/WindowPointer.h"

#include "account/LookFileViewController.h"
#include "chat/ApplyViewController.h"
#include "chat/unopened/AddFriendViewController.h"
#include "chat/unopened/AddressBookViewController.h"
#include "chat/unopened/ChatListViewController.h"
#include "chat/unopened/ContactsViewController.h"
#include "chat/unopened/IMChooseViewController.h"
#include "chat/unopened/ListViewController.h"
#include "chat/unopened/MainViewController.h"
#include "chat/unopened/SysMessImaCell.h"
#include "chat/unopened/SystemMsgViewController.h"
#include "net/BVNetworkHandler.h"
#include "platform/AddressBook.h"
#include "platform/AlertView.h"
#include "platform/Application.h"
#include "platform/GestureRecognizer.h"
#include "platform/LocalNotifications.h"
#include "platform/ObjectStore.h"

#include <QLineEdit>
#include <QPushButton>

using namespace chat;

namespace {
// Request path of the member list; tests set the fake backend's answer for it with
// app.fb.setAnswer and count its requests with app.fb.requestsFor.
const QString kMemberList = QStringLiteral("/app/member/allMemberList.html");

// Collects the "type" of each conversation-list row in display order, such as {1, 2, 3, 4, 5, 6};
// a row without a "type" key gives 0, because toInt on an invalid QVariant yields 0.
QList<int> rowTypes(const ChatListViewController *list)
{
    QList<int> types;
    for (const QVariant &v : list->resultDataAry())
        types << v.toMap().value("type").toInt();
    return types;
}

// The fixture's member list with the member's own record added.
QByteArray memberListWithMe()
{
    // Three records with the relation flags memberRecords writes: 10001 has both flags null, 10002
    // has both set, 10003 has only "attention". In the contacts tests the 10001 record shows up as
    // the member's own entry, last in the list.
    return QByteArrayLiteral(R"({"status":1,"msg":"ok","data":[
        {"id":10001,"name":"林小雨","headImg":"","phone":"13812345678","attention":null,"for_attention":null},
        {"id":10002,"name":"陈阿明","headImg":"","phone":"13957912345","attention":"1","for_attention":"1"},
        {"id":10003,"name":"王晓燕","headImg":"","phone":"13857823456","attention":"1","for_attention":null}]})");
}
// The member list's answer from "id name relation" entries: the relation is
// "both", "followed", "fan" or "stranger"; an id written "'10002'" comes as a
// text, any other as the JSON number written there, digit for digit.
QByteArray memberRecords(const QStringList &entries)
{
    // Each entry must have at least three space-separated fields (id, name, relation), so a name
    // can't contain a space. The name is pasted into the JSON as it is, so it can't contain a
    // quote either.
    QByteArrayList records;
    for (const QString &entry : entries) {
        const QStringList f = entry.split(' ');
        // Only a leading quote is checked; the last character is then dropped as the closing one.
        // Example: "'10002'" gives mid(1, 5) = 10002, written as "10002" with quotes, while 1e19
        // stays the bare JSON number 1e19.
        const QByteArray id = f.at(0).startsWith('\'')
                                  ? '"' + f.at(0).mid(1, f.at(0).size() - 2).toUtf8() + '"'
                                  : f.at(0).toUtf8();
        const QString relation = f.at(2);
        // A set flag is the JSON string "1", not a number. An unknown relation word leaves both
        // flags null, the same as "stranger".
        const auto flag = [](bool set) { return set ? QByteArray(R"("1")") : QByteArray("null"); };
        // Example: "10004 name fan" gives
        // {"id":10004,"name":"name","headImg":"","attention":null,"for_attention":"1"}. These
        // records have no "phone" field, unlike memberListWithMe.
        records.append(R"({"id":)" + id + R"(,"name":")" + f.at(1).toUtf8() +
                       R"(","headImg":"","attention":)" + flag(relation == "both" || relation == "followed") +
                       R"(,"for_attention":)" + flag(relation == "both" || relation == "fan") + '}');
    }
    // Wraps the records in the status 1 "ok" envelope; an empty list gives "data":[].
    return R"({"status":1,"msg":"ok","data":[)" + records.join(',') + "]}";
}

// Buddies from user names; "name:none" is one who follows neither way.
QList<ChatBuddy> buddies(const QStringList &names)
{
    QList<ChatBuddy> out;
    // section(':', 0, 0) keeps the text before the first colon, or the whole name if there is no
    // colon. So "korvel10003:none" becomes buddy korvel10003 with relation None, and every other
    // name gets Both. The third field is always false here.
    for (const QString &n : names)
        out.append({n.section(':', 0, 0), n.endsWith(":none") ? ChatBuddy::None : ChatBuddy::Both, false});
    return out;
}

// Joins the "name" of each record with commas in list order; an empty list gives "", which the
// expected strings of conversationsMatchBuddiesAndRecords rely on.
QString names(const QVariantList &records)
{
    QStringList out;
    for (const QVariant &r : records)
        out << r.toMap().value("name").toString();
    return out.join(',');
}
} // namespace

// Each slot builds its own ChatApp, then drives the chat screens through the fixture's kit, fake
// backend and helper (app.h). It checks the screens' arrays, table rows, alerts, toasts, logs and
// journaled kit calls.
class ChatContactsTest : public QObject
{
    Q_OBJECT

    template <typename T> T *push(ChatApp &app, T *screen)
    {
        // The push is not animated, and settle() runs pending work, so a screen's first load has
        // started by the time the pointer comes back. The pointer comes back with its own type T,
        // so callers can reach subclass members without a cast.
        app.nav()->pushViewController(screen, false);
        app.settle();
        return screen;
    }
    void waitForMemberList(ChatApp &app, int count = 1)
    {
        // requestsFor counts every member-list request made since the app started, not only the
        // newest ones. A wait after a refresh must therefore pass the total it expects.
        QVERIFY(app.h.waitUntil([&] { return app.fb.requestsFor(kMemberList).size() >= count; }));
        // Settles again so the answer to the request is handled before the caller looks at the
        // arrays.
        app.settle();
    }

private slots:
    // Fixture relations: 10002 a buddy (friend row), 10003 followed, 10004 a fan,
    // 10006 a stranger, 10005 followed both ways without being a buddy (no row),
    // korvel99 without a member record (no row).
    void conversationListGroupsByRelation()
    {
        ChatApp app;
        // Only kPartner and korvel99 are buddies; korvel99 has no member record, so per the
        // comment above it gets no row.
        ChatApp::kit().setBuddies({{kPartner, ChatBuddy::Both, false}, {"korvel99", ChatBuddy::Both, false}});
        // Messages arrive one fixture second apart, oldest first, so each conversation has its own
        // time. kPartner's message comes last and is the latest.
        for (const char *from : {"korvel10006", "korvel10004", "korvel10003", "korvel10005", "korvel99"}) {
            ChatApp::kit().receiveText(QString::fromLatin1(from), QStringLiteral("你好"));
            app.h.advance(1000);
        }
        ChatApp::kit().receiveText(kPartner, QStringLiteral("晚上见"));
        app.settle();
        auto *list = push(app, new ChatListViewController);
        QVERIFY(app.h.waitUntil([&] { return !list->resultDataAry().isEmpty(); }));
        // Six rows, one per type. Row 1 has type 2 and is the "系统" row, row 3 has type 4 and opens
        // the fans, and row 5 has type 6 and is the single friend row.
        QCOMPARE(rowTypes(list), (QList<int>{1, 2, 3, 4, 5, 6}));
        const QVariantList rows = list->resultDataAry();
        // A friend row stores a member record under "name", and that record's own "name" is what
        // it shows. Here that is the 10002 record.
        QCOMPARE(rows.at(5).toMap().value("name").toMap().value("name").toString(), QStringLiteral("陈阿明"));
        // Row 2 holds its members as a list under "name": one record, just as the relation arrays
        // below each hold one.
        QCOMPARE(rows.at(2).toMap().value("name").toList().size(), 1);
        QCOMPARE(list->attationArr().constFirst().toMap().value("id").toInt(), 10003);
        QCOMPARE(list->fansArr().constFirst().toMap().value("id").toInt(), 10004);
        QCOMPARE(list->stragerArr().constFirst().toMap().value("id").toInt(), 10006);

        // "粉丝" opens the relation list of the fans, with their conversations.
        list->tableViewDidSelectRowAtIndexPath(list->tableView(), {0, 3});
        app.settle();
        auto *fans = qobject_cast<ListViewController *>(app.h.topScreen());
        QVERIFY(fans);
        QCOMPARE(fans->titleStr(), QStringLiteral("粉丝"));
        // The relation list gets the same array the conversation list built. Its dataSource holds
        // only conversations whose chatter is "korvel" followed by a member id from that array.
        QCOMPARE(fans->arr(), list->fansArr());
        QCOMPARE(fans->dataSource().size(), 1);
        QCOMPARE(fans->dataSource().constFirst().chatter, QStringLiteral("korvel10004"));
        // Pops back so the following calls act on the conversation list while it is on top.
        app.nav()->popViewControllerAnimated(false);
        app.settle();

        // Deleting "系统" keeps it away after a refresh.
        list->tableViewCommitDeleteRowAtIndexPath(list->tableView(), {0, 1});
        QCOMPARE(rowTypes(list), (QList<int>{1, 3, 4, 5, 6}));
        list->refreshDataSource();
        // At least three member-list requests in all, counting those before the refresh; the
        // rebuilt list still has no type 2.
        waitForMemberList(app, 3);
        QVERIFY(app.h.waitForIdle()); // the answer, rebuilt
        QCOMPARE(rowTypes(list), (QList<int>{1, 3, 4, 5, 6}));

        // Deleting a friend row removes the conversation but keeps its messages.
        list->tableViewCommitDeleteRowAtIndexPath(list->tableView(), {0, 4});
        bool listed = false;
        for (const ChatConversation &c : Kits::messaging().conversations())
            listed |= c.chatter == kPartner;
        QVERIFY(!listed);
        // The time bound lies 100000 ms past now, so every message received in this test falls
        // inside it, and an empty result could only mean the messages were removed.
        QVERIFY(!Kits::messaging()
                     .messages(kPartner, 10, QDateTime::currentMSecsSinceEpoch() + 100000)
                     .isEmpty());
        list->refreshDataSource();
        // The rebuild after a refresh finishes asynchronously, hence the wait. The friend row
        // doesn't come back because its conversation is gone.
        QVERIFY(app.h.waitUntil([&] { return rowTypes(list) == QList<int>{1, 3, 4, 5}; }));
    }

    void conversationListShowsTheNetworkHeader()
    {
        ChatApp app;
        auto *list = push(app, new ChatListViewController);
        // Disconnected makes networkStateView the table header, which shows the failure text.
        // Connected replaces that header with another view.
        list->networkChanged(MessagingKit::Disconnected);
        QCOMPARE(list->tableView()->tableHeaderView(), list->networkStateView());
        QVERIFY(app.h.findText(QStringLiteral("当前网络连接失败")));
        list->networkChanged(MessagingKit::Connected);
        QVERIFY(list->tableView()->tableHeaderView() != list->networkStateView());
    }

    void hubSoundsAtMostEveryThreeSeconds()
    {
        ChatApp app;
        // Both preference keys are set to "1" before the hub exists; the sound and vibration
        // counts below are expected with these values.
        Preferences::standardUserDefaults().setObject(QStringLiteral("1"), "ONESWitch");
        Preferences::standardUserDefaults().setObject(QStringLiteral("1"), "TWOSwitch");
        auto *hub = new MainViewController;
        app.nav()->pushViewController(hub, false);
        app.settle();
        // Pushing the hub leaves a ChatListViewController on top, so the hub brings up the
        // conversation list.
        QCOMPARE(app.h.topScreen()->metaObject()->className(), "ChatListViewController");
        // Baseline, so that only sounds from the three messages below are counted.
        const int sounds = ChatApp::kit().soundsPlayed();
        // at only labels the text; the clock moves by 1000 ms after the first message and by 2000
        // ms after the second. The messages therefore arrive at 0, 1000 and 3000 ms. The one at
        // 1000 ms falls within three seconds of the sound at 0 and stays silent; the one at 3000
        // ms is a full three seconds later and sounds.
        for (int at : {0, 1000, 2000}) {
            ChatApp::kit().receiveText(kPartner, QStringLiteral("m%1").arg(at));
            app.settle();
            app.h.advance(at == 0 ? 1000 : at == 1000 ? 2000 : 0);
        }
        // Messages at 0, 1 and 3 s: sound and vibration at 0 and 3 s.
        QCOMPARE(ChatApp::kit().soundsPlayed() - sounds, 2);
        // vibrations() is compared as a total with no baseline, so it must start this test at
        // zero.
        QCOMPARE(ChatApp::kit().vibrations(), 2);
        // The badge counts the three unread messages.
        QCOMPARE(Application::applicationIconBadgeNumber(), 3);
        Kits::messaging().markAllRead(kPartner);
        // Marking the conversation read alone isn't what the test relies on; it calls
        // setupUnreadMessageCount itself before reading the badge.
        hub->setupUnreadMessageCount();
        QCOMPARE(Application::applicationIconBadgeNumber(), 0);
    }

    void hubNotifiesInTheBackgroundByDisplayStyle_data()
    {
        QTest::addColumn<int>("style");
        QTest::addColumn<QString>("body");
        // MessageSummary gives "sender:text", while SimpleBanner hides both behind a fixed line.
        QTest::newRow("details") << int(ChatPushOptions::MessageSummary) << "korvel10002:晚上见";
        QTest::newRow("simple") << int(ChatPushOptions::SimpleBanner) << "您有一条新消息";
    }
    void hubNotifiesInTheBackgroundByDisplayStyle()
    {
        QFETCH(int, style);
        QFETCH(QString, body);
        ChatApp app;
        ChatPushOptions options;
        options.displayStyle = style;
        ChatApp::kit().setPushOptions(options);
        push(app, new MainViewController);
        // The state is set to background before the message arrives, so the hub schedules a local
        // notification instead of playing a sound.
        Application::setApplicationState(Application::State::Background);
        const int sounds = ChatApp::kit().soundsPlayed();
        ChatApp::kit().receiveText(kPartner, QStringLiteral("晚上见"));
        app.settle();
        const QList<LocalNotifications::Notification> shown = LocalNotifications::shared().scheduled();
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown.constFirst().alertBody, body);
        QCOMPARE(shown.constFirst().alertAction, QStringLiteral("打开"));
        // The sound count stays at its baseline, so no sound plays in the background.
        QCOMPARE(ChatApp::kit().soundsPlayed(), sounds);
    }

    // A login elsewhere or a removal from the server takes the regular log-out road:
    // the member's keys go and the login screen comes back.
    void hubForcedLogOut_data()
    {
        QTest::addColumn<bool>("elsewhere");
        QTest::addColumn<QString>("alert");
        // alertTexts entries are written "title|message"; here the title is "提示".
        QTest::newRow("elsewhere") << true << "提示|你的账号已在其他地方登录";
        QTest::newRow("removed") << false << "提示|你的账号已被从服务器端移除";
    }
    void hubForcedLogOut()
    {
        QFETCH(bool, elsewhere);
        QFETCH(QString, alert);
        ChatApp app;
        push(app, new MainViewController);
        if (elsewhere)
            ChatApp::kit().raiseLoggedInElsewhere();
        else
            ChatApp::kit().raiseRemovedFromServer();
        app.settle();
        // The checks run after one more second of fixture time has passed.
        app.h.advance(1000);
        QVERIFY(app.h.alertTexts().contains(alert));
        // Log-out evidence: USERID is empty in the preferences, the messaging login has no
        // username, and LoginViewController is somewhere in the screen stack.
        QVERIFY(Preferences::standardUserDefaults().stringForKey("USERID").isEmpty());
        QVERIFY(Kits::messaging().loginInfo().value("username").toString().isEmpty());
        QVERIFY(app.h.screenStack().join(',').contains(QStringLiteral("LoginViewController")));
    }

    // Every buddy of the member takes the member records of its name, in the
    // buddies' order and, for one buddy, in the records' order; duplicates on
    // either side give a row each, and a buddy or record without the other none.
    // The member comes last, as their own entry.
    void contactsMatchBuddiesAndRecords_data()
    {
        QTest::addColumn<QStringList>("buddyNames");
        QTest::addColumn<QStringList>("records");
        // Rows are written "name/id" and joined with commas; "" means no row at all.
        QTest::addColumn<QString>("rows"); // name/id, in order
        // The buddy matches both 10002 records, in the records' order; the 10003 record has no
        // buddy and gives no row.
        QTest::newRow("a record twice")
            << QStringList{"korvel10002"}
            << QStringList{"10003 王晓燕 followed", "10002 陈阿明 both", "10002 阿明 both"}
            << "陈阿明/10002,阿明/10002";
        // A buddy listed twice gives its record twice, following the buddies' order.
        QTest::newRow("a buddy twice") << QStringList{"korvel10002", "korvel10003", "korvel10002"}
                                       << QStringList{"10002 陈阿明 both", "10003 王晓燕 followed"}
                                       << "陈阿明/10002,王晓燕/10003,陈阿明/10002";
        // korvel10009 has no record, and korvel10003 has relation None, which excludes it despite
        // its record. Only 10004 remains.
        QTest::newRow("records without buddies, buddies without records")
            << QStringList{"korvel10009", "korvel10004", "korvel10003:none"}
            << QStringList{"10002 陈阿明 both", "10003 王晓燕 followed", "10004 赵子豪 fan"}
            << "赵子豪/10004";
        // The buddies' order decides the first three rows. The 10001 record, which isn't a buddy
        // and is a stranger, comes last as the member's own entry.
        QTest::newRow("the buddies' order, the member last")
            << QStringList{"korvel10004", "korvel10002", "korvel10003"}
            << QStringList{"10001 林小雨 stranger", "10002 陈阿明 both", "10003 王晓燕 followed",
                           "10004 赵子豪 fan"}
            << "赵子豪/10004,陈阿明/10002,王晓燕/10003,林小雨/10001";
        // The text id "10002" and the number 10002 both match korvel10002.
        QTest::newRow("an id as text and as a number")
            << QStringList{"korvel10002"} << QStringList{"'10002' 陈阿明 both", "10002 阿明 both"}
            << "陈阿明/10002,阿明/10002";
        QTest::newRow("nobody matches")
            << QStringList{"korvel10008"} << QStringList{"10002 陈阿明 both"} << "";
        // An id no 64-bit number holds is still the member's, by the text of it.
        QTest::newRow("ids past 64 bits")
            << QStringList{"korvel9223372036854775808", "korvel20261215123456789012",
                           "korvel-9223372036854775809"}
            << QStringList{"9223372036854775808 陈阿明 both", "20261215123456789012 王晓燕 followed",
                           "-9223372036854775809 赵子豪 fan"}
            << "陈阿明/9223372036854775808,王晓燕/20261215123456789012,赵子豪/-9223372036854775809";
        // The record's 1e19 is shown as "1e+19", and that form is what matches the buddy
        // korvel1e+19.
        QTest::newRow("an id past 64 bits in a double's form")
            << QStringList{"korvel1e+19"} << QStringList{"1e19 吴建国 both"} << "吴建国/1e+19";
    }
    void contactsMatchBuddiesAndRecords()
    {
        QFETCH(QStringList, buddyNames);
        QFETCH(QStringList, records);
        QFETCH(QString, rows);
        ChatApp app;
        app.fb.setAnswer(kMemberList, memberRecords(records));
        ChatApp::kit().setBuddies(buddies(buddyNames));
        auto *contacts = push(app, new ContactsViewController);
        waitForMemberList(app);
        // allMemberArr keeps every record, duplicates included, so its size equals the number of
        // entries in the data.
        QVERIFY(app.h.waitUntil([&] { return contacts->allMemberArr().size() == records.size(); }));
        app.settle();
        QStringList shown;
        // idArr().value(i) gives an empty string if idArr is shorter than nameArr, which then
        // makes the comparison fail instead of crashing.
        for (int i = 0; i < contacts->nameArr().size(); ++i)
            shown << contacts->nameArr().at(i) + '/' + contacts->idArr().value(i);
        QCOMPARE(shown.join(','), rows);
        // Section 1 holds the friend rows; dataSource, nameArr and the table all have the same
        // count.
        QCOMPARE(contacts->dataSource().size(), contacts->nameArr().size());
        QCOMPARE(contacts->tableView()->numberOfRowsInSection(1), int(contacts->nameArr().size()));
        // What the first row draws is the first match.
        if (!rows.isEmpty()) {
            auto *first =
                qobject_cast<BaseTableViewCell *>(contacts->tableView()->cellForRowAtIndexPath({1, 0}));
            QVERIFY(first);
            QCOMPARE(first->textLabel()->text(), rows.section('/', 0, 0));
        }
    }

    // The conversations with buddies that have a member record are friend rows,
    // latest first, each with the first record of its name; the others go under
    // the relation of that first record, and a conversation with no record gets
    // no row. The relation list a group row opens holds its conversations.
    void conversationsMatchBuddiesAndRecords_data()
    {
        QTest::addColumn<QStringList>("from"); // conversations, oldest message first
        QTest::addColumn<QStringList>("buddyNames");
        QTest::addColumn<QStringList>("records");
        QTest::addColumn<QString>("rows");
        // Unlike the contacts screen, a buddy whose record appears twice gives only one friend
        // row, named by the first record. Empty groups print as two spaces between the label and
        // "|".
        QTest::newRow("a buddy's record twice: the first")
            << QStringList{"korvel10002"} << QStringList{"korvel10002"}
            << QStringList{"10002 陈阿明 both", "10002 阿明 both"}
            << "friends 陈阿明 | 关注  | 粉丝  | 陌生人  | list ";
        // 10003's message came later, so its friend row comes first.
        QTest::newRow("friends, latest first")
            << QStringList{"korvel10002", "korvel10003"} << QStringList{"korvel10002", "korvel10003"}
            << QStringList{"10002 陈阿明 both", "10003 王晓燕 followed"}
            << "friends 王晓燕,陈阿明 | 关注  | 粉丝  | 陌生人  | list ";
        // 10009 is a buddy with no record and 10005 a buddy with relation None, so neither is a
        // friend row. 10005's record is "both", which puts it in none of the three relation arrays
        // either, so it has no row. The rest follow their record's relation.
        QTest::newRow("members without buddies, buddies without records")
            << QStringList{"korvel10004", "korvel10003", "korvel10009", "korvel10006", "korvel10005"}
            << QStringList{"korvel10009", "korvel10005:none"}
            << QStringList{"10003 王晓燕 followed", "10004 赵子豪 fan", "10005 周婷婷 both",
                           "10006 吴建国 stranger"}
            << "friends  | 关注 王晓燕 | 粉丝 赵子豪 | 陌生人 吴建国 | list korvel10003";
        // Only the first record of each id counts, so both members land in "关注" and the later
        // "fan" records are ignored. 10004's message is the latest, so it comes first, both in the
        // array and in the relation list.
        QTest::newRow("a member's records twice: the first decides")
            << QStringList{"korvel10003", "korvel10004"} << QStringList{}
            << QStringList{"10004 赵子豪 followed", "10003 王晓燕 followed", "10003 晓燕 fan",
                           "10004 子豪 fan"}
            << "friends  | 关注 赵子豪,王晓燕 | 粉丝  | 陌生人  | list korvel10004,korvel10003";
    }
    void conversationsMatchBuddiesAndRecords()
    {
        QFETCH(QStringList, from);
        QFETCH(QStringList, buddyNames);
        QFETCH(QStringList, records);
        QFETCH(QString, rows);
        ChatApp app;
        app.fb.setAnswer(kMemberList, memberRecords(records));
        ChatApp::kit().setBuddies(buddies(buddyNames));
        // The chatters in the data are received one fixture second apart in their listed order.
        for (const QString &chatter : from) {
            ChatApp::kit().receiveText(chatter, QStringLiteral("你好"));
            app.h.advance(1000);
        }
        app.settle();
        auto *list = push(app, new ChatListViewController);
        QVERIFY(app.h.waitUntil([&] { return !list->resultDataAry().isEmpty(); }));
        app.settle();
        QStringList friends;
        // Only rows of type 6 are friend rows; their displayed name is the nested record's "name".
        for (const QVariant &v : list->resultDataAry())
            if (v.toMap().value("type").toInt() == 6)
                friends << v.toMap().value("name").toMap().value("name").toString();
        // The first five rows are always the fixed group rows 1 to 5, whatever the data; the
        // friend rows follow them.
        QCOMPARE(rowTypes(list).mid(0, 5), (QList<int>{1, 2, 3, 4, 5}));
        QCOMPARE(list->tableView()->numberOfRowsInSection(0), int(5 + friends.size()));
        // The "关注" row opens the followed members with their conversations, latest first.
        auto *followed = new ListViewController;
        followed->setArr(list->attationArr());
        push(app, followed);
        QStringList chatters;
        for (const ChatConversation &c : followed->dataSource())
            chatters << c.chatter;
        // Builds the same "friends … | list …" line as the data's rows column, so one comparison
        // checks all five parts.
        QCOMPARE(QStringLiteral("friends %1 | 关注 %2 | 粉丝 %3 | 陌生人 %4 | list %5")
                     .arg(friends.join(','), names(list->attationArr()), names(list->fansArr()),
                          names(list->stragerArr()), chatters.join(',')),
                 rows);
    }

    void contactsRefuseTheMemberThemselves()
    {
        ChatApp app;
        // memberListWithMe includes 10001, the member's own record, which the contacts screen puts
        // last.
        app.fb.setAnswer(kMemberList, memberListWithMe());
        ChatApp::kit().setBuddies({{kPartner, ChatBuddy::Both, false}});
        auto *contacts = push(app, new ContactsViewController);
        QVERIFY(app.h.waitUntil([&] { return !contacts->nameArr().isEmpty(); }));
        QCOMPARE(contacts->nameArr(), (QStringList{"陈阿明", "林小雨"}));
        // Row {1, 1} is the own entry. Selecting it raises an alert instead of opening a chat, and
        // the alert is dismissed before the next action.
        contacts->tableViewDidSelectRowAtIndexPath(contacts->tableView(), {1, 1});
        QVERIFY(app.h.alertTexts().contains(QStringLiteral("提示|不能跟自己聊天")));
        app.h.tapAlertButton(QStringLiteral("确定"));
        // Deleting the own entry is refused with an alert, and the row count stays at 2.
        contacts->tableViewCommitDeleteRowAtIndexPath(contacts->tableView(), {1, 1});
        QVERIFY(app.h.alertTexts().contains(QStringLiteral("提示|不能删除自己")));
        QCOMPARE(contacts->nameArr().size(), 2);
        app.h.tapAlertButton(QStringLiteral("确定"));
        // A friend row opens the member's page.
        contacts->tableViewDidSelectRowAtIndexPath(contacts->tableView(), {1, 0});
        app.settle();
        QCOMPARE(app.h.topScreen()->metaObject()->className(), "LookFileViewController");
    }

    // The log holds how many contacts there are, never who they are.
    void contactsLogTheirCountOnly()
    {
        ChatApp app;
        app.fb.setAnswer(kMemberList, memberListWithMe());
        ChatApp::kit().setBuddies({{kPartner, ChatBuddy::Both, false}});
        // The log is cleared first, so only lines written by this screen are checked.
        app.h.clearLog();
        auto *contacts = push(app, new ContactsViewController);
        QVERIFY(app.h.waitUntil([&] { return !contacts->nameArr().isEmpty(); }));
        const QString log = app.h.logLines().join('\n');
        QVERIFY(log.contains(QStringLiteral("contacts: 2 people")));
        // Neither name may appear, and neither id where it stands next to a comma as a list item
        // would.
        for (const char *kept : {"陈阿明", "林小雨", "10002,", "10001,", ", 10002", ", 10001"})
            QVERIFY2(!log.contains(QString::fromUtf8(kept)), kept);
    }

    void contactsRestoreARowTheServiceKept()
    {
        ChatApp app;
        // No answer is set for the member list, so the screen reads the fixture's default records.
        ChatApp::kit().setBuddies(
            {{kPartner, ChatBuddy::Both, false}, {"korvel10003", ChatBuddy::Both, false}});
        auto *contacts = push(app, new ContactsViewController);
        QVERIFY(app.h.waitUntil([&] { return !contacts->nameArr().isEmpty(); }));
        QCOMPARE(contacts->nameArr(), (QStringList{"陈阿明", "王晓燕"}));
        ChatApp::kit().setRemoveBuddyError(QStringLiteral("refused"));
        // The row leaves nameArr at once, before the kit answers with the error set just above.
        contacts->tableViewCommitDeleteRowAtIndexPath(contacts->tableView(), {1, 0});
        QCOMPARE(contacts->nameArr(), QStringList{"王晓燕"});
        // After settling, the refused removal puts the row back in its old place, with its id, and
        // shows a toast.
        app.settle();
        QCOMPARE(contacts->nameArr(), (QStringList{"陈阿明", "王晓燕"}));
        QCOMPARE(contacts->idArr(), (QStringList{"10002", "10003"}));
        QVERIFY(app.h.toasts().contains(QStringLiteral("删除失败")));
        // Removed for real: the row stays away and the conversation goes.
        ChatApp::kit().setRemoveBuddyError(QString());
        contacts->tableViewCommitDeleteRowAtIndexPath(contacts->tableView(), {1, 0});
        app.settle();
        QCOMPARE(contacts->nameArr(), QStringList{"王晓燕"});
        QCOMPARE(Kits::messaging().buddyList().size(), 1);
        // "关注" and "粉丝" hand the relation list the members of the relation rules.
        QCOMPARE(contacts->attetionArr().size(), 1);
        QCOMPARE(contacts->attetionArr().constFirst().toMap().value("id").toInt(), 10003);
        QCOMPARE(contacts->fansArr().constFirst().toMap().value("id").toInt(), 10004);
    }

    // A swipe across a row, made through the window, offers "删除" and takes
    // no tap: the own entry neither refuses a chat nor opens anything, and
    // "系统" does not open the system messages.
    void aSwipeOffersDeleteAndNoTap_data()
    {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<int>("section");
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("alert"); // after "删除"
        QTest::addColumn<QString>("rowsLeft");
        // Own entry: "删除" is refused with an alert and both names stay.
        QTest::newRow("contacts, own entry") << "contacts" << 1 << 1 << "提示|不能删除自己"
                                             << "陈阿明,林小雨";
        QTest::newRow("contacts, a friend") << "contacts" << 1 << 0 << QString() << "林小雨";
        // For the conversation list, rowsLeft lists the remaining row types; "系统" is row 1 and the
        // friend row is row 5.
        QTest::newRow("conversations, 系统") << "chatList" << 0 << 1 << QString() << "1,3,4,5,6";
        QTest::newRow("conversations, a friend") << "chatList" << 0 << 5 << QString() << "1,2,3,4,5";
    }
    void aSwipeOffersDeleteAndNoTap()
    {
        QFETCH(QString, screen);
        QFETCH(int, section);
        QFETCH(int, row);
        QFETCH(QString, alert);
        QFETCH(QString, rowsLeft);
        ChatApp app;
        app.fb.setAnswer(kMemberList, memberListWithMe());
        ChatApp::kit().setBuddies({{kPartner, ChatBuddy::Both, false}});
        ContactsViewController *contacts = nullptr;
        ChatListViewController *conversations = nullptr;
        TableView *table = nullptr;
        if (screen == "contacts") {
            contacts = push(app, new ContactsViewController);
            // Two names: the 10002 buddy and the member's own entry.
            QVERIFY(app.h.waitUntil([&] { return contacts->nameArr().size() == 2; }));
            table = contacts->tableView();
        } else {
            ChatApp::kit().receiveText(kPartner, QStringLiteral("晚上见"));
            app.settle();
            conversations = push(app, new ChatListViewController);
            // Six rows: the five group rows and the kPartner friend row.
            QVERIFY(app.h.waitUntil([&] { return conversations->resultDataAry().size() == 6; }));
            table = conversations->tableView();
        }
        // Nothing covers the list any more: the requests have ended, their indicators gone.
        QVERIFY(app.h.waitUntil([&] {
            app.settle(1);
            return BVNetworkHandler::sharedInstance().networkItems().isEmpty() && app.h.huds().isEmpty();
        }));
        // The list has come to rest: a screen that has just appeared takes no touch.
        app.h.waitForTransitions();
        // Contacts compare names; the conversation list compares its row types, joined with
        // commas.
        auto rowsShown = [&] {
            if (contacts)
                return contacts->nameArr().join(',');
            QStringList types;
            for (int t : rowTypes(conversations))
                types << QString::number(t);
            return types.join(',');
        };
        // Kept so the test can show that neither the swipe nor the delete tap pushed or popped a
        // screen.
        ViewController *before = app.h.topScreen();
        TableViewCell *cell = table->cellForRowAtIndexPath({section, row});
        QVERIFY(cell);
        // The window point for the cell must reach the cell itself; if something covered the row,
        // the swipe would land elsewhere.
        QVERIFY(WindowPointer::reaches(cell, WindowPointer::inWindow(cell)));
        WindowPointer::swipeLeft(cell);
        app.settle();
        QCOMPARE(app.h.alertTexts(), QStringList());
        QCOMPARE(app.h.topScreen(), before);
        auto *remove = app.h.find<QPushButton>(QStringLiteral("deleteButton"));
        QVERIFY(remove);
        QCOMPARE(remove->text(), QStringLiteral("删除"));
        // The swipe puts the swiped row into editing and shows a "deleteButton" with the text
        // "删除", with no alert and no screen change.
        QCOMPARE(table->editingIndexPath().row, row);

        WindowPointer::tap(remove);
        app.settle();
        // An alert appears only when the own entry refuses its deletion.
        QCOMPARE(app.h.alertTexts(), alert.isEmpty() ? QStringList() : QStringList{alert});
        QCOMPARE(app.h.topScreen(), before);
        QCOMPARE(rowsShown(), rowsLeft);
        // The table's row count must equal the number of entries left in rowsLeft.
        QCOMPARE(table->numberOfRowsInSection(section), int(rowsLeft.split(',').size()));
    }

    // A friend's conversation deleted from the list while the disk refuses
    // it: the row stays, the conversation with it, and the list says why.
    // Once the disk takes writes again, the same swipe removes it.
    void aConversationTheStoreKeepsStaysListed()
    {
        // Declared before app, so it is destroyed after it.
        DiskFaults::SqliteFaultsReset faults;
        ChatApp app;
        app.fb.setAnswer(kMemberList, memberListWithMe());
        ChatApp::kit().setBuddies({{kPartner, ChatBuddy::Both, false}});
        ChatApp::kit().receiveText(kPartner, QStringLiteral("晚上见"));
        app.settle();
        auto *list = push(app, new ChatListViewController);
        QVERIFY(app.h.waitUntil([&] { return list->resultDataAry().size() == 6; }));
        QVERIFY(app.h.waitUntil([&] {
            app.settle(1);
            return BVNetworkHandler::sharedInstance().networkItems().isEmpty() && app.h.huds().isEmpty();
        }));
        // Tells whether the messaging kit still has a conversation with kPartner.
        const auto listed = [] {
            for (const ChatConversation &c : Kits::messaging().conversations())
                if (c.chatter == kPartner)
                    return true;
            return false;
        };
        // Repeats the swipe-then-"删除" gesture on the friend row, section 0 row 5, after
        // transitions have ended.
        const auto deleteFriendRow = [&] {
            app.h.waitForTransitions();
            TableViewCell *cell = list->tableView()->cellForRowAtIndexPath({0, 5});
            QVERIFY(cell);
            WindowPointer::swipeLeft(cell);
            app.settle();
            auto *remove = app.h.find<QPushButton>(QStringLiteral("deleteButton"));
            QVERIFY(remove);
            WindowPointer::tap(remove);
            app.settle();
        };

        // Faults apply to the messaging store's SQLite file in the app's temporary directory.
        DiskFaults::SqliteFaults::setTarget(app.h.tempPath() + "/messaging/messaging.sqlite");
        // With the disk reporting full, the deletion can't be written: the six rows, the
        // conversation and a toast with the reason all remain.
        DiskFaults::SqliteFaults::setFault(DiskFaults::SqliteFaults::Fault::Full);
        deleteFriendRow();
        QCOMPARE(rowTypes(list), (QList<int>{1, 2, 3, 4, 5, 6}));
        QCOMPARE(list->tableView()->numberOfRowsInSection(0), 6);
        QVERIFY(listed());
        QCOMPARE(app.h.toasts(), QStringList({"聊天记录无法更改：存储空间不足"}));

        DiskFaults::SqliteFaults::setFault(DiskFaults::SqliteFaults::Fault::None);
        // The final check expects no toast about the chat records, so 2.5 fixture seconds pass
        // before the second try.
        app.h.advance(2500);
        deleteFriendRow();
        QCOMPARE(rowTypes(list), (QList<int>{1, 2, 3, 4, 5}));
        QVERIFY(!listed());
        // The list loads its members again: that is all it shows.
        QVERIFY2(!app.h.toasts().join('|').contains("聊天记录"), qPrintable(app.h.toasts().join('|')));
    }

    // A long press (加入黑名单), a swipe (删除) and a tap, made through the
    // window on a friend row after a row above it was deleted or came in,
    // act on the member that row shows: the row asks its list which row it
    // is, and rows below a deletion move up without being filled again.
    void friendRowsActOnTheRowPressed_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("action");
        // Six rows in all, each named "<action> after <change>", covering each action against each
        // change.
        for (const char *change : {"a deletion above", "an insertion above"})
            for (const char *action : {"long press", "swipe", "tap"})
                QTest::addRow("%s after %s", action, change) << change << action;
    }
    void friendRowsActOnTheRowPressed()
    {
        QFETCH(QString, change);
        QFETCH(QString, action);
        const bool deletion = change == QLatin1String("a deletion above");
        // Four buddies with ids 10002 to 10005; the insertion case starts with all but kPartner.
        const QList<ChatBuddy> later = {{kPartner, ChatBuddy::Both, false},
                                        {"korvel10003", ChatBuddy::Both, false},
                                        {"korvel10004", ChatBuddy::Both, false},
                                        {"korvel10005", ChatBuddy::Both, false}};
        ChatApp app;
        ChatApp::kit().setBuddies(deletion ? later : later.mid(1));
        auto *contacts = push(app, new ContactsViewController);
        // One name per buddy: four when starting with all of them, three otherwise.
        QVERIFY(app.h.waitUntil([&] { return contacts->nameArr().size() == (deletion ? 4 : 3); }));
        TableView *table = contacts->tableView();
        // Waits for requests and HUDs to end, then for screen transitions, so the touches below
        // reach the rows.
        const auto settleDown = [&] {
            QVERIFY(app.h.waitUntil([&] {
                app.settle(1);
                return BVNetworkHandler::sharedInstance().networkItems().isEmpty() && app.h.huds().isEmpty();
            }));
            app.h.waitForTransitions();
        };
        settleDown();
        if (deletion) {
            // 陈阿明, the first friend, goes by a swipe and "删除".
            WindowPointer::swipeLeft(table->cellForRowAtIndexPath({1, 0}));
            app.settle();
            auto *remove = app.h.find<QPushButton>(QStringLiteral("deleteButton"));
            QVERIFY(remove);
            WindowPointer::tap(remove);
            app.settle();
            QCOMPARE(contacts->nameArr(), (QStringList{"王晓燕", "赵子豪", "周婷婷"}));
        } else {
            // 陈阿明 becomes a buddy and comes in first with a pull down.
            ChatApp::kit().setBuddies(later);
            // The pull down must be accepted, and the reload then brings 10002 in as the first
            // name.
            QVERIFY(WindowPointer::pullDown(table));
            QVERIFY(app.h.waitUntil([&] { return contacts->nameArr().size() == 4; }));
            QCOMPARE(contacts->nameArr(), (QStringList{"陈阿明", "王晓燕", "赵子豪", "周婷婷"}));
        }
        settleDown();
        // The row that shows 王晓燕 now.
        const IndexPath pressed{1, deletion ? 0 : 1};
        TableViewCell *cell = table->cellForRowAtIndexPath(pressed);
        QVERIFY(cell);
        QVERIFY(WindowPointer::reaches(cell, WindowPointer::inWindow(cell)));
        QCOMPARE(cell->textLabel()->text(), QStringLiteral("王晓燕"));
        // The names left once the action has removed 10003.
        const QStringList others =
            deletion ? QStringList{"赵子豪", "周婷婷"} : QStringList{"陈阿明", "赵子豪", "周婷婷"};

        if (action == QLatin1String("long press")) {
            const QPoint at = WindowPointer::inWindow(cell);
            // The press is held for the recognizer's default duration plus 50 ms, so it counts as
            // a long press and not a tap.
            QTest::mousePress(WindowPointer::handle(), Qt::LeftButton, Qt::NoModifier, at);
            app.h.advance(GestureRecognizer::kDefaultPressDuration + 50);
            QTest::mouseRelease(WindowPointer::handle(), Qt::LeftButton, Qt::NoModifier, at);
            app.settle();
            QWidget *block = app.h.findText(QStringLiteral("加入黑名单"));
            QVERIFY(block);
            app.h.waitForTransitions();
            WindowPointer::tap(block);
            app.settle();
            // The block goes to korvel10003, the member the pressed row shows, and the row leaves
            // the list.
            QCOMPARE(ChatApp::kit().blockedBuddies(), QStringList{"korvel10003"});
            QCOMPARE(contacts->nameArr(), others);
        } else if (action == QLatin1String("swipe")) {
            WindowPointer::swipeLeft(cell);
            app.settle();
            // The swiped row is the one being edited, so "删除" removes 10003.
            QCOMPARE(table->editingIndexPath(), pressed);
            auto *remove = app.h.find<QPushButton>(QStringLiteral("deleteButton"));
            QVERIFY(remove);
            WindowPointer::tap(remove);
            app.settle();
            QCOMPARE(contacts->nameArr(), others);
        } else {
            WindowPointer::tap(cell);
            app.settle();
            auto *page = qobject_cast<LookFileViewController *>(app.h.topScreen());
            QVERIFY(page);
            // The tap opens the page of the member shown, with id 10003.
            QCOMPARE(page->idStr().toString(), QStringLiteral("10003"));
        }
    }

    void applicationAcceptErrorKeepsTheEntry()
    {
        ChatApp app;
        // The shared instance from shareController(), the same accessor the other application
        // tests use.
        ApplyViewController *apply = ApplyViewController::shareController();
        push(app, apply);
        // The member list answers with a load first, which drops stored friend applications.
        QVERIFY(app.h.waitUntil([&] { return !apply->allMemberArr().isEmpty(); }));
        apply->addNewApply({{"username", "korvel10003"}, {"applyMessage", "我是晓燕"}, {"applyStyle", 0}});
        // With the accept error set, the entry stays and a toast reports the failure; with the
        // error cleared, accepting removes it.
        ChatApp::kit().setAcceptError(QStringLiteral("offline"));
        apply->applyCellAddFriendAtIndexPath({0, 0});
        QCOMPARE(apply->dataSource().size(), 1);
        QVERIFY(app.h.toasts().contains(QStringLiteral("接受失败")));
        ChatApp::kit().setAcceptError(QString());
        apply->applyCellAddFriendAtIndexPath({0, 0});
        QVERIFY(apply->dataSource().isEmpty());
        // A row beyond the end does nothing.
        apply->applyCellRefuseFriendAtIndexPath({0, 3});
    }

    void refusingAGroupApplicationNamesTheGroup()
    {
        ChatApp app;
        ApplyViewController *apply = ApplyViewController::shareController();
        // applyStyle 2 with a groupId and groupname marks a group application.
        apply->addNewApply({{"username", "korvel10004"},
                            {"applyMessage", "想加入"},
                            {"applyStyle", 2},
                            {"groupId", "g1"},
                            {"groupname", "群A"}});
        // The journal is cleared, so the loop finds only the calls made by the refusal.
        KitJournal::clear();
        apply->applyCellRefuseFriendAtIndexPath({0, 0});
        QVariantMap args;
        // The last rejectJoinApplication entry wins, should there be more than one.
        for (const KitJournal::Entry &e : KitJournal::entries())
            if (e.call == QLatin1String("rejectJoinApplication"))
                args = e.args;
        // The reason quotes the group's name inside the fixed text.
        QCOMPARE(args.value("reason").toString(), QStringLiteral("被拒绝加入群组'群A'"));
        QCOMPARE(args.value("applicant").toString(), QStringLiteral("korvel10004"));
        QVERIFY(apply->dataSource().isEmpty());
    }

    void aLoadDropsOnlyTheReceiversFriendApplications()
    {
        ChatApp app;
        const QString me = Kits::messaging().loginInfo().value("username").toString();
        QCOMPARE(me, kMe);
        QVERIFY(ObjectStore::isOpen());
        // The group id and subject are filled only for a nonzero style.
        auto add = [](const QString &receiver, int style, const QString &applicant) {
            ObjectStore::insert("ApplyEntity", {{"applicantUsername", applicant},
                                                {"receiverUsername", receiver},
                                                {"style", style},
                                                {"reason", "r"},
                                                {"groupId", style ? "g1" : ""},
                                                {"groupSubject", style ? "群A" : ""}});
        };
        // Two applications to the member, one friend (style 0) and one group (style 1), and a
        // friend application to someone else.
        add(me, 0, "korvel10002");
        add(me, 1, "korvel10003");
        add("korvel10009", 0, "korvel10004");
        ApplyViewController *apply = ApplyViewController::shareController();
        // Loading keeps only the member's style-1 entry in the data source. It removes the
        // member's style-0 entry from the store and leaves the other receiver's.
        apply->loadDataSourceFromLocalDB();
        QCOMPARE(apply->dataSource().size(), 1);
        QCOMPARE(apply->dataSource().constFirst().toMap().value("style").toInt(), 1);
        QStringList left;
        for (const QVariant &v : ObjectStore::fetch("ApplyEntity"))
            left << v.toMap().value("applicantUsername").toString();
        // Sorted, because the test doesn't rely on the store's fetch order.
        left.sort();
        QCOMPARE(left, (QStringList{"korvel10003", "korvel10004"}));
    }

    void systemMessagesShowPictureAndTextRows()
    {
        ChatApp app;
        const QString path = QStringLiteral("/app/mssager/systemMessager.html");
        auto *first = push(app, new SystemMsgViewController);
        // The fixture answers with four system messages; row 0 has a picture and row 1 does not.
        QVERIFY(app.h.waitUntil([&] { return first->dataAry().size() == 4; }));
        app.settle();
        TableView *table = first->showTable();
        QCOMPARE(table->numberOfRowsInSection(0), 4);
        QVERIFY(qobject_cast<SysMessImaCell *>(table->cellForRowAtIndexPath({0, 0})));
        QVERIFY(!qobject_cast<SysMessImaCell *>(table->cellForRowAtIndexPath({0, 1})));
        // The picture row's height comes from SysMessImaCell::heightForCellWithData and exceeds
        // the text row's by more than 80.
        QCOMPARE(first->tableViewHeightForRowAtIndexPath(table, {0, 0}),
                 SysMessImaCell::heightForCellWithData(first->dataAry().at(0).toMap()));
        QVERIFY(first->tableViewHeightForRowAtIndexPath(table, {0, 0}) >
                first->tableViewHeightForRowAtIndexPath(table, {0, 1}) + 80);
        app.nav()->popViewControllerAnimated(false);
        // A second screen makes its own request, so there are two requests in all, and the newer
        // one asks for pageNo "1".
        auto *second = push(app, new SystemMsgViewController);
        QVERIFY(app.h.waitUntil([&] { return second->dataAry().size() == 4; }));
        QCOMPARE(app.fb.requestsFor(path).size(), 2);
        QCOMPARE(app.fb.requestsFor(path).last().field("pageNo"), QStringLiteral("1"));
    }

    // Numbers match character for character, on a person's last number; the log
    // holds counts only.
    void addressBookMarksMembers()
    {
        ChatApp app;
        // This person's last number is the one compared, and it matches a member's phone character
        // for character.
        AddressBook::Person same{1, QStringLiteral("晓燕"), {}, {}, {"13800000000", "13857823456"}, {}};
        // The same digits as another member's phone, but with hyphens, so there is no match.
        AddressBook::Person hyphen{2, QStringLiteral("阿明"), {}, {}, {"139-5791-2345"}, {}};
        // A country-code prefix also prevents a match.
        AddressBook::Person prefix{3, QStringLiteral("子豪"), {}, {}, {"+8613705701234"}, {}};
        // The last number here is "1", so the first one is never compared. The shown name is the
        // first name, a space and the last name.
        AddressBook::Person first{
            4, QString(), QStringLiteral("婷婷"), QStringLiteral("周"), {"15867934567", "1"}, {}};
        // A person with no number gets no mark and is still listed.
        AddressBook::Person none{5, QString(), QStringLiteral("Tom"), QString(), {}, {}};
        AddressBook::shared().setPeople({same, hyphen, prefix, first, none});
        app.h.clearLog();
        auto *book = push(app, new AddressBookViewController);
        QVERIFY(app.h.waitUntil([&] { return book->addressBookTemp().size() == 5; }));
        QList<bool> marks;
        QStringList names;
        for (const TKAddressBook &e : book->addressBookTemp()) {
            marks << e.buddy;
            names << e.name;
        }
        QCOMPARE(marks, (QList<bool>{true, false, false, false, false}));
        QCOMPARE(names, (QStringList{"晓燕", "阿明", "子豪", "婷婷 周", "Tom"}));
        const QString log = app.h.logLines().join('\n');
        // The log gives the count; neither the compared number nor a person's name may appear.
        QVERIFY(log.contains(QStringLiteral("5 people")));
        QVERIFY(!log.contains(QStringLiteral("13857823456")));
        QVERIFY(!log.contains(QStringLiteral("晓燕")));
        // A refused book reads nobody.
        Settings::instance().set("addressBookAccess", "denied");
        auto *refused = push(app, new AddressBookViewController);
        QVERIFY(app.h.waitForIdle());
        QVERIFY(refused->addressBookTemp().isEmpty());
        Settings::instance().set("addressBookAccess", "granted");
    }

    // Three rows picked, then "完成": the delegate gets the three in the order picked.
    void multiChoiceHandsOverThePicksInOrder()
    {
        // Supplies five rows and stores whatever list the chooser hands over on finishing.
        struct Picker : IMChooseViewDelegate
        {
            QVariantList picked;
            std::optional<QVariantList> viewControllerLoadDataSource(IMChooseViewController *) override
            {
                return QVariantList{"bob", "中国", "alice", "9x", "Anna"};
            }
            bool viewControllerDidFinishSelectedSources(IMChooseViewController *,
                                                        const QVariantList &p) override
            {
                picked = p;
                return true;
            }
        } picker;
        ChatApp app;
        auto *chooser = new IMChooseViewController;
        chooser->setDelegate(&picker);
        // Rows are compared by their text, case-insensitively, so "alice" and "Anna" share section
        // A in that order.
        chooser->objectComparisonStringBlock = [](const QVariant &r) { return r.toString(); };
        chooser->comparisonObjectSelector = [](const QVariant &a, const QVariant &b) {
            return a.toString().toLower() < b.toString().toLower();
        };
        push(app, chooser);
        // Only non-empty sections get an index title. The dataSource has sections 0 to 26, with A
        // at 0, B at 1, Z at 25 and "#" at 26; the test expects "中国" under Z and "9x" under "#".
        QCOMPARE(chooser->sectionIndexTitles(), (QStringList{"A", "B", "Z", "#"}));
        QCOMPARE(chooser->dataSource().at(0), (QVariantList{"alice", "Anna"}));
        // Empty section 2 gets a header height of 0.
        QCOMPARE(chooser->tableViewHeightForHeaderInSection(chooser->tableView(), 2), 0.0);
        // The first click starts editing. In editing, each select toggles a row, so selecting {26,
        // 0} twice leaves "9x" out.
        chooser->chooseButton()->click();
        QVERIFY(chooser->isEditing());
        chooser->tableViewDidSelectRowAtIndexPath(chooser->tableView(), {25, 0});
        chooser->tableViewDidSelectRowAtIndexPath(chooser->tableView(), {0, 1});
        chooser->tableViewDidSelectRowAtIndexPath(chooser->tableView(), {26, 0});
        chooser->tableViewDidSelectRowAtIndexPath(chooser->tableView(), {26, 0}); // taken back
        chooser->tableViewDidSelectRowAtIndexPath(chooser->tableView(), {1, 0});
        // The second click finishes: the delegate gets the picks in the order they were made and
        // returns true, and the chooser then leaves the top of the stack.
        chooser->chooseButton()->click();
        QCOMPARE(picker.picked, (QVariantList{"中国", "Anna", "bob"}));
        app.settle();
        QVERIFY(app.h.topScreen() != chooser);
    }

    void addFriendAlerts_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("alert");
        QTest::newRow("own name") << kMe << "提示|不能添加自己为好友";
        // An application from korvel10003 is added before the search, so searching that name hits
        // it.
        QTest::newRow("already applied") << "korvel10003"
                                         << "提示|korvel10003已经给你发来了申请";
        // An alert with a title and an empty message, as the trailing "|" shows.
        QTest::newRow("a friend") << kPartner << "'korvel10002'已经是你的好友了!|";
        QTest::newRow("pending") << "korvel10005"
                                 << "您已向'korvel10005'发送好友请求了!|";
    }
    void addFriendAlerts()
    {
        QFETCH(QString, name);
        QFETCH(QString, alert);
        ChatApp app;
        ChatApp::kit().setBuddies(
            {{kPartner, ChatBuddy::Both, true}, {"korvel10005", ChatBuddy::None, true}});
        // Stored through the shared controller, which the add-friend screen is expected to
        // consult.
        ApplyViewController::shareController()->addNewApply(
            {{"username", "korvel10003"}, {"applyMessage", "hi"}, {"applyStyle", 0}});
        auto *add = push(app, new AddFriendViewController);
        add->textField()->setText(name);
        add->searchAction();
        // Some names raise their alert on search with no result row; the others raise it when
        // their result row is selected.
        if (add->dataSource().isEmpty()) {
            QCOMPARE(app.h.alertTexts(), QStringList{alert});
            return;
        }
        add->tableViewDidSelectRowAtIndexPath(add->tableView(), {0, 0});
        QCOMPARE(app.h.alertTexts(), QStringList{alert});
    }

    void addFriendSendsTheRequest_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        // The request message is the member's name, a full-width colon and the typed text; with
        // nothing typed it is a fixed invitation after the name.
        QTest::newRow("typed") << "hi"
                               << "korvel10001：hi";
        QTest::newRow("nothing typed") << ""
                                       << "korvel10001 邀请你为好友";
    }
    void addFriendSendsTheRequest()
    {
        QFETCH(QString, typed);
        QFETCH(QString, message);
        ChatApp app;
        auto *add = push(app, new AddFriendViewController);
        add->textField()->setText(QStringLiteral("korvel10008"));
        add->searchAction();
        // The search for an unknown name yields that name as its only row.
        QCOMPARE(add->dataSource(), QStringList{"korvel10008"});
        add->tableViewDidSelectRowAtIndexPath(add->tableView(), {0, 0});
        QList<AlertView *> alerts = app.h.alerts();
        QCOMPARE(alerts.size(), 1);
        // Selecting the row opens one alert with a text field for the message.
        QCOMPARE(alerts.constFirst()->message(), QStringLiteral("说点啥子吧"));
        alerts.constFirst()->textFieldAtIndex(0)->setText(typed);
        KitJournal::clear();
        // tapAlertButton returns whether the button was found, so the send can only happen after
        // the tap.
        QVERIFY(app.h.tapAlertButton(QStringLiteral("确定")));
        app.settle();
        QVariantMap args;
        for (const KitJournal::Entry &e : KitJournal::entries())
            if (e.call == QLatin1String("addBuddy"))
                args = e.args;
        // The last addBuddy call carries the searched name and the built message, and a success
        // toast follows.
        QCOMPARE(args.value("userName").toString(), QStringLiteral("korvel10008"));
        QCOMPARE(args.value("message").toString(), message);
        QVERIFY(app.h.toasts().contains(QStringLiteral("发送申请成功")));
    }
};

// QTEST_MAIN supplies main() and runs every private slot. The moc include is needed because the
// Q_OBJECT class is defined in this .cpp file.
QTEST_MAIN(ChatContactsTest)
#include "tst_chat_contacts.moc"
