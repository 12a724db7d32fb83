// Voice messages on the chat screen: recording with the talk button and the
// recorder's errors, playing one message at a time, the played flag, the
// proximity sensor and interruptions.

#include "ChatFixture.h"
#include "support/TestMain.h"

#include "chat/DXRecordView.h"
#include "chat/IMChatAudioBubbleView.h"
#include "chat/MessageReadManager.h"
#include "platform/AudioSession.h"
#include "platform/Clock.h"
#include "platform/ProgressHud.h"
#include "platform/SimulatedRecorder.h"
#include "platform/StateButton.h"
#include "platform/WaveFile.h"

using namespace chat;

namespace {
// The y offset of the visible hint with that text, or a large number.
double hintOffset(const AppHarness &h, const QString &text)
{
    // Scans the harness's huds in order and returns the first whose label matches, so two visible
    // huds with the same text give the earlier one's offset.
    for (ProgressHud *hud : h.huds())
        if (hud->labelText() == text)
            return hud->yOffset();
    // The huge fallback makes a missing hint produce a huge difference in
    // recorderErrorsShowTheirHints, so that comparison fails instead of passing by accident.
    return 1e9;
}

// qobject_cast yields null when the cell's bubble is not an audio bubble, and a missing cell also
// gives null; the tests call methods on the result without checking.
IMChatAudioBubbleView *voiceBubble(ChatViewController *chat, int row)
{
    IMChatViewCell *cell = ChatApp::cellAt(chat, row);
    return cell ? qobject_cast<IMChatAudioBubbleView *>(cell->bubbleView()) : nullptr;
}
} // namespace

// Each slot builds its own ChatApp, but AudioSession::shared and
// MessageReadManager::defaultManager are reached through shared accessors, so a case that changes
// them sets them back, as the recorder case does with the permission.
class ChatVoiceTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void holdingTheTalkButtonSendsAVoiceMessage()
    {
        ChatApp app;
        ChatViewController *chat = app.open();
        DXMessageToolBar *bar = chat->chatToolBar();
        // The style change button switches the toolbar to voice input, which is what reveals the
        // record button checked next.
        bar->buttonAction(bar->styleChangeButton());
        QVERIFY(!bar->recordButton()->isHidden());
        bar->recordButtonTouchDown();
        QVERIFY(bar->recordView()->isVisible());
        QCOMPARE(bar->recordView()->parentWidget(), chat->view());
        QVERIFY(Kits::messaging().isRecording());
        // 3200 ms of simulated time becomes a message whose time is stored in whole seconds (3),
        // while the wave file keeps the exact 3200 ms.
        app.h.advance(3200);
        bar->recordButtonTouchUpInside();
        QVERIFY(!bar->recordView()->isVisible());
        app.settle();
        // The first message in a fresh chat brings a separator row with it, so the voice message
        // is row 1 of the data source.
        QCOMPARE(ChatApp::rows(chat), QStringList({"sep", "voice"}));
        const MessageModelPtr model = chat->dataSource().at(1).model;
        QCOMPARE(model->time, 3);
        QVERIFY(model->isSender);
        QCOMPARE(WaveFile::durationMSecs(model->chatVoice.localPath), qint64(3200));
        // Released outside: nothing is sent.
        bar->recordButtonTouchDown();
        app.h.advance(2000);
        bar->recordButtonTouchUpOutside();
        app.settle();
        // The count stays at the two rows from before: releasing outside discards the 2000 ms take
        // and the recorder stops.
        QCOMPARE(ChatApp::rows(chat).size(), 2);
        QVERIFY(!Kits::messaging().isRecording());
    }

    // Each row names the failure to provoke, the hint expected among the toasts, and how many
    // points above the usual height that hint sits.
    void recorderErrorsShowTheirHints_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("hint");
        QTest::addColumn<double>("raised");
        QTest::newRow("too short") << "short"
                                   << "录音时间过短，没办法记录" << 0.0;
        QTest::newRow("permission refused") << "denied"
                                            << "录音没有开始" << 40.0;
        QTest::newRow("recorder failed") << "failed"
                                         << "录音失败了" << 0.0;
    }
    void recorderErrorsShowTheirHints()
    {
        QFETCH(QString, how);
        QFETCH(QString, hint);
        QFETCH(double, raised);
        ChatApp app;
        ChatViewController *chat = app.open();
        DXMessageToolBar *bar = chat->chatToolBar();
        // A denied permission acts at touch-down itself, while the injected recording error only
        // shows up when the recording ends.
        if (how == "denied")
            AudioSession::shared().setRecordPermission(AudioSession::RecordPermission::Denied);
        if (how == "failed")
            ChatApp::kit().setNextRecordingError(ChatError::kRecordFailed);
        bar->recordButtonTouchDown();
        // Without the permission no overlay shows and nothing records.
        QCOMPARE(bar->recordView()->parentWidget() == chat->view(), how != "denied");
        QCOMPARE(Kits::messaging().isRecording(), how != "denied");
        // The too-short row holds the button for 400 ms; the other rows hold it for 2000 ms.
        app.h.advance(how == "short" ? 400 : 2000);
        bar->recordButtonTouchUpInside();
        app.settle();
        QVERIFY2(app.h.toasts().contains(hint), qPrintable(app.h.toasts().join('|')));
        const double offset = hintOffset(app.h, hint);
        // Every hint sits at the usual height, "录音没有开始" 40 points higher.
        ChatApp::kit().setNextRecordingError(ChatError::kRecordFailed);
        AudioSession::shared().setRecordPermission(AudioSession::RecordPermission::Granted);
        app.h.advance(2500);
        bar->recordButtonTouchDown();
        bar->recordButtonTouchUpInside();
        app.settle();
        const double usual = hintOffset(app.h, "录音失败了");
        QCOMPARE(usual - offset, raised);
        // None of the attempts, the reference one included, sends anything, so not even a
        // separator row appears.
        QCOMPARE(ChatApp::rows(chat).size(), 0);
    }

    void oneVoiceMessagePlaysAtATime()
    {
        ChatApp app;
        ChatViewController *chat = app.open();
        // A 4 s and a 6 s voice arrive after the separator as rows 1 and 2; their models are kept
        // so the flags can be read after the bubbles redraw.
        ChatApp::kit().receiveVoice(kPartner, 4);
        ChatApp::kit().receiveVoice(kPartner, 6);
        app.settle();
        QCOMPARE(ChatApp::rows(chat), QStringList({"sep", "voice", "voice"}));
        const MessageModelPtr a = chat->dataSource().at(1).model;
        const MessageModelPtr b = chat->dataSource().at(2).model;
        voiceBubble(chat, 1)->bubbleViewPressed();
        app.settle();
        QVERIFY(a->isPlaying);
        QVERIFY(chat->isPlayingAudio());
        QVERIFY(voiceBubble(chat, 1)->isAnimating());
        app.h.advance(1000);
        // B takes over; A's ended playback does not stop B.
        voiceBubble(chat, 2)->bubbleViewPressed();
        app.settle();
        app.h.advance(100);
        QVERIFY(!a->isPlaying);
        QVERIFY(b->isPlaying);
        QVERIFY(chat->isPlayingAudio());
        QCOMPARE(MessageReadManager::defaultManager()->audioMessageModel(), b);
        QVERIFY(Kits::messaging().isPlaying());
        QVERIFY(!voiceBubble(chat, 1)->isAnimating());
        QVERIFY(voiceBubble(chat, 2)->isAnimating());
        // B plays to its end.
        app.h.advance(6000);
        app.settle();
        QVERIFY(!b->isPlaying);
        QVERIFY(!chat->isPlayingAudio());
        QVERIFY(!MessageReadManager::defaultManager()->audioMessageModel());
        // A second tap on a playing message stops it.
        voiceBubble(chat, 1)->bubbleViewPressed();
        app.settle();
        QVERIFY(a->isPlaying);
        // A second press on the bubble that is playing stops it instead of restarting it.
        voiceBubble(chat, 1)->bubbleViewPressed();
        app.settle();
        QVERIFY(!a->isPlaying);
        QVERIFY(!chat->isPlayingAudio());
        QVERIFY(!Kits::messaging().isPlaying());
    }

    void thePlayedFlagSurvivesReopening()
    {
        ChatApp app;
        ChatViewController *chat = app.open();
        ChatApp::kit().receiveVoice(kPartner, 2);
        app.settle();
        app.h.advance(100);
        // A fresh incoming voice shows the unplayed marker, and pressing it hides the marker at
        // once.
        QVERIFY(voiceBubble(chat, 1)->isReadView()->isVisible());
        voiceBubble(chat, 1)->bubbleViewPressed();
        app.settle();
        QVERIFY(!voiceBubble(chat, 1)->isReadView()->isVisible());
        app.h.advance(3000);
        // By now the 2 s message has finished; popping and reopening builds new cells, so isPlayed
        // and the hidden marker must come from the stored message.
        app.nav()->popViewControllerAnimated(false);
        app.settle();
        chat = app.open();
        QVERIFY(chat->dataSource().at(1).model->isPlayed);
        QVERIFY(!voiceBubble(chat, 1)->isReadView()->isVisible());
    }

    void soundStillDownloading()
    {
        ChatApp app;
        ChatViewController *chat = app.open();
        const ChatMessage m = ChatApp::kit().receiveVoice(kPartner, 2);
        app.settle();
        ChatApp::kit().setDownloadState(m.messageId, false, ChatMessage::Downloading);
        app.settle();
        chat->dataSource().at(1).model->messageBody.downloadState = ChatMessage::Downloading;
        voiceBubble(chat, 1)->bubbleViewPressed();
        // While downloading, a press only shows the wait hint: no fetch is requested and nothing
        // plays.
        QVERIFY(app.h.toasts().contains("正在下载语音，稍后点击"));
        QCOMPARE(KitJournal::calls().count("messaging.fetchAttachment"), 0);
        QVERIFY(!Kits::messaging().isPlaying());
        // A failed download is fetched again.
        chat->dataSource().at(1).model->messageBody.downloadState = ChatMessage::DownloadFailed;
        voiceBubble(chat, 1)->bubbleViewPressed();
        app.settle();
        QCOMPARE(KitJournal::calls().count("messaging.fetchAttachment"), 1);
        QVERIFY(!Kits::messaging().isPlaying());
    }

    void theProximitySensorRoutesTheSound()
    {
        ChatApp app;
        ChatViewController *chat = app.open();
        ChatApp::kit().receiveVoice(kPartner, 3);
        app.settle();
        AudioSession &session = AudioSession::shared();
        voiceBubble(chat, 1)->bubbleViewPressed();
        app.settle();
        QVERIFY(session.isProximityMonitoringEnabled());
        // While playing, a near reading routes output to the earpiece and a far reading routes it
        // back to the speaker.
        session.setProximityState(true);
        app.settle();
        QCOMPARE(session.output(), AudioSession::Earpiece);
        session.setProximityState(false);
        app.settle();
        QCOMPARE(session.output(), AudioSession::Speaker);
        // Still playing: the sensor stays on.
        QVERIFY(session.isProximityMonitoringEnabled());
        // 3500 ms covers the 3 s message; monitoring is only found off after a further
        // near-then-far pair of readings.
        app.h.advance(3500);
        app.settle();
        session.setProximityState(true);
        session.setProximityState(false);
        app.settle();
        QVERIFY(!session.isProximityMonitoringEnabled());
    }

    void anInterruptionEndsRecordingAndPlaying()
    {
        ChatApp app;
        ChatViewController *chat = app.open();
        ChatApp::kit().receiveVoice(kPartner, 5);
        app.settle();
        voiceBubble(chat, 1)->bubbleViewPressed();
        app.settle();
        DXMessageToolBar *bar = chat->chatToolBar();
        // Recording starts while the 5 s voice is still playing, so one interruption must end
        // both.
        bar->recordButtonTouchDown();
        QVERIFY(bar->recordView()->isVisible());
        AudioSession::shared().interruptRecording();
        app.settle();
        QVERIFY(!bar->recordView()->isVisible());
        // The overlay's timer must stop as well as the overlay hiding.
        QVERIFY(!bar->recordView()->isTimerRunning());
        QVERIFY(!Kits::messaging().isPlaying());
        QVERIFY(!chat->dataSource().at(1).model->isPlaying);
        QCOMPARE(Kits::messaging().conversation(kPartner, false).unreadCount, 0);
    }
};

// Expands to the test program's entry point for ChatVoiceTest; the .moc include supplies the
// meta-object code for the Q_OBJECT slots above.
KORVEL_TEST_MAIN(ChatVoiceTest)
#include "tst_chat_voice.moc"
