// The chat's messages on a disk that fails: a full disk, a message file or
// folder turned read-only, a file another program holds locked, and a file
// damaged while the app was not running. Each fault is tried on a person's
// road (a message typed and sent in the chat, a message that comes from the
// partner, a launch) and judged by what the chat said and showed, and by
// what the next launch finds on disk once the fault is gone.

#include "ChatFixture.h"
#include "support/DiskFaults.h"
#include "support/TestMain.h"
#include "support/WindowPointer.h"

#include "chat/IMChatBaseBubbleView.h"
#include "chat/IMChatViewCell.h"
#include "platform/Clock.h"
#include "platform/EditMenu.h"
#include "platform/ImageLoader.h"
#include "platform/StateButton.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <optional>

using namespace chat;
using namespace DiskFaults;

namespace {

enum class Fault
{
    Full,      // SQLite's writes fail as on a full disk
    SizeLimit, // the process may not grow a file: the disk as the system fills it
    ReadOnly,  // the file (and its folder) cannot be written
    Locked,    // another program holds the file in an exclusive transaction
    IoError    // the disk fails to write
};

QString messageFile(const ChatApp &app)
{
    return app.h.tempPath() + QStringLiteral("/messaging/messaging.sqlite");
}

// A fault on the app's message file from now until off() or the end of scope.
class FaultOn
{
public:
    FaultOn(Fault fault, const QString &file)
    {
        switch (fault) {
        case Fault::Full:
            SqliteFaults::setTarget(file);
            SqliteFaults::setFault(SqliteFaults::Fault::Full);
            m_on = true;
            break;
        case Fault::SizeLimit:
            // Far below the file's own size: no write of a page gets through.
            m_limit.emplace(1024);
            m_on = m_limit->isSet();
            break;
        case Fault::ReadOnly:
            SqliteFaults::setTarget(file);
            SqliteFaults::setFault(SqliteFaults::Fault::ReadOnly);
            m_on = true;
            break;
        case Fault::Locked:
            m_lock.emplace(file);
            m_on = m_lock->isHeld();
            break;
        case Fault::IoError:
            SqliteFaults::setTarget(file);
            SqliteFaults::setFault(SqliteFaults::Fault::IoError);
            m_on = true;
            break;
        }
    }
    ~FaultOn() { off(); }
    bool isOn() const { return m_on; }
    void off()
    {
        m_limit.reset();
        m_lock.reset();
        SqliteFaults::setFault(SqliteFaults::Fault::None);
        m_on = false;
    }

private:
    std::optional<FileSizeLimit> m_limit;
    std::optional<ExclusiveLock> m_lock;
    bool m_on = false;
};

// The app ends (the messaging client with it) and starts again on its data.
void relaunch(ChatApp &app)
{
    Kits::reset();
    app.start();
}

// Every message kept for the conversation, as "text" or "text (failed)".
QStringList storedTexts(const QString &chatter = kPartner)
{
    QStringList out;
    for (const ChatMessage &m : Kits::messaging().messages(chatter, -1, Clock::currentMSecsSinceEpoch() + 1))
        out << m.bodies.value(0).text + (m.deliveryState == ChatMessage::Failed ? " (failed)" : "");
    return out;
}

int messageRows(const ChatViewController *chat)
{
    int n = 0;
    for (const ChatRow &row : chat->dataSource())
        n += row.isMessage() ? 1 : 0;
    return n;
}

// The toasts that speak of the chat's history or of keeping messages.
QStringList storeHints(const ChatApp &app)
{
    QStringList out;
    for (const QString &t : app.h.toasts())
        if (t.contains("保存") || t.contains("聊天记录"))
            out << t;
    return out;
}

const MessageModelPtr &lastModel(const ChatViewController *chat)
{
    return chat->dataSource().at(ChatApp::lastMessageRow(chat)).model;
}

bool resendShown(ChatViewController *chat)
{
    IMChatViewCell *cell = ChatApp::cellAt(chat, ChatApp::lastMessageRow(chat));
    return cell && cell->retryButton()->isVisible();
}

// The conversation with the partner: `count` messages from the partner, a
// second apart, "历史1" the oldest.
void makeHistory(ChatApp &app, int count)
{
    for (int i = 1; i <= count; ++i) {
        ChatApp::kit().receiveText(kPartner, QStringLiteral("历史%1").arg(i));
        app.h.advance(1000);
    }
    app.settle();
}

QStringList historyTexts(int count)
{
    QStringList out;
    for (int i = 1; i <= count; ++i)
        out << QStringLiteral("历史%1").arg(i);
    return out;
}

QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Files moved aside in the messaging folder.
QStringList setAsideFiles(const ChatApp &app)
{
    return QDir(app.h.tempPath() + "/messaging").entryList({"messaging-damaged-*"}, QDir::Files, QDir::Name);
}

// The member deletes the chat's last message: a long press on its bubble,
// then 删除 from the menu.
void removeByHand(ChatApp &app, ChatViewController *chat)
{
    IMChatViewCell *cell = ChatApp::cellAt(chat, ChatApp::lastMessageRow(chat));
    QVERIFY(cell);
    const QPoint at = WindowPointer::inWindow(cell->bubbleView());
    app.h.waitForTransitions();
    QTest::mousePress(WindowPointer::handle(), Qt::LeftButton, Qt::NoModifier, at);
    app.h.advance(600);
    QTest::mouseRelease(WindowPointer::handle(), Qt::LeftButton, Qt::NoModifier, at);
    QCOMPARE(EditMenu::shared().itemTitles(), QStringList({"复制", "删除"}));
    QVERIFY(app.h.tap("editMenuItem1"));
    app.settle();
}

void addFaultRows()
{
    QTest::addColumn<int>("fault");
    QTest::addColumn<QString>("why");
    QTest::newRow("full disk") << int(Fault::Full) << "存储空间不足";
    QTest::newRow("file-size limit") << int(Fault::SizeLimit) << "存储空间不足";
    QTest::newRow("read-only") << int(Fault::ReadOnly) << "存储为只读";
    QTest::newRow("locked by another program") << int(Fault::Locked) << "数据正被其他程序占用";
    QTest::newRow("disk input/output error") << int(Fault::IoError) << "磁盘读写出错";
}

} // namespace

class ChatDiskFaultsTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { SqliteFaults::install(); }
    void cleanup() { SqliteFaults::reset(); }

    // A message typed and sent while the disk refuses it is not sent: it
    // shows failed with its resend button and the chat says why. Once the disk
    // takes writes again it is kept as it shows, failed, and a later launch
    // offers it for resending.
    void aSendThatCannotBeKeptIsNotSent_data() { addFaultRows(); }
    void aSendThatCannotBeKeptIsNotSent()
    {
        QFETCH(int, fault);
        QFETCH(QString, why);
        ChatApp app;
        ChatViewController *chat = app.open();
        app.sendText(chat, "先说一句");
        app.settle();
        QCOMPARE(lastModel(chat)->status, int(ChatMessage::Delivered));
        {
            FaultOn on(Fault(fault), messageFile(app));
            QVERIFY(on.isOn());
            SqliteFaults::resetCounts();
            app.sendText(chat, "存不下的话");
            app.settle();
            QCOMPARE(ChatApp::rows(chat), QStringList({"sep", "text:先说一句", "text:存不下的话"}));
            QCOMPARE(lastModel(chat)->status, int(ChatMessage::Failed));
            QVERIFY(resendShown(chat));
            QCOMPARE(storeHints(app), QStringList({"消息无法保存，未发送：" + why}));
            // The window waited on the held file for a moment at most.
            QVERIFY2(SqliteFaults::sleptMSecs() < 500,
                     qPrintable(QString::number(SqliteFaults::sleptMSecs())));
            // Nothing goes out by itself meanwhile.
            app.h.advance(5000);
            app.settle();
            QCOMPARE(lastModel(chat)->status, int(ChatMessage::Failed));
        }
        // The disk takes writes again: a quiet try keeps the message as it shows.
        app.h.advance(2000);
        relaunch(app);
        QCOMPARE(storedTexts(), QStringList({"先说一句", "存不下的话 (failed)"}));
        chat = app.open();
        QCOMPARE(ChatApp::rows(chat), QStringList({"sep", "text:先说一句", "text:存不下的话"}));
        QVERIFY(resendShown(chat));
        QVERIFY(storeHints(app).isEmpty());
        app.h.waitForTransitions();
        WindowPointer::tap(ChatApp::cellAt(chat, ChatApp::lastMessageRow(chat))->retryButton());
        app.settle();
        QCOMPARE(lastModel(chat)->status, int(ChatMessage::Delivered));
        QCOMPARE(storedTexts(), QStringList({"先说一句", "存不下的话"}));
    }

    // A disk whose last free space the app's own pictures took (the chat's
    // avatars, from the back end): the member's message is kept and sent all
    // the same, the pictures giving their space back first, and the chat says
    // nothing of a full disk.
    void aSendOnADiskFullOfPicturesIsKept()
    {
        ChatApp app;
        ChatViewController *chat = app.open();
        app.sendText(chat, "先说一句");
        app.settle();
        QVERIFY(app.h.waitUntil([&] {
            app.settle();
            return FullOfCaches::holdsEntries(ImageLoader::diskCacheFolder());
        }));
        {
            FullOfCaches full(ImageLoader::diskCacheFolder());
            QVERIFY(full.isSet());
            app.sendText(chat, "照样发出");
            app.settle();
            QVERIFY(full.gaveWay());
            QCOMPARE(ChatApp::rows(chat), QStringList({"sep", "text:先说一句", "text:照样发出"}));
            QCOMPARE(lastModel(chat)->status, int(ChatMessage::Delivered));
            QVERIFY(!resendShown(chat));
            QCOMPARE(storeHints(app), QStringList());
        }
        relaunch(app);
        QCOMPARE(storedTexts(), QStringList({"先说一句", "照样发出"}));
    }

    // The resend button on a disk that refuses the message: it stays failed,
    // with its button, and the chat says why.
    void aResendThatCannotBeKeptStaysFailed_data() { addFaultRows(); }
    void aResendThatCannotBeKeptStaysFailed()
    {
        QFETCH(int, fault);
        QFETCH(QString, why);
        ChatApp app;
        ChatViewController *chat = app.open();
        ChatApp::kit().setSendsFail(true);
        app.sendText(chat, "没送到");
        app.settle();
        ChatApp::kit().setSendsFail(false);
        QCOMPARE(lastModel(chat)->status, int(ChatMessage::Failed));
        {
            FaultOn on(Fault(fault), messageFile(app));
            QVERIFY(on.isOn());
            app.h.waitForTransitions();
            WindowPointer::tap(ChatApp::cellAt(chat, ChatApp::lastMessageRow(chat))->retryButton());
            app.settle();
            QCOMPARE(lastModel(chat)->status, int(ChatMessage::Failed));
            QVERIFY(resendShown(chat));
            QCOMPARE(storeHints(app), QStringList({"消息无法保存，未发送：" + why}));
        }
        relaunch(app);
        QCOMPARE(storedTexts(), QStringList({"没送到 (failed)"}));
    }

    // A message that comes while the disk refuses it is shown all the same,
    // and the chat says once that new messages cannot be kept. It is kept as
    // soon as the disk takes writes again.
    void anArrivalThatCannotBeKeptIsShownAndKeptLater_data() { addFaultRows(); }
    void anArrivalThatCannotBeKeptIsShownAndKeptLater()
    {
        QFETCH(int, fault);
        QFETCH(QString, why);
        ChatApp app;
        ChatViewController *chat = app.open();
        ChatApp::kit().receiveText(kPartner, "第一句");
        app.settle();
        {
            FaultOn on(Fault(fault), messageFile(app));
            QVERIFY(on.isOn());
            SqliteFaults::resetCounts();
            ChatApp::kit().receiveText(kPartner, "存不下一");
            app.settle();
            QCOMPARE(ChatApp::rows(chat), QStringList({"sep", "text:第一句", "text:存不下一"}));
            QCOMPARE(storeHints(app), QStringList({"新消息暂时无法保存：" + why}));
            // Told once: the next one that cannot be kept comes without a word.
            app.h.advance(2500);
            ChatApp::kit().receiveText(kPartner, "存不下二");
            app.settle();
            QCOMPARE(ChatApp::rows(chat),
                     QStringList({"sep", "text:第一句", "text:存不下一", "text:存不下二"}));
            QVERIFY(storeHints(app).isEmpty());
            QVERIFY2(SqliteFaults::sleptMSecs() < 500,
                     qPrintable(QString::number(SqliteFaults::sleptMSecs())));
            app.h.advance(5000);
        }
        app.h.advance(2000);
        relaunch(app);
        QCOMPARE(storedTexts(), QStringList({"第一句", "存不下一", "存不下二"}));
        chat = app.open();
        QCOMPARE(ChatApp::rows(chat), QStringList({"sep", "text:第一句", "text:存不下一", "text:存不下二"}));
    }

    // Messages that came while no chat was open are told of by the next
    // chat that opens.
    void aChatOpenedLaterTellsOfArrivalsNotKept()
    {
        ChatApp app;
        {
            FaultOn on(Fault::Full, messageFile(app));
            ChatApp::kit().receiveText(kPartner, "没人在看");
            app.settle();
            QVERIFY(storeHints(app).isEmpty());
            ChatViewController *chat = app.open();
            QCOMPARE(ChatApp::rows(chat), QStringList({"sep", "text:没人在看"}));
            QCOMPARE(storeHints(app), QStringList({"新消息暂时无法保存：存储空间不足"}));
        }
        app.h.advance(2000);
        relaunch(app);
        QCOMPARE(storedTexts(), QStringList({"没人在看"}));
    }

    // Deleting a message the disk will not let go of leaves it where it is,
    // and the chat says so; the next launch shows it still.
    void aRemovalTheDiskRefusesLeavesTheMessage_data() { addFaultRows(); }
    void aRemovalTheDiskRefusesLeavesTheMessage()
    {
        QFETCH(int, fault);
        QFETCH(QString, why);
        ChatApp app;
        ChatViewController *chat = app.open();
        ChatApp::kit().receiveText(kPartner, "删不掉的话");
        app.settle();
        app.h.advance(2500);
        {
            FaultOn on(Fault(fault), messageFile(app));
            QVERIFY(on.isOn());
            removeByHand(app, chat);
            QCOMPARE(ChatApp::rows(chat), QStringList({"sep", "text:删不掉的话"}));
            QCOMPARE(storeHints(app), QStringList({"聊天记录无法更改：" + why}));
        }
        relaunch(app);
        QCOMPARE(storedTexts(), QStringList({"删不掉的话"}));
        // The disk well again, the same hand removes it for good.
        chat = app.open();
        removeByHand(app, chat);
        QVERIFY(ChatApp::rows(chat).isEmpty());
        relaunch(app);
        QVERIFY(storedTexts().isEmpty());
    }

    // A message on its way whose delivery the disk would not note: the store
    // still holds it, on its way, with the newer state waiting in memory.
    // Deleting it is the store's to do: refused, the message stays where it
    // is and the chat says so; once the disk is back, it goes from the store
    // too, and no later launch brings it back.
    void aRemovalOfAMessageWhoseUpdateWaitsGoesToTheStore_data() { addFaultRows(); }
    void aRemovalOfAMessageWhoseUpdateWaitsGoesToTheStore()
    {
        QFETCH(int, fault);
        QFETCH(QString, why);
        ChatApp app;
        ChatViewController *chat = app.open();
        ChatApp::kit().setHoldsDeliveries(true);
        const auto sendWhileTheDeliveryIsRefused = [&](const QString &text) {
            app.sendText(chat, text);
            app.settle();
            FaultOn on(Fault(fault), messageFile(app));
            QVERIFY(on.isOn());
            QVERIFY(ChatApp::kit().completeSend(QString(), true));
            app.settle();
            QCOMPARE(lastModel(chat)->status, int(ChatMessage::Delivered));
            QCOMPARE(storeHints(app), QStringList({"新消息暂时无法保存：" + why}));
        };

        // Still refused when the member deletes it.
        {
            sendWhileTheDeliveryIsRefused("路上的话");
            FaultOn on(Fault(fault), messageFile(app));
            QVERIFY(on.isOn());
            app.h.advance(2500);
            removeByHand(app, chat);
            QCOMPARE(ChatApp::rows(chat), QStringList({"sep", "text:路上的话"}));
            QCOMPARE(storeHints(app), QStringList({"聊天记录无法更改：" + why}));
        }
        // The disk back, the delivery is written by the quiet tries.
        app.h.advance(2500);
        relaunch(app);
        QCOMPARE(storedTexts(), QStringList({"路上的话"}));

        // The disk back before the member deletes it, the delivery not written yet.
        chat = app.open();
        app.h.advance(2500);
        ChatApp::kit().setHoldsDeliveries(true);
        sendWhileTheDeliveryIsRefused("第二句");
        removeByHand(app, chat);
        QCOMPARE(ChatApp::rows(chat), QStringList({"sep", "text:路上的话"}));
        QCOMPARE(storeHints(app), QStringList({"新消息暂时无法保存：" + why}));
        app.h.advance(2500);
        relaunch(app);
        QCOMPARE(storedTexts(), QStringList({"路上的话"}));
    }

    // Every chat open with the partner hears of the store; the member is told
    // once, whichever of them tells: a send, an arrival and a removal that
    // the disk refuses each bring one hint.
    void aRefusalIsToldOnceWhateverChatsAreOpen()
    {
        ChatApp app;
        ChatApp::kit().receiveText(kPartner, "早");
        app.settle();
        app.open();
        app.open();
        ChatViewController *chat = app.open();
        app.h.advance(2500);
        FaultOn on(Fault::Full, messageFile(app));
        QVERIFY(on.isOn());
        removeByHand(app, chat);
        QCOMPARE(storeHints(app), QStringList({"聊天记录无法更改：存储空间不足"}));
        app.h.advance(2500);
        app.sendText(chat, "存不下的话");
        app.settle();
        QCOMPARE(storeHints(app), QStringList({"消息无法保存，未发送：存储空间不足"}));
        app.h.advance(2500);
        ChatApp::kit().receiveText(kPartner, "存不下一");
        app.settle();
        QCOMPARE(storeHints(app), QStringList({"新消息暂时无法保存：存储空间不足"}));
    }

    // A launch on a message file that fails. A damaged file is moved aside
    // whole under a name that says so and when, a new history begins and the
    // chat says so once. A locked one: the chat says the history cannot be
    // read now and shows it once the lock is gone. A read-only or full one
    // shows the history, and the first message sent says why it was not.
    // After one more launch with the fault gone, the disk holds what the chat
    // showed.
    void aLaunchOnAFailingMessageFile_data()
    {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<QString>("toldAtOpen");
        QTest::addColumn<int>("rowsAtOpen");
        QTest::addColumn<QString>("toldAtSend");
        QTest::addColumn<bool>("historyKept");
        const QString damaged = "聊天记录已损坏，已另存并重新开始";
        QTest::newRow("cut short") << "cut short" << damaged << 0 << QString() << false;
        QTest::newRow("zeroed") << "zeroed" << damaged << 0 << QString() << false;
        QTest::newRow("replaced by text") << "text" << damaged << 0 << QString() << false;
        QTest::newRow("locked by another program")
            << "locked"
            << "聊天记录暂时无法读取" << 0 << "消息无法保存，未发送：数据正被其他程序占用" << true;
        QTest::newRow("read-only file")
            << "read-only" << QString() << 20 << "消息无法保存，未发送：存储为只读" << true;
        QTest::newRow("full disk") << "full" << QString() << 20 << "消息无法保存，未发送：存储空间不足"
                                   << true;
        QTest::newRow("disk input/output error")
            << "io error" << QString() << 20 << "消息无法保存，未发送：磁盘读写出错" << true;
    }
    void aLaunchOnAFailingMessageFile()
    {
        QFETCH(QString, fault);
        QFETCH(QString, toldAtOpen);
        QFETCH(int, rowsAtOpen);
        QFETCH(QString, toldAtSend);
        QFETCH(bool, historyKept);
        ChatApp app;
        makeHistory(app, 36);
        Kits::reset();
        const QString file = messageFile(app);

        std::optional<ExclusiveLock> lock;
        QByteArray damagedBytes;
        if (fault == "cut short" || fault == "zeroed" || fault == "text") {
            QVERIFY(damage(file, fault == "cut short" ? Damage::CutShort
                                 : fault == "zeroed"  ? Damage::Zeroed
                                                      : Damage::Text));
            damagedBytes = readAll(file);
        } else if (fault == "locked") {
            lock.emplace(file);
            QVERIFY2(lock->isHeld(), qPrintable(lock->error()));
        } else {
            SqliteFaults::setTarget(file);
            SqliteFaults::setFault(fault == "full"       ? SqliteFaults::Fault::Full
                                   : fault == "io error" ? SqliteFaults::Fault::IoError
                                                         : SqliteFaults::Fault::ReadOnly);
        }
        app.start();
        ChatViewController *chat = app.open();
        QVERIFY2(SqliteFaults::sleptMSecs() < 1000, qPrintable(QString::number(SqliteFaults::sleptMSecs())));
        QCOMPARE(storeHints(app), toldAtOpen.isEmpty() ? QStringList() : QStringList({toldAtOpen}));
        QCOMPARE(messageRows(chat), rowsAtOpen);
        if (!damagedBytes.isEmpty()) {
            // Moved aside whole, named for the damage and the moment.
            const QStringList aside = setAsideFiles(app);
            QCOMPARE(aside.size(), 1);
            QVERIFY2(QRegularExpression("^messaging-damaged-20261213-1[0-9]{5}\\.sqlite$")
                         .match(aside.constFirst())
                         .hasMatch(),
                     qPrintable(aside.constFirst()));
            QCOMPARE(readAll(app.h.tempPath() + "/messaging/" + aside.constFirst()), damagedBytes);
        } else {
            QVERIFY(setAsideFiles(app).isEmpty());
        }

        app.h.advance(2500);
        SqliteFaults::resetCounts();
        app.sendText(chat, "启动后的话");
        app.settle();
        QCOMPARE(lastModel(chat)->status,
                 int(toldAtSend.isEmpty() ? ChatMessage::Delivered : ChatMessage::Failed));
        QCOMPARE(storeHints(app), toldAtSend.isEmpty() ? QStringList() : QStringList({toldAtSend}));
        QVERIFY2(SqliteFaults::sleptMSecs() < 500, qPrintable(QString::number(SqliteFaults::sleptMSecs())));

        // The fault goes; a locked history comes in by itself, quietly.
        lock.reset();
        SqliteFaults::setFault(SqliteFaults::Fault::None);
        app.h.advance(2000);
        app.settle();
        const QStringList before = historyKept ? historyTexts(36) : QStringList();
        const QStringList expected =
            before + QStringList({toldAtSend.isEmpty() ? "启动后的话" : "启动后的话 (failed)"});
        QCOMPARE(storedTexts(), expected);
        if (fault == "locked") {
            QCOMPARE(messageRows(chat), 20);
            QCOMPARE(lastModel(chat)->content, QString("启动后的话"));
            QVERIFY(resendShown(chat));
            QVERIFY(storeHints(app).isEmpty());
        }

        app.h.advance(2500);
        relaunch(app);
        QCOMPARE(storedTexts(), expected);
        chat = app.open();
        QVERIFY(storeHints(app).isEmpty());
        QCOMPARE(messageRows(chat), qMin(20, int(expected.size())));
        QCOMPARE(setAsideFiles(app).size(), damagedBytes.isEmpty() ? 0 : 1);
    }

    // What a later version of the app, or a kill in the middle of a commit,
    // leaves in the file is read as it always was: the whole history, and
    // nothing moved aside.
    void laterSchemasAndAKilledCommitStillRead_data()
    {
        QTest::addColumn<QString>("what");
        QTest::newRow("a later schema") << "schema";
        QTest::newRow("the journal of a killed commit") << "journal";
    }
    void laterSchemasAndAKilledCommitStillRead()
    {
        QFETCH(QString, what);
        ChatApp app;
        makeHistory(app, 36);
        Kits::reset();
        const QString file = messageFile(app);
        if (what == "schema") {
            const QString name = QStringLiteral("later-version");
            {
                QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
                db.setDatabaseName(file);
                QVERIFY(db.open());
                QSqlQuery q(db);
                for (const char *sql : {"ALTER TABLE messages ADD COLUMN edited INTEGER NOT NULL DEFAULT 0",
                                        "CREATE TABLE drafts (owner TEXT, chatter TEXT, text TEXT)",
                                        "CREATE INDEX messages_by_chatter ON messages (owner, chatter)",
                                        "PRAGMA user_version = 7"})
                    QVERIFY2(q.exec(QString::fromLatin1(sql)), qPrintable(q.lastError().text()));
                db.close();
            }
            QSqlDatabase::removeDatabase(name);
        } else {
            QVERIFY(leaveJournalOfAKill(
                file, "UPDATE messages SET data = json_set(data, '$.bodies[0].text', '改到一半')"));
            QVERIFY(QFileInfo::exists(file + "-journal"));
        }
        app.start();
        ChatViewController *chat = app.open();
        QVERIFY(storeHints(app).isEmpty());
        QCOMPARE(messageRows(chat), 20);
        QCOMPARE(storedTexts(), historyTexts(36));
        QVERIFY(setAsideFiles(app).isEmpty());
        QVERIFY(!QFileInfo::exists(file + "-journal"));
        app.sendText(chat, "照常");
        app.settle();
        QCOMPARE(lastModel(chat)->status, int(ChatMessage::Delivered));
        relaunch(app);
        QCOMPARE(storedTexts(), historyTexts(36) + QStringList({"照常"}));
    }
};

KORVEL_TEST_MAIN(ChatDiskFaultsTest)
#include "tst_chat_disk_faults.moc"
