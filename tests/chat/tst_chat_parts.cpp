// The chat's parts on their own: face codes, chat times, message records,
// bubbles and cells, the face keyboard, the toolbar, the more panel, the
// recording overlay and the input views.

#include "support/AppHarness.h"
#include "support/TestMain.h"

#include "app/Category.h"
#include "chat/ConvertToCommonEmoticonsHelper.h"
#include "chat/DXChatBarMoreView.h"
#include "chat/DXFaceView.h"
#include "chat/DXMessageToolBar.h"
#include "chat/DXRecordView.h"
#include "chat/Emoji.h"
#include "chat/FacialView.h"
#include "chat/IMChatAudioBubbleView.h"
#include "chat/IMChatImageBubbleView.h"
#include "chat/IMChatLocationBubbleView.h"
#include "chat/IMChatTextBubbleView.h"
#include "chat/IMChatViewCell.h"
#include "chat/IMTextView.h"
#include "chat/MessageModelManager.h"
#include "chat/Router.h"
#include "chat/XHMessageTextView.h"
#include "kits/Kits.h"
#include "kits/LocalMessagingKit.h"
#include "platform/ActivityIndicatorView.h"
#include "platform/Clock.h"
#include "platform/ImageView.h"
#include "platform/SimulatedRecorder.h"
#include "platform/StateButton.h"

#include <QLabel>
#include <QLocale>
#include <QTimeZone>
#include <limits>

namespace {

// Returns milliseconds since the epoch for a wall-clock time in Asia/Shanghai, so the chat-time
// cases do not depend on the machine's own time zone.
qint64 at(int year, int month, int day, int hour, int minute)
{
    return QDateTime(QDate(year, month, day), QTime(hour, minute), QTimeZone("Asia/Shanghai"))
        .toMSecsSinceEpoch();
}

// Builds a message with one text body; from and chatter are both the sender, and the message id is
// always "t1".
ChatMessage textMessage(const QString &from, const QString &text)
{
    ChatMessage m;
    m.messageId = QStringLiteral("t1");
    m.from = from;
    m.chatter = from;
    ChatMessage::Body b;
    b.kind = ChatMessage::Text;
    b.text = text;
    m.bodies << b;
    return m;
}

// Builds a MessageModel directly, without MessageModelManager; time 3, an address and Delivered
// status are set for every kind, so voice and location bubbles always have something to show.
MessageModelPtr record(int type, bool sender, QSizeF size = QSizeF(), const QString &content = QString(),
                       bool group = false)
{
    auto m = std::make_shared<MessageModel>();
    m->type = type;
    m->isSender = sender;
    m->size = size;
    m->content = content;
    m->isChatGroup = group;
    m->time = 3;
    m->address = QStringLiteral("金华");
    m->status = ChatMessage::Delivered;
    return m;
}

// Collects the router events that reach it.
class EventCatcher : public QWidget, public RouterEventHandler
{
public:
    // names and infos grow in step, one entry per event, so the same index in both belongs to the
    // same event.
    QStringList names;
    QList<QVariantMap> infos;
    void routerEventWithName(const QString &name, const QVariantMap &info) override
    {
        names << name;
        infos << info;
    }
};

// Records each delegate call as a string; a recording call notes whether the overlay's timer was
// still running at that moment (1 or 0), which lets the hold-to-talk case check the order of
// steps.
class ToolbarWatcher : public DXMessageToolBarDelegate
{
public:
    QStringList calls;
    QList<double> heights;
    void didChangeFrameToHeight(double h) override { heights << h; }
    bool didSendText(const QString &text) override
    {
        calls << QStringLiteral("send:") + text;
        return true;
    }
    void didStartRecordingVoiceAction(DXRecordView *v) override
    {
        // arg(bool) prints 1 or 0, and a null view prints 0.
        calls << QStringLiteral("start:%1").arg(v && v->isTimerRunning());
    }
    void didCancelRecordingVoiceAction(DXRecordView *v) override
    {
        calls << QStringLiteral("cancel:%1").arg(v && v->isTimerRunning());
    }
    void didFinishRecoingVoiceAction(DXRecordView *v) override
    {
        calls << QStringLiteral("finish:%1").arg(v && v->isTimerRunning());
    }
};

} // namespace

class ChatPartsTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Restores the Chinese default locale after each case, because chatTimes switches to US
    // English for its 12-hour rows.
    void cleanup() { QLocale::setDefault(QLocale(QLocale::Chinese, QLocale::China)); }

    // --- Face codes --------------------------------------------------------------

    void faceCodes_data()
    {
        QTest::addColumn<QString>("codes");
        QTest::addColumn<QString>("faces");
        // Each row is checked in both directions, from codes to faces and back.
        QTest::newRow("two codes inside text") << "a[(D)][;)]b"
                                               << "a👍😉b";
        QTest::newRow("a smile twice") << "[):][):]"
                                       << "😊😊";
        QTest::newRow("no codes") << "你好 hello"
                                  << "你好 hello";
        // All 35 codes in table order, ending with [(D)] for the last face, which is also the last
        // entry of Emoji::allEmoji.
        QTest::newRow("every face")
            << "[):][:D][;)][:-o][:p][(H)][:@][:s][:$][:(][:'(][:|][(a)][8o|][8-|][+o(]"
               "[<o)][|-)][*-)][:-#][:-*][^o)][8-)][(|)][(u)][(S)][(*)][(#)][(R)][(})]"
               "[({)][(k)][(F)][(W)][(D)]"
            << "😊😃😉😮😋😎😡😖😳😞😭😐😇😬😆😱🎅😴😕😷😯😏😑💖💔🌙🌟🌞🌈😚😍💋🌹🍂👍";
    }
    void faceCodes()
    {
        QFETCH(QString, codes);
        QFETCH(QString, faces);
        // The round trip must be exact, so no code in the table may map to a face that converts
        // back to a different code.
        QCOMPARE(ConvertToCommonEmoticonsHelper::convertToSystemEmoticons(codes), faces);
        QCOMPARE(ConvertToCommonEmoticonsHelper::convertToCommonEmoticons(faces), codes);
    }

    void faceCodesLeaveOthersAlone()
    {
        // Another letter case is no code; a face outside the table is no face of ours.
        QCOMPARE(ConvertToCommonEmoticonsHelper::convertToSystemEmoticons("[(d)][:P]"), QString("[(d)][:P]"));
        // A code point outside the table: both conversions must leave it untouched.
        const QString grin = Emoji::emojiWithCode(0x1F600);
        QCOMPARE(grin, QString::fromUcs4(U"\U0001F600"));
        QCOMPARE(ConvertToCommonEmoticonsHelper::convertToCommonEmoticons(grin), grin);
        QCOMPARE(ConvertToCommonEmoticonsHelper::convertToSystemEmoticons(grin), grin);
        // A text holding a face and its code leaves with two codes and shows two faces.
        const QString both = QStringLiteral("😊[):]");
        QCOMPARE(ConvertToCommonEmoticonsHelper::convertToCommonEmoticons(both), QString("[):][):]"));
        QCOMPARE(ConvertToCommonEmoticonsHelper::convertToSystemEmoticons(both), QString("😊😊"));
        // 35 entries, matching the 35 face keys counted on the face keyboard.
        QCOMPARE(Emoji::allEmoji().size(), 35);
        QCOMPARE(Emoji::allEmoji().constLast(), QString("👍"));
    }

    // --- Chat times ----------------------------------------------------------------

    void chatTimes_data()
    {
        QTest::addColumn<bool>("twentyFour");
        QTest::addColumn<qint64>("now");
        QTest::addColumn<qint64>("time");
        QTest::addColumn<QString>("text");
        // now is 10:00, so the rows below cover today, the calendar day before and older days.
        const qint64 now = at(2026, 12, 13, 10, 0);
        QTest::newRow("24h today") << true << now << at(2026, 12, 13, 9, 5) << "09:05";
        QTest::newRow("24h yesterday") << true << now << at(2026, 12, 12, 21, 40) << "昨天21:40";
        QTest::newRow("24h yesterday late") << true << now << at(2026, 12, 12, 23, 30) << "昨天23:30";
        // Yesterday means the previous calendar day, not the past 24 hours: 23:30 two days back is
        // 34.5 hours earlier and shows a date, while 23:30 yesterday is 10.5 hours earlier and
        // shows the yesterday prefix.
        QTest::newRow("24h two days ago") << true << now << at(2026, 12, 11, 23, 30) << "2026-12-11";
        // The 12-hour rows run under US English yet still get the Chinese period words; the hour
        // is written on the 12-hour clock with two digits, so 15:20 becomes 03:20.
        QTest::newRow("12h early") << false << now << at(2026, 12, 13, 3, 10) << "凌晨03:10";
        QTest::newRow("12h morning") << false << now << at(2026, 12, 13, 9, 5) << "上午09:05";
        QTest::newRow("12h afternoon") << false << now << at(2026, 12, 13, 15, 20) << "下午03:20";
        QTest::newRow("12h evening") << false << now << at(2026, 12, 13, 20, 0) << "晚上08:00";
        // Yesterday keeps 24-hour digits even when the locale uses a 12-hour clock.
        QTest::newRow("12h yesterday in 24h digits")
            << false << now << at(2026, 12, 12, 21, 40) << "昨天21:40";
        QTest::newRow("12h yesterday late is yesterday")
            << false << now << at(2026, 12, 12, 23, 30) << "昨天23:30";
        // Today and yesterday still hold across a year boundary.
        QTest::newRow("new year's first minutes")
            << true << at(2027, 1, 1, 0, 30) << at(2027, 1, 1, 0, 10) << "00:10";
        QTest::newRow("new year's eve from new year")
            << true << at(2027, 1, 1, 0, 30) << at(2026, 12, 31, 23, 50) << "昨天23:50";
        // Time 0 is 08:00 on 1970-01-01 in Shanghai, neither today nor yesterday, so only its date
        // is shown.
        QTest::newRow("the list's first separator time") << true << now << qint64(0) << "1970-01-01";
        // A time too large to become a date yields no text at all.
        QTest::newRow("past what a clock counts") << true << now << std::numeric_limits<qint64>::max() << "";
    }
    void chatTimes()
    {
        QFETCH(bool, twentyFour);
        QFETCH(qint64, now);
        QFETCH(qint64, time);
        QFETCH(QString, text);
        AppHarness h;
        // The formatter reads this virtual time as now, and decides today and yesterday from it.
        Clock::useVirtualTime(now);
        // The default locale, set here before formatting, decides between the 12-hour and 24-hour
        // forms.
        QLocale::setDefault(twentyFour ? QLocale(QLocale::Chinese, QLocale::China)
                                       : QLocale(QLocale::English, QLocale::UnitedStates));
        QCOMPARE(formattedTimeFromTimeInterval(time), text);
    }

    void chatTimeUnits()
    {
        AppHarness h;
        // Above 1.4e11 a time is in milliseconds, otherwise in seconds.
        QCOMPARE(dateWithTimeIntervalInMilliSecondSince1970(1425000000000.0).toMSecsSinceEpoch(),
                 qint64(1425000000000));
        QCOMPARE(dateWithTimeIntervalInMilliSecondSince1970(1425000000.0).toMSecsSinceEpoch(),
                 qint64(1425000000000));
        // 1.4e11 itself is not above the limit, so it is read as seconds and becomes 1.4e14
        // milliseconds.
        QCOMPARE(dateWithTimeIntervalInMilliSecondSince1970(140000000000.0).toMSecsSinceEpoch(),
                 qint64(140000000000000));
        const QDateTime base = QDateTime::fromMSecsSinceEpoch(at(2026, 12, 13, 0, 0));
        // Hours are truncated toward zero: -1800 s is -0.5 h and gives 0, -5400 s is -1.5 h and
        // gives -1, and 7200 s gives 2.
        QCOMPARE(hoursAfterDate(base.addSecs(-1800), base), qint64(0));
        QCOMPARE(hoursAfterDate(base.addSecs(-5400), base), qint64(-1));
        QCOMPARE(hoursAfterDate(base.addSecs(7200), base), qint64(2));
    }

    // --- Message records -------------------------------------------------------------

    void recordsByOwnerAndKind()
    {
        AppHarness h;
        // A reference dynamic_cast throws std::bad_cast if the messaging kit is not the local one,
        // so the case stops rather than reading a wrong kit.
        LocalMessagingKit &kit = dynamic_cast<LocalMessagingKit &>(Kits::messaging());
        // Without a login nothing is one's own.
        ChatMessage mine = textMessage("korvel1", "hi [(D)]");
        mine.deliveryState = ChatMessage::Failed;
        MessageModelPtr m = MessageModelManager::modelWithMessage(mine);
        // Before login the sender is not one's own, and a received message reads as Delivered even
        // though its state was Failed.
        QVERIFY(!m->isSender);
        QCOMPARE(m->status, int(ChatMessage::Delivered));
        // The content has its face code turned into the face.
        QCOMPARE(m->content, QString("hi 👍"));
        kit.setLoginUserName("korvel1");
        // Once logged in, each of the four delivery states passes through unchanged as the status.
        for (int state : {0, 1, 2, 3}) {
            mine.deliveryState = state;
            m = MessageModelManager::modelWithMessage(mine);
            QVERIFY(m->isSender);
            QCOMPARE(m->status, state);
        }
        ChatMessage group = textMessage("g1", "x");
        group.isGroup = true;
        group.groupSender = "korvel7";
        // In a group the username is the group sender; in a one-to-one chat it is from.
        QCOMPARE(MessageModelManager::modelWithMessage(group)->username, QString("korvel7"));
        QCOMPARE(MessageModelManager::modelWithMessage(textMessage("korvel2", "x"))->username,
                 QString("korvel2"));
        ChatMessage empty;
        empty.from = "korvel2";
        // A message without bodies gets type 0.
        QCOMPARE(MessageModelManager::modelWithMessage(empty)->type, 0);

        // Pictures: one's own shows its thumbnail, a received one its address.
        const QString thumb = h.tempPath() + "/thumb.jpg";
        // The model takes the thumbnail's own 40x30 size, not the body's 640x480.
        QImage(40, 30, QImage::Format_RGB32).save(thumb);
        ChatMessage picture = textMessage("korvel1", QString());
        picture.bodies.first().kind = ChatMessage::Picture;
        picture.bodies.first().thumbnailPath = thumb;
        picture.bodies.first().size = QSizeF(640, 480);
        picture.bodies.first().remotePath = "korvel-im://files/p.jpg";
        m = MessageModelManager::modelWithMessage(picture);
        QCOMPARE(m->image.size(), QSize(40, 30));
        QVERIFY(m->imageRemoteURL.isEmpty());
        picture.from = "korvel2";
        m = MessageModelManager::modelWithMessage(picture);
        // Only from changed, so ownership alone decides between the thumbnail and the remote URL.
        QVERIFY(m->image.isNull());
        QCOMPARE(m->imageRemoteURL, QUrl("korvel-im://files/p.jpg"));
        // A video: equal sizes and the thumbnail's path.
        picture.bodies.first().kind = ChatMessage::Video;
        picture.bodies.first().localPath = "/movie.mp4";
        m = MessageModelManager::modelWithMessage(picture);
        QCOMPARE(m->size, m->thumbnailSize);
        // For a video, localPath holds the thumbnail's path, not the body's movie path.
        QCOMPARE(m->localPath, thumb);
    }

    void voiceRecordsGetThePlayedFlag()
    {
        AppHarness h;
        LocalMessagingKit &kit = dynamic_cast<LocalMessagingKit &>(Kits::messaging());
        kit.setLoginUserName("korvel1");
        // receiveVoice returns the message as stored before any model was made from it, so it has
        // no extension yet.
        ChatMessage stored = kit.receiveVoice("korvel2", 3);
        QVERIFY(!stored.hasExtension);
        MessageModelPtr m = MessageModelManager::modelWithMessage(stored);
        QVERIFY(!m->isPlayed);
        // time carries the 3 passed to receiveVoice.
        QCOMPARE(m->time, 3);
        // Seen once: the flag is stored with the message at once.
        const ChatMessage again =
            kit.messages("korvel2", 1, Clock::currentMSecsSinceEpoch() + 1).constFirst();
        QVERIFY(again.hasExtension);
        QCOMPARE(again.extension.value("isPlayed"), QVariant(false));
        // An extension without the flag reads as not played and stays as it is.
        stored.extension = {{"other", 1}};
        stored.hasExtension = true;
        // The extension has no isPlayed key, so no flag is added to it.
        m = MessageModelManager::modelWithMessage(stored);
        QVERIFY(!m->isPlayed);
        QCOMPARE(m->message.extension, QVariantMap({{"other", 1}}));
    }

    // --- Bubbles and cells -------------------------------------------------------------

    void bubbleSizes_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QSizeF>("pictureSize");
        QTest::addColumn<QString>("content");
        QTest::addColumn<QSize>("bubble");
        // The numbers fit a picture scaled into a 120 by 120 box plus 21 by 16 of margin: 640x480
        // becomes 120x90 and then 141x106, while 480x640 becomes 90x120 and then 111x136.
        QTest::newRow("wide picture") << 2 << QSizeF(640, 480) << QString() << QSize(141, 106);
        QTest::newRow("tall picture") << 2 << QSizeF(480, 640) << QString() << QSize(111, 136);
        QTest::newRow("square picture") << 2 << QSizeF(100, 100) << QString() << QSize(141, 136);
        // A picture without a size gets the same bubble as a square one.
        QTest::newRow("picture without size") << 2 << QSizeF(0, 0) << QString() << QSize(141, 136);
        QTest::newRow("voice") << 5 << QSizeF() << QString() << QSize(81, 41);
        QTest::newRow("short address") << 4 << QSizeF() << QString() << QSize(116, 111);
    }
    void bubbleSizes()
    {
        QFETCH(int, type);
        QFETCH(QSizeF, pictureSize);
        QFETCH(QString, content);
        QFETCH(QSize, bubble);
        AppHarness h;
        // The unique_ptr owns the bubble, which has no parent here.
        std::unique_ptr<IMChatBaseBubbleView> view(
            IMChatViewCell::bubbleViewForMessageModel(*record(type, false, pictureSize, content)));
        // The view is chosen from the model's kind and then given its own model; sizeThatFits
        // measures the model that was set.
        view->setModel(record(type, false, pictureSize, content));
        QCOMPARE(view->sizeThatFits(), bubble);
    }

    void textBubbleSizes()
    {
        AppHarness h;
        IMChatTextBubbleView view;
        // One character gives a 40-point-high bubble; 400 characters wrap within 224 points and
        // grow past 100 in height.
        view.setModel(record(1, false, {}, "好"));
        QCOMPARE(view.sizeThatFits().height(), 40);
        view.setModel(record(1, false, {}, QString(400, QChar(u'字'))));
        QVERIFY(view.sizeThatFits().width() <= 224);
        QVERIFY(view.sizeThatFits().height() > 100);
    }

    void rowHeights_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<bool>("sender");
        QTest::addColumn<bool>("group");
        QTest::addColumn<QSizeF>("pictureSize");
        QTest::addColumn<int>("height");
        // The numbers fit the bubble height plus 8 with a floor of 58, plus 20 for the name of a
        // received group message: voice 41+8=49 becomes 58, location 111+8=119, and a sent 640x480
        // picture 106+8=114.
        QTest::newRow("voice") << 5 << false << false << QSizeF() << 58;
        QTest::newRow("location") << 4 << false << false << QSizeF() << 119;
        QTest::newRow("tall picture") << 2 << false << false << QSizeF(300, 600) << 144;
        QTest::newRow("640x480 picture") << 2 << true << false << QSizeF(640, 480) << 114;
        QTest::newRow("one-line text") << 1 << true << false << QSizeF() << 58;
        QTest::newRow("received one-line text in a group") << 1 << false << true << QSizeF() << 78;
        // An unknown kind has no bubble, so it gets the floor alone, and 78 when received in a
        // group.
        QTest::newRow("unknown kind") << 9 << true << false << QSizeF() << 58;
        QTest::newRow("unknown kind received in a group") << 9 << false << true << QSizeF() << 78;
    }
    void rowHeights()
    {
        QFETCH(int, type);
        QFETCH(bool, sender);
        QFETCH(bool, group);
        QFETCH(QSizeF, pictureSize);
        QFETCH(int, height);
        AppHarness h;
        const MessageModelPtr m = record(type, sender, pictureSize, "一行字", group);
        // The table view argument is null, so the height comes from the model alone.
        QCOMPARE(IMChatViewCell::tableViewHeightForRowAtIndexPath(nullptr, *m), double(height));
    }

    void cellGeometry()
    {
        AppHarness h;
        // Received in a one-to-one chat: head at 5, bubble at 50, no name.
        const MessageModelPtr received = record(1, false, {}, "你好");
        // The reuse identifier is derived from the side and the kind, for example
        // MessageCellReceiverText.
        IMChatViewCell in(received, IMChatViewBaseCell::cellIdentifierForMessageModel(*received));
        in.resize(320, 58);
        // The model is set after the resize, so the layout uses the 320-point width.
        in.setMessageModel(received);
        QCOMPARE(in.headImageView()->x(), 5);
        QCOMPARE(in.bubbleView()->x(), 50);
        QVERIFY(in.nameLabel()->isHidden());
        QVERIFY(!in.activityView());
        QCOMPARE(in.reuseIdentifier(), QString("MessageCellReceiverText"));

        // Sent voice on 320 points: head 275, bubble 189, mark at (164, 18.5).
        const MessageModelPtr sent = record(5, true);
        sent->status = ChatMessage::Delivering;
        IMChatViewCell out(sent, IMChatViewBaseCell::cellIdentifierForMessageModel(*sent));
        out.resize(320, 58);
        out.setMessageModel(sent);
        QCOMPARE(out.reuseIdentifier(), QString("MessageCellSenderAudio"));
        QCOMPARE(out.headImageView()->x(), 275);
        // The bubble's right edge is 189+81=270, just left of the head at 275; the spinner stands
        // 25 points before the bubble's x.
        QCOMPARE(out.bubbleView()->geometry(), QRect(189, 8, 81, 41));
        QCOMPARE(out.activityView()->x(), 164);
        QVERIFY(qAbs(out.activityView()->y() - 18.5) <= 0.5);
        QVERIFY(!out.activityView()->isHidden());
        QVERIFY(out.activtiy()->isAnimating());
        QVERIFY(out.retryButton()->isHidden());
        // Failed: the resend button in place of the spinner; it raises the resend event.
        EventCatcher catcher;
        // Parenting the cell to the catcher is what lets the resend event reach it.
        out.setParent(&catcher);
        sent->status = ChatMessage::Failed;
        out.setMessageModel(sent);
        QVERIFY(!out.activtiy()->isAnimating());
        QVERIFY(!out.retryButton()->isHidden());
        out.retryButton()->click();
        QCOMPARE(catcher.names, QStringList({kResendButtonTapEventName}));
        // The event's info carries the cell itself.
        QCOMPARE(catcher.infos.first().value(kShouldResendCell).value<QObject *>(), &out);
        // Waiting (state 0) is on its way too: the spinner, not a stale resend button.
        sent->status = ChatMessage::Waiting;
        out.setMessageModel(sent);
        QVERIFY(out.activtiy()->isAnimating());
        QVERIFY(out.retryButton()->isHidden());
        sent->status = ChatMessage::Delivered;
        out.setMessageModel(sent);
        QVERIFY(out.activityView()->isHidden());
        // out was declared before catcher and is destroyed after it, so it must leave catcher
        // first, or catcher's destructor would delete a stack object.
        out.setParent(nullptr);

        // A kind outside 1 to 5: a head and no bubble.
        const MessageModelPtr other = record(7, false);
        IMChatViewCell bare(other, IMChatViewBaseCell::cellIdentifierForMessageModel(*other));
        // A kind outside 1 to 5 gets no bubble, and its reuse identifier has no kind suffix.
        QVERIFY(!bare.bubbleView());
        QCOMPARE(bare.reuseIdentifier(), QString("MessageCellReceiver"));
    }

    void voiceBubbleDotAndAnimation()
    {
        AppHarness h;
        QWidget row;
        row.resize(320, 58);
        // The bubble is a child of row and goes with it.
        auto *bubble = new IMChatAudioBubbleView(&row);
        bubble->move(50, 8);
        const MessageModelPtr m = record(5, false);
        bubble->setModel(m);
        bubble->sizeToFit();
        row.show();
        h.processEvents();
        // Not played: the red dot stands half above the bubble's top edge.
        QVERIFY(bubble->isReadView()->isVisible());
        // In bubble coordinates the 10-point dot sits at y -5, half above the top edge; in row
        // coordinates that is (50+73, 8-5) = (123, 3).
        QCOMPARE(bubble->isReadViewFrame(), QRect(73, -5, 10, 10));
        QCOMPARE(bubble->isReadView()->geometry(), QRect(123, 3, 10, 10));
        // The time 3 is shown as 3'.
        QCOMPARE(bubble->timeLabel()->text(), QString("3'"));
        m->isPlayed = true;
        m->isPlaying = true;
        bubble->setModel(m);
        QVERIFY(!bubble->isReadView()->isVisible());
        // Playing: four frames a second.
        QStringList frames;
        // Five samples 250 ms apart cover one full cycle of four frames and wrap back to frame
        // 000.
        for (int i = 0; i < 5; ++i) {
            frames << bubble->iconName();
            h.advance(250);
        }
        QCOMPARE(frames, QStringList({"chat_receiver_audio_playing000", "chat_receiver_audio_playing001",
                                      "chat_receiver_audio_playing002", "chat_receiver_audio_playing003",
                                      "chat_receiver_audio_playing000"}));
        m->isPlaying = false;
        bubble->setModel(m);
        // Once playing stops, the full icon shows.
        QCOMPARE(bubble->iconName(), QString("chat_receiver_audio_playing_full"));
        // One's own never shows the dot.
        const MessageModelPtr own = record(5, true);
        bubble->setModel(own);
        QVERIFY(!bubble->isReadView()->isVisible());
    }

    void linkTaps()
    {
        AppHarness h;
        EventCatcher catcher;
        auto *bubble = new IMChatTextBubbleView(&catcher);
        // One web link and one bare mail address; the address is matched as a mailto URL.
        const QString text = QStringLiteral("看这里 https://example.com/a 和 mail me@example.org");
        bubble->setModel(record(1, false, {}, text));
        bubble->sizeToFit();
        catcher.resize(400, 200);
        catcher.show();
        QCOMPARE(bubble->urlMatches().size(), 2);
        QCOMPARE(bubble->urlMatches().at(0).url, QUrl("https://example.com/a"));
        QCOMPARE(bubble->urlMatches().at(1).url, QUrl("mailto:me@example.org"));
        ChatTextLabel *label = bubble->textLabel();
        const QFontMetricsF fm(label->font());
        const int start = int(text.indexOf("https"));
        // x of a character's left edge in bubble coordinates, plus 1 point so the click lands
        // inside that character.
        auto xOf = [&](int index) { return label->x() + fm.horizontalAdvance(text.left(index)) + 1; };
        // 8 points below the label's top, on the first line of text.
        const int y = label->y() + 8;
        // The link's second character opens it; its first does not.
        QTest::mouseClick(bubble, Qt::LeftButton, Qt::NoModifier, QPoint(int(xOf(start + 1)), y));
        QCOMPARE(catcher.names, QStringList({kRouterEventTextURLTapEventName}));
        QCOMPARE(catcher.infos.first().value("url").toUrl(), QUrl("https://example.com/a"));
        QTest::mouseClick(bubble, Qt::LeftButton, Qt::NoModifier, QPoint(int(xOf(start)), y));
        // A click on the link's first character and one on plain text both raise nothing, so the
        // count stays 1.
        QTest::mouseClick(bubble, Qt::LeftButton, Qt::NoModifier, QPoint(int(xOf(1)), y));
        QCOMPARE(catcher.names.size(), 1);
    }

    // --- Face keyboard, toolbar, panels -------------------------------------------------

    void faceKeyboardKeys()
    {
        AppHarness h;
        DXFaceView face(QRect(0, 0, 320, 200));
        const QList<StateButton *> keys = face.findChildren<StateButton *>();
        int faces = 0;
        for (StateButton *k : keys)
            faces += k->objectName().startsWith("faceKey") ? 1 : 0;
        QCOMPARE(faces, 35);
        QStringList got;
        class Sink : public DXFaceDelegate
        {
        public:
            QStringList *got;
            void selectedFacialView(const QString &f, bool del) override { *got << (del ? "del" : f); }
            void sendFace() override { *got << "send"; }
        } sink;
        sink.got = &got;
        face.setDelegate(&sink);
        // faceKey0 is the first face and faceKey34 the last, in allEmoji's order; delete and send
        // reach the delegate on their own paths.
        face.findChild<StateButton *>("faceKey0")->click();
        face.findChild<StateButton *>("faceKey34")->click();
        face.findChild<StateButton *>("faceDeleteKey")->click();
        face.findChild<StateButton *>("faceSendKey")->click();
        QCOMPARE(got, QStringList({"😊", "👍", "del", "send"}));
        // Keys of (width - 10) / 8 by 38 points.
        QCOMPARE(face.findChild<StateButton *>("faceKey9")->geometry().height(), 38);
        QVERIFY(face.stringIsFace("😊"));
        // Only faces in the table count as faces.
        QVERIFY(!face.stringIsFace(Emoji::emojiWithCode(0x1F600)));
    }

    void toolbarLayoutAndModes()
    {
        AppHarness h;
        QWidget screen;
        screen.resize(320, 504);
        ToolbarWatcher watcher;
        // Asked for a height of 30, the bar takes its fixed height of 46.
        auto *bar = new DXMessageToolBar(QRect(0, 458, 320, 30));
        QCOMPARE(bar->height(), 46);
        bar->setDelegate(&watcher);
        bar->setParent(&screen);
        screen.show();
        // The input and the hold-to-talk button share one rectangle and swap visibility.
        QCOMPARE(bar->inputTextView()->geometry(), QRect(50, 5, 172, 36));
        QCOMPARE(bar->recordButton()->geometry(), QRect(50, 5, 172, 36));
        QCOMPARE(bar->faceButton()->x(), 232);
        QCOMPARE(bar->moreButton()->x(), 276);

        // Voice mode drops what was typed.
        bar->inputTextView()->setText("草稿");
        // The style button switches to voice mode, which clears the draft.
        bar->buttonAction(bar->styleChangeButton());
        QVERIFY(bar->inputTextView()->text().isEmpty());
        QVERIFY(!bar->recordButton()->isHidden());
        QVERIFY(bar->inputTextView()->isHidden());
        // The face keyboard: the bar grows by its height and keeps its foot.
        bar->buttonAction(bar->faceButton());
        QVERIFY(!bar->styleChangeButton()->isSelected());
        // The bar grows from 46 to 246 while its bottom edge stays at 504, so y becomes
        // 504-246=258.
        QCOMPARE(bar->geometry(), QRect(0, 258, 320, 246));
        QCOMPARE(watcher.heights.constLast(), 246.0);
        // The more panel takes its place.
        bar->buttonAction(bar->moreButton());
        QVERIFY(!bar->faceButton()->isSelected());
        // The more panel replaces the face keyboard as the bottom view, and the bottom edge (503)
        // stays put.
        QCOMPARE(bar->activityButtomView(), static_cast<QWidget *>(bar->moreView()));
        QCOMPARE(bar->geometry().bottom(), 503);
        // endEditing(true) brings the bar back to its 46-point form and clears each button's
        // selection.
        bar->endEditing(true);
        QCOMPARE(bar->geometry(), QRect(0, 458, 320, 46));
        QVERIFY(!bar->moreButton()->isSelected());

        // The return key sends what was typed and never adds a line break.
        h.type(bar->inputTextView(), "你好😊");
        QTest::keyClick(bar->inputTextView(), Qt::Key_Return);
        QCOMPARE(watcher.calls.constLast(), QString("send:你好😊"));
        QVERIFY(bar->inputTextView()->text().isEmpty());

        // The input grows with its text up to 200 points, and comes back to 36.
        bar->inputTextView()->setText(QString(30, QChar('\n')));
        // Thirty line breaks pass the cap, so the content height stops at 200 and the bar grows by
        // 200-36=164, upward.
        QCOMPARE(bar->previousTextViewContentHeight(), 200.0);
        QCOMPARE(bar->geometry(), QRect(0, 458 - 164, 320, 46 + 164));
        bar->inputTextView()->setText(QString());
        // Empty text brings the input back to 36 and the bar to its first geometry.
        QCOMPARE(bar->previousTextViewContentHeight(), 36.0);
        QCOMPARE(bar->geometry(), QRect(0, 458, 320, 46));
    }

    void faceDeleteKeyRemovesWholeCharacters_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("after");
        QTest::newRow("a face of the keyboard") << "中😊"
                                                << "中";
        QTest::newRow("then the character") << "中"
                                            << "";
        QTest::newRow("nothing to delete") << ""
                                           << "";
        // An emoji outside the table is two UTF-16 units, yet it goes as one character.
        QTest::newRow("another emoji whole") << QString("a") + QString::fromUcs4(U"\U0001F600") << "a";
        QTest::newRow("a plain letter") << "ab"
                                        << "a";
    }
    void faceDeleteKeyRemovesWholeCharacters()
    {
        QFETCH(QString, before);
        QFETCH(QString, after);
        AppHarness h;
        QWidget screen;
        screen.resize(320, 504);
        auto *bar = new DXMessageToolBar(QRect(0, 458, 320, 46));
        bar->setParent(&screen);
        bar->inputTextView()->setText(before);
        // With del true the call acts as the delete key, and the face string is ignored.
        bar->selectedFacialView(QString(), true);
        QCOMPARE(bar->inputTextView()->text(), after);
    }

    void holdToTalkOrder()
    {
        AppHarness h;
        QWidget screen;
        screen.resize(320, 504);
        ToolbarWatcher watcher;
        auto *bar = new DXMessageToolBar(QRect(0, 458, 320, 46));
        bar->setDelegate(&watcher);
        bar->setParent(&screen);
        // Released outside: the delegate cancels before the overlay stops its timer.
        bar->recordButtonTouchDown();
        bar->recordButtonTouchUpOutside();
        // Released inside: the overlay stops first.
        bar->recordButtonTouchDown();
        // Released inside, the overlay stops before the delegate hears, so finish sees 0.
        bar->recordButtonTouchUpInside();
        QCOMPARE(watcher.calls, QStringList({"start:1", "cancel:1", "start:1", "finish:0"}));
    }

    void recordOverlay()
    {
        AppHarness h;
        // The names fit one image per 0.05 of level, rounded up, plus one: 0 gives 001, 0.05 gives
        // 002, 0.051 gives 003 and 0.95 gives 020.
        QCOMPARE(DXRecordView::imageNameForLevel(0), QString("VoiceSearchFeedback001"));
        QCOMPARE(DXRecordView::imageNameForLevel(0.05), QString("VoiceSearchFeedback002"));
        QCOMPARE(DXRecordView::imageNameForLevel(0.051), QString("VoiceSearchFeedback003"));
        QCOMPARE(DXRecordView::imageNameForLevel(0.9), QString("VoiceSearchFeedback019"));
        QCOMPARE(DXRecordView::imageNameForLevel(0.95), QString("VoiceSearchFeedback020"));
        DXRecordView view(QRect(90, 130, 140, 140));
        QCOMPARE(view.textLabel()->text(), QString(" 手指上滑，取消发送 "));
        // Dragging outside changes the hint and turns its background red; dragging back restores
        // the hint and leaves no valid colour.
        view.recordButtonDragOutside();
        QCOMPARE(view.textLabel()->text(), QString(" 松开手指，取消发送 "));
        QCOMPARE(view.textLabel()->property("backgroundColor").value<QColor>(), QColor(Qt::red));
        view.recordButtonDragInside();
        QCOMPARE(view.textLabel()->text(), QString(" 手指上滑，取消发送 "));
        QVERIFY(!view.textLabel()->property("backgroundColor").value<QColor>().isValid());
        // The meter follows the recorder's level while the finger is down.
        Kits::messaging().startRecording();
        SimulatedRecorder::setSimulatedLevel(0.95);
        view.recordButtonTouchDown();
        h.advance(60);
        QCOMPARE(view.voiceImageName(), QString("VoiceSearchFeedback020"));
        view.recordButtonTouchUpInside();
        QVERIFY(!view.isTimerRunning());
        // Cancelling ends the recording so it does not carry into the next case.
        Kits::messaging().cancelRecording();
    }

    void morePanel_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("height");
        // The panel's height comes from the chat type alone, whatever height it was given: 150, 80
        // or 90.
        QTest::newRow("one member") << 0 << 150;
        QTest::newRow("group") << 1 << 80;
        QTest::newRow("other") << 2 << 90;
    }
    void morePanel()
    {
        QFETCH(int, type);
        QFETCH(int, height);
        AppHarness h;
        DXChatBarMoreView panel(QRect(0, 46, 320, 90), type);
        QCOMPARE(panel.height(), height);
        QCOMPARE(panel.photoButton()->x(), 16);
        QCOMPARE(panel.takePicButton()->x(), 92);
        // No delegate is set, and the click must pass without effect.
        panel.photoButton()->click(); // no delegate: nothing happens
    }

    void inputViews()
    {
        AppHarness h;
        XHMessageTextView input;
        input.setPlaceHolder(QStringLiteral(
            "一二三四五六七八九十一二三四五六七八九十一二三四五六七八九十一二三四五六七八九十"));
        // The 40-character placeholder is cut to 25 characters and "...", 28 in all, so mid(0, 28)
        // keeps the whole string.
        QCOMPARE(input.placeHolder(),
                 QStringLiteral("一二三四五六七八九十一二三四五六七八九十一二三四五...").mid(0, 28));
        input.setPlaceHolder(QStringLiteral("输入新消息"));
        QCOMPARE(input.placeHolder(), QString("输入新消息"));

        IMTextView view;
        view.setPlaceholder("写点什么");
        // While the placeholder shows, text() reads as empty, and setting null text keeps the
        // placeholder.
        QVERIFY(view.showsPlaceholder());
        QCOMPARE(view.text(), QString(""));
        view.setText(QString());
        QVERIFY(view.showsPlaceholder());
        view.setText("你好");
        QCOMPARE(view.text(), QString("你好"));
        // Real text is drawn in black.
        QCOMPARE(view.palette().color(QPalette::Text), QColor(Qt::black));
    }
};

// Expands to the program's main for this class; the moc include supplies the code for Q_OBJECT.
KORVEL_TEST_MAIN(ChatPartsTest)
#include "tst_chat_parts.moc"
