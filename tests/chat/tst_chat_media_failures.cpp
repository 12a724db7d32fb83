// Voice and video that cannot be recorded or played say so on the chat
// screen: without the capture and playback module (a start where it is
// missing), and with a voice message whose sound is damaged.

#include "ChatFixture.h"
#include "support/NoMediaModule.h"
#include "support/TestMain.h"

#include "chat/IMChatAudioBubbleView.h"
#include "chat/IMChatVideoBubbleView.h"
#include "platform/StateButton.h"

#include <optional>

using namespace chat;

class ChatMediaFailuresTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void voiceAndVideoSaySoWhenTheyCannot_data()
    {
        QTest::addColumn<QString>("what");
        QTest::addColumn<bool>("moduleMissing");
        QTest::addColumn<QString>("hint");
        QTest::newRow("recording, no module") << "record" << true << "录音没有开始";
        QTest::newRow("voice message, no module") << "voice" << true << "无法播放语音";
        QTest::newRow("video, no module") << "video" << true << "无法播放视频";
        QTest::newRow("damaged voice message") << "damaged voice" << false << "无法播放语音";
    }
    void voiceAndVideoSaySoWhenTheyCannot()
    {
        QFETCH(QString, what);
        QFETCH(bool, moduleMissing);
        QFETCH(QString, hint);
        ChatApp app;
        ChatViewController *chat = app.open();
        std::optional<NoMediaModule> none;
        if (moduleMissing)
            none.emplace();
        app.h.clearLog();

        if (what == "record") {
            DXMessageToolBar *bar = chat->chatToolBar();
            QVERIFY(app.h.tap(bar->styleChangeButton()));
            QTest::mousePress(bar->recordButton(), Qt::LeftButton);
            QVERIFY(!Kits::messaging().isRecording());
            app.h.advance(2000);
            QTest::mouseRelease(bar->recordButton(), Qt::LeftButton);
            app.settle();
            QCOMPARE(ChatApp::rows(chat).size(), 0);
        } else if (what.endsWith("voice")) {
            const ChatMessage m = ChatApp::kit().receiveVoice(kPartner, 4);
            app.settle();
            const int row = ChatApp::lastMessageRow(chat);
            const MessageModelPtr model = chat->dataSource().at(row).model;
            if (what == "damaged voice") {
                QFile sound(model->chatVoice.localPath);
                QVERIFY(sound.open(QIODevice::WriteOnly | QIODevice::Truncate));
                sound.write("not a sound");
            }
            QVERIFY(app.h.tap(ChatApp::cellAt(chat, row)->bubbleView()));
            app.settle();
            QVERIFY(!model->isPlaying);
            QVERIFY(!chat->isPlayingAudio());
        } else {
            const QString movie = app.h.tempPath() + "/clip.mp4";
            QFile f(movie);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(QByteArray("\0\0\0\x18"
                               "ftypmp42",
                               12) +
                    QByteArray(64, '\0'));
            f.close();
            ChatApp::kit().receiveVideo(kPartner, movie);
            app.settle();
            const int row = ChatApp::lastMessageRow(chat);
            auto *bubble = qobject_cast<IMChatVideoBubbleView *>(ChatApp::cellAt(chat, row)->bubbleView());
            QVERIFY(bubble);
            QVERIFY(app.h.tap(bubble->videoPlayButton()));
            app.settle();
            QVERIFY(!chat->presentedViewController());
        }
        QVERIFY2(app.h.toasts().contains(hint), qPrintable(app.h.toasts().join('|')));
        // The log says why, once.
        QCOMPARE(app.h.logLines().filter("media: no capture and playback module").size(),
                 moduleMissing ? 1 : 0);
    }
};

KORVEL_TEST_MAIN(ChatMediaFailuresTest)
#include "tst_chat_media_failures.moc"
