/*
 * Registers the driver's chat commands. Each handler checks its JSON arguments through DriverArgs,
 * changes the local messaging kit, the audio session, the notifications or the screen stack,
 * processes events so the app reacts, and answers with a JSON object. Most handlers reach the kit
 * through kit(), which refuses the command when Kits::messaging() is not a LocalMessagingKit.
 * registerAll also hooks ScreenCommands, so screen answers carry the rows of an open chat, chat
 * list or contacts screen.
 */
#include "ChatCommands.h"

#include "CommandError.h"
#include "Driver.h"
#include "DriverArgs.h"
#include "ScreenCommands.h"

#include "support/AppHarness.h"

#include "chat/ApplyViewController.h"
#include "chat/ChatViewController.h"
#include "chat/DXMessageToolBar.h"
#include "chat/unopened/AddFriendViewController.h"
#include "chat/unopened/AddressBookViewController.h"
#include "chat/unopened/ChatListViewController.h"
#include "chat/unopened/ContactsViewController.h"
#include "chat/unopened/MainViewController.h"
#include "chat/unopened/SystemMsgViewController.h"
#include "kits/Kits.h"
#include "kits/LocalMessagingKit.h"
#include "platform/AddressBook.h"
#include "platform/Application.h"
#include "platform/AudioSession.h"
#include "platform/LocalNotifications.h"
#include "platform/NavigationController.h"
#include "platform/SimulatedRecorder.h"
#include "platform/StateButton.h"
#include "shell/AppDelegate.h"

#include <QFileInfo>
#include <QJsonArray>

namespace {

LocalMessagingKit &kit()
{
    // dynamic_cast yields null for any other messaging kit, and only the local kit has the methods
    // these commands drive.
    auto *l = dynamic_cast<LocalMessagingKit *>(&Kits::messaging());
    if (!l)
        fail(QStringLiteral("the messaging kit is not the local one; the driver cannot answer for it"));
    return *l;
}

ChatViewController *openChat(Driver &driver)
{
    // Only the top screen counts: a chat with another screen pushed over it is not open for these
    // commands.
    auto *chat = qobject_cast<ChatViewController *>(driver.harness().topScreen());
    if (!chat)
        fail(QStringLiteral("no chat is open (the top screen is not a ChatViewController)"));
    return chat;
}

QString kindName(int type)
{
    // Any message type without a case here is reported as "other".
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
        // Time separators become rows of kind "time" holding the separator text.
        if (!row.isMessage()) {
            rows.append(QJsonObject{{"kind", "time"}, {"text", row.separator}});
            continue;
        }
        const MessageModel &m = *row.model;
        QJsonObject r{{"kind", kindName(m.type)},
                      {"messageId", m.messageId},
                      {"mine", m.isSender},
                      {"state", m.status}};
        // Beyond id, sender and state, text rows add their content, voice rows their seconds and
        // play flags, and location rows their address and [latitude, longitude]. Pictures, videos
        // and other types carry only the common fields.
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
    // "address" is not a kind: it is allowed with any kind but read only for a location.
    const QStringList kinds{"text", "picture", "video", "voice", "location", "command"};
    QStringList given;
    for (const QString &k : kinds)
        if (c.contains(k))
            given << k;
    // Exactly one kind: {"from":"a","text":"hi","voice":3} is refused because two kinds are given.
    if (given.size() != 1)
        fail(QStringLiteral("give exactly one of text, picture, video, voice, location, command"));
    LocalMessagingKit &k = kit();
    ChatMessage stored;
    const QString kind = given.constFirst();
    if (kind == QLatin1String("text")) {
        stored = k.receiveText(from, DriverArgs::requireString(c, "text"));
    } else if (kind == QLatin1String("picture") || kind == QLatin1String("video")) {
        const QString file = DriverArgs::requireString(c, kind);
        // The file must exist as a regular file before the kit is given its path.
        if (!QFileInfo(file).isFile())
            fail(QStringLiteral("no file at %1").arg(file));
        stored = kind == QLatin1String("picture") ? k.receivePicture(from, file) : k.receiveVideo(from, file);
    } else if (kind == QLatin1String("voice")) {
        // Voice length is a whole number of seconds from 1 to 60.
        stored = k.receiveVoice(from, int(DriverArgs::requireInteger(c, "voice", 1, 60)));
    } else if (kind == QLatin1String("location")) {
        const QJsonArray at = c.value("location").toArray();
        // The location must be exactly two numbers; [30, "x"] or [30] is refused.
        if (at.size() != 2 || !at.at(0).isDouble() || !at.at(1).isDouble())
            fail(QStringLiteral("\"location\" takes [latitude, longitude]"));
        stored = k.receiveLocation(from, at.at(0).toDouble(), at.at(1).toDouble(),
                                   DriverArgs::optionalString(c, "address"));
    } else {
        // A command message returns nothing, so stored keeps its default-constructed value and the
        // answer's messageId comes from that.
        k.receiveCommand(from, DriverArgs::requireString(c, "command"));
    }
    // Lets the open chat screen show the new message before the answer is read.
    driver.harness().processEvents();
    return {{"from", from}, {"messageId", stored.messageId}};
}

QJsonObject chatSend(Driver &driver, const QJsonObject &c)
{
    DriverArgs::allowOnly(c, {"hold", "result", "messageId", "failAll"});
    LocalMessagingKit &k = kit();
    QJsonObject out;
    // hold and failAll are set before any result is applied, so a single command can change the
    // settings and complete a send.
    if (c.contains("hold"))
        k.setHoldsDeliveries(DriverArgs::optionalBool(c, "hold"));
    if (c.contains("failAll"))
        k.setSendsFail(DriverArgs::optionalBool(c, "failAll"));
    if (c.contains("result")) {
        const QString result = DriverArgs::requireChoice(c, "result", {"succeed", "fail"});
        // With no messageId the kit picks the newest waiting send, and "completed" then reports
        // the kit's last sent id.
        const QString id = DriverArgs::optionalString(c, "messageId");
        if (!k.completeSend(id, result == QLatin1String("succeed")))
            fail(QStringLiteral("no send waits for the service (send with \"hold\": true first)"));
        // Run twice, so that events queued while the completion is handled are also run before the
        // answer.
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
    // The steps always run in this order, whatever the key order in the JSON: error, permission,
    // level, proximity, interrupt, and talk last. A talk therefore sees every setting given in the
    // same command.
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
        // The level is inclusive from 0 to 1; 1.5 or -0.1 is refused.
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
        // When the style-change button is not selected it is pressed first, so the toolbar is
        // switched as a user would switch it before holding the talk button.
        if (!bar->styleChangeButton()->isSelected())
            bar->buttonAction(bar->styleChangeButton());
        bar->recordButtonTouchDown();
        h.processEvents();
        // The recording flag is read right after touch-down, before any virtual time passes.
        out.insert("recording", Kits::messaging().isRecording());
        // The virtual clock moves while the button is held, which gives the recording its length.
        h.advance(ms);
        if (release == QLatin1String("inside"))
            bar->recordButtonTouchUpInside();
        else
            bar->recordButtonTouchUpOutside();
        h.processEvents();
        h.processEvents();
    }
    // These three fields are answered on every call, even one with no keys.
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
        // State 0 is loading, 1 done and 2 failed. thumbnail chooses which part of the attachment
        // the state is set on.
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
    // When "answer" is absent the peers do answer; the value used is echoed back.
    const bool answer = DriverArgs::optionalBool(c, "answer", true);
    kit().setPeersAnswer(answer);
    return {{"answer", answer}};
}

QJsonObject chatOpen(Driver &driver, const QJsonObject &c)
{
    DriverArgs::allowOnly(c, {"screen", "chatter", "title", "group"});
    const QString screen = DriverArgs::requireChoice(c, "screen",
                                                     {"chat", "chatList", "contacts", "applications",
                                                      "systemMessages", "addFriend", "addressBook", "hub"});
    ViewController *top = driver.harness().topScreen();
    NavigationController *nav = top ? top->navigationController() : nullptr;
    // The new screen is pushed on the top screen's navigation stack, so some screen with one must
    // already be showing.
    if (!nav)
        fail(QStringLiteral("the top screen has no navigation stack to push on"));
    ViewController *next = nullptr;
    if (screen == QLatin1String("chat")) {
        // "chatter" is required only for a chat; the title defaults to the chatter, and group to
        // false.
        auto *chat = new ChatViewController(DriverArgs::requireString(c, "chatter"),
                                            DriverArgs::optionalBool(c, "group"));
        chat->setTitle(DriverArgs::optionalString(c, "title", chat->chatter()));
        next = chat;
    } else if (screen == QLatin1String("chatList")) {
        next = new ChatListViewController;
    } else if (screen == QLatin1String("contacts")) {
        next = new ContactsViewController;
    } else if (screen == QLatin1String("applications")) {
        // Applications reuse the shared controller instead of a new one, so its data carries over
        // between pushes.
        next = ApplyViewController::shareController();
    } else if (screen == QLatin1String("systemMessages")) {
        next = new SystemMsgViewController;
    } else if (screen == QLatin1String("addFriend")) {
        next = new AddFriendViewController;
    } else if (screen == QLatin1String("addressBook")) {
        next = new AddressBookViewController;
    } else {
        // The hub pushes its conversation list at once.
        auto *hub = new MainViewController;
        // The hub is told the current connection state before it is pushed.
        hub->networkChanged(Kits::messaging().connectionState());
        next = hub;
    }
    nav->pushViewController(next, false);
    driver.harness().processEvents();
    driver.harness().processEvents();
    // The class name is read after events have run, so it shows what really stands on top: for the
    // hub, that is the conversation list it pushes.
    return {{"top", QString::fromLatin1(driver.harness().topScreen()->metaObject()->className())}};
}

QJsonObject chatSocial(Driver &driver, const QJsonObject &c)
{
    DriverArgs::allowOnly(c, {"login", "buddies", "fetchError", "removeError", "acceptError", "rejectError",
                              "connection", "quietHours", "displayStyle", "appState", "event", "user",
                              "group", "groupName", "reason", "reset", "addressBook"});
    LocalMessagingKit &k = kit();
    AppHarness &h = driver.harness();
    // The reset runs first, so notifications scheduled by an event in the same command survive it.
    if (DriverArgs::optionalBool(c, "reset"))
        LocalNotifications::shared().reset();
    if (c.contains("addressBook")) {
        // [[name, phone...], ...]: the people of the phone's address book.
        QList<AddressBook::Person> people;
        for (const QJsonValue &v : c.value("addressBook").toArray()) {
            const QJsonArray p = v.toArray();
            AddressBook::Person person;
            // Record ids are numbered from 1 in the order given. The first element is the name and
            // the rest are phones, so ["Ann"] gives a person with no phones.
            person.recordId = int(people.size()) + 1;
            person.compositeName = p.at(0).toString();
            for (qsizetype i = 1; i < p.size(); ++i)
                person.phones.append(p.at(i).toString());
            people.append(person);
        }
        AddressBook::shared().setPeople(people);
    }
    if (c.contains("login"))
        k.setLoginUserName(DriverArgs::requireString(c, "login"));
    if (c.contains("buddies")) {
        // [[userName, followState 0-3, pendingApproval], ...]
        QList<ChatBuddy> buddies;
        for (const QJsonValue &v : c.value("buddies").toArray()) {
            const QJsonArray b = v.toArray();
            if (b.isEmpty() || !b.at(0).isString())
                fail(QStringLiteral("\"buddies\" takes [[userName, followState, pending], ...]"));
            // Missing fields take defaults, because QJsonArray::at out of range is Undefined:
            // ["ann"] becomes follow state Both, not pending.
            buddies.append({b.at(0).toString(), b.at(1).toInt(ChatBuddy::Both), b.at(2).toBool(false)});
        }
        k.setBuddies(buddies);
    }
    // A string gives that text; null or any other value gives an empty string.
    auto error = [&c](const char *key) {
        return c.value(key).isString() ? c.value(key).toString() : QString();
    };
    if (c.contains("fetchError"))
        k.setBuddyListFetchError(error("fetchError"));
    if (c.contains("removeError"))
        k.setRemoveBuddyError(error("removeError"));
    if (c.contains("acceptError"))
        k.setAcceptError(error("acceptError"));
    if (c.contains("rejectError"))
        k.setRejectError(error("rejectError"));
    if (c.contains("connection"))
        k.setConnectionState(int(DriverArgs::requireInteger(c, "connection", 0, 1)));
    if (c.contains("quietHours") || c.contains("displayStyle")) {
        // The options are read from the kit and written back whole, so setting only one of
        // quietHours and displayStyle keeps the other.
        ChatPushOptions options = k.pushOptions();
        if (c.contains("quietHours")) {
            const QJsonArray q = c.value("quietHours").toArray();
            // Exactly two hours, such as [22, 7], turn quiet hours on with that start and end. []
            // or any other length turns them off and leaves the stored hours as they were.
            options.noDisturbing = q.size() == 2;
            if (options.noDisturbing) {
                options.noDisturbingStartHour = q.at(0).toInt();
                options.noDisturbingEndHour = q.at(1).toInt();
            }
        }
        if (c.contains("displayStyle"))
            options.displayStyle = int(DriverArgs::requireInteger(c, "displayStyle", 0, 1));
        k.setPushOptions(options);
    }
    if (c.contains("appState")) {
        const QString state = DriverArgs::requireChoice(c, "appState", {"active", "inactive", "background"});
        Application::setApplicationState(state == QLatin1String("active") ? Application::State::Active
                                         : state == QLatin1String("inactive")
                                             ? Application::State::Inactive
                                             : Application::State::Background);
    }
    if (c.contains("event")) {
        const QString event = DriverArgs::requireChoice(
            c, "event",
            {"loggedInElsewhere", "removedFromServer", "loginFailure", "reconnection", "removedByBuddy",
             "buddyRefused", "buddyAccepted", "groupInvitation", "invitationRefused", "joinApplication",
             "joinAccepted"});
        const QString user = DriverArgs::optionalString(c, "user");
        const QString group = DriverArgs::optionalString(c, "group");
        const QString groupName = DriverArgs::optionalString(c, "groupName");
        const QString reason = DriverArgs::optionalString(c, "reason");
        // loginFailure uses "login failed" when no reason is given, and reconnection passes a null
        // string unless "reason" is a string. The final else is joinAccepted.
        if (event == QLatin1String("loggedInElsewhere"))
            k.raiseLoggedInElsewhere();
        else if (event == QLatin1String("removedFromServer"))
            k.raiseRemovedFromServer();
        else if (event == QLatin1String("loginFailure"))
            k.raiseLoginFailure(reason.isEmpty() ? QStringLiteral("login failed") : reason);
        else if (event == QLatin1String("reconnection"))
            k.raiseReconnection(c.value("reason").isString() ? reason : QString());
        else if (event == QLatin1String("removedByBuddy"))
            k.raiseRemovedByBuddy(user);
        else if (event == QLatin1String("buddyRefused"))
            k.raiseBuddyRequestRefused(user);
        else if (event == QLatin1String("buddyAccepted"))
            k.raiseBuddyRequestAccepted(user);
        else if (event == QLatin1String("groupInvitation"))
            k.raiseGroupInvitation(group, user, reason);
        else if (event == QLatin1String("invitationRefused"))
            k.raiseGroupInvitationRefused(group, user, reason);
        else if (event == QLatin1String("joinApplication"))
            k.raiseJoinApplication(group, groupName, user, reason);
        else
            k.raiseJoinApplicationAccepted(group, groupName);
    }
    // Events run before the state is read back, so the answer reflects what the command just
    // caused.
    h.processEvents();
    h.processEvents();
    QJsonArray buddies;
    for (const ChatBuddy &b : k.buddyList())
        buddies.append(QJsonArray{b.userName, b.followState, b.pendingApproval});
    QJsonArray notifications;
    for (const LocalNotifications::Notification &n : LocalNotifications::shared().scheduled())
        notifications.append(n.alertBody);
    QJsonArray applications;
    // The applications come from the shared controller that chatOpen pushes for "applications".
    for (const QVariant &v : ApplyViewController::shareController()->dataSource()) {
        const QVariantMap a = v.toMap();
        applications.append(QJsonObject{{"applicant", a.value("applicantUsername").toString()},
                                        {"style", a.value("style").toInt()},
                                        {"reason", a.value("reason").toString()}});
    }
    return {{"login", Kits::messaging().loginInfo().value("username").toString()},
            {"buddies", buddies},
            {"sounds", k.soundsPlayed()},
            {"vibrations", k.vibrations()},
            {"blocked", QJsonArray::fromStringList(k.blockedBuddies())},
            {"badge", Application::applicationIconBadgeNumber()},
            {"notifications", notifications},
            {"applications", applications}};
}

// The application delegate's chat root: with loginSuccess the delegate is
// sent vekChatViewWithBool, as the chat side's own entry would send it; the
// answer says whether its hub stands and what it was told.
QJsonObject chatHub(Driver &driver, const QJsonObject &c)
{
    DriverArgs::allowOnly(c, {"loginSuccess"});
    AppHarness &h = driver.harness();
    AppDelegate *delegate = AppDelegate::sharedInstance();
    if (c.contains("loginSuccess")) {
        // Only a JSON boolean is accepted; "true" as a string is refused.
        if (!c.value("loginSuccess").isBool())
            fail(QStringLiteral("\"loginSuccess\" is true or false"));
        delegate->vekChatViewWithBool(c.value("loginSuccess").toBool());
        h.processEvents();
        h.processEvents();
    }
    // hub, loginSuccess and stack are always answered; connectionState appears only when a hub
    // exists, and top only when some screen stands.
    QJsonObject out{{"hub", delegate->mainController() != nullptr},
                    {"loginSuccess", delegate->loginSuccess()},
                    {"stack", QJsonArray::fromStringList(h.screenStack())}};
    if (MainViewController *hub = delegate->mainController())
        out.insert("connectionState", hub->connectionState());
    if (ViewController *top = h.topScreen())
        out.insert("top", QString::fromLatin1(top->metaObject()->className()));
    return out;
}

QJsonArray chatListRows(ChatListViewController *list)
{
    QJsonArray rows;
    for (const QVariant &v : list->resultDataAry()) {
        const QVariantMap row = v.toMap();
        const int type = row.value("type").toInt();
        QJsonObject r{{"type", type}};
        // Rows of types up to 2 show their name as the title, and types 3 to 5 hold a list whose
        // size is reported: a type-4 row with three entries gives "conversations": 3. Higher types
        // hold a map whose "name" is the title.
        if (type <= 2)
            r.insert("title", row.value("name").toString());
        else if (type <= 5)
            r.insert("conversations", int(row.value("name").toList().size()));
        else
            r.insert("title", row.value("name").toMap().value("name").toString());
        rows.append(r);
    }
    return rows;
}

} // namespace

void ChatCommands::registerAll(Driver &driver)
{
    // Each handler captures the driver by pointer, so the driver must outlive its registered
    // commands.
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
    driver.registerCommand(
        "chatOpen",
        {[d](const QJsonObject &c) { return chatOpen(*d, c); }, true,
         "screen (chat with chatter [title] [group], chatList, contacts, applications, "
         "systemMessages, addFriend, addressBook, hub): pushes that chat-side screen, as its entry would"});
    driver.registerCommand(
        "chatHub", {[d](const QJsonObject &c) { return chatHub(*d, c); }, true,
                    "[loginSuccess true/false]: sends the application delegate vekChatViewWithBool (the "
                    "messaging hub, or the login screen, at the root); answers hub, loginSuccess, "
                    "connectionState (what the hub was told), stack and top"});
    driver.registerCommand(
        "chatSocial", {[d](const QJsonObject &c) { return chatSocial(*d, c); }, true,
                       "[login] [buddies [[name, follow 0-3, pending]]] [fetchError|removeError|acceptError|"
                       "rejectError: text or null] [connection 0/1] [quietHours [start, end] or []] "
                       "[displayStyle 0/1] [appState active|inactive|background] [event with user, group, "
                       "groupName, reason] [reset] [addressBook [[name, phone...]]]: the messaging service's "
                       "social side; answers buddies, "
                       "sounds, vibrations, badge, notifications and applications"});
    // The hook runs with the top screen and the answer being built, and adds a "chat", "chatList"
    // or "contacts" field for the matching screen type. Any other screen gets nothing added.
    ScreenCommands::addDetail([](ViewController *top, QJsonObject &answer) {
        if (auto *chat = qobject_cast<ChatViewController *>(top))
            answer.insert("chat", QJsonObject{{"chatter", chat->chatter()}, {"rows", chatRows(chat)}});
        if (auto *list = qobject_cast<ChatListViewController *>(top))
            answer.insert("chatList", chatListRows(list));
        if (auto *contacts = qobject_cast<ContactsViewController *>(top))
            answer.insert("contacts", QJsonArray::fromStringList(contacts->nameArr()));
    });
}
