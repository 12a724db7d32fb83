#include "ChatCommands.h"

#include "CommandError.h"
#include "Driver.h"
#include "DriverArgs.h"
#include "ScreenCommands.h"

#include "support/AppHarness.h"

#include "chat/ChatViewController.h"
#include "chat/DXMessageToolBar.h"
#include "kits/Kits.h"
#include "kits/LocalMessagingKit.h"
#include "platform/AudioSession.h"
#include "platform/SimulatedRecorder.h"
#include "platform/StateButton.h"

#include <QFileInfo>
#include <QJsonArray>

namespace {

LocalMessagingKit &kit()
{
    auto *l = dynamic_cast<LocalMessagingKit *>(&Kits::messaging());
    if (!l)
        fail(QStringLiteral("the messaging kit is not the local one; the driver cannot answer for it"));
    return *l;
}

ChatViewController *openChat(Driver &driver)
{
    auto *chat = qobject_cast<ChatViewController *>(driver.harness().topScreen());
    if (!chat)
        fail(QStringLiteral("no chat is open (the top screen is not a ChatViewController)"));
    return chat;
}

QString kindName(int type)
{
    switch (type) {
    case ChatMessage::Text:
        return QStringLiteral("text");
    case ChatMessage::Picture:
        return QStringLiteral("picture");
    case ChatMessage::Video:
        return QStringLiteral("video");
    case ChatMessage::Location:
        return QStringLiteral("location");
    case ChatMessage::Voice:
        return QStringLiteral("voice");
    default:
        return QStringLiteral("other");
    }
}

QJsonArray chatRows(const ChatViewController *chat)
{
    QJsonArray rows;
    for (const ChatRow &row : chat->dataSource()) {
        if (!row.isMessage()) {
            rows.append(QJsonObject{{"kind", "time"}, {"text", row.separator}});
            continue;
        }
        const MessageModel &m = *row.model;
        QJsonObject r{{"kind", kindName(m.type)},
                      {"messageId", m.messageId},
                      {"mine", m.isSender},
                      {"state", m.status}};
        switch (m.type) {
        case ChatMessage::Text:
            r.insert("text", m.content);
            break;
        case ChatMessage::Voice:
            r.insert("seconds", m.time);
            r.insert("played", m.isPlayed);
            r.insert("playing", m.isPlaying);
            break;
        case ChatMessage::Location:
            r.insert("text", m.address);
            r.insert("at", QJsonArray{m.latitude, m.longitude});
            break;
        default:
            break;
        }
        rows.append(r);
    }
    return rows;
}

QJsonObject chatReceive(Driver &driver, const QJsonObject &c)
{
    DriverArgs::allowOnly(c, {"from", "text", "picture", "video", "voice", "location", "address", "command"});
    const QString from = DriverArgs::requireString(c, "from");
    if (from.trimmed().isEmpty())
        fail(QStringLiteral("\"from\" is empty"));
    const QStringList kinds{"text", "picture", "video", "voice", "location", "command"};
    QStringList given;
    for (const QString &k : kinds)
        if (c.contains(k))
            given << k;
    if (given.size() != 1)
        fail(QStringLiteral("give exactly one of text, picture, video, voice, location, command"));
    LocalMessagingKit &k = kit();
    ChatMessage stored;
    const QString kind = given.constFirst();
    if (kind == QLatin1String("text")) {
        stored = k.receiveText(from, DriverArgs::requireString(c, "text"));
    } else if (kind == QLatin1String("picture") || kind == QLatin1String("video")) {
        const QString file = DriverArgs::requireString(c, kind);
        if (!QFileInfo(file).isFile())
            fail(QStringLiteral("no file at %1").arg(file));
        stored = kind == QLatin1String("picture") ? k.receivePicture(from, file) : k.receiveVideo(from, file);
    } else if (kind == QLatin1String("voice")) {
        stored = k.receiveVoice(from, int(DriverArgs::requireInteger(c, "voice", 1, 60)));
    } else if (kind == QLatin1String("location")) {
        const QJsonArray at = c.value("location").toArray();
        if (at.size() != 2 || !at.at(0).isDouble() || !at.at(1).isDouble())
            fail(QStringLiteral("\"location\" takes [latitude, longitude]"));
        stored = k.receiveLocation(from, at.at(0).toDouble(), at.at(1).toDouble(),
                                   DriverArgs::optionalString(c, "address"));
    } else {
        k.receiveCommand(from, DriverArgs::requireString(c, "command"));
    }
    driver.harness().processEvents();
    return {{"from", from}, {"messageId", stored.messageId}};
}

QJsonObject chatSend(Driver &driver, const QJsonObject &c)
{
    DriverArgs::allowOnly(c, {"hold", "result", "messageId", "failAll"});
    LocalMessagingKit &k = kit();
    QJsonObject out;
    if (c.contains("hold"))
        k.setHoldsDeliveries(DriverArgs::optionalBool(c, "hold"));
    if (c.contains("failAll"))
        k.setSendsFail(DriverArgs::optionalBool(c, "failAll"));
    if (c.contains("result")) {
        const QString result = DriverArgs::requireChoice(c, "result", {"succeed", "fail"});
        const QString id = DriverArgs::optionalString(c, "messageId");
        if (!k.completeSend(id, result == QLatin1String("succeed")))
            fail(QStringLiteral("no send waits for the service (send with \"hold\": true first)"));
        driver.harness().processEvents();
        driver.harness().processEvents();
        out.insert("completed", id.isEmpty() ? k.lastSentMessageId() : id);
    }
    out.insert("lastSent", k.lastSentMessageId());
    return out;
}

QJsonObject chatVoice(Driver &driver, const QJsonObject &c)
{
    DriverArgs::allowOnly(
        c, {"recordError", "permission", "level", "talk", "release", "proximity", "interrupt"});
    AppHarness &h = driver.harness();
    QJsonObject out;
    if (c.contains("recordError")) {
        const qint64 code = DriverArgs::requireInteger(c, "recordError", 0, 99999);
        kit().setNextRecordingError(int(code));
    }
    if (c.contains("permission")) {
        const QString p = DriverArgs::requireChoice(c, "permission", {"granted", "denied", "undetermined"});
        AudioSession::shared().setRecordPermission(
            p == QLatin1String("granted")  ? AudioSession::RecordPermission::Granted
            : p == QLatin1String("denied") ? AudioSession::RecordPermission::Denied
                                           : AudioSession::RecordPermission::Undetermined);
    }
    if (c.contains("level")) {
        const double level = DriverArgs::requireNumber(c, "level");
        if (level < 0 || level > 1)
            fail(QStringLiteral("\"level\" runs from 0 to 1"));
        SimulatedRecorder::setSimulatedLevel(level);
    }
    if (c.contains("proximity")) {
        AudioSession::shared().setProximityState(DriverArgs::optionalBool(c, "proximity"));
        h.processEvents();
    }
    if (DriverArgs::optionalBool(c, "interrupt")) {
        AudioSession::shared().interruptRecording();
        h.processEvents();
    }
    if (c.contains("talk")) {
        // Holds the talk button of the open chat as a finger does, for that long.
        const qint64 ms = DriverArgs::requireMsecs(c, "talk", 120000);
        const QString release = DriverArgs::optionalChoice(c, "release", {"inside", "outside"}, "inside");
        DXMessageToolBar *bar = openChat(driver)->chatToolBar();
        if (!bar)
            fail(QStringLiteral("the chat has no toolbar"));
        if (!bar->styleChangeButton()->isSelected())
            bar->buttonAction(bar->styleChangeButton());
        bar->recordButtonTouchDown();
        h.processEvents();
        out.insert("recording", Kits::messaging().isRecording());
        h.advance(ms);
        if (release == QLatin1String("inside"))
            bar->recordButtonTouchUpInside();
        else
            bar->recordButtonTouchUpOutside();
        h.processEvents();
        h.processEvents();
    }
    out.insert("proximityMonitoring", AudioSession::shared().isProximityMonitoringEnabled());
    out.insert("output", AudioSession::shared().output() == AudioSession::Earpiece ? "earpiece" : "speaker");
    out.insert("playing", Kits::messaging().isPlaying());
    return out;
}

QJsonObject chatDownload(Driver &driver, const QJsonObject &c)
{
    DriverArgs::allowOnly(c, {"messageId", "thumbnail", "state", "fetchesFail"});
    LocalMessagingKit &k = kit();
    if (c.contains("fetchesFail"))
        k.setFetchesFail(DriverArgs::optionalBool(c, "fetchesFail"));
    if (c.contains("messageId")) {
        const QString id = DriverArgs::requireString(c, "messageId");
        const int state = int(DriverArgs::requireInteger(c, "state", 0, 2));
        if (!k.setDownloadState(id, DriverArgs::optionalBool(c, "thumbnail"), state))
            fail(QStringLiteral("no message %1 with an attachment").arg(id));
        driver.harness().processEvents();
    }
    return {};
}

QJsonObject chatPeers(Driver &driver, const QJsonObject &c)
{
    Q_UNUSED(driver)
    DriverArgs::allowOnly(c, {"answer"});
    const bool answer = DriverArgs::optionalBool(c, "answer", true);
    kit().setPeersAnswer(answer);
    return {{"answer", answer}};
}

} // namespace

void ChatCommands::registerAll(Driver &driver)
{
    Driver *d = &driver;
    driver.registerCommand("chatReceive",
                           {[d](const QJsonObject &c) { return chatReceive(*d, c); }, true,
                            "from and one of text, picture (file), video (file), voice (seconds), location "
                            "([lat, lng], address), command: a message arrives from that messaging user"});
    driver.registerCommand("chatSend", {[d](const QJsonObject &c) { return chatSend(*d, c); }, true,
                                        "hold (sends wait for the service), result (succeed/fail: the newest "
                                        "waiting send, or messageId), failAll (every send fails)"});
    driver.registerCommand("chatVoice",
                           {[d](const QJsonObject &c) { return chatVoice(*d, c); }, true,
                            "recordError (1030/1031/1044 for the next recording), permission "
                            "(granted/denied/undetermined), level (0-1), talk (ms the talk button is held, "
                            "release inside/outside), proximity (near), interrupt"});
    driver.registerCommand("chatDownload", {[d](const QJsonObject &c) { return chatDownload(*d, c); }, true,
                                            "messageId, thumbnail, state (0 loading, 1 done, 2 failed); "
                                            "fetchesFail: the next fetches fail"});
    driver.registerCommand("chatPeers", {[d](const QJsonObject &c) { return chatPeers(*d, c); }, true,
                                         "answer: the members written to answer by themselves"});
    ScreenCommands::addDetail([](ViewController *top, QJsonObject &answer) {
        if (auto *chat = qobject_cast<ChatViewController *>(top))
            answer.insert("chat", QJsonObject{{"chatter", chat->chatter()}, {"rows", chatRows(chat)}});
    });
}
