// The chat screen as a member uses it: opening from a member's page, sending
// and resending, receiving, separators, the long-press menu, pictures, links,
// videos and places, and what is left behind on leaving and after a restart.

#include "ChatFixture.h"
#include "support/DiskFaults.h"
#include "support/TestMain.h"
#include "support/TestPictures.h"
#include "support/WindowPointer.h"

#include "account/LookFileViewController.h"
#include "app/Category.h"
#include "chat/DXChatBarMoreView.h"
#include "chat/IMChatBaseBubbleView.h"
#include "chat/IMChatTimeCell.h"
#include "chat/IMChatVideoBubbleView.h"
#include "chat/LocationViewController.h"
#include "chat/MessageReadManager.h"
#include "platform/ActivityIndicatorView.h"
#include "platform/Application.h"
#include "platform/Clock.h"
#include "platform/EditMenu.h"
#include "platform/ImagePicker.h"
#include "platform/PhotoBrowserController.h"
#include "platform/StateButton.h"
#include "platform/VideoPlayerController.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QDirIterator>
#include <QImageReader>
#include <QPushButton>
#include <QScrollBar>
#include <QStandardPaths>
#include <optional>

using namespace chat;

namespace {
// A picture the peer sends, as a file on this machine.
QString pictureFile(const AppHarness &h, const QString &name, int w, int hgt, Qt::GlobalColor colour)
{
    const QString path = h.tempPath() + QLatin1Char('/') + name;
    QImage image(w, hgt, QImage::Format_RGB32);
    image.fill(colour);
    image.save(path);
    return path;
}

// The member's home folder for one test; the standard locations (the app's
// cache included) follow it.
struct MemberHome
{
    QString path;
    QByteArray old = qgetenv("HOME");
    explicit MemberHome(const QString &home) : path(home)
    {
        QDir().mkpath(home);
        qputenv("HOME", home.toLocal8Bit());
    }
    ~MemberHome() { qputenv("HOME", old); }
};

QByteArray readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QStringList filesHolding(const QString &root, const QByteArray &content)
{
    QStringList out;
    QDirIterator it(root, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        if (readFile(file) == content)
            out.append(file);
    }
    return out;
}

// Stands between a list and its data source and writes down each row the
// list asks a cell for, named by what the row shows.
struct AskedRows : TableViewDataSource
{
    ChatViewController *chat;
    QStringList asked;
    explicit AskedRows(ChatViewController *c) : chat(c) {}
    int numberOfSectionsInTableView(TableView *t) override { return chat->numberOfSectionsInTableView(t); }
    int tableViewNumberOfRowsInSection(TableView *t, int s) override
    {
        return chat->tableViewNumberOfRowsInSection(t, s);
    }
    TableViewCell *tableViewCellForRowAtIndexPath(TableView *t, const IndexPath &p) override
    {
        asked << rowName(chat, p.row);
        return chat->tableViewCellForRowAtIndexPath(t, p);
    }
    // A message by its text, a separator by its time and the message below it.
    static QString rowName(const ChatViewController *chat, int row)
    {
        const QList<ChatRow> rows = chat->dataSource();
        if (row < 0 || row >= rows.size())
            return QStringLiteral("none");
        if (rows.at(row).isMessage())
            return rows.at(row).model->content;
        const QString below = row + 1 < rows.size() && rows.at(row + 1).isMessage()
                                  ? rows.at(row + 1).model->content
                                  : QString();
        return QStringLiteral("sep %1 above %2").arg(rows.at(row).separator, below);
    }
};

int rowShowing(const ChatViewController *chat, const QString &text)
{
    const QList<ChatRow> rows = chat->dataSource();
    for (int i = 0; i < rows.size(); ++i)
        if (rows.at(i).isMessage() && rows.at(i).model->content == text)
            return i;
    return -1;
}

// The rows as "sep HH:mm" and the message texts.
QStringList rowsWithTimes(const ChatViewController *chat)
{
    QStringList out;
    for (const ChatRow &row : chat->dataSource())
        out << (row.isMessage() ? row.model->content : QStringLiteral("sep ") + row.separator);
    return out;
}

ChatMessage storedMessage(const QString &chatter, const QString &id)
{
    for (const ChatMessage &m :
         Kits::messaging().messages(chatter, 1000, Clock::currentMSecsSinceEpoch() + 1))
        if (m.messageId == id)
            return m;
    return ChatMessage();
}
} // namespace

class ChatScreenTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void theMemberPageOpensTheChatAndTextGoesOutAsCodes()
    {
        ChatApp app;
        QCOMPARE(ChatApp::kit().loginInfo().value("username").toString(), kMe);
        auto *page = new LookFileViewController;
        page->setIdStr("10002");
        page->setUserType("usertype");
        page->setBuddyName("korvel10002");
        page->setName("苏晴");
        app.nav()->pushViewController(page, false);
        QVERIFY(app.h.waitUntil([&] { return app.h.find("bottomButton1") != nullptr; }));
        app.h.advance(400);
        const QString name = page->name();
        QVERIFY(!name.isEmpty());
        QVERIFY(app.h.tap("bottomButton1"));
        app.settle();
        app.h.advance(400);
        auto *chat = qobject_cast<ChatViewController *>(app.h.topScreen());
        QVERIFY(chat);
        QCOMPARE(chat->chatter(), kPartner);
        QCOMPARE(chat->title(), name);

        ChatApp::kit().setHoldsDeliveries(true);
        app.sendText(chat, QStringLiteral("晚上好👍😉"));
        QCOMPARE(ChatApp::rows(chat), QStringList({"sep", "text:晚上好👍😉"}));
        const ChatMessage sent = storedMessage(kPartner, ChatApp::kit().lastSentMessageId());
        QCOMPARE(sent.bodies.first().text, QString("晚上好[(D)][;)]"));
        QCOMPARE(sent.from, kMe);
        // Travelling: the spinner.
        IMChatViewCell *cell = ChatApp::cellAt(chat, 1);
        QCOMPARE(chat->dataSource().at(1).model->status, 1);
        QVERIFY(cell->activtiy()->isAnimating());
        // Delivered.
        QVERIFY(ChatApp::kit().completeSend(QString(), true));
        app.settle();
        QCOMPARE(chat->dataSource().at(1).model->status, 2);
        QVERIFY(ChatApp::cellAt(chat, 1)->activityView()->isHidden());
    }

    void aFailedSendIsResent()
    {
        ChatApp app;
        ChatViewController *chat = app.open();
        ChatApp::kit().setHoldsDeliveries(true);
        app.sendText(chat, QStringLiteral("在吗"));
        QVERIFY(ChatApp::kit().completeSend(QString(), false));
        app.settle();
        QCOMPARE(chat->dataSource().at(1).model->status, 3);
        IMChatViewCell *cell = ChatApp::cellAt(chat, 1);
        QVERIFY(!cell->retryButton()->isHidden());
        cell->retryButton()->click();
        app.settle();
        // At once the spinner; the delivery report brings the delivered row.
        QCOMPARE(chat->dataSource().at(1).model->status, 1);
        QVERIFY(ChatApp::cellAt(chat, 1)->activtiy()->isAnimating());
        QVERIFY(ChatApp::kit().completeSend(QString(), true));
        app.settle();
        QCOMPARE(chat->dataSource().at(1).model->status, 2);
        QCOMPARE(KitJournal::calls().count("messaging.resend"), 1);
    }

    void messagesFromThePartnerAndFromOthers()
    {
        ChatApp app;
        ChatViewController *chat = app.open();
        ChatApp::kit().receiveText(kPartner, "你好[):]");
        app.settle();
        QCOMPARE(ChatApp::rows(chat), QStringList({"sep", "text:你好😊"}));
        QCOMPARE(chat->messages().size(), 1);
        // Someone else: no row here, the client keeps it.
        ChatApp::kit().receiveText(kOther, "路过");
        app.settle();
        QCOMPARE(ChatApp::rows(chat).size(), 2);
        // Shown at once, read only once the screen goes.
        QCOMPARE(Kits::messaging().conversation(kPartner, false).unreadCount, 1);
        app.nav()->popViewControllerAnimated(false);
        app.settle();
        QCOMPARE(Kits::messaging().conversation(kPartner, false).unreadCount, 0);
        QCOMPARE(Kits::messaging().conversation(kOther, false).unreadCount, 1);
    }

    void leavingAnEmptyChatLeavesNoConversation()
    {
        ChatApp app;
        ChatViewController *chat = app.open(QStringLiteral("korvel20001"));
        QVERIFY(app.h.tap(chat->leftButton()));
        app.h.advance(400);
        for (const ChatConversation &c : Kits::messaging().conversations())
            QVERIFY(c.chatter != QStringLiteral("korvel20001"));
        chat = app.open(QStringLiteral("korvel20001"));
        app.sendText(chat, "hi");
        QVERIFY(app.h.tap(chat->leftButton()));
        app.h.advance(400);
        QVERIFY(Kits::messaging().conversation(QStringLiteral("korvel20001"), false).latestMessage);
    }

    void separatorsByTheMinute()
    {
        ChatApp app;
        ChatViewController *chat = app.open();
        for (int i = 1; i <= 3; ++i) {
            ChatApp::kit().receiveText(kPartner, QStringLiteral("m%1").arg(i));
            app.settle();
            app.h.advance(50000);
        }
        QCOMPARE(ChatApp::rows(chat), QStringList({"sep", "text:m1", "text:m2", "sep", "text:m3"}));
        auto *time = qobject_cast<IMChatTimeCell *>(chat->tableView()->cellForRowAtIndexPath({0, 0}));
        QCOMPARE(time->text(), QString("10:00"));
        QCOMPARE(chat->tableView()->rowHeight(), 44);
        // A pull rebuilds the window: the same rows, not stacked on the old ones.
        chat->loadMoreMessages();
        app.settle();
        QCOMPARE(ChatApp::rows(chat), QStringList({"sep", "text:m1", "text:m2", "sep", "text:m3"}));
    }

    void historyInGrowingWindows()
    {
        ChatApp app;
        for (int i = 1; i <= 35; ++i) {
            ChatApp::kit().receiveText(kPartner, QStringLiteral("%1").arg(i));
            app.h.advance(61000);
        }
        ChatViewController *chat = app.open();
        QStringList rows = ChatApp::rows(chat);
        QCOMPARE(rows.count("sep"), 20);
        QCOMPARE(rows.constLast(), QString("text:35"));
        QCOMPARE(rows.at(1), QString("text:16"));
        // At the end.
        TableView *table = chat->tableView();
        QCOMPARE(table->contentOffset(), table->contentHeight() - table->viewport()->height());
        chat->loadMoreMessages();
        app.settle();
        rows = ChatApp::rows(chat);
        QCOMPARE(rows.count("sep"), 35);
        QCOMPARE(rows.at(1), QString("text:1"));
        // Nothing older: the window is the same and the scroll target stays inside the list.
        chat->loadMoreMessages();
        app.settle();
        QCOMPARE(ChatApp::rows(chat), rows);
        QVERIFY(table->contentOffset() >= 0);
    }

    // A pull at the top puts the older page above the row being read, which
    // stays where it was on the screen. Each separator follows the one before
    // it, so the rows below the seam take the separators the whole window
    // would have, down to where both agree or to the end, and the next message
    // follows the last of them. The list is asked once at most for a row, and
    // only for one that came or that shows.
    void olderHistoryComesAboveThePlaceBeingRead_data()
    {
        QTest::addColumn<int>("closeFrom");     // from this message on, 40 s apart...
        QTest::addColumn<int>("closeTo");       // ...to this one; 10 minutes apart elsewhere
        QTest::addColumn<QList<int>>("before"); // the messages with a separator, m21..m40 shown
        QTest::addColumn<QList<int>>("after");  // the same, m1..m40 shown
        auto from = [](int first, int last, int step = 1) {
            QList<int> out;
            for (int i = first; i <= last; i += step)
                out << i;
            return out;
        };
        QTest::newRow("agreeing again below the seam") << 20 << 24 << QList<int>{21, 23} + from(25, 40)
                                                       << from(1, 20) + QList<int>{22, 24} + from(25, 40);
        QTest::newRow("agreeing nowhere") << 20 << 41 << from(21, 39, 2) << from(1, 20) + from(22, 40, 2);
    }
    void olderHistoryComesAboveThePlaceBeingRead()
    {
        QFETCH(int, closeFrom);
        QFETCH(int, closeTo);
        QFETCH(QList<int>, before);
        QFETCH(QList<int>, after);
        ChatApp app;
        QList<qint64> times;
        for (int i = 1; i <= 40; ++i) {
            ChatApp::kit().receiveText(kPartner, QStringLiteral("m%1").arg(i));
            times << Clock::currentMSecsSinceEpoch();
            app.h.advance(i >= closeFrom && i < closeTo ? 40000 : 600000);
        }
        // The rows of m`first`..m40 with a separator, showing the message's time, above those listed.
        auto rows = [&](int first, const QList<int> &separated) {
            QStringList out;
            for (int i = first; i <= 40; ++i) {
                if (separated.contains(i))
                    out << QStringLiteral("sep ") + formattedTime(dateWithTimeIntervalInMilliSecondSince1970(
                                                        double(times.at(i - 1))));
                out << QStringLiteral("m%1").arg(i);
            }
            return out;
        };
        ChatViewController *chat = app.open();
        QCOMPARE(rowsWithTimes(chat), rows(21, before));

        TableView *table = chat->tableView();
        QVERIFY(WindowPointer::scrollToTop(table));
        app.settle();
        TableViewCell *read = table->cellForRowAtIndexPath({0, rowShowing(chat, "m21")});
        QVERIFY(read);
        const QRect place(read->mapTo(&Window::shared(), QPoint(0, 0)), read->size());
        const QImage seen = app.h.grab().copy(place);
        QStringList shownBefore;
        for (int row = 0; row < chat->dataSource().size(); ++row)
            shownBefore << AskedRows::rowName(chat, row);

        AskedRows asked(chat);
        table->setDataSource(&asked);
        QVERIFY(WindowPointer::pullDown(table));
        app.settle();
        table->setDataSource(chat);
        QCOMPARE(rowsWithTimes(chat), rows(1, after));

        // The row being read is where it was, and shows as it did.
        TableViewCell *still = table->cellForRowAtIndexPath({0, rowShowing(chat, "m21")});
        QVERIFY(still);
        QCOMPARE(QRect(still->mapTo(&Window::shared(), QPoint(0, 0)), still->size()), place);
        QCOMPARE(app.h.grab().copy(place), seen);
        // No row is asked twice, and of the rows already there no more than
        // the list can show is asked again (two screens of the lowest rows,
        // for a list that builds a margin around what shows): a pull is no
        // rebuild of every row.
        int again = 0;
        for (const QString &row : std::as_const(asked.asked)) {
            QVERIFY2(asked.asked.count(row) == 1, qPrintable(row + " asked twice"));
            again += shownBefore.contains(row) ? 1 : 0;
        }
        double lowest = table->viewport()->height();
        for (int row = 0; row < chat->dataSource().size(); ++row)
            lowest = qMin(lowest, chat->tableViewHeightForRowAtIndexPath(table, {0, row}));
        const int screens = int(2 * table->viewport()->height() / lowest);
        QVERIFY2(again <= screens, qPrintable(QStringLiteral("%1 rows asked again").arg(again)));

        // The next message takes a separator only if the last separator is
        // over a minute before it.
        ChatApp::kit().receiveText(kPartner, QStringLiteral("m41"));
        const QString time41 = formattedTime(
            dateWithTimeIntervalInMilliSecondSince1970(double(Clock::currentMSecsSinceEpoch())));
        app.settle();
        QStringList end = rows(40, after);
        if (closeTo <= 40)
            end << QStringLiteral("sep ") + time41;
        end << QStringLiteral("m41");
        const QStringList shown = rowsWithTimes(chat);
        QCOMPARE(shown.mid(shown.size() - end.size()), end);
    }

    void longPressCopiesAndDeletes()
    {
        ChatApp app;
        ChatViewController *chat = app.open();
        ChatApp::kit().receiveText(kPartner, "第一[(D)]");
        app.settle();
        app.h.advance(1000);
        ChatApp::kit().receiveVoice(kPartner, 2);
        app.settle();
        app.h.advance(120000);
        ChatApp::kit().receiveText(kPartner, "后来");
        app.settle();
        QCOMPARE(ChatApp::rows(chat), QStringList({"sep", "text:第一👍", "voice", "sep", "text:后来"}));

        auto pressOn = [&](int row) {
            IMChatViewCell *cell = ChatApp::cellAt(chat, row);
            QWidget *bubble = cell->bubbleView();
            const QPoint at = bubble->mapTo(chat->tableView(), bubble->rect().center());
            chat->handleLongPress(at);
        };
        // A text offers copy and delete; copy takes the faces, not the codes.
        pressOn(1);
        QCOMPARE(EditMenu::shared().itemTitles(), QStringList({"复制", "删除"}));
        QVERIFY(EditMenu::shared().isMenuVisible());
        QVERIFY(app.h.tap("editMenuItem0"));
        QCOMPARE(QApplication::clipboard()->text(), QString("第一👍"));
        QVERIFY(!chat->longPressRow());
        // A voice message offers delete alone; deleting the first under a separator keeps it.
        pressOn(2);
        QCOMPARE(EditMenu::shared().itemTitles(), QStringList({"删除"}));
        pressOn(1);
        chat->deleteMenuAction();
        QCOMPARE(ChatApp::rows(chat), QStringList({"sep", "voice", "sep", "text:后来"}));
        // The last message with its separator just above goes with it.
        pressOn(3);
        chat->deleteMenuAction();
        QCOMPARE(ChatApp::rows(chat), QStringList({"sep", "voice"}));
        QCOMPARE(Kits::messaging().messages(kPartner, 100, Clock::currentMSecsSinceEpoch() + 1).size(), 1);
        // A separator row holds no message: nothing to copy or delete.
        chat->handleLongPress(QPoint(5, 5));
        QVERIFY(!chat->longPressRow());
        chat->copyMenuAction();
        chat->deleteMenuAction();
        QCOMPARE(ChatApp::rows(chat), QStringList({"sep", "voice"}));
    }

    void aPickedPictureIsSentAtQualitySixty()
    {
        ChatApp app;
        ChatViewController *chat = app.open();
        QImage picked(800, 600, QImage::Format_RGB32);
        picked.fill(QColor(200, 60, 40));
        ImagePicker::setProvider([picked](ImagePicker *p) { p->finishWithImage(picked); });
        chat->chatToolBar()->buttonAction(chat->chatToolBar()->moreButton());
        QVERIFY(app.h.tap("photoButton"));
        app.settle();
        ImagePicker::setProvider({});
        QCOMPARE(ChatApp::rows(chat), QStringList({"sep", "image"}));
        const ChatMessage sent = storedMessage(kPartner, ChatApp::kit().lastSentMessageId());
        const ChatMessage::Body b = sent.bodies.first();
        QCOMPARE(b.displayName, QString("image.jpg"));
        QCOMPARE(b.size, QSizeF(800, 600));
        // The file is the picture at quality 60, under the message's own name.
        QCOMPARE(QFileInfo(b.localPath).fileName(), sent.messageId + ".jpg");
        QBuffer expected;
        expected.open(QIODevice::WriteOnly);
        picked.save(&expected, "JPEG", 60);
        QFile file(b.localPath);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), expected.data());
        // The row shows the client's thumbnail.
        QVERIFY(!chat->dataSource().at(1).model->image.isNull());
        QVERIFY(chat->dataSource().at(1).model->image.width() <= 200);
    }

    void receivedPicturesFetchThumbnailsAndTheBigPicture()
    {
        ChatApp app;
        ChatViewController *chat = app.open();
        const ChatMessage m =
            ChatApp::kit().receivePicture(kPartner, pictureFile(app.h, "p.png", 300, 200, Qt::blue));
        app.settle();
        const int row = ChatApp::lastMessageRow(chat);
        // The thumbnail is missing: a tap fetches it, a failure says so.
        ChatApp::kit().setDownloadState(m.messageId, true, ChatMessage::DownloadFailed);
        app.settle();
        chat->reloadTableViewDataWithMessage(storedMessage(kPartner, m.messageId));
        app.settle();
        ChatApp::kit().setFetchesFail(true);
        ChatApp::cellAt(chat, row)->bubbleView()->bubbleViewPressed();
        app.settle();
        QVERIFY(app.h.toasts().contains("缩略图获取失败!"));
        ChatApp::kit().setFetchesFail(false);
        ChatApp::cellAt(chat, row)->bubbleView()->bubbleViewPressed();
        app.settle();
        QCOMPARE(chat->dataSource().at(row).model->messageBody.thumbnailDownloadState, 1);
        // With its thumbnail a tap fetches the big picture into the browser.
        ChatApp::cellAt(chat, row)->bubbleView()->bubbleViewPressed();
        QVERIFY(app.h.toasts().contains("正在获取大图..."));
        app.settle();
        QVERIFY(!chat->isScrollToBottom());
        PhotoBrowserController *browser = MessageReadManager::defaultManager()->photoBrowser();
        QCOMPARE(browser->photoCount(), 1);
        QCOMPARE(browser->currentImage().size(), QSize(300, 200));
        QCOMPARE(app.h.screenStack().constLast(), QString("PhotoBrowserController"));
        QVERIFY(app.h.tap("photoBrowserDone"));
        app.h.advance(400);
        // A failed fetch of the big picture.
        ChatApp::kit().setFetchesFail(true);
        ChatApp::cellAt(chat, row)->bubbleView()->bubbleViewPressed();
        app.settle();
        QVERIFY(app.h.toasts().contains("大图获取失败!"));
    }

    // The member's pictures folder is not the app's, and may be one another
    // account can write: a save never writes through a link planted at the
    // name it takes, nor over any file, and a save the disk refuses is told.
    void savedPicturesAreMadeNewInTheMembersFolder_data()
    {
        QTest::addColumn<int>("fault"); // 0 a link at the name, 1 a full disk, 2 the folder a file
        QTest::addColumn<QString>("told");
        QTest::newRow("a link at the name") << 0 << QString();
        QTest::newRow("full disk") << 1 << "图片无法保存：存储空间不足";
        QTest::newRow("the folder is a file") << 2 << "图片无法保存：无法写入数据文件夹";
    }
    void savedPicturesAreMadeNewInTheMembersFolder()
    {
        QFETCH(int, fault);
        QFETCH(QString, told);
        ChatApp app;
        MemberHome home(app.h.tempPath() + "/home");
        const QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
        QVERIFY(pictures.startsWith(home.path + "/"));
        QVERIFY(QDir().mkpath(pictures));
        // Writable by every account, without the sticky bit.
        QVERIFY(QFile::setPermissions(pictures, QFileDevice::Permissions(0x7777)));
        const QString victim = home.path + "/.bashrc";
        const QByteArray victimBytes("alias ll='ls -l'\n");
        {
            QFile f(victim);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(victimBytes);
        }
        ChatViewController *chat = app.open();
        ChatApp::kit().receivePicture(kPartner, pictureFile(app.h, "p.png", 300, 200, Qt::blue));
        app.settle();
        QVERIFY(app.h.tap(ChatApp::cellAt(chat, ChatApp::lastMessageRow(chat))->bubbleView()));
        app.settle();
        QCOMPARE(app.h.screenStack().constLast(), QString("PhotoBrowserController"));
        QVERIFY(app.h.tap("photoBrowserAction"));
        // The sheet has come to rest, so the tap below moves no clock: the
        // save takes the name of this moment.
        app.settle();
        app.h.waitForTransitions();
        const QString name = QStringLiteral("korvel-%1").arg(Clock::currentMSecsSinceEpoch());
        const QString planted = pictures + "/" + name + ".jpg";
        QVERIFY(QFile::link(victim, planted));
        std::optional<DiskFaults::FileSizeLimit> full;
        std::optional<DiskFaults::PathReplaced> replaced;
        if (fault == 1)
            full.emplace(16);
        if (fault == 2)
            replaced.emplace(pictures, DiskFaults::PathReplaced::By::File);
        QVERIFY(app.h.tap(QStringLiteral("保存图片")));
        QCOMPARE(Clock::currentMSecsSinceEpoch(), name.mid(7).toLongLong());
        full.reset();
        replaced.reset();

        QCOMPARE(readFile(victim), victimBytes);
        QCOMPARE(QFileInfo(planted).symLinkTarget(), victim);
        const QStringList saved = QDir(pictures).entryList(QDir::Files | QDir::NoSymLinks);
        if (told.isEmpty()) {
            QCOMPARE(saved, QStringList{name + "-1.jpg"});
            QImage picture;
            QVERIFY(picture.loadFromData(readFile(pictures + "/" + saved.first()), "JPEG"));
            QCOMPARE(picture.size(), QSize(300, 200));
            QVERIFY(!app.h.toasts().join(' ').contains("图片无法保存"));
        } else {
            // Nothing is left half written, and the member hears why.
            QCOMPARE(saved, QStringList());
            QVERIFY2(app.h.toasts().contains(told), qPrintable(app.h.toasts().join(" | ")));
        }
    }

    void videosPlayTheirOwnFile()
    {
        ChatApp app;
        ChatViewController *chat = app.open();
        const QString movie = app.h.tempPath() + "/clip.mp4";
        QFile f(movie);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(QByteArray("\0\0\0\x18"
                           "ftypmp42",
                           12) +
                QByteArray(64, '\0'));
        f.close();
        const ChatMessage m = ChatApp::kit().receiveVideo(kPartner, movie);
        app.settle();
        const int row = ChatApp::lastMessageRow(chat);
        QCOMPARE(ChatApp::rows(chat).at(row), QString("video"));
        auto *bubble = qobject_cast<IMChatVideoBubbleView *>(ChatApp::cellAt(chat, row)->bubbleView());
        bubble->videoPlayButton()->click();
        QVERIFY(app.h.toasts().contains("正在获取视频..."));
        app.settle();
        auto *nav = qobject_cast<NavigationController *>(chat->presentedViewController());
        QVERIFY(nav);
        auto *player = qobject_cast<VideoPlayerController *>(nav->topViewController());
        QVERIFY(player);
        // The video's own file, never its thumbnail.
        const QString played = player->contentUrl().toLocalFile();
        QVERIFY(played.endsWith(m.messageId + ".mp4"));
        QVERIFY(!played.contains("_thumb"));
    }

    // The picker hands over the member's own movie; it is read, never touched:
    // a private copy is converted, sent and cleaned away.
    void aPickedMovieStaysTheMembers_data()
    {
        QTest::addColumn<QString>("picked");
        QTest::addColumn<bool>("sent");
        QTest::newRow("QuickTime beside an MPEG-4 of the same name") << "trip.mov" << true;
        QTest::newRow("MPEG-4 already") << "trip.mp4" << true;
        QTest::newRow("no movie") << "notes.mov" << false;
    }
    void aPickedMovieStaysTheMembers()
    {
        QFETCH(QString, picked);
        QFETCH(bool, sent);
        ChatApp app;
        MemberHome home(app.h.tempPath() + "/home");
        const QString videos = home.path + "/Videos";
        QVERIFY(QDir().mkpath(videos));
        const QMap<QString, QByteArray> member{{"trip.mov", QByteArray("\0\0\0\x14"
                                                                       "ftypqt  ",
                                                                       12) +
                                                                QByteArray(64, '\x07')},
                                               {"trip.mp4", QByteArray("\0\0\0\x18"
                                                                       "ftypmp42",
                                                                       12) +
                                                                QByteArray(64, '\x09')},
                                               {"notes.mov", QByteArray("plain text, not a movie")}};
        for (auto it = member.begin(); it != member.end(); ++it) {
            QFile f(videos + "/" + it.key());
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(it.value());
        }
        ChatViewController *chat = app.open();
        const bool wasSent = app.sendMovie(chat, videos + "/" + picked);
        QVERIFY(wasSent || app.h.logLines().contains(ChatApp::movieRefusedLine()));

        // The member's folder holds what it held, byte for byte, and nothing more.
        QCOMPARE(QDir(videos).entryList(QDir::Files), QStringList(member.keys()));
        for (auto it = member.begin(); it != member.end(); ++it)
            QCOMPARE(readFile(videos + "/" + it.key()), it.value());
        QCOMPARE(wasSent, sent);
        if (sent) {
            const ChatMessage message = storedMessage(kPartner, ChatApp::kit().lastSentMessageId());
            QCOMPARE(message.bodies.first().displayName, QString("video.mp4"));
            QCOMPARE(readFile(message.bodies.first().localPath), member.value(picked));
        }
        // No copy is left in the member's home, the app's cache included.
        QCOMPARE(filesHolding(home.path, member.value(picked)), QStringList{videos + "/" + picked});
    }

    void linksOpenOnlyInTheBrowserOrMail_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<bool>("opened");
        QTest::newRow("https") << "https://example.com/x" << true;
        QTest::newRow("http") << "http://example.com" << true;
        QTest::newRow("mail") << "mailto:me@example.org" << true;
        QTest::newRow("a file") << "file:///etc/passwd" << false;
        QTest::newRow("a program") << "tel:10086" << false;
    }
    void linksOpenOnlyInTheBrowserOrMail()
    {
        QFETCH(QString, url);
        QFETCH(bool, opened);
        ChatApp app;
        ChatViewController *chat = app.open();
        chat->routerEventWithName(kRouterEventTextURLTapEventName, {{"url", QUrl(url)}});
        QCOMPARE(Application::openedURLs().contains(QUrl(url)), opened);
    }

    void aPlaceOpensTheLocationViewer()
    {
        ChatApp app;
        ChatViewController *chat = app.open();
        ChatApp::kit().receiveLocation(kPartner, 29.08, 119.65, "金华市婺城区");
        app.settle();
        const int row = ChatApp::lastMessageRow(chat);
        ChatApp::cellAt(chat, row)->bubbleView()->bubbleViewPressed();
        app.h.advance(400);
        auto *viewer = qobject_cast<LocationViewController *>(app.h.topScreen());
        QVERIFY(viewer);
        QVERIFY(!viewer->isSendLocation());
        QCOMPARE(viewer->currentLocationCoordinate().latitude, 29.08);
        QCOMPARE(viewer->currentLocationCoordinate().longitude, 119.65);
        // Back from the viewer the list stays where it was.
        QVERIFY(!chat->isScrollToBottom());
        app.nav()->popViewControllerAnimated(false);
        app.settle();
        QVERIFY(chat->isScrollToBottom());
    }

    void theConversationSurvivesARestart()
    {
        ChatApp app;
        ChatViewController *chat = app.open();
        app.sendText(chat, "记得带伞");
        ChatApp::kit().receiveText(kPartner, "好[:D]");
        app.settle();
        app.nav()->popViewControllerAnimated(false);
        app.settle();
        // The app quits and starts again on the same data folder.
        Kits::reset();
        app.h.boot();
        app.h.settleLaunch();
        app.h.advance(1000);
        QCOMPARE(ChatApp::kit().loginInfo().value("username").toString(), kMe);
        chat = app.open();
        QCOMPARE(ChatApp::rows(chat), QStringList({"sep", "text:记得带伞", "text:好😃"}));
        QCOMPARE(chat->dataSource().at(1).model->status, 2);
    }

    // The app ends while a message is on its way. After the next start the
    // message shows failed with its resend button, a delivered one stays
    // delivered, nothing goes out by itself, and the resend tap sends it once.
    void aMessageInFlightWhenTheAppEndsCanBeResent()
    {
        ChatApp app;
        ChatViewController *chat = app.open();
        app.sendText(chat, "到了吗");
        ChatApp::kit().setHoldsDeliveries(true);
        app.sendText(chat, "路上的");
        app.settle();
        QCOMPARE(chat->dataSource().at(1).model->status, int(ChatMessage::Delivered));
        QCOMPARE(chat->dataSource().at(2).model->status, int(ChatMessage::Delivering));

        // The app ends with the second still held, and starts again on the same data.
        Kits::reset();
        app.h.boot();
        app.h.settleLaunch();
        app.h.advance(1000);
        KitJournal::clear();
        chat = app.open();
        QCOMPARE(ChatApp::rows(chat), QStringList({"sep", "text:到了吗", "text:路上的"}));
        QCOMPARE(chat->dataSource().at(1).model->status, int(ChatMessage::Delivered));
        QCOMPARE(chat->dataSource().at(2).model->status, int(ChatMessage::Failed));
        QVERIFY(!ChatApp::cellAt(chat, 1)->retryButton()->isVisible());
        QAbstractButton *resend = ChatApp::cellAt(chat, 2)->retryButton();
        QVERIFY(resend->isVisible());
        app.h.advance(1000);
        QCOMPARE(KitJournal::calls().count("messaging.send") + KitJournal::calls().count("messaging.resend"),
                 0);

        app.h.waitForTransitions();
        WindowPointer::tap(resend);
        app.settle();
        QCOMPARE(KitJournal::calls().count("messaging.resend"), 1);
        QCOMPARE(KitJournal::calls().count("messaging.send"), 0);
        QCOMPARE(chat->dataSource().at(2).model->status, int(ChatMessage::Delivered));
        QVERIFY(!ChatApp::cellAt(chat, 2)->retryButton()->isVisible());
    }

    void theToolbarMovesTheList()
    {
        ChatApp app;
        ChatViewController *chat = app.open();
        TableView *table = chat->tableView();
        QCOMPARE(table->geometry(), QRect(0, 0, 320, 504 - 46));
        chat->chatToolBar()->buttonAction(chat->chatToolBar()->faceButton());
        app.h.advance(400);
        QCOMPARE(table->height(), 504 - 246);
        QCOMPARE(chat->chatToolBar()->geometry().bottom(), 503);
        // A tap on the list puts the face keyboard away.
        QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(100, 50));
        app.h.advance(400);
        QCOMPARE(table->height(), 504 - 46);
        QVERIFY(!chat->chatToolBar()->faceButton()->isSelected());
    }
};

KORVEL_TEST_MAIN(ChatScreenTest)
#include "tst_chat_screen.moc"
