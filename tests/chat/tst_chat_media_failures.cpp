// Voice and video that cannot be recorded or played say so on the chat
// screen: without the capture and playback module (a start where it is
// missing), with a voice message whose sound is damaged, and with a picked
// file that is no movie.

#include "ChatFixture.h"
#include "support/NoMediaModule.h"
#include "support/TestMain.h"

#include "chat/IMChatAudioBubbleView.h"
#include "chat/IMChatVideoBubbleView.h"
#include "platform/ImagePicker.h"
#include "platform/StateButton.h"

#include <QScopeGuard>
#include <QThreadPool>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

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

    // A picked file goes out as a video only when it is a movie: a regular
    // file whose "ftyp" box names a movie brand. A picture in the same box
    // (HEIC, AVIF) or a named pipe is refused the way any other file is, and a
    // pipe is never opened, so no worker waits on it (nor the app's exit).
    void onlyAMovieIsSentAsAVideo_data()
    {
        QTest::addColumn<QString>("kind"); // "file" or "pipe"
        QTest::addColumn<QByteArray>("brand");
        QTest::addColumn<bool>("sent");
        QTest::newRow("MPEG-4, isom") << "file" << QByteArray("isom") << true;
        QTest::newRow("MPEG-4, mp41") << "file" << QByteArray("mp41") << true;
        QTest::newRow("QuickTime") << "file" << QByteArray("qt  ") << true;
        QTest::newRow("iTunes video") << "file" << QByteArray("M4V ") << true;
        QTest::newRow("3GPP") << "file" << QByteArray("3gp5") << true;
        QTest::newRow("3GPP2") << "file" << QByteArray("3g2a") << true;
        QTest::newRow("HEIC picture") << "file" << QByteArray("heic") << false;
        QTest::newRow("HEIF picture") << "file" << QByteArray("mif1") << false;
        QTest::newRow("AVIF picture") << "file" << QByteArray("avif") << false;
        QTest::newRow("sound alone") << "file" << QByteArray("M4A ") << false;
        QTest::newRow("a named pipe") << "pipe" << QByteArray() << false;
    }
    void onlyAMovieIsSentAsAVideo()
    {
        QFETCH(QString, kind);
        QFETCH(QByteArray, brand);
        QFETCH(bool, sent);
        ChatApp app;
        const QString picked = app.h.tempPath() + "/picked.mov";
        if (kind == "pipe") {
            QVERIFY(::mkfifo(QFile::encodeName(picked).constData(), 0600) == 0);
        } else {
            QFile f(picked);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(QByteArray("\0\0\0\x18"
                               "ftyp",
                               8) +
                    brand + QByteArray(64, '\x05'));
        }
        // Should a worker be reading the pipe after all, a writer coming and
        // going lets it go, so a failing case still ends.
        const auto releasePipe = qScopeGuard([&] {
            if (kind != "pipe")
                return;
            const int writer = ::open(QFile::encodeName(picked).constData(), O_WRONLY | O_NONBLOCK);
            if (writer >= 0)
                ::close(writer);
            QThreadPool::globalInstance()->waitForDone();
        });
        ChatViewController *chat = app.open();
        app.h.clearLog();
        QCOMPARE(app.sendMovie(chat, picked), sent);
        QCOMPARE(app.h.logLines().contains(ChatApp::movieRefusedLine()), !sent);
    }
};

KORVEL_TEST_MAIN(ChatMediaFailuresTest)
#include "tst_chat_media_failures.moc"
