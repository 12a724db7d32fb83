/*
 * Tests the app's kits: the local messaging, sharing, payment, map, push, advertising and
 * offer-wall kits, the Kits registry that hands them out, and the KitJournal that records each
 * call. Every test owns an AppHarness whose clock it advances and whose event queue it drains, so
 * answers a kit queues are checked only after processEvents or advance. init resets the registry
 * and clears the journal before each test, so every journal comparison starts from an empty
 * journal and the default kits. Recorder and StoreListener turn listener callbacks into short
 * strings that tests compare as whole ordered lists, and ScriptedMessagingKit stands in for the
 * messaging kit when a test needs chosen buddy answers. Several tests open a second
 * LocalMessagingKit on the same folder to see what the first one stored, and two of them make the
 * store refuse writes, through an SQLite trigger or through DiskFaults.
 */
#include "support/AppHarness.h"
#include "support/DiskFaults.h"
#include "support/TestMain.h"

#include "kits/KitJournal.h"
#include "kits/KitSettings.h"
#include "kits/Kits.h"
#include "kits/LocalMapKit.h"
#include "kits/LocalMessagingKit.h"
#include "kits/LocalOfferWallKit.h"
#include "kits/LocalPaymentKit.h"
#include "kits/LocalSharingKit.h"
#include "platform/Clock.h"
#include "platform/NotificationCenter.h"
#include "platform/Settings.h"
#include "shell/KorvelApplication.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

namespace {

// A messaging client whose buddy answers are chosen by the test.
class ScriptedMessagingKit : public LocalMessagingKit
{
public:
    // The string addBuddy returns. The tests treat a null string as success, so setting QString()
    // makes the next call succeed.
    QString addBuddyAnswer;
    // Each addBuddy call is kept as "user|message", in call order.
    QStringList asked;
    // Only records the call and returns the scripted answer. It never calls
    // LocalMessagingKit::addBuddy, so no buddy is stored through this kit.
    QString addBuddy(const QString &userName, const QString &message) override
    {
        asked << userName + QLatin1Char('|') + message;
        return addBuddyAnswer;
    }
};

// One object serves as listener for every kit kind, so a single ordered events list shows how
// callbacks from different kits interleave. Each callback appends exactly one string.
struct Recorder : MessagingKit::Listener,
                  MapKit::Listener,
                  PushRegistration::Listener,
                  AdvertisingKit::Listener,
                  OfferWallKit::Listener
{
    QStringList events;
    // Full copies of sent messages. The events list below keeps only the state and the error.
    QList<ChatMessage> sent;
    void messageSent(const ChatMessage &m, const QString &error) override
    {
        sent << m;
        // The state is written as its int. A delivered message with no error gives "sent:2:", and
        // a send with no receiver gives "sent:3:no receiver", as the tests below expect.
        events << QStringLiteral("sent:%1:%2").arg(m.deliveryState).arg(error);
    }
    void messageReceived(const ChatMessage &m) override { events << "received:" + m.from; }
    void buddyRequestReceived(const QString &u, const QString &m) override
    {
        events << "buddyRequest:" + u + ":" + m;
    }
    void networkStateChanged(int c) override { events << QStringLiteral("network:%1").arg(c); }
    void permissionStateChanged(int c) override { events << QStringLiteral("permission:%1").arg(c); }
    // Only the token's byte count is recorded, so no token bytes ever enter the events list.
    void didRegister(const QByteArray &t) override { events << QStringLiteral("token:%1").arg(t.size()); }
    void didFailToRegister(const QString &e) override { events << "tokenFailed:" + e; }
    void connected() override { events << "connected"; }
    void connectionFailed(const QString &r) override { events << "connectionFailed:" + r; }
    void pointsReported(const QString &p) override { events << "points:" + p; }
    // The detail string is dropped. The bool goes through QString::arg as an int, giving
    // "initialScore:0" or "initialScore:1".
    void initialScore(bool ok, const QString &) override
    {
        events << QStringLiteral("initialScore:%1").arg(ok);
    }
    void wallClosed() override { events << "wallClosed"; }
};

// Builds an unsent message to chatter with one text body. Sender, id and timestamp are left empty
// here; sendMessage fills in the sender, as messagesAreKeptAndDelivered checks.
ChatMessage textDraft(const QString &chatter, const QString &text)
{
    ChatMessage m;
    m.chatter = chatter;
    ChatMessage::Body b;
    b.kind = ChatMessage::Text;
    b.text = text;
    m.bodies << b;
    return m;
}

// Takes the text of each message's first body. value(0) yields an empty default body for a message
// without bodies instead of failing an assertion.
QStringList textsOf(const QList<ChatMessage> &messages)
{
    QStringList out;
    for (const ChatMessage &m : messages)
        out << m.bodies.value(0).text;
    return out;
}

// What a listener hears of the store, as "kind:problem".
struct StoreListener : MessagingKit::Listener
{
    QStringList notices;
    bool storeNotice(const MessagingKit::StoreNotice &n) override
    {
        // The problem is cast to int, the same way the tests build their expected "kind:problem"
        // strings.
        notices << QStringLiteral("%1:%2").arg(n.kind).arg(int(n.problem));
        return true;
    }
};

// The app's own launch, as far as the kits see it: the journal records what
// the running app asked of each kit, in order.
void startKitsLikeTheApp(AppHarness &h)
{
    // Boot followed by settleLaunch is the whole launch for the journal's purposes.
    // journalKeepsCallOrderAndKitNames expects the exact call list this produces.
    h.boot();
    h.settleLaunch();
}

} // namespace

class KitsTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Runs before every test function. Resetting puts the default kits back, so a fake or a
    // nullptr set by one test does not carry into the next. Clearing the journal makes each
    // expected list start at its first call.
    void init()
    {
        Kits::reset();
        KitJournal::clear();
    }

    void journalKeepsCallOrderAndKitNames()
    {
        AppHarness h;
        startKitsLikeTheApp(h);
        // The exact launch sequence. There are five sharing.connect entries, one per platform, and
        // push.registerRemoteTypes and messaging.deviceToken each appear twice.
        const QStringList expected{
            "analytics.primary.start",
            "analytics.primary.logEnabled",
            "push.registerRemoteTypes",
            "messaging.register",
            "messaging.autoFetchBuddyList",
            "messaging.addListener",
            "messaging.launch",
            "map.start",
            "sharing.register",
            "sharing.connect",
            "sharing.connect",
            "sharing.connect",
            "sharing.connect",
            "sharing.connect",
            "push.registerRemoteTypes",
            "advertising.banner.start",
            "offerWall.list.start",
            "offerWall.list.preparePopUp",
            "offerWall.list.fetchPoints",
            "advertising.publisher.start",
            "analytics.secondary.initialise",
            "offerWall.points.start",
            "offerWall.points.initialScore",
            "offerWall.manager.start",
            "offerWall.manager.userId",
            "offerWall.manager.activate",
            "messaging.deviceToken",
            "messaging.deviceToken",
        };
        // A list comparison checks both count and order, so any added, dropped or reordered launch
        // call fails here.
        QCOMPARE(KitJournal::calls(), expected);

        QStringList platforms;
        // Only the connect entries of the sharing kit are taken, and each one's platform argument
        // is read as a string. The order must match the order of the five connects.
        for (const auto &e : KitJournal::entriesOf("sharing"))
            if (e.call == "connect")
                platforms << e.args.value("platform").toString();
        QCOMPARE(platforms, QStringList({"sinaWeibo", "tencentWeibo", "qqZone", "qq", "weChatSession"}));
        // The first messaging entry is messaging.register in the list above, so its
        // certificateName argument is the one checked.
        QCOMPARE(KitJournal::entriesOf("messaging").first().args.value("certificateName").toString(),
                 "chatdemoui");
        // Every journal entry is also one console line, in the same order.
        const QList<KitJournal::Entry> entries = KitJournal::entries();
        // next walks the journal entries. A log line advances it only when it starts with the next
        // entry's kit, a colon and a space, then its call, so unrelated lines in between are
        // skipped. next reaches the end only if every entry has its line, in order.
        int next = 0;
        for (const QString &line : h.logLines())
            if (next < entries.size() &&
                line.startsWith(entries.at(next).kit + QStringLiteral(": ") + entries.at(next).call))
                ++next;
        QCOMPARE(next, expected.size());
    }

    // Gives every kit key a distinct marker value, runs the launch, then passes a device token, a
    // signed order and an authorisation code through the kits. No log line and no journal argument
    // may contain any of these values.
    void noSecretReachesLogOrJournal()
    {
        AppHarness h;
        // Distinct values, so a leak of any one of them is found.
        QStringList secrets;
        const QStringList secretKeys{KitSettings::MessagingAppKey,    KitSettings::AnalyticsPrimaryAppKey,
                                     KitSettings::MapAccessKey,       KitSettings::SharingAppKey,
                                     KitSettings::SharingWeiboAppKey, KitSettings::SharingWeiboAppSecret,
                                     KitSettings::SharingQQAppId,     KitSettings::SharingQQAppSecret,
                                     KitSettings::SharingWeChatAppId, KitSettings::BannerAppId,
                                     KitSettings::BannerSecretKey,    KitSettings::PublisherId,
                                     KitSettings::ListWallAppId,      KitSettings::PointsWallAppKey,
                                     KitSettings::ManagerWallAppId,   KitSettings::ManagerWallAppSecret};
        for (int i = 0; i < secretKeys.size(); ++i) {
            // A two-digit index with a leading zero; for example i = 3 gives "Zq03SECRETzq".
            secrets << QStringLiteral("Zq%1SECRETzq").arg(i, 2, 10, QLatin1Char('0'));
            // Set before the launch so the kits read these values when they start.
            Settings::instance().set(secretKeys.at(i), secrets.last());
        }
        startKitsLikeTheApp(h);
        const QByteArray token =
            QByteArray::fromHex("a1b2c3d4e5f60718293a4b5c6d7e8f90a1b2c3d4e5f60718293a4b5c6d7e8f90");
        Kits::messaging().forwardDeviceToken(token);
        // Searched in the lowercase hex form that toHex produces.
        secrets << QString::fromLatin1(token.toHex());
        const QString signature = QStringLiteral("SIGNATUREzzQ0123456789");
        // The order carries the signature in its sign field. A null completion is passed because
        // only the logging matters here.
        Kits::payment().pay(QStringLiteral("partner=\"1\"&sign=\"%1\"&sign_type=\"RSA\"").arg(signature),
                            "Korvel", nullptr);
        secrets << signature;
        // The authorisation code sits in the URL's query, so a kit logging whole URLs would leak
        // it.
        Kits::sharing().handleOpenUrl(QUrl("wx123://oauth?code=TOKENzz998877"), "other", {});
        secrets << "TOKENzz998877";
        // Drains queued answers so that anything they log is present before the checks.
        h.processEvents();

        // Guards against passing vacuously when nothing was logged at all.
        QVERIFY(!h.logLines().isEmpty());
        QStringList journalText;
        // Collects only argument values, each converted with toString. Kit and call names are not
        // searched.
        for (const auto &e : KitJournal::entries())
            for (auto it = e.args.cbegin(); it != e.args.cend(); ++it)
                journalText << it.value().toString();
        for (const QString &s : secrets) {
            for (const QString &line : h.logLines())
                QVERIFY2(!line.contains(s), qPrintable(line));
            for (const QString &v : journalText)
                QVERIFY2(!v.contains(s), qPrintable(v));
        }
    }

    void journalMasksArgumentsNamedLikeSecrets()
    {
        AppHarness h;
        // Masking goes by argument name: the two string arguments come back as "<hidden>", while
        // the bool named hasAppKey keeps its value.
        KitJournal::record("test", "call", {{"appSecret", "s1"}, {"accessToken", "t1"}, {"hasAppKey", true}});
        const auto e = KitJournal::entries().constLast();
        QCOMPARE(e.args.value("appSecret").toString(), "<hidden>");
        QCOMPARE(e.args.value("accessToken").toString(), "<hidden>");
        QCOMPARE(e.args.value("hasAppKey").toBool(), true);
        // The console line written for this record must not carry the raw value either.
        QVERIFY(!h.logLines().constLast().contains("s1"));
    }

    // Two logoff calls, each with its own completion. Each completion must run exactly once, and
    // neither may run inside the call itself.
    void logoffCompletionRunsExactlyOncePerCall()
    {
        AppHarness h;
        int first = 0, second = 0;
        QStringList errors;
        Kits::messaging().logoff([&](const QString &e) {
            ++first;
            errors << e;
        });
        Kits::messaging().logoff([&](const QString &) { ++second; });
        // The answer never arrives inside the call.
        QCOMPARE(first + second, 0);
        h.processEvents();
        // Draining both before and after advancing the clock by 10 s catches an answer queued at
        // once as well as one held on a timer.
        h.advance(10000);
        h.processEvents();
        QCOMPARE(first, 1);
        QCOMPARE(second, 1);
        // A null error string is how a successful logoff is reported.
        QVERIFY(errors.constFirst().isNull());
        // Both calls are journaled separately; the second is not merged into the first.
        QCOMPARE(KitJournal::calls().count("messaging.logoff"), 2);
    }

    void logoffCompletionSurvivesKitReplacement()
    {
        AppHarness h;
        int runs = 0;
        Kits::messaging().logoff([&](const QString &) { ++runs; });
        // Replacing the registry's messaging kit before the queue is drained must not drop the
        // pending completion.
        Kits::setMessaging(nullptr);
        h.processEvents();
        QCOMPARE(runs, 1);
    }

    void logoffClearsLoginInfo()
    {
        AppHarness h;
        LocalMessagingKit kit;
        kit.setLoginUserName("korvel7");
        QCOMPARE(kit.loginInfo().value("username").toString(), "korvel7");
        // The user name is cleared during the logoff call itself, before any event is processed.
        kit.logoff(nullptr);
        QVERIFY(kit.loginInfo().value("username").toString().isEmpty());
        // The drain checks that a logoff with a null completion, whose answer is still queued,
        // runs without trouble.
        h.processEvents(); // a null completion is fine
    }

    // Rows for addBuddy: own login, name asked for, and whether an error is expected. An empty or
    // all-blank name fails, and so does one's own name. Adding while not logged in succeeds.
    void addBuddyAnswers_data()
    {
        QTest::addColumn<QString>("own");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("fails");
        QTest::newRow("another member") << "korvel1"
                                        << "korvel2" << false;
        QTest::newRow("empty name") << "korvel1"
                                    << "" << true;
        QTest::newRow("blank name") << "korvel1"
                                    << "  " << true;
        QTest::newRow("oneself") << "korvel1"
                                 << "korvel1" << true;
        QTest::newRow("not logged in") << ""
                                       << "korvel2" << false;
    }
    void addBuddyAnswers()
    {
        QFETCH(QString, own);
        QFETCH(QString, name);
        QFETCH(bool, fails);
        AppHarness h;
        LocalMessagingKit kit;
        kit.setLoginUserName(own);
        const QString error = kit.addBuddy(name, "hello");
        // Failure is signalled by a non-null error string.
        QCOMPARE(!error.isNull(), fails);
        const QList<ChatBuddy> buddies = kit.buddyList();
        QCOMPARE(buddies.size(), fails ? 0 : 1);
        if (!fails) {
            QCOMPARE(buddies.first().userName, name);
            QCOMPARE(buddies.first().followState, int(ChatBuddy::None));
            // A fresh buddy is listed at once, with followState None and pendingApproval set,
            // until the other side's request is accepted.
            QVERIFY(buddies.first().pendingApproval);
            // Accepting the other side's request makes a full buddy of the same entry.
            QVERIFY(kit.acceptBuddyRequest(name).isNull());
            QCOMPARE(kit.buddyList().size(), 1);
            QCOMPARE(kit.buddyList().first().followState, int(ChatBuddy::Both));
            QVERIFY(kit.removeBuddy(name).isNull());
            // The second removal fails with an error because the entry is already gone.
            QVERIFY(!kit.removeBuddy(name).isNull());
        }
    }

    void registrySwapsInAFakeAndResets()
    {
        AppHarness h;
        // The raw pointer is kept before the move so the test can change the answer while the
        // registry owns the fake.
        auto fake = std::make_unique<ScriptedMessagingKit>();
        auto *f = fake.get();
        f->addBuddyAnswer = QStringLiteral("service refused");
        Kits::setMessaging(std::move(fake));
        // The fake's answer comes back unchanged through Kits::messaging(), which shows the
        // registry hands out the swapped-in object.
        QCOMPARE(Kits::messaging().addBuddy("korvel9", "korvel1 邀请你为好友"),
                 QStringLiteral("service refused"));
        f->addBuddyAnswer = QString();
        QVERIFY(Kits::messaging().addBuddy("korvel9", "x").isNull());
        QCOMPARE(f->asked, QStringList({"korvel9|korvel1 邀请你为好友", "korvel9|x"}));
        Kits::reset();
        // After reset the registry holds a LocalMessagingKit again, not the fake.
        QVERIFY(dynamic_cast<ScriptedMessagingKit *>(&Kits::messaging()) == nullptr);
        QVERIFY(dynamic_cast<LocalMessagingKit *>(&Kits::messaging()) != nullptr);
    }

    void messagesAreKeptAndDelivered()
    {
        AppHarness h;
        LocalMessagingKit kit;
        kit.setLoginUserName("korvel1");
        Recorder r;
        kit.addListener(&r);
        // Only one "sent:2:" appears below after this second addListener, which is how the single
        // registration is checked.
        kit.addListener(&r); // registered once only
        QVERIFY(!kit.conversation("korvel2", false).latestMessage);

        // The returned copy is still Delivering and the listener has heard nothing. Delivery is
        // reported only once the queue is drained.
        const ChatMessage m = kit.sendMessage(textDraft("korvel2", "hi"));
        QCOMPARE(m.deliveryState, int(ChatMessage::Delivering));
        QCOMPARE(m.from, "korvel1");
        QVERIFY(!m.messageId.isEmpty());
        QVERIFY(r.events.isEmpty());
        h.processEvents();
        QCOMPARE(r.events, QStringList({"sent:2:"}));
        QCOMPARE(kit.conversation("korvel2", false).latestMessage->deliveryState,
                 int(ChatMessage::Delivered));

        ChatMessage in = textDraft(QString(), "yo");
        in.from = "korvel2";
        // Moves the clock 1 s. The sent message is stamped at kStartMSecs and the received one at
        // kStartMSecs + 1000, which the history checks below rely on.
        h.advance(1000);
        kit.receiveMessage(in);
        h.processEvents();
        QCOMPARE(r.events.constLast(), "received:korvel2");
        QCOMPARE(kit.conversation("korvel2", false).unreadCount, 1);
        QCOMPARE(kit.totalUnreadCount(), 1);
        kit.markAllRead("korvel2");
        QCOMPARE(kit.totalUnreadCount(), 0);

        // History before a moment, oldest first, limited to the newest ones.
        const qint64 later = AppHarness::kStartMSecs + 5000;
        // Both messages, at kStartMSecs and kStartMSecs + 1000, are before kStartMSecs + 5000, so
        // both are listed.
        QCOMPARE(kit.messages("korvel2", 20, later).size(), 2);
        // With a limit of 1, only the newest is kept: the one received from korvel2.
        QCOMPARE(kit.messages("korvel2", 1, later).constFirst().from, "korvel2");
        // Only the sent message, stamped at kStartMSecs, is earlier than kStartMSecs + 1.
        QCOMPARE(kit.messages("korvel2", 20, AppHarness::kStartMSecs + 1).size(), 1);

        QVERIFY(kit.removeMessage("korvel2", m.messageId));
        QCOMPARE(kit.messages("korvel2", 20, later).size(), 1);
        kit.removeConversation("korvel2", true);
        QVERIFY(kit.conversations().isEmpty());

        // A listener that left hears nothing more.
        kit.removeListener(&r);
        kit.sendMessage(textDraft("korvel3", "x"));
        h.processEvents();
        // Still two events, sent and received. The send after removeListener adds nothing.
        QCOMPARE(r.events.size(), 2);
    }

    void sendingWithoutReceiverFails()
    {
        AppHarness h;
        LocalMessagingKit kit;
        Recorder r;
        kit.addListener(&r);
        // An empty chatter fails at once: the returned copy is already Failed, the "no receiver"
        // report comes only after the drain, and no conversation is created.
        const ChatMessage m = kit.sendMessage(textDraft(QString(), "x"));
        QCOMPARE(m.deliveryState, int(ChatMessage::Failed));
        h.processEvents();
        QCOMPARE(r.events, QStringList({"sent:3:no receiver"}));
        QVERIFY(kit.conversations().isEmpty());
        kit.removeListener(&r);
    }

    void attachmentFetchReportsMissingFiles()
    {
        AppHarness h;
        LocalMessagingKit kit;
        ChatMessage draft;
        draft.chatter = "korvel2";
        ChatMessage::Body b;
        b.kind = ChatMessage::Picture;
        QFile f(h.tempPath() + "/pic.jpg");
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("x");
        f.close();
        b.localPath = f.fileName();
        // The full-size file exists but the thumbnail path points at a file that was never
        // written, so the two fetches below take different paths.
        b.thumbnailPath = h.tempPath() + "/missing.jpg";
        draft.bodies << b;
        const ChatMessage m = kit.sendMessage(draft);
        QStringList answers;
        kit.fetchAttachment(m, false, [&](const ChatMessage &a, const QString &e) {
            answers << QStringLiteral("%1:%2").arg(a.bodies.first().downloadState).arg(e);
        });
        kit.fetchAttachment(m, true, [&](const ChatMessage &a, const QString &e) {
            answers << QStringLiteral("%1:%2").arg(a.bodies.first().thumbnailDownloadState).arg(e);
        });
        QVERIFY(answers.isEmpty());
        h.processEvents();
        // The full picture exists and gives download state 1 with no error. The missing thumbnail
        // gives state 2 and "attachment not available". Both answers come after the drain, in call
        // order.
        QCOMPARE(answers, QStringList({"1:", "2:attachment not available"}));
    }

    void shareAnswers_data()
    {
        QTest::addColumn<bool>("registered");
        QTest::addColumn<bool>("connected");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("state");
        QTest::addColumn<int>("code");
        // Four rows: a registered kit with a connected platform succeeds. A missing connection, a
        // missing registration or empty text each fail with their own LocalSharingKit code.
        QTest::newRow("shared") << true << true << "分享内容" << int(SharingKit::Success) << 0;
        QTest::newRow("platform not connected")
            << true << false << "分享内容" << int(SharingKit::Failure) << int(LocalSharingKit::NotConnected);
        QTest::newRow("kit not registered")
            << false << true << "分享内容" << int(SharingKit::Failure) << int(LocalSharingKit::NotRegistered);
        QTest::newRow("nothing to share")
            << true << true << "" << int(SharingKit::Failure) << int(LocalSharingKit::NothingToShare);
    }
    void shareAnswers()
    {
        QFETCH(bool, registered);
        QFETCH(bool, connected);
        QFETCH(QString, text);
        QFETCH(int, state);
        QFETCH(int, code);
        AppHarness h;
        LocalSharingKit kit;
        if (registered)
            kit.registerApp("k");
        if (connected)
            kit.connectPlatform(SharingKit::SinaWeibo, {});
        ShareContent c;
        // Both text and defaultText are set, so the empty row leaves nothing to share in either
        // field.
        c.text = c.defaultText = text;
        QList<SharingKit::Result> results;
        // std::nullopt means no authorisation options. The result is delivered only after the
        // drain.
        kit.share(SharingKit::SinaWeibo, c, std::nullopt, true,
                  [&](const SharingKit::Result &r) { results << r; });
        QVERIFY(results.isEmpty());
        h.processEvents();
        QCOMPARE(results.size(), 1);
        QCOMPARE(results.first().state, state);
        QCOMPARE(results.first().errorCode, code);
        // The error description is empty exactly when the share succeeded.
        QCOMPARE(results.first().errorDescription.isEmpty(), state == SharingKit::Success);
    }

    void authorisedAccountIsReportedOncePerPlatform()
    {
        AppHarness h;
        LocalSharingKit kit;
        kit.registerApp("k");
        // Only these two platforms are connected. Both shares on QQZone carry authorisation
        // options, while the WeChatSession share has none.
        for (auto p : {SharingKit::QQZone, SharingKit::WeChatSession})
            kit.connectPlatform(p, {});
        QObject observer;
        QVariantList reports;
        NotificationCenter::defaultCenter().addObserver(&observer, SharingKit::UserInfoUpdatedNotification,
                                                        [&](const QVariant &o) { reports << o; });
        ShareContent c;
        c.title = "t";
        QStringList order;
        // A second observer on the same object records when the account notice arrives relative to
        // the share results.
        NotificationCenter::defaultCenter().addObserver(&observer, SharingKit::UserInfoUpdatedNotification,
                                                        [&](const QVariant &) { order << "account"; });
        auto done = [&](const SharingKit::Result &) { order << "result"; };
        kit.share(SharingKit::QQZone, c, SharingKit::AuthOptions{}, true, done);
        kit.share(SharingKit::QQZone, c, SharingKit::AuthOptions{}, true, done);
        kit.share(SharingKit::WeChatSession, c, std::nullopt, true, done);
        h.processEvents();
        QCOMPARE(reports.size(), 1);
        const QVariantMap report = reports.first().toMap();
        QCOMPARE(report.value("type").toInt(), int(SharingKit::QQZone));
        QCOMPARE(report.value("user").toMap().value("nickname").toString(), LocalSharingKit::kLocalNickname);
        // One account notice, for QQZone only, and it comes before all three results. The second
        // QQZone share does not report the account again, and the share without options reports
        // none.
        QCOMPARE(order, QStringList({"account", "result", "result", "result"}));
        // handleOpenUrl returns false for a URL this kit does not handle.
        QVERIFY(!kit.handleOpenUrl(QUrl("wx0://x"), QString(), QVariant()));
    }

    void paymentComesBackThroughTheScheme()
    {
        AppHarness h;
        QList<QUrl> returned;
        QList<QVariantMap> completions;
        // The return handler receives the URL the payment comes back through. While one is set and
        // returns true, the completion given to pay is not called.
        Kits::payment().setReturnHandler([&](const QUrl &u) {
            returned << u;
            return true;
        });
        Kits::payment().pay("order&sign=\"x\"", "Korvel", [&](const QVariantMap &r) { completions << r; });
        QVERIFY(returned.isEmpty());
        h.processEvents();
        QCOMPARE(returned.size(), 1);
        QVERIFY(completions.isEmpty());
        const QUrl u = returned.first();
        QCOMPARE(u.scheme(), "korvel"); // QUrl lower-cases schemes; the app compares without case
        QCOMPARE(u.host(), "safepay");
        // The URL's fully decoded query is parsed as JSON, and the memo object inside it carries
        // ResultStatus as a string.
        const QJsonObject memo =
            QJsonDocument::fromJson(u.query(QUrl::FullyDecoded).toUtf8()).object().value("memo").toObject();
        QCOMPARE(memo.value("ResultStatus").toString().toInt(), LocalPaymentKit::kNotPaidStatus);

        // Without a return path the completion carries the result instead.
        Kits::payment().setReturnHandler(nullptr);
        Kits::payment().pay("order", "Korvel", [&](const QVariantMap &r) { completions << r; });
        h.processEvents();
        QCOMPARE(completions.size(), 1);
        QCOMPARE(completions.first().value("resultStatus").toInt(), LocalPaymentKit::kNotPaidStatus);
        QCOMPARE(returned.size(), 1);
    }

    // One Recorder serves the push kit, the map, the banner and the points wall, so a single
    // expected list fixes the order of their reports after one drain.
    void pushMapAdvertisingAndWallsAnswer()
    {
        AppHarness h;
        Recorder r;
        Kits::push().setListener(&r);
        // These three registration calls produce the two "token:32" events at the head of the
        // expected list.
        Kits::push().registerForRemoteNotificationTypes(7);
        Kits::push().registerUserNotificationSettings(7);
        Kits::push().registerForRemoteNotifications();
        // An empty key is refused with false and reports nothing. The accepted start reports
        // network 0 and permission 0.
        QVERIFY(!Kits::map().start(QString(), &r)); // no key: refused, nothing reported
        QVERIFY(Kits::map().start("EXAMPLE00000000000000000", &r));
        Kits::advertising(AdvertisingKit::Id::Banner).setListener(&r);
        // The first start has no secret and reports connectionFailed with the missing-key message.
        // The second, with a secret, reports connected.
        Kits::advertising(AdvertisingKit::Id::Banner).start({"id", QString(), "100055", QString()});
        Kits::advertising(AdvertisingKit::Id::Banner).start({"id", "secret", "100055", QString()});
        auto &points = Kits::offerWall(OfferWallKit::Id::Points);
        points.setListener(&r);
        // Asked before start the initial score reports 0, and asked after start it reports 1.
        points.requestInitialScore();
        points.start(KitSettings::offerWall(OfferWallKit::Id::Points));
        points.requestInitialScore();
        points.setPresentation({"免费领取Vek币", "#1dc275", false, true, true});
        // Opening the wall here yields wallClosed followed by points:0 in the expected list.
        points.open(nullptr, 0);
        h.processEvents();
        QCOMPARE(r.events, QStringList({"token:32", "token:32", "network:0", "permission:0",
                                        "connectionFailed:application id or secret key missing", "connected",
                                        "initialScore:0", "initialScore:1", "wallClosed", "points:0"}));
        // The Recorder lives on this stack frame while the registry's kits survive until the next
        // reset, so every listener is cleared before it goes.
        Kits::push().setListener(nullptr);
        Kits::advertising(AdvertisingKit::Id::Banner).setListener(nullptr);
        points.setListener(nullptr);
    }

    void sharesWaitForThePlatformsAnswerWhenTold()
    {
        AppHarness h;
        LocalSharingKit kit;
        // In waiting mode, shares that can go out stay pending until answerShare is called. A
        // share that cannot go out still fails on the next drain.
        kit.setWaitsForAnswers(true);
        kit.registerApp("k");
        kit.connectPlatform(SharingKit::QQZone, {});
        QObject observer;
        int accounts = 0;
        NotificationCenter::defaultCenter().addObserver(&observer, SharingKit::UserInfoUpdatedNotification,
                                                        [&](const QVariant &) { ++accounts; });
        ShareContent c;
        c.title = "t";
        QList<SharingKit::Result> results;
        auto done = [&](const SharingKit::Result &r) { results << r; };
        kit.share(SharingKit::QQZone, c, SharingKit::AuthOptions{}, true, done);
        kit.share(SharingKit::QQZone, c, SharingKit::AuthOptions{}, true, done);
        // A share that cannot go out is refused at once, waiting or not.
        kit.share(SharingKit::SinaWeibo, c, std::nullopt, true, done);
        h.processEvents();
        QCOMPARE(results.size(), 1);
        QCOMPARE(results.first().errorCode, int(LocalSharingKit::NotConnected));
        // Both QQZone shares are pending, and waitingPlatform names their platform.
        QCOMPARE(kit.waitingShares(), 2);
        QCOMPARE(kit.waitingPlatform(), int(SharingKit::QQZone));

        // Oldest first; a cancelled share authorises nothing, a successful one its account once.
        QVERIFY(kit.answerShare({SharingKit::Cancelled, 0, QString()}));
        QVERIFY(kit.answerShare({SharingKit::Success, 0, QString()}));
        QVERIFY(!kit.answerShare({SharingKit::Success, 0, QString()}));
        // answerShare only queues the results; they reach the completion on the next drain.
        QCOMPARE(results.size(), 1); // answers come on the main queue
        h.processEvents();
        QCOMPARE(results.size(), 3);
        QCOMPARE(results.at(1).state, int(SharingKit::Cancelled));
        QCOMPARE(results.at(2).state, int(SharingKit::Success));
        // Only the successful share reports the account; the cancelled one reports none.
        QCOMPARE(accounts, 1);
        QCOMPARE(kit.waitingShares(), 0);
        QVERIFY(KitJournal::calls().contains("sharing.answer"));
    }

    void paymentsWaitForTheServicesAnswerWhenTold()
    {
        AppHarness h;
        LocalPaymentKit kit;
        // In waiting mode, pay does not reach the return handler until answerPayment supplies the
        // service's answer.
        kit.setWaitsForAnswers(true);
        QList<QUrl> returned;
        kit.setReturnHandler([&](const QUrl &u) {
            returned << u;
            return true;
        });
        kit.pay("order&sign=\"x\"", "Korvel", {});
        h.processEvents();
        QVERIFY(returned.isEmpty());
        QCOMPARE(kit.waitingPayments(), 1);
        // The answer's fields are passed into the memo of the returned URL. A second answer finds
        // nothing waiting and returns false.
        QVERIFY(kit.answerPayment({{"ResultStatus", "9000"}, {"memo", "支付成功"}, {"result", "a=1"}}));
        QVERIFY(!kit.answerPayment({{"ResultStatus", "9000"}}));
        h.processEvents();
        QCOMPARE(returned.size(), 1);
        const QJsonObject memo = QJsonDocument::fromJson(returned.first().query(QUrl::FullyDecoded).toUtf8())
                                     .object()
                                     .value("memo")
                                     .toObject();
        // ResultStatus passes through as the string given, "9000".
        QCOMPARE(memo.value("ResultStatus").toString(), QStringLiteral("9000"));
        QCOMPARE(memo.value("memo").toString(), QStringLiteral("支付成功"));
        // The order's signature never reaches the journal, only its size.
        for (const KitJournal::Entry &e : KitJournal::entriesOf("payment"))
            QVERIFY(!e.args.values().contains(QVariant("order&sign=\"x\"")));
    }

    void wallsMapsAndMessagesReportWhenTold()
    {
        AppHarness h;
        Recorder r;
        LocalOfferWallKit wall(OfferWallKit::Id::Points);
        wall.setListener(&r);
        LocalMapKit map;
        // Before start there is no listener, so reportStates returns false.
        QVERIFY(!map.reportStates(3, 0)); // not started: nobody to tell
        QVERIFY(map.start("EXAMPLE00000000000000000", &r));
        h.processEvents();
        // Clears the start-up reports so the list below holds only what the report calls produce.
        r.events.clear();
        wall.reportPoints("120");
        QVERIFY(map.reportStates(3, 2));
        LocalMessagingKit chat;
        chat.addListener(&r);
        ChatMessage in = textDraft(QString(), "你好");
        in.from = "korvel10002";
        chat.receiveMessage(in);
        // The empty message leaves the event ending in a bare colon.
        chat.receiveBuddyRequest("korvel10003", QString());
        h.processEvents();
        QCOMPARE(r.events, QStringList({"points:120", "network:3", "permission:2", "received:korvel10002",
                                        "buddyRequest:korvel10003:"}));
        const QStringList calls = KitJournal::calls();
        // Each injected report is also journaled under its kit's name.
        for (const char *call : {"offerWall.points.reportPoints", "map.reportStates", "messaging.receive",
                                 "messaging.receiveBuddyRequest"})
            QVERIFY2(calls.contains(QLatin1String(call)), call);
        chat.removeListener(&r);
    }

    // The example config must list exactly the built-in default keys. Values are compared only for
    // the kit settings' keys.
    void exampleConfigListsEverySetting()
    {
        QFile f(QDir::cleanPath(QStringLiteral(KORVEL_TEST_BACKEND_DIR "/../../config/korvel.example.json")));
        QVERIFY2(f.open(QIODevice::ReadOnly), qPrintable(f.fileName()));
        const QVariantMap example = QJsonDocument::fromJson(f.readAll()).object().toVariantMap();
        const QVariantMap defaults = KorvelApplication::builtInDefaults();
        // QVariantMap keys come back sorted, so key order in the JSON file does not matter.
        QCOMPARE(QStringList(example.keys()), QStringList(defaults.keys()));
        for (const QString &key : KitSettings::defaults().keys())
            QCOMPARE(example.value(key).toString(), defaults.value(key).toString());
    }

    void accountsAreKeptApartAndSurviveARestart()
    {
        AppHarness h;
        const QString dir = h.tempPath() + "/messaging-restart";
        {
            LocalMessagingKit kit(dir);
            kit.setLoginUserName("korvel1");
            kit.sendMessage(textDraft("korvel2", "one"));
            kit.receiveText("korvel2", "two");
            h.processEvents();
            QCOMPARE(kit.conversations().size(), 1);
            // Another member on this device sees none of it.
            kit.setLoginUserName("korvel9");
            QVERIFY(kit.conversations().isEmpty());
            QVERIFY(kit.messages("korvel2", 20, Clock::currentMSecsSinceEpoch() + 1).isEmpty());
        }
        // A new client on the same folder: the conversation, its messages and their states are back.
        LocalMessagingKit again(dir);
        again.setLoginUserName("korvel1");
        QCOMPARE(again.conversations().size(), 1);
        const QList<ChatMessage> messages =
            again.messages("korvel2", 20, Clock::currentMSecsSinceEpoch() + 1);
        QCOMPARE(messages.size(), 2);
        QCOMPARE(messages.at(0).bodies.first().text, QString("one"));
        // The delivery state was stored too. The received message comes back unread.
        QCOMPARE(messages.at(0).deliveryState, int(ChatMessage::Delivered));
        QCOMPARE(messages.at(1).from, QString("korvel2"));
        QVERIFY(!messages.at(1).isRead);
        // Removed without its messages, a conversation comes back with them on the next message.
        again.removeConversation("korvel2", false);
        QVERIFY(again.conversations().isEmpty());
        again.receiveText("korvel2", "three");
        QCOMPARE(again.messages("korvel2", 20, Clock::currentMSecsSinceEpoch() + 1).size(), 3);
    }

    // Marking a conversation read stores every message in one transaction:
    // each survives it, read; when the store refuses one of them (the first,
    // one in the middle, the last), none is marked and nothing stored changes.
    void markingReadIsAllOrNothing_data()
    {
        // Rows name which of the five messages (1-based) the store refuses to update; 0 means none
        // is refused.
        QTest::addColumn<int>("refused"); // which message's write fails; 0: none
        QTest::newRow("every write taken") << 0;
        QTest::newRow("the first refused") << 1;
        QTest::newRow("one in the middle refused") << 3;
        QTest::newRow("the last refused") << 5;
    }
    void markingReadIsAllOrNothing()
    {
        QFETCH(int, refused);
        AppHarness h;
        const QString dir = h.tempPath() + "/messaging-read";
        QStringList ids;
        {
            LocalMessagingKit kit(dir);
            kit.setLoginUserName("korvel1");
            for (int i = 1; i <= 5; ++i) {
                ids << kit.receiveText("korvel2", QStringLiteral("m%1").arg(i)).messageId;
                // One second between messages gives each a distinct timestamp, so they list in
                // order m1 to m5.
                h.advance(1000);
            }
            if (refused > 0) {
                // A store that fails on that message's write, as a full disk would.
                const QString name = QStringLiteral("refusing-store");
                {
                    // A separate connection name keeps this connection apart from the kit's own.
                    // The trigger aborts any UPDATE of the chosen message id, the way a full disk
                    // would fail that write.
                    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
                    db.setDatabaseName(dir + "/messaging.sqlite");
                    QVERIFY(db.open());
                    QSqlQuery q(db);
                    QVERIFY2(
                        q.exec(QStringLiteral("CREATE TRIGGER refuse BEFORE UPDATE ON messages WHEN "
                                              "NEW.id = '%1' BEGIN SELECT RAISE(ABORT, 'disk full'); END")
                                   .arg(ids.at(refused - 1))),
                        qPrintable(q.lastError().text()));
                    // The QSqlDatabase object is closed and leaves its block before
                    // removeDatabase, since Qt warns when a connection is removed while still in
                    // use.
                    db.close();
                }
                QSqlDatabase::removeDatabase(name);
            }
            kit.markAllRead("korvel2");
            h.processEvents();
            // When the transaction fails, the in-memory unread count stays at 5 as well.
            QCOMPARE(kit.conversation("korvel2", false).unreadCount, refused ? 5 : 0);
        }
        // What the store holds, as the next start reads it.
        LocalMessagingKit again(dir);
        again.setLoginUserName("korvel1");
        const QList<ChatMessage> stored = again.messages("korvel2", 20, Clock::currentMSecsSinceEpoch() + 1);
        QStringList texts;
        QList<bool> read;
        for (const ChatMessage &m : stored) {
            texts << m.bodies.value(0).text;
            read << m.isRead;
        }
        QCOMPARE(texts, QStringList({"m1", "m2", "m3", "m4", "m5"}));
        // All five read or none. For example, refused = 3 gives five false values, even though
        // only the third write failed.
        QCOMPARE(read, QList<bool>(5, refused == 0));
        QCOMPARE(again.conversation("korvel2", false).unreadCount, refused ? 5 : 0);
    }

    // A peer supplies an id containing path parts, a file in a folder with spaces and a path-like
    // display name. The kit gives the message an id of its own and names every file from that id
    // inside its attachment folder.
    void peersNeverNameFilesHere()
    {
        AppHarness h;
        LocalMessagingKit kit(h.tempPath() + "/messaging-names");
        kit.setLoginUserName("korvel1");
        QDir().mkpath(h.tempPath() + "/peer dir");
        const QString file = h.tempPath() + "/peer dir/..evil name;.png";
        QImage picture(300, 100, QImage::Format_RGB32);
        picture.fill(Qt::green);
        QVERIFY(picture.save(file, "PNG"));
        ChatMessage m;
        m.messageId = "../../etc/x";
        m.from = "korvel2";
        ChatMessage::Body b;
        b.kind = ChatMessage::Picture;
        b.localPath = file;
        b.displayName = "../../evil.png";
        m.bodies << b;
        const ChatMessage stored = kit.receiveMessage(m);
        QVERIFY(stored.messageId != m.messageId);
        // The stored id has only letters, digits, underscores and hyphens.
        QVERIFY(QRegularExpression("^[A-Za-z0-9_-]+$").match(stored.messageId).hasMatch());
        const ChatMessage::Body &got = stored.bodies.first();
        QCOMPARE(QFileInfo(got.thumbnailPath).fileName(), stored.messageId + "_thumb.jpg");
        QCOMPARE(QFileInfo(got.thumbnailPath).absolutePath(), QDir(kit.attachmentDirectory()).absolutePath());
        // The thumbnail is made on receipt, so it is Downloaded, while the full picture stays
        // Downloading until it is fetched.
        QCOMPARE(got.thumbnailDownloadState, int(ChatMessage::Downloaded));
        QCOMPARE(got.downloadState, int(ChatMessage::Downloading));
        // The size is read from the 300 by 100 picture itself.
        QCOMPARE(got.size, QSizeF(300, 100));
        // The big picture comes from the service under the message's name.
        QString local;
        kit.fetchAttachment(stored, false, [&](const ChatMessage &a, const QString &e) {
            QVERIFY(e.isNull());
            local = a.bodies.first().localPath;
        });
        h.processEvents();
        // The fetched picture is saved as the message id plus ".jpg".
        QCOMPARE(QFileInfo(local).fileName(), stored.messageId + ".jpg");
        QCOMPARE(QImage(local).size(), QSize(300, 100));
        // A file that is no picture arrives as a failed download, not a crash.
        QFile junk(h.tempPath() + "/junk.jpg");
        QVERIFY(junk.open(QIODevice::WriteOnly));
        junk.write("<html>not a picture</html>");
        junk.close();
        const ChatMessage bad = kit.receivePicture("korvel2", junk.fileName());
        // HTML text saved under a .jpg name cannot be made into a thumbnail, so the thumbnail
        // state is DownloadFailed.
        QCOMPARE(bad.bodies.first().thumbnailDownloadState, int(ChatMessage::DownloadFailed));
    }

    void recorderAnswers_data()
    {
        QTest::addColumn<bool>("start");
        QTest::addColumn<int>("holdMs");
        QTest::addColumn<int>("forced");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("text");
        // Rows: whether recording starts, how long it is held, a forced error code (0 for none),
        // and the expected code and text. Holding 2600 ms succeeds, while 900 ms is too short.
        QTest::newRow("recorded") << true << 2600 << 0 << 0 << QString();
        QTest::newRow("too short") << true << 900 << 0 << int(ChatError::kRecordTooShort)
                                   << "录音时间过短，没办法记录";
        QTest::newRow("never started")
            << false << 2000 << 0 << int(ChatError::kRecordNotStarted) << "录音没有开始";
        QTest::newRow("failed") << true << 2000 << int(ChatError::kRecordFailed)
                                << int(ChatError::kRecordFailed) << "录音失败了";
    }
    void recorderAnswers()
    {
        QFETCH(bool, start);
        QFETCH(int, holdMs);
        QFETCH(int, forced);
        QFETCH(int, code);
        QFETCH(QString, text);
        AppHarness h;
        LocalMessagingKit kit(h.tempPath() + "/messaging-voice");
        kit.setLoginUserName("korvel1");
        if (start)
            QVERIFY(!kit.startRecording().isError());
        // Set after start so the forced code applies to this recording's stop. A value of 0 forces
        // nothing.
        kit.setNextRecordingError(forced);
        // The hold is simulated on the harness clock. In the recorded row, 2600 ms gives the
        // duration of 3 checked below.
        h.advance(holdMs);
        ChatMessage::Body voice;
        ChatError error;
        bool answered = false;
        kit.stopRecording([&](const ChatMessage::Body &v, const ChatError &e) {
            voice = v;
            error = e;
            answered = true;
        });
        // stopRecording answers only on the next drain.
        QVERIFY(!answered);
        h.processEvents();
        QVERIFY(answered);
        QCOMPARE(error.code, code);
        // A description is given only with a non-zero code.
        QCOMPARE(error.description, code ? text : QString());
        if (!code) {
            QCOMPARE(voice.duration, 3);
            QCOMPARE(voice.displayName, QString("audio chat"));
            QVERIFY(QFileInfo::exists(voice.localPath));
            // Sent, the recording moves under the message's own name.
            ChatMessage draft;
            draft.chatter = "korvel2";
            draft.bodies << voice;
            const ChatMessage sent = kit.sendMessage(draft);
            // Sending moves the recording to the message id plus ".wav", and the old path no
            // longer exists.
            QCOMPARE(QFileInfo(sent.bodies.first().localPath).fileName(), sent.messageId + ".wav");
            QVERIFY(!QFileInfo::exists(voice.localPath));
        }
    }

    // Messages that came while the store refused them stay in memory while
    // the member logs off and another member logs in, show again when the
    // member is back, and are kept under the member's account as soon as the
    // store takes writes again, whoever is logged in then.
    void messagesNotKeptOutliveAnotherAccount()
    {
        AppHarness h;
        DiskFaults::SqliteFaultsReset faults;
        const QString dir = h.tempPath() + "/messaging-unkept";
        // A limit of -1 and a moment just past now, so the list includes every message of korvel2
        // that is stored or held in memory.
        const auto all = [](const LocalMessagingKit &kit) {
            return textsOf(kit.messages("korvel2", -1, Clock::currentMSecsSinceEpoch() + 1));
        };
        {
            LocalMessagingKit kit(dir);
            kit.setLoginUserName("korvel1");
            StoreListener heard;
            kit.addListener(&heard);
            kit.receiveText("korvel2", "kept");
            h.advance(1000);
            // The fault targets this kit's own store file. It is set after "kept" was written, so
            // the next two messages cannot be stored.
            DiskFaults::SqliteFaults::setTarget(dir + "/messaging.sqlite");
            DiskFaults::SqliteFaults::setFault(DiskFaults::SqliteFaults::Fault::Full);
            kit.receiveText("korvel2", "only in memory");
            h.advance(1000);
            ChatMessage away = textDraft("korvel2", "came while away");
            away.from = "korvel2";
            away.timestamp = Clock::currentMSecsSinceEpoch();
            kit.raiseOfflineMessages({away});
            // Two refused writes, yet the listener is told only once.
            h.processEvents();
            // Told once, that new messages are not kept: no space.
            QCOMPARE(heard.notices, QStringList({QStringLiteral("%1:%2")
                                                     .arg(MessagingKit::StoreNotice::NewNotKept)
                                                     .arg(int(DiskProblem::Full))}));
            kit.removeListener(&heard);
            // korvel9 sees nothing, and when korvel1 is back, all three messages show, still
            // unread.
            kit.setLoginUserName("korvel9");
            QVERIFY(kit.conversations().isEmpty());
            kit.setLoginUserName("korvel1");
            QCOMPARE(all(kit), QStringList({"kept", "only in memory", "came while away"}));
            QCOMPARE(kit.conversation("korvel2", false).unreadCount, 3);
            kit.setLoginUserName("korvel9");
            // The fault is cleared while korvel9 is logged in, and two seconds pass before the
            // scope ends. The reopened kit below then finds the two unkept messages stored under
            // korvel1.
            DiskFaults::SqliteFaults::setFault(DiskFaults::SqliteFaults::Fault::None);
            h.advance(2000);
            QVERIFY(kit.conversations().isEmpty());
        }
        LocalMessagingKit again(dir);
        again.setLoginUserName("korvel1");
        QCOMPARE(all(again), QStringList({"kept", "only in memory", "came while away"}));
        QCOMPARE(again.conversations().size(), 1);
        again.setLoginUserName("korvel9");
        // korvel9 still sees none of korvel1's messages after the restart.
        QVERIFY(again.conversations().isEmpty());
    }

    void peersAnswerWhenTheSettingAsks()
    {
        AppHarness h;
        LocalMessagingKit kit(h.tempPath() + "/messaging-peers");
        kit.setLoginUserName("korvel1");
        Recorder r;
        kit.addListener(&r);
        kit.sendMessage(textDraft("korvel2", "hi"));
        h.advance(5000);
        // Without the setting, five seconds pass and no peer replies.
        QCOMPARE(r.events, QStringList({"sent:2:"}));
        kit.setPeersAnswer(true);
        kit.sendMessage(textDraft("korvel2", "hi again"));
        kit.sendMessage(textDraft("shop", "not a member"));
        h.processEvents();
        // The reply to "hi again" has not arrived at 1400 ms but has by 1600 ms. It comes once,
        // and five more seconds add none.
        h.advance(1400);
        QCOMPARE(r.events.count("received:korvel2"), 0);
        h.advance(200);
        QCOMPARE(r.events.count("received:korvel2"), 1);
        h.advance(5000);
        QCOMPARE(r.events.count("received:korvel2"), 1);
        kit.removeListener(&r);
    }
};

KORVEL_TEST_MAIN(KitsTest)
#include "tst_kits.moc"
