/*
 * Plays a messaging service on this device. Sends, deliveries, peers' answers, received messages,
 * buddies and groups all happen in memory, and the control-surface methods make the service's side
 * happen on demand. Each account's threads live in m_threads and m_order, read from
 * LocalMessageStore at login, and every change is written through keep(). What the store refuses
 * is marked in m_unkept, m_neverKept and m_unkeptConversations, parked per account on a switch,
 * and retried by m_retry. Listeners are told from the main queue through notifyLater or tell, and
 * some notices nobody takes wait for the next listener.
 */
#include "LocalMessagingKit.h"

#include "KitJournal.h"
#include "KitsLog.h"
#include "LocalMessageStore.h"
#include "platform/AudioPlayer.h"
#include "platform/AudioRecorder.h"
#include "platform/AudioSession.h"
#include "platform/Clock.h"
#include "platform/MainQueue.h"
#include "platform/Settings.h"
#include "platform/Timer.h"
#include "platform/WaveFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QPainter>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QStandardPaths>
#include <algorithm>

namespace {
const QString kKit = QStringLiteral("messaging");
// Prefix of remotePath; fetchAttachment reads the file name after it to find the service copy.
const QString kRemoteScheme = QStringLiteral("korvel-im://files/");
// Pictures larger than this are refused, whoever sends them.
constexpr qint64 kMaxPicturePixels = 60'000'000;
// Longest side of a thumbnail: makeThumbnail scales larger images down to fit a square of this
// edge, keeping their shape.
constexpr int kThumbnailEdge = 200;
// Delay before a played member answers a delivered message.
constexpr qint64 kPeerAnswerDelayMs = 1500;
// How often what waits to be written, or a history that could not be read, is tried again.
constexpr qint64 kRetryMs = 2000;

// Folder set by setStorageDirectory; empty means the app data location is used.
QString &storageDirectorySetting()
{
    static QString dir;
    return dir;
}

// Journal name of an app event; an unlisted value gives an empty name.
QString appEventName(MessagingKit::AppEvent e)
{
    switch (e) {
    case MessagingKit::AppEvent::WillResignActive:
        return QStringLiteral("willResignActive");
    case MessagingKit::AppEvent::DidEnterBackground:
        return QStringLiteral("didEnterBackground");
    case MessagingKit::AppEvent::WillEnterForeground:
        return QStringLiteral("willEnterForeground");
    case MessagingKit::AppEvent::DidBecomeActive:
        return QStringLiteral("didBecomeActive");
    case MessagingKit::AppEvent::WillTerminate:
        return QStringLiteral("willTerminate");
    }
    return QString();
}

// Message ids become file names, so they are always made here.
bool isSafeId(const QString &id)
{
    // One to 64 letters, digits, underscores or hyphens, so no id can name another folder or carry
    // a path; ids from newMessageId always pass.
    static const QRegularExpression re(QStringLiteral("^[A-Za-z0-9_-]{1,64}$"));
    return re.match(id).hasMatch();
}

int firstKind(const ChatMessage &m)
{
    // Kind of the first body, 0 for a message with none.
    return m.bodies.isEmpty() ? 0 : m.bodies.constFirst().kind;
}

// Reads the size from the header first, so an image over the pixel limit is refused before it is
// decoded: 8000 x 8000 is 64 million pixels and gives a null image. Auto-transform applies the
// file's orientation.
QImage readPicture(const QString &file)
{
    QImageReader reader(file);
    reader.setAutoTransform(true);
    const QSize size = reader.size();
    if (size.isValid() && qint64(size.width()) * size.height() > kMaxPicturePixels)
        return QImage();
    return reader.read();
}

// A video's first frame is not read here: its thumbnail is a dark frame with a
// play sign, the size of a phone's recording.
QImage videoPlaceholder()
{
    QImage image(320, 240, QImage::Format_RGB32);
    image.fill(QColor(40, 44, 52));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(QColor(255, 255, 255, 200));
    p.setPen(Qt::NoPen);
    const QPointF c(160, 120);
    p.drawPolygon(QPolygonF({c + QPointF(-22, -30), c + QPointF(-22, 30), c + QPointF(32, 0)}));
    return image;
}

QString notKeptError(DiskProblem problem)
{
    return QStringLiteral("could not keep the message: ") + diskProblemName(problem);
}

// The members the local service plays answer in a few set ways.
QString peerAnswer(int kind, int serial)
{
    static const QStringList texts{QStringLiteral("收到～[):]"), QStringLiteral("哈哈，好的[:D]"),
                                   QStringLiteral("晚点再聊[(D)]"), QStringLiteral("嗯嗯[;)]")};
    // Each non-text kind answers with one fixed line. Anything else picks a text by serial modulo
    // four, so a thread of 6 messages gets the third text.
    switch (kind) {
    case ChatMessage::Picture:
        return QStringLiteral("图片收到了，拍得真好[({)]");
    case ChatMessage::Voice:
        return QStringLiteral("听到啦[(D)]");
    case ChatMessage::Location:
        return QStringLiteral("知道那儿，一会儿见[(*)]");
    case ChatMessage::Video:
        return QStringLiteral("视频收到了[:D]");
    default:
        return texts.at(serial % texts.size());
    }
}
} // namespace

// Read by storageDirectory when a kit is made without a folder; kits already made keep theirs.
void LocalMessagingKit::setStorageDirectory(const QString &directory)
{
    storageDirectorySetting() = directory;
}

QString LocalMessagingKit::storageDirectory()
{
    if (!storageDirectorySetting().isEmpty())
        return storageDirectorySetting();
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + QStringLiteral("/messaging");
}

// Uses the folder set by setStorageDirectory, or the messaging folder in the app data location.
LocalMessagingKit::LocalMessagingKit() : LocalMessagingKit(storageDirectory()) {}

// The store opens its file here. The attachments, service and recordings folders are made before
// any send or receive copies into them.
LocalMessagingKit::LocalMessagingKit(const QString &directory)
    : m_life(std::make_unique<QObject>()), m_store(std::make_unique<LocalMessageStore>(directory))
{
    m_peersAnswer = Settings::instance().boolean(QStringLiteral("chatPeersAnswer"));
    QDir(directory).mkpath(QStringLiteral("attachments"));
    QDir(directory).mkpath(QStringLiteral("service"));
    QDir(directory).mkpath(QStringLiteral("recordings"));
    // Audio session signals reach listeners through notifyLater; with m_life as the connection's
    // context, the connections end when the kit goes.
    AudioSession &session = AudioSession::shared();
    QObject::connect(&session, &AudioSession::proximityStateChanged, m_life.get(),
                     [this](bool near) { notifyLater([near](Listener *l) { l->proximityChanged(near); }); });
    QObject::connect(&session, &AudioSession::recordingInterrupted, m_life.get(),
                     [this] { notifyLater([](Listener *l) { l->recordingInterrupted(); }); });
    // m_retry drives retry(): retryLater starts it only when it is idle, and retry stops it once
    // nothing waits.
    m_retry = new Timer(m_life.get());
    m_retry->setCallback([this] { retry(); });
    loadAccount();
}

LocalMessagingKit::~LocalMessagingKit()
{
    // A recording still running is cancelled when the kit goes.
    if (m_recording.recorder)
        m_recording.recorder->cancel();
}

// fn is copied into the queued call, so the values it captured are those of the moment it was
// queued, not of when it runs.
template <typename Fn> void LocalMessagingKit::notifyLater(Fn fn)
{
    MainQueue::async(m_life.get(), [this, fn]() {
        // A listener may leave while others are told; only the ones still here hear it.
        const QList<Listener *> listeners = m_listeners;
        for (Listener *l : listeners)
            if (m_listeners.contains(l))
                fn(l);
    });
}

QString LocalMessagingKit::attachmentDirectory() const
{
    return QDir(m_store->directory()).filePath(QStringLiteral("attachments"));
}

// --- Account ---------------------------------------------------------------

void LocalMessagingKit::loadAccount()
{
    // again is true when this load retries an account whose history could not be read, so only the
    // first failure and the final recovery are told.
    const bool again = m_historyUnreadable;
    // What was held for the previous account goes. Its unkept work was parked by the caller
    // beforehand, and unpark brings back the current user's part.
    m_threads.clear();
    m_order.clear();
    m_buddies.clear();
    m_pendingRequests.clear();
    m_unkept.clear();
    m_neverKept.clear();
    m_unkeptConversations.clear();
    m_historyUnreadable = !readAccount();
    // Unparked before the history check, so messages kept in memory for this user show even while
    // the store cannot be read.
    unpark();
    if (m_historyUnreadable) {
        // Shown once it can be read; meanwhile what comes is kept in memory.
        retryLater();
        if (!again && !m_userName.isEmpty())
            tell({StoreNotice::HistoryUnreadable, storeProblem(), {}, {}}, false);
        return;
    }
    // The store hands out a set-aside name once; the notice waits for a listener if none takes it.
    if (!m_store->takeSetAsideFile().isEmpty())
        tell({StoreNotice::HistorySetAside, DiskProblem::None, {}, {}}, true);
    // Runs only once the history has been read, so sends are judged against what was stored.
    failSendsLeftInFlight();
    // What waits, unparked or not, is written at once; on failure the timer tries again.
    if (somethingWaits() && !keep())
        retryLater();
    if (again && !m_userName.isEmpty())
        tell({StoreNotice::HistoryBack, DiskProblem::None, {}, {}}, false);
}

bool LocalMessagingKit::readAccount()
{
    // All four parts are read before any member changes, so a failure partway leaves the cleared
    // state of loadAccount, not half an account.
    if (!m_store->open())
        return false;
    // Each read answers an empty value on failure, so lastProblem, not the value, shows whether it
    // succeeded.
    const auto read = [this] { return m_store->lastProblem() == DiskProblem::None; };
    const QList<LocalMessageStore::Conversation> conversations = m_store->conversations(m_userName);
    if (!read())
        return false;
    const QList<ChatMessage> messages = m_store->messages(m_userName);
    if (!read())
        return false;
    const QVariant buddies = m_store->value(m_userName, QStringLiteral("buddies"));
    if (!read())
        return false;
    const QVariant pending = m_store->value(m_userName, QStringLiteral("pendingRequests"));
    if (!read())
        return false;
    for (const LocalMessageStore::Conversation &c : conversations) {
        Thread t;
        t.isGroup = c.isGroup;
        m_threads.insert(c.chatter, t);
        m_order.append(c.chatter);
    }
    // A message whose conversation row is missing gets an unlisted thread: it is kept and
    // findable, but not in m_order.
    for (const ChatMessage &m : messages) {
        auto it = m_threads.find(m.chatter);
        if (it == m_threads.end()) {
            Thread t;
            t.isGroup = m.isGroup;
            t.listed = false;
            it = m_threads.insert(m.chatter, t);
        }
        it->messages.append(m);
    }
    // Messages are kept in time order, whatever order they were saved in.
    for (Thread &t : m_threads)
        std::stable_sort(
            t.messages.begin(), t.messages.end(),
            [](const ChatMessage &a, const ChatMessage &b) { return a.timestamp < b.timestamp; });
    // A value that is not a list, such as the null variant of an account that never saved buddies,
    // gives none.
    for (const QVariant &v : buddies.toList()) {
        const QVariantMap b = v.toMap();
        m_buddies.append({b.value("userName").toString(), b.value("followState").toInt(),
                          b.value("pendingApproval").toBool()});
    }
    for (const QVariant &v : pending.toList()) {
        const QVariantMap r = v.toMap();
        m_pendingRequests.append({r.value("userName").toString(), r.value("message").toString()});
    }
    return true;
}

// Moves the current account's unkept conversations, in list order, and its unkept messages into
// m_parked under the user name, then clears the marks so the next account starts clean. The
// messages stay in m_threads until loadAccount clears them.
void LocalMessagingKit::park()
{
    if (m_unkept.isEmpty() && m_unkeptConversations.isEmpty())
        return;
    Parked &parked = m_parked[m_userName];
    for (const QString &chatter : std::as_const(m_order))
        if (m_unkeptConversations.contains(chatter))
            parked.conversations.append({chatter, m_threads.value(chatter).isGroup});
    for (const Thread &t : std::as_const(m_threads))
        for (const ChatMessage &m : t.messages)
            if (m_unkept.contains(m.messageId))
                parked.messages.append(m);
    m_unkept.clear();
    m_neverKept.clear();
    m_unkeptConversations.clear();
}

// Takes this user's parked work, if any, and puts it back in memory. Conversations are listed
// without a write and messages are marked unkept, so the next keep writes them.
void LocalMessagingKit::unpark()
{
    const Parked parked = m_parked.take(m_userName);
    for (const auto &[chatter, isGroup] : parked.conversations)
        ensureConversation(chatter, isGroup, false);
    for (const ChatMessage &m : parked.messages) {
        ensureConversation(m.chatter, m.isGroup, false);
        QList<ChatMessage> &list = m_threads[m.chatter].messages;
        // What memory holds is newer than what the store has of the same message.
        const auto same = std::find_if(list.begin(), list.end(), [&](const ChatMessage &stored) {
            return stored.messageId == m.messageId;
        });
        if (same != list.end()) {
            *same = m;
        } else {
            // A message the store never had goes in by timestamp after any equal ones, and is
            // marked never kept so that removing it need not ask the store.
            auto at = std::upper_bound(list.begin(), list.end(), m.timestamp,
                                       [](qint64 t, const ChatMessage &o) { return t < o.timestamp; });
            list.insert(at, m);
            m_neverKept.insert(m.messageId);
        }
        m_unkept.insert(m.messageId);
    }
}

void LocalMessagingKit::failSendsLeftInFlight()
{
    // A send still on its way when the app last ended never reached the
    // service: nothing will finish it now, so it shows failed with its resend
    // button. Delivered ones were stored delivered and stay as they are; a send
    // this client still holds is in flight for real and is left alone.
    QList<ChatMessage> failed;
    for (Thread &t : m_threads) {
        for (ChatMessage &m : t.messages) {
            const bool inFlight =
                m.deliveryState == ChatMessage::Waiting || m.deliveryState == ChatMessage::Delivering;
            if (inFlight && m.from == m_userName && !m_held.contains(m.messageId)) {
                m.deliveryState = ChatMessage::Failed;
                failed.append(m);
            }
        }
    }
    // All failed sends are written in one transaction; if the store refuses, each waits to be kept
    // and the timer retries.
    if (!failed.isEmpty() && !keep([&] { return m_store->saveMessages(m_userName, failed); }))
        for (const ChatMessage &m : std::as_const(failed))
            waitToKeep(m.messageId);
}

// Parked work of any account counts, so retries go on until every account's work is written.
bool LocalMessagingKit::somethingWaits() const
{
    return !m_unkept.isEmpty() || !m_unkeptConversations.isEmpty() || !m_parked.isEmpty();
}

// Writes anything waiting and then the caller's work in one transaction, so the work never lands
// while older changes are still missing; with nothing waiting the work runs alone. On success
// every mark and parked set is cleared, the new-not-kept notice may be told again, and queued
// notices of that kind are dropped.
bool LocalMessagingKit::keep(const std::function<bool()> &work)
{
    // A store that still cannot open answers false without running work, and the caller's change
    // waits.
    if (!m_store->open())
        return false;
    if (!somethingWaits()) {
        if (work && !work())
            return false;
    } else if (!m_store->inTransaction([&] { return writeWaiting() && (!work || work()); })) {
        return false;
    }
    if (somethingWaits())
        Log::line(lcKits(), QStringLiteral("messaging: what waited to be kept is kept"));
    m_unkept.clear();
    m_neverKept.clear();
    m_unkeptConversations.clear();
    m_parked.clear();
    m_newNotKeptTold = false;
    m_waitingNotices.removeIf([](const StoreNotice &n) { return n.kind == StoreNotice::NewNotKept; });
    return true;
}

// Parked accounts are written first, under their own user names, then the current account's unkept
// conversations in list order and its unkept messages. Any refusal stops it, and the transaction
// undoes the rest.
bool LocalMessagingKit::writeWaiting()
{
    for (auto it = m_parked.cbegin(); it != m_parked.cend(); ++it) {
        for (const auto &[chatter, isGroup] : it->conversations)
            if (!m_store->saveConversation(it.key(), {chatter, isGroup}))
                return false;
        for (const ChatMessage &m : it->messages)
            if (!m_store->saveMessage(it.key(), m))
                return false;
    }
    for (const QString &chatter : std::as_const(m_order))
        if (m_unkeptConversations.contains(chatter) &&
            !m_store->saveConversation(m_userName, {chatter, m_threads.value(chatter).isGroup}))
            return false;
    for (const Thread &t : std::as_const(m_threads))
        for (const ChatMessage &m : t.messages)
            if (m_unkept.contains(m.messageId) && !m_store->saveMessage(m_userName, m))
                return false;
    return true;
}

void LocalMessagingKit::saveMessage(const ChatMessage &message)
{
    // Once something waits, a change nobody asked to keep (a row drawn, a
    // download done) waits with it rather than asking the store each time:
    // the quiet tries write them all.
    if (somethingWaits() || !keep([&] { return m_store->saveMessage(m_userName, message); }))
        waitToKeep(message.messageId);
}

// neverKept marks a message the store has no row for, so removing it later needs no store delete.
void LocalMessagingKit::waitToKeep(const QString &messageId, bool neverKept)
{
    m_unkept.insert(messageId);
    if (neverKept)
        m_neverKept.insert(messageId);
    retryLater();
}

// m_newNotKeptTold limits this to one notice until keep succeeds and clears it; the notice waits
// for a listener if none takes it.
void LocalMessagingKit::tellNewNotKept()
{
    if (std::exchange(m_newNotKeptTold, true))
        return;
    tell({StoreNotice::NewNotKept, storeProblem(), {}, {}}, true);
}

// waits decides whether a notice nobody takes is queued in m_waitingNotices for the next listener
// added.
void LocalMessagingKit::tell(const StoreNotice &notice, bool waits)
{
    MainQueue::async(m_life.get(), [this, notice, waits] {
        // Once: every screen open on the conversation is a listener, and the
        // member is told by the first that tells.
        bool told = false;
        const QList<Listener *> listeners = m_listeners;
        for (Listener *l : listeners)
            if (!told && m_listeners.contains(l))
                told = l->storeNotice(notice);
        if (waits && !told)
            m_waitingNotices.append(notice);
    });
}

// A running timer is not restarted, so repeated failures do not push the retry back.
void LocalMessagingKit::retryLater()
{
    if (!m_retry->isActive())
        m_retry->start(kRetryMs, true);
}

// An unreadable history is retried by parking what memory holds and loading the account again;
// otherwise the waiting writes are tried. The timer stops only once the history reads and nothing
// waits.
void LocalMessagingKit::retry()
{
    // Nobody waits on these tries: the store gives up at once on a held file.
    m_store->setPatient(false);
    if (m_historyUnreadable) {
        park();
        loadAccount();
    } else if (somethingWaits()) {
        keep();
    }
    // Patience comes back for calls a member waits on.
    m_store->setPatient(true);
    if (!m_historyUnreadable && !somethingWaits())
        m_retry->stop();
}

// Never None: a failure with no recorded cause reads as Other in notices and errors.
DiskProblem LocalMessagingKit::storeProblem() const
{
    const DiskProblem why = m_store->lastProblem();
    return why == DiskProblem::None ? DiskProblem::Other : why;
}

// The buddy list is stored whole, as one list value under the name buddies.
void LocalMessagingKit::saveBuddies()
{
    QVariantList list;
    for (const ChatBuddy &b : m_buddies)
        list.append(QVariantMap{{"userName", b.userName},
                                {"followState", b.followState},
                                {"pendingApproval", b.pendingApproval}});
    m_store->setValue(m_userName, QStringLiteral("buddies"), list);
}

// Each request is stored as a map of its userName and message.
void LocalMessagingKit::savePendingRequests()
{
    QVariantList list;
    for (const auto &r : m_pendingRequests)
        list.append(QVariantMap{{"userName", r.first}, {"message", r.second}});
    m_store->setValue(m_userName, QStringLiteral("pendingRequests"), list);
}

void LocalMessagingKit::registerApp(const QString &appKey, const QString &certificateName)
{
    KitJournal::record(kKit, QStringLiteral("register"),
                       {{"hasAppKey", !appKey.isEmpty()}, {"certificateName", certificateName}});
}

void LocalMessagingKit::setAutoFetchBuddyList(bool on)
{
    KitJournal::record(kKit, QStringLiteral("autoFetchBuddyList"), {{"on", on}});
}

// A listener added twice is ignored. Its first queued call tells it of an unreadable history and
// offers it every waiting notice; notices it declines, or all that are left once it has been
// removed, go back in the queue.
void LocalMessagingKit::addListener(Listener *listener)
{
    if (!listener || m_listeners.contains(listener))
        return;
    m_listeners.append(listener);
    KitJournal::record(kKit, QStringLiteral("addListener"));
    // What nobody has told yet, and a history that cannot be read now.
    MainQueue::async(m_life.get(), [this, listener] {
        if (!m_listeners.contains(listener))
            return;
        if (m_historyUnreadable && !m_userName.isEmpty())
            listener->storeNotice({StoreNotice::HistoryUnreadable, storeProblem(), {}, {}});
        const QList<StoreNotice> waiting = std::exchange(m_waitingNotices, {});
        for (const StoreNotice &n : waiting)
            if (!m_listeners.contains(listener) || !listener->storeNotice(n))
                m_waitingNotices.append(n);
    });
}

void LocalMessagingKit::removeListener(Listener *listener)
{
    if (m_listeners.removeAll(listener) > 0)
        KitJournal::record(kKit, QStringLiteral("removeListener"));
}

void LocalMessagingKit::forwardLaunch(const QVariantMap &options)
{
    // Only the option keys are journalled, never their values.
    KitJournal::record(kKit, QStringLiteral("launch"), {{"options", options.keys().join(QLatin1Char(','))}});
}

void LocalMessagingKit::forwardAppEvent(AppEvent event)
{
    KitJournal::record(kKit, appEventName(event));
}

void LocalMessagingKit::forwardDeviceToken(const QByteArray &token)
{
    // Only the token's length is journalled.
    KitJournal::record(kKit, QStringLiteral("deviceToken"), {{"bytes", token.size()}});
}

void LocalMessagingKit::forwardRegistrationFailure(const QString &error)
{
    KitJournal::record(kKit, QStringLiteral("registrationFailed"), {{"error", error}});
}

void LocalMessagingKit::forwardRemoteNotification(const QVariantMap &payload)
{
    KitJournal::record(kKit, QStringLiteral("remoteNotification"),
                       {{"fields", payload.keys().join(QLatin1Char(','))}});
}

void LocalMessagingKit::forwardLocalNotification(const QVariantMap &payload)
{
    KitJournal::record(kKit, QStringLiteral("localNotification"),
                       {{"fields", payload.keys().join(QLatin1Char(','))}});
}

QVariantMap LocalMessagingKit::loginInfo() const
{
    if (m_userName.isEmpty())
        return {};
    return {{"username", m_userName}};
}

// A blank name fails without touching the account. Otherwise the account is switched and the state
// set to connected, then loginFinished, each pending request and the completion are queued in that
// order.
void LocalMessagingKit::loginWithUsername(const QString &userName, Completion completion)
{
    KitJournal::record(kKit, QStringLiteral("login"), {{"userName", userName}});
    if (userName.trimmed().isEmpty()) {
        // Queued without the kit as context, so the completion runs even if the kit is gone by
        // then.
        MainQueue::async([completion] {
            if (completion)
                completion(QStringLiteral("no user name to log in with"));
        });
        return;
    }
    setLoginUserName(userName);
    m_connectionState = Connected;
    notifyLater([userName](Listener *l) { l->loginFinished(userName, QString()); });
    // Requests that came while the member was away are handed over again.
    const auto pending = m_pendingRequests;
    for (const auto &r : pending)
        notifyLater([r](Listener *l) { l->buddyRequestReceived(r.first, r.second); });
    MainQueue::async([completion] {
        if (completion)
            completion(QString());
    });
}

void LocalMessagingKit::logoff(Completion completion)
{
    KitJournal::record(kKit, QStringLiteral("logoff"));
    if (m_recording.recorder)
        cancelRecording();
    stopPlaying();
    // Switching to the empty name parks the leaving account's unkept work and loads the empty
    // name's account.
    setLoginUserName(QString());
    // Captures nothing of the kit: the caller's completion must run even if
    // the kit is replaced before the main thread gets to it.
    MainQueue::async([completion]() {
        if (completion)
            completion(QString());
    });
}

// The same name again changes nothing, so logging in twice keeps memory as it is. Otherwise unkept
// work is parked under the old name before the new account loads, and the unreadable flag is reset
// so the new account's first failure is told.
void LocalMessagingKit::setLoginUserName(const QString &userName)
{
    if (userName == m_userName)
        return;
    park();
    m_userName = userName;
    m_historyUnreadable = false;
    loadAccount();
}

void LocalMessagingKit::setConnectionState(int state)
{
    m_connectionState = state;
    notifyLater([state](Listener *l) { l->connectionStateChanged(state); });
}

// --- Buddies and groups ------------------------------------------------------

QList<ChatBuddy> LocalMessagingKit::buddyList() const
{
    return m_buddies;
}

// Answers with the error set through setBuddyListFetchError, as it stands when called.
void LocalMessagingKit::fetchBuddyList(Completion completion)
{
    KitJournal::record(kKit, QStringLiteral("fetchBuddyList"));
    const QString error = m_buddyFetchError;
    MainQueue::async(m_life.get(), [completion, error] {
        if (completion)
            completion(error);
    });
}

// A name already listed stays a single entry, marked pending approval only when its follow state
// is None. A new name is added with no follow state and pending approval.
QString LocalMessagingKit::addBuddy(const QString &userName, const QString &message)
{
    KitJournal::record(kKit, QStringLiteral("addBuddy"), {{"userName", userName}, {"message", message}});
    if (userName.trimmed().isEmpty())
        return QStringLiteral("no user name to add");
    if (userName == m_userName)
        return QStringLiteral("cannot add yourself as a buddy");
    for (ChatBuddy &b : m_buddies) {
        if (b.userName == userName) {
            if (b.followState == ChatBuddy::None)
                b.pendingApproval = true;
            saveBuddies();
            return QString();
        }
    }
    m_buddies.append({userName, ChatBuddy::None, true});
    saveBuddies();
    return QString();
}

QString LocalMessagingKit::acceptBuddyRequest(const QString &userName)
{
    KitJournal::record(kKit, QStringLiteral("acceptBuddyRequest"), {{"userName", userName}});
    if (userName.trimmed().isEmpty())
        return QStringLiteral("no user name to accept");
    // Any error set through setAcceptError refuses the call before anything changes.
    if (!m_acceptError.isNull())
        return m_acceptError;
    // Walks backwards so removeAt does not skip the entry after a removed one.
    for (int i = int(m_pendingRequests.size()) - 1; i >= 0; --i)
        if (m_pendingRequests.at(i).first == userName)
            m_pendingRequests.removeAt(i);
    savePendingRequests();
    becomeFriends(userName);
    notifyLater([userName](Listener *l) {
        l->buddyAcceptanceSucceeded(userName);
        l->buddyListChanged();
    });
    return QString();
}

QString LocalMessagingKit::rejectBuddyRequest(const QString &userName, const QString &reason)
{
    KitJournal::record(kKit, QStringLiteral("rejectBuddyRequest"),
                       {{"userName", userName}, {"hasReason", !reason.isEmpty()}});
    if (userName.trimmed().isEmpty())
        return QStringLiteral("no user name to refuse");
    if (!m_rejectError.isNull())
        return m_rejectError;
    for (int i = int(m_pendingRequests.size()) - 1; i >= 0; --i)
        if (m_pendingRequests.at(i).first == userName)
            m_pendingRequests.removeAt(i);
    savePendingRequests();
    return QString();
}

// The forced error is checked before the name; an unknown name answers an error.
QString LocalMessagingKit::removeBuddy(const QString &userName)
{
    KitJournal::record(kKit, QStringLiteral("removeBuddy"), {{"userName", userName}});
    if (!m_removeBuddyError.isNull())
        return m_removeBuddyError;
    for (int i = 0; i < m_buddies.size(); ++i) {
        if (m_buddies.at(i).userName == userName) {
            m_buddies.removeAt(i);
            saveBuddies();
            notifyLater([](Listener *l) { l->buddyListChanged(); });
            return QString();
        }
    }
    return QStringLiteral("not a buddy");
}

// The block list is kept in memory only; nothing here stores it.
QString LocalMessagingKit::blockBuddy(const QString &userName)
{
    KitJournal::record(kKit, QStringLiteral("blockBuddy"), {{"userName", userName}});
    if (userName.trimmed().isEmpty())
        return QStringLiteral("no user name to block");
    if (!m_blocked.contains(userName))
        m_blocked.append(userName);
    return QString();
}

// A group already in the list is not added again; a new one takes its id as its name too.
QString LocalMessagingKit::acceptGroupInvitation(const QString &groupId)
{
    KitJournal::record(kKit, QStringLiteral("acceptGroupInvitation"), {{"groupId", groupId}});
    if (!m_acceptError.isNull())
        return m_acceptError;
    if (groupId.isEmpty())
        return QStringLiteral("no group");
    for (const ChatGroup &g : m_groups)
        if (g.groupId == groupId)
            return QString();
    m_groups.append({groupId, groupId, false});
    notifyLater([](Listener *l) { l->groupListChanged(); });
    return QString();
}

// Journals and checks only: no group list or member changes.
QString LocalMessagingKit::acceptJoinApplication(const QString &groupId, const QString &groupName,
                                                 const QString &applicant)
{
    KitJournal::record(kKit, QStringLiteral("acceptJoinApplication"),
                       {{"groupId", groupId}, {"groupName", groupName}, {"applicant", applicant}});
    if (!m_acceptError.isNull())
        return m_acceptError;
    return groupId.isEmpty() || applicant.isEmpty() ? QStringLiteral("no group or applicant") : QString();
}

void LocalMessagingKit::rejectGroupInvitation(const QString &groupId, const QString &inviter,
                                              const QString &reason)
{
    KitJournal::record(kKit, QStringLiteral("rejectGroupInvitation"),
                       {{"groupId", groupId}, {"inviter", inviter}, {"reason", reason}});
}

void LocalMessagingKit::rejectJoinApplication(const QString &groupId, const QString &groupName,
                                              const QString &applicant, const QString &reason)
{
    KitJournal::record(
        kKit, QStringLiteral("rejectJoinApplication"),
        {{"groupId", groupId}, {"groupName", groupName}, {"applicant", applicant}, {"reason", reason}});
}

void LocalMessagingKit::playNewMessageSound()
{
    // Counts and journals only; no sound is played.
    ++m_sounds;
    KitJournal::record(kKit, QStringLiteral("newMessageSound"));
}

void LocalMessagingKit::playVibration()
{
    ++m_vibrations;
    KitJournal::record(kKit, QStringLiteral("vibrate"));
}

// --- Conversations and messages ---------------------------------------------

ChatConversation LocalMessagingKit::snapshot(const QString &chatter, const Thread &thread) const
{
    // The latest message is the last in the thread, which is kept in time order. unreadCount
    // counts every message not marked read, own ones included.
    ChatConversation c;
    c.chatter = chatter;
    c.isGroup = thread.isGroup;
    if (!thread.messages.isEmpty())
        c.latestMessage = thread.messages.constLast();
    for (const ChatMessage &m : thread.messages)
        if (!m.isRead)
            ++c.unreadCount;
    return c;
}

// A thread may exist unlisted, holding messages whose conversation was removed without them;
// listing it appends it to the end of m_order and marks the conversation unkept. writeNow decides
// whether it is written at once. Callers that write a message right after pass false, so that both
// go in one keep.
void LocalMessagingKit::ensureConversation(const QString &chatter, bool isGroup, bool writeNow)
{
    auto it = m_threads.find(chatter);
    if (it != m_threads.end() && it->listed)
        return;
    if (it == m_threads.end()) {
        Thread t;
        t.isGroup = isGroup;
        it = m_threads.insert(chatter, t);
    }
    it->listed = true;
    m_order.append(chatter);
    m_unkeptConversations.insert(chatter);
    if (writeNow && !keep())
        retryLater();
    notifyLater([](Listener *l) { l->conversationListChanged(); });
}

ChatConversation LocalMessagingKit::conversation(const QString &chatter, bool isGroup)
{
    // Asking for a conversation lists it if it was not listed.
    ensureConversation(chatter, isGroup);
    return snapshot(chatter, m_threads.value(chatter));
}

QList<ChatConversation> LocalMessagingKit::conversations() const
{
    QList<ChatConversation> out;
    for (const QString &chatter : m_order)
        out.append(snapshot(chatter, m_threads.value(chatter)));
    return out;
}

bool LocalMessagingKit::removeConversation(const QString &chatter, bool withMessages)
{
    KitJournal::record(kKit, QStringLiteral("removeConversation"),
                       {{"chatter", chatter}, {"withMessages", withMessages}});
    auto it = m_threads.find(chatter);
    if (it == m_threads.end())
        return true;
    // What only memory holds goes from memory; what the store holds goes only
    // if the store lets it, else everything stays as it is.
    bool stored = it->listed && !m_unkeptConversations.contains(chatter);
    if (withMessages)
        for (const ChatMessage &m : std::as_const(it->messages))
            stored = stored || !m_neverKept.contains(m.messageId);
    // On refusal nothing in memory changes, and the member is told once without the notice
    // waiting.
    if (stored && !keep([&] { return m_store->removeConversation(m_userName, chatter, withMessages); })) {
        tell({StoreNotice::ChangeNotMade, storeProblem(), chatter, {}}, false);
        return false;
    }
    it = m_threads.find(chatter);
    m_order.removeAll(chatter);
    m_unkeptConversations.remove(chatter);
    if (withMessages) {
        for (const ChatMessage &m : it->messages) {
            m_unkept.remove(m.messageId);
            m_neverKept.remove(m.messageId);
            // Only files directly in the attachment folder are deleted; paths elsewhere are left
            // alone.
            for (const ChatMessage::Body &b : m.bodies)
                for (const QString &file : {b.localPath, b.thumbnailPath})
                    if (!file.isEmpty() &&
                        QFileInfo(file).absolutePath() == QDir(attachmentDirectory()).absolutePath())
                        QFile::remove(file);
        }
        m_threads.erase(it);
    } else {
        // Without its messages the thread stays in memory unlisted, so they show again if the
        // conversation is made again.
        it->listed = false;
    }
    notifyLater([](Listener *l) {
        l->conversationListChanged();
        l->unreadCountChanged();
    });
    return true;
}

// Unkept messages are marked read only in memory, since their pending write will carry the flag.
// The others go through one store call and change in memory only after it succeeds.
void LocalMessagingKit::markAllRead(const QString &chatter)
{
    auto it = m_threads.find(chatter);
    if (it == m_threads.end())
        return;
    QList<qsizetype> unread;
    QList<ChatMessage> read;
    bool changed = false;
    for (qsizetype i = 0; i < it->messages.size(); ++i) {
        ChatMessage &m = it->messages[i];
        if (m.isRead)
            continue;
        // A message only memory holds is read at once: it is written as it is
        // when the store takes it.
        if (m_unkept.contains(m.messageId)) {
            m.isRead = changed = true;
            continue;
        }
        unread.append(i);
        read.append(m);
        read.last().isRead = true;
    }
    if (unread.isEmpty()) {
        if (changed)
            notifyLater([](Listener *l) { l->unreadCountChanged(); });
        return;
    }
    // One write for the whole conversation, not a commit per message; should
    // the store refuse any of them, nothing changes and the messages stay unread.
    if (!keep([&] { return m_store->markRead(m_userName, chatter, read); })) {
        Log::line(
            lcKits(),
            QStringLiteral("messaging: %1 messages left unread, the store refused them").arg(read.size()));
        return;
    }
    it = m_threads.find(chatter);
    for (qsizetype i : std::as_const(unread))
        it->messages[i].isRead = true;
    notifyLater([](Listener *l) { l->unreadCountChanged(); });
}

// Counts only listed conversations; unread messages of unlisted threads are left out.
int LocalMessagingKit::totalUnreadCount() const
{
    int n = 0;
    for (const QString &chatter : m_order)
        n += snapshot(chatter, m_threads.value(chatter)).unreadCount;
    return n;
}

QList<ChatMessage> LocalMessagingKit::messages(const QString &chatter, int count, qint64 beforeMSecs) const
{
    // The last `count` that are older, read from the newest end: a page of
    // history costs the page and the newer messages passed, not the whole thread.
    const auto it = m_threads.constFind(chatter);
    // count 0 answers nothing; a negative count means no limit. With count 2 and a limit of 1000
    // over timestamps 500, 800, 900, 1200, the loop skips 1200, takes 900 and 800, stops, and
    // answers 800, 900.
    if (it == m_threads.constEnd() || count == 0)
        return {};
    const QList<ChatMessage> &all = it->messages;
    QList<ChatMessage> older;
    for (qsizetype i = all.size() - 1; i >= 0 && (count < 0 || older.size() < count); --i)
        if (all.at(i).timestamp < beforeMSecs)
            older.append(all.at(i));
    std::reverse(older.begin(), older.end());
    return older;
}

ChatMessage *LocalMessagingKit::find(const QString &chatter, const QString &messageId)
{
    // Returns a pointer into the thread's list; an insert or removal in that thread can move it,
    // so it is used before the next change.
    auto it = m_threads.find(chatter);
    if (it == m_threads.end())
        return nullptr;
    // From the newest: deliveries and resends are about the last messages.
    for (qsizetype i = it->messages.size() - 1; i >= 0; --i)
        if (it->messages.at(i).messageId == messageId)
            return &it->messages[i];
    return nullptr;
}

// Searches every thread, listed or not, for the first message with that id.
ChatMessage *LocalMessagingKit::findAnywhere(const QString &messageId)
{
    for (Thread &t : m_threads)
        for (ChatMessage &m : t.messages)
            if (m.messageId == messageId)
                return &m;
    return nullptr;
}

// An m, then the time in base 36, then 48 random bits as ten base-36 digits padded with zeros:
// 36^10 exceeds 2^48, so ten digits always suffice. Letters and digits only, so every id passes
// isSafeId.
QString LocalMessagingKit::newMessageId() const
{
    return QStringLiteral("m%1%2")
        .arg(Clock::currentMSecsSinceEpoch(), 0, 36)
        .arg(QRandomGenerator::global()->generate64() & 0xffffffffffffULL, 10, 36, QLatin1Char('0'));
}

// Copies a file into the attachment folder under the message id with the given suffix, first
// removing a file of that name, since QFile::copy does not overwrite. An empty answer means the
// source is missing or the copy failed.
QString LocalMessagingKit::importFile(const QString &source, const QString &messageId,
                                      const QString &suffix) const
{
    if (source.isEmpty() || !QFileInfo(source).isFile())
        return QString();
    const QString target = QDir(attachmentDirectory()).filePath(messageId + QLatin1Char('.') + suffix);
    QFile::remove(target);
    if (!QFile::copy(source, target))
        return QString();
    return target;
}

// Images within 200 by 200 are saved as they are; larger ones are scaled to fit, so 800 x 600
// becomes 200 x 150. The JPEG at quality 70 is named after the message id, and the body changes
// only once it is saved.
bool LocalMessagingKit::makeThumbnail(const QImage &image, ChatMessage::Body &body,
                                      const QString &messageId) const
{
    if (image.isNull())
        return false;
    const QImage thumb =
        image.width() > kThumbnailEdge || image.height() > kThumbnailEdge
            ? image.scaled(kThumbnailEdge, kThumbnailEdge, Qt::KeepAspectRatio, Qt::SmoothTransformation)
            : image;
    const QString path = QDir(attachmentDirectory()).filePath(messageId + QStringLiteral("_thumb.jpg"));
    if (!thumb.save(path, "JPEG", 70))
        return false;
    body.thumbnailPath = path;
    body.thumbnailSize = thumb.size();
    body.thumbnailDownloadState = ChatMessage::Downloaded;
    return true;
}

// Copies an outgoing message's attachment under its message id into the attachment folder, with a
// second copy of pictures and voice in service, where fetchAttachment finds them; false when the
// file cannot be written or read. Only the first body is handled, and kinds without a file pass
// unchanged.
bool LocalMessagingKit::prepareOutgoing(ChatMessage &m)
{
    if (m.bodies.isEmpty())
        return false;
    ChatMessage::Body &b = m.bodies.first();
    const QString id = m.messageId;
    switch (b.kind) {
    case ChatMessage::Picture: {
        QImage picture = b.image;
        if (!picture.isNull()) {
            const QString path = QDir(attachmentDirectory()).filePath(id + QStringLiteral(".jpg"));
            // compressionQuality is a fraction: 0.75 becomes JPEG quality 75, and values outside 0
            // to 1 are clamped.
            const int quality = qBound(0, int(std::lround(b.compressionQuality * 100)), 100);
            if (!picture.save(path, "JPEG", quality))
                return false;
            b.localPath = path;
        } else {
            // Only a .png source keeps that suffix; every other picture is copied as it is under
            // the jpg suffix, without re-encoding.
            const QString suffix = QFileInfo(b.localPath).suffix().toLower() == QLatin1String("png")
                                       ? QStringLiteral("png")
                                       : QStringLiteral("jpg");
            const QString imported = importFile(b.localPath, id, suffix);
            if (imported.isEmpty())
                return false;
            b.localPath = imported;
            // The copy is read back for its size and thumbnail; a picture over the pixel limit
            // reads as null, which leaves the size empty and makes no thumbnail.
            picture = readPicture(imported);
        }
        // The in-memory image is dropped, so the message carries paths only.
        b.image = QImage();
        if (b.size.isEmpty())
            b.size = picture.size();
        if (b.thumbnailPath.isEmpty())
            makeThumbnail(picture, b, id);
        if (b.displayName.isEmpty())
            b.displayName = QStringLiteral("image.jpg");
        b.remotePath = kRemoteScheme + QFileInfo(b.localPath).fileName();
        QFile::copy(b.localPath,
                    QDir(m_store->directory())
                        .filePath(QStringLiteral("service/") + QFileInfo(b.localPath).fileName()));
        b.downloadState = ChatMessage::Downloaded;
        return true;
    }
    case ChatMessage::Video: {
        const QString imported = importFile(b.localPath, id, QStringLiteral("mp4"));
        if (imported.isEmpty())
            return false;
        b.localPath = imported;
        if (b.thumbnailPath.isEmpty())
            makeThumbnail(videoPlaceholder(), b, id);
        // When the kit made the thumbnail, the 320 x 240 placeholder scaled down gives a size of
        // 200 x 150.
        if (b.size.isEmpty())
            b.size = b.thumbnailSize;
        if (b.displayName.isEmpty())
            b.displayName = QStringLiteral("video.mp4");
        b.downloadState = ChatMessage::Downloaded;
        return true;
    }
    case ChatMessage::Voice: {
        const QString imported = importFile(b.localPath, id, QStringLiteral("wav"));
        if (imported.isEmpty())
            return false;
        // A recording of our own is moved, not kept twice.
        if (QFileInfo(b.localPath).absolutePath() ==
            QDir(QDir(m_store->directory()).filePath(QStringLiteral("recordings"))).absolutePath())
            QFile::remove(b.localPath);
        b.localPath = imported;
        b.remotePath = kRemoteScheme + QFileInfo(imported).fileName();
        QFile::copy(
            imported,
            QDir(m_store->directory()).filePath(QStringLiteral("service/") + QFileInfo(imported).fileName()));
        if (b.displayName.isEmpty())
            b.displayName = QStringLiteral("audio chat");
        b.downloadState = ChatMessage::Downloaded;
        return true;
    }
    default:
        return true;
    }
}

// The draft's id, sender, time and read flag are replaced. An empty receiver or message fails
// without entering any thread, so nothing is stored.
ChatMessage LocalMessagingKit::sendMessage(const ChatMessage &draft)
{
    ChatMessage m = draft;
    m.messageId = newMessageId();
    m.from = m_userName;
    m.to = draft.chatter;
    m.timestamp = Clock::currentMSecsSinceEpoch();
    m.isRead = true;
    KitJournal::record(kKit, QStringLiteral("send"),
                       {{"chatter", draft.chatter}, {"kind", firstKind(draft)}, {"messageId", m.messageId}});
    if (draft.chatter.isEmpty() || draft.bodies.isEmpty()) {
        m.deliveryState = ChatMessage::Failed;
        const QString error =
            draft.chatter.isEmpty() ? QStringLiteral("no receiver") : QStringLiteral("empty message");
        notifyLater([m, error](Listener *l) { l->messageSent(m, error); });
        return m;
    }
    // A send whose attachment cannot be prepared also stays out of the thread.
    if (!prepareOutgoing(m)) {
        m.deliveryState = ChatMessage::Failed;
        for (ChatMessage::Body &b : m.bodies)
            b.image = QImage();
        notifyLater(
            [m](Listener *l) { l->messageSent(m, QStringLiteral("the attachment could not be read")); });
        return m;
    }
    m.deliveryState = ChatMessage::Delivering;
    // Listed without a write, so keep writes the conversation and the message together.
    ensureConversation(draft.chatter, draft.isGroup, false);
    m_threads[draft.chatter].messages.append(m);
    if (!keep([&] { return m_store->saveMessage(m_userName, m); })) {
        // Not kept, so not sent: it stands failed, for the member to send again,
        // and is written so as soon as the store takes it.
        const DiskProblem why = storeProblem();
        // The message is changed in the thread, not only in m, so memory and the later write
        // agree; the message was appended above, so find meets it.
        ChatMessage *kept = find(draft.chatter, m.messageId);
        kept->deliveryState = ChatMessage::Failed;
        m = *kept;
        waitToKeep(m.messageId, true);
        const QString error = notKeptError(why);
        notifyLater([m, error](Listener *l) { l->messageSent(m, error); });
        tell({StoreNotice::SendNotKept, why, m.chatter, m.messageId}, false);
        return m;
    }
    // m_lastSent is set only for sends the store took. With deliveries held, completeSend later
    // decides the outcome; otherwise the message is delivered from the main queue.
    m_lastSent = m.messageId;
    if (m_holdDeliveries)
        m_held.append(m.messageId);
    else
        deliverLater(m.chatter, m.messageId);
    return m;
}

void LocalMessagingKit::deliverLater(const QString &chatter, const QString &messageId)
{
    MainQueue::async(m_life.get(), [this, chatter, messageId]() {
        // Succeeds unless sends are set to fail or nobody is logged in when the call runs.
        finishDelivery(chatter, messageId, !m_sendsFail && !m_userName.isEmpty());
    });
}

// Listeners are called directly here, since this runs from the main queue. A refused write still
// tells them, and the change waits for a retry.
void LocalMessagingKit::finishDelivery(const QString &chatter, const QString &messageId, bool succeeded)
{
    ChatMessage *m = find(chatter, messageId);
    if (!m)
        return; // removed before it left
    m->deliveryState = succeeded ? ChatMessage::Delivered : ChatMessage::Failed;
    const ChatMessage sent = *m;
    // What the service did stands; the store hears of it when it can.
    if (!keep([&] { return m_store->saveMessage(m_userName, sent); })) {
        waitToKeep(messageId);
        tellNewNotKept();
    }
    QString error;
    if (!succeeded)
        error = m_userName.isEmpty() ? QStringLiteral("not logged in")
                                     : QStringLiteral("the service is unreachable");
    const QList<Listener *> listeners = m_listeners;
    for (Listener *l : listeners)
        if (m_listeners.contains(l))
            l->messageSent(sent, error);
    if (succeeded)
        answerAsPeer(sent);
}

// Only one-to-one chats with a chatter matching the member pattern get an answer, and only while
// peers answer. The text depends on the kind and the thread's length, and arrives later as an
// ordinary received text, skipped once the member has logged off.
void LocalMessagingKit::answerAsPeer(const ChatMessage &sent)
{
    static const QRegularExpression member(QStringLiteral("^korvel[0-9]+$"));
    if (!m_peersAnswer || sent.isGroup || sent.chatter == m_userName ||
        !member.match(sent.chatter).hasMatch())
        return;
    const QString chatter = sent.chatter;
    const QString text = peerAnswer(firstKind(sent), int(m_threads.value(chatter).messages.size()));
    MainQueue::after(kPeerAnswerDelayMs, m_life.get(), [this, chatter, text] {
        if (!m_userName.isEmpty())
            receiveText(chatter, text);
    });
}

// An empty id completes the last held send. False when the id is not held or the message is gone;
// otherwise the outcome is queued.
bool LocalMessagingKit::completeSend(const QString &messageId, bool succeeded)
{
    const QString id = messageId.isEmpty() && !m_held.isEmpty() ? m_held.constLast() : messageId;
    if (!m_held.removeOne(id))
        return false;
    ChatMessage *m = findAnywhere(id);
    if (!m)
        return false;
    const QString chatter = m->chatter;
    MainQueue::async(m_life.get(),
                     [this, chatter, id, succeeded] { finishDelivery(chatter, id, succeeded); });
    return true;
}

// An unknown id answers a failed message carrying only the chatter and id, and tells listeners.
ChatMessage LocalMessagingKit::resendMessage(const QString &chatter, const QString &messageId)
{
    KitJournal::record(kKit, QStringLiteral("resend"), {{"chatter", chatter}, {"messageId", messageId}});
    ChatMessage *m = find(chatter, messageId);
    if (!m) {
        ChatMessage missing;
        missing.chatter = chatter;
        missing.messageId = messageId;
        missing.deliveryState = ChatMessage::Failed;
        notifyLater([missing](Listener *l) { l->messageSent(missing, QStringLiteral("no such message")); });
        return missing;
    }
    m->deliveryState = ChatMessage::Delivering;
    // The Delivering state is stored before the send proceeds. If the store refuses, the message
    // falls back to Failed in memory and, unlike a new send, is not marked to wait, so the stored
    // version stays as it was.
    const ChatMessage resent = *m;
    if (!keep([&] { return m_store->saveMessage(m_userName, resent); })) {
        const DiskProblem why = storeProblem();
        m = find(chatter, messageId);
        m->deliveryState = ChatMessage::Failed;
        const ChatMessage failed = *m;
        const QString error = notKeptError(why);
        notifyLater([failed, error](Listener *l) { l->messageSent(failed, error); });
        tell({StoreNotice::SendNotKept, why, chatter, messageId}, false);
        return failed;
    }
    m_lastSent = messageId;
    // A held resend moves to the end of m_held, so a completeSend with an empty id picks it.
    if (m_holdDeliveries) {
        m_held.removeAll(messageId);
        m_held.append(messageId);
    } else {
        deliverLater(chatter, messageId);
    }
    return *m;
}

// An unknown chatter or id counts as removed.
bool LocalMessagingKit::removeMessage(const QString &chatter, const QString &messageId)
{
    KitJournal::record(kKit, QStringLiteral("removeMessage"),
                       {{"chatter", chatter}, {"messageId", messageId}});
    auto it = m_threads.find(chatter);
    if (it == m_threads.end())
        return true;
    for (int i = 0; i < it->messages.size(); ++i) {
        if (it->messages.at(i).messageId == messageId) {
            // A message the store holds, even in an older version than
            // memory's, goes from the store or stays.
            if (!m_neverKept.contains(messageId) &&
                !keep([&] { return m_store->removeMessage(m_userName, messageId); })) {
                tell({StoreNotice::ChangeNotMade, storeProblem(), chatter, messageId}, false);
                return false;
            }
            m_threads[chatter].messages.removeAt(i);
            m_unkept.remove(messageId);
            m_neverKept.remove(messageId);
            m_held.removeAll(messageId);
            return true;
        }
    }
    return true;
}

// Only a message still in its thread changes; its extension is replaced, then saved or left
// waiting.
void LocalMessagingKit::saveExtension(const ChatMessage &message)
{
    if (ChatMessage *m = find(message.chatter, message.messageId)) {
        m->extension = message.extension;
        m->hasExtension = true;
        saveMessage(*m);
    }
}

// Runs on the main queue, on the stored copy when there is one, else on the given message, which
// is answered but never saved. A missing file is recovered from the service copy named in
// remotePath, and thumbnails are remade from it.
void LocalMessagingKit::fetchAttachment(const ChatMessage &message, bool thumbnail,
                                        AttachmentCompletion completion)
{
    KitJournal::record(kKit, QStringLiteral("fetchAttachment"),
                       {{"messageId", message.messageId}, {"thumbnail", thumbnail}});
    MainQueue::async(m_life.get(), [this, message, thumbnail, completion]() {
        ChatMessage *stored = find(message.chatter, message.messageId);
        if (!stored)
            stored = findAnywhere(message.messageId);
        ChatMessage answer = stored ? *stored : message;
        QString error;
        if (answer.bodies.isEmpty()) {
            error = QStringLiteral("message has no attachment");
        } else {
            ChatMessage::Body &b = answer.bodies.first();
            // The service's copy, named by the message id the store made.
            static const QRegularExpression safe(QStringLiteral("^[A-Za-z0-9_-]{1,64}\\.(jpg|png|mp4|wav)$"));
            QString serviceFile;
            if (b.remotePath.startsWith(kRemoteScheme)) {
                const QString name = b.remotePath.mid(kRemoteScheme.size());
                if (safe.match(name).hasMatch())
                    serviceFile = QDir(m_store->directory()).filePath(QStringLiteral("service/") + name);
            }
            bool ok = false;
            if (m_fetchesFail) {
                ok = false;
            } else if (thumbnail) {
                ok = !b.thumbnailPath.isEmpty() && QFileInfo::exists(b.thumbnailPath);
                // Remade only for a stored message, as only that one is saved afterwards.
                if (!ok && !serviceFile.isEmpty() && QFileInfo::exists(serviceFile) && stored)
                    ok = makeThumbnail(b.kind == ChatMessage::Video ? videoPlaceholder()
                                                                    : readPicture(serviceFile),
                                       b, answer.messageId);
            } else {
                ok = !b.localPath.isEmpty() && QFileInfo::exists(b.localPath);
                if (!ok && !serviceFile.isEmpty() && stored) {
                    const QString local =
                        importFile(serviceFile, answer.messageId, QFileInfo(serviceFile).suffix());
                    ok = !local.isEmpty();
                    if (ok)
                        b.localPath = local;
                }
            }
            (thumbnail ? b.thumbnailDownloadState : b.downloadState) =
                ok ? ChatMessage::Downloaded : ChatMessage::DownloadFailed;
            if (!ok)
                error = QStringLiteral("attachment not available");
            // Written through saveMessage, which joins the waiting writes when any are pending.
            if (stored) {
                *stored = answer;
                saveMessage(answer);
            }
        }
        if (completion)
            completion(answer, error);
    });
}

// --- Receiving ---------------------------------------------------------------

ChatMessage LocalMessagingKit::receivePrepared(ChatMessage message)
{
    // A group message belongs to its to, a one-to-one message to its sender; a zero timestamp
    // means now.
    if (message.chatter.isEmpty())
        message.chatter = message.isGroup ? message.to : message.from;
    if (message.timestamp == 0)
        message.timestamp = Clock::currentMSecsSinceEpoch();
    // Received messages are addressed to the current user, unread and delivered, whatever the
    // caller set.
    message.to = m_userName;
    message.isRead = false;
    KitJournal::record(
        kKit, QStringLiteral("receive"),
        {{"from", message.from}, {"kind", firstKind(message)}, {"messageId", message.messageId}});
    message.deliveryState = ChatMessage::Delivered;
    ensureConversation(message.chatter, message.isGroup, false);
    QList<ChatMessage> &list = m_threads[message.chatter].messages;
    // Kept in time order: a late message from the past goes where it belongs.
    auto at = std::upper_bound(list.begin(), list.end(), message.timestamp,
                               [](qint64 t, const ChatMessage &m) { return t < m.timestamp; });
    list.insert(at, message);
    // A message that came is shown whether or not the store takes it now.
    const bool kept = keep([&] { return m_store->saveMessage(m_userName, message); });
    if (!kept)
        waitToKeep(message.messageId, true);
    notifyLater([message](Listener *l) {
        l->messageReceived(message);
        l->unreadCountChanged();
    });
    // Queued after messageReceived, so listeners see the message before the notice.
    if (!kept)
        tellNewNotKept();
    return message;
}

// A missing, unsafe or already used id is replaced. Each body's files are copied in under the id:
// a picture is re-encoded into service with a thumbnail and left Downloading for a fetch or
// setDownloadState to finish; a video is copied with a placeholder thumbnail; voice is copied, or
// silence of its duration is written when no readable wave file came.
ChatMessage LocalMessagingKit::receiveMessage(ChatMessage message)
{
    if (!isSafeId(message.messageId) || findAnywhere(message.messageId))
        message.messageId = newMessageId();
    for (ChatMessage::Body &b : message.bodies) {
        b.image = QImage();
        // A peer's file names never become paths here: files are copied in under the message id.
        const QString source = b.localPath;
        b.localPath.clear();
        b.thumbnailPath.clear();
        switch (b.kind) {
        case ChatMessage::Picture:
        case ChatMessage::Video: {
            const bool video = b.kind == ChatMessage::Video;
            const QImage picture = video ? videoPlaceholder() : readPicture(source);
            // An unreadable source leaves both states failed and no paths.
            if (picture.isNull() || !QFileInfo(source).isFile()) {
                b.thumbnailDownloadState = ChatMessage::DownloadFailed;
                b.downloadState = ChatMessage::DownloadFailed;
                break;
            }
            const QString suffix = video ? QStringLiteral("mp4") : QStringLiteral("jpg");
            const QString name = message.messageId + QLatin1Char('.') + suffix;
            const QString serviceFile =
                QDir(m_store->directory()).filePath(QStringLiteral("service/") + name);
            // Removed first, because QFile::copy does not replace an existing file.
            QFile::remove(serviceFile);
            if (video)
                QFile::copy(source, serviceFile);
            else
                picture.save(serviceFile, "JPEG", 90);
            b.remotePath = kRemoteScheme + name;
            b.size = picture.size();
            makeThumbnail(picture, b, message.messageId);
            if (video)
                b.size = b.thumbnailSize;
            b.downloadState = ChatMessage::Downloading;
            if (b.displayName.isEmpty())
                b.displayName = video ? QStringLiteral("video.mp4") : QStringLiteral("image.jpg");
            break;
        }
        case ChatMessage::Voice: {
            const QString name = message.messageId + QStringLiteral(".wav");
            const QString local = QDir(attachmentDirectory()).filePath(name);
            // A voice of 3 seconds with no file gets 3 seconds of silence; a duration of 0 still
            // gives one second.
            const bool copied = QFileInfo(source).isFile() && WaveFile::durationMSecs(source) >= 0
                                    ? QFile::copy(source, local)
                                    : WaveFile::writeSilence(local, qint64(qMax(1, b.duration)) * 1000);
            b.localPath = copied ? local : QString();
            b.downloadState = copied ? ChatMessage::Downloaded : ChatMessage::DownloadFailed;
            if (copied) {
                QFile::copy(local, QDir(m_store->directory()).filePath(QStringLiteral("service/") + name));
                b.remotePath = kRemoteScheme + name;
            }
            if (b.displayName.isEmpty())
                b.displayName = QStringLiteral("audio chat");
            break;
        }
        default:
            break;
        }
    }
    return receivePrepared(message);
}

// Builds a one-body message from a sender and receives it as a one-to-one message.
ChatMessage LocalMessagingKit::receiveBody(const QString &from, const ChatMessage::Body &body)
{
    ChatMessage m;
    m.from = from;
    m.bodies << body;
    return receiveMessage(m);
}

ChatMessage LocalMessagingKit::receiveText(const QString &from, const QString &text)
{
    ChatMessage::Body b;
    b.kind = ChatMessage::Text;
    b.text = text;
    return receiveBody(from, b);
}

ChatMessage LocalMessagingKit::receivePicture(const QString &from, const QString &file)
{
    ChatMessage::Body b;
    b.kind = ChatMessage::Picture;
    b.localPath = file;
    return receiveBody(from, b);
}

ChatMessage LocalMessagingKit::receiveVideo(const QString &from, const QString &file)
{
    ChatMessage::Body b;
    b.kind = ChatMessage::Video;
    b.localPath = file;
    return receiveBody(from, b);
}

ChatMessage LocalMessagingKit::receiveVoice(const QString &from, int seconds)
{
    ChatMessage::Body b;
    b.kind = ChatMessage::Voice;
    // Under one second rounds up to one.
    b.duration = qMax(1, seconds);
    return receiveBody(from, b);
}

ChatMessage LocalMessagingKit::receiveLocation(const QString &from, double latitude, double longitude,
                                               const QString &address)
{
    ChatMessage::Body b;
    b.kind = ChatMessage::Location;
    b.latitude = latitude;
    b.longitude = longitude;
    b.address = address;
    return receiveBody(from, b);
}

// Commands are only told to listeners: they join no thread and are never stored, and their id is
// always new.
void LocalMessagingKit::receiveCommand(const QString &from, const QString &action)
{
    ChatMessage m;
    m.messageId = newMessageId();
    m.from = from;
    m.chatter = from;
    m.to = m_userName;
    m.timestamp = Clock::currentMSecsSinceEpoch();
    m.deliveryState = ChatMessage::Delivered;
    ChatMessage::Body b;
    b.kind = ChatMessage::Command;
    b.text = action;
    m.bodies << b;
    KitJournal::record(kKit, QStringLiteral("receiveCommand"), {{"from", from}});
    notifyLater([m](Listener *l) { l->commandMessageReceived(m); });
}

// A new request from the same name replaces the older one; an empty name is told to listeners but
// not stored.
void LocalMessagingKit::receiveBuddyRequest(const QString &userName, const QString &message)
{
    KitJournal::record(kKit, QStringLiteral("receiveBuddyRequest"),
                       {{"userName", userName}, {"hasMessage", !message.isNull()}});
    if (!userName.isEmpty()) {
        for (int i = int(m_pendingRequests.size()) - 1; i >= 0; --i)
            if (m_pendingRequests.at(i).first == userName)
                m_pendingRequests.removeAt(i);
        m_pendingRequests.append({userName, message});
        savePendingRequests();
    }
    notifyLater([userName, message](Listener *l) { l->buddyRequestReceived(userName, message); });
}

// --- Control surface -----------------------------------------------------------

void LocalMessagingKit::setHoldsDeliveries(bool hold)
{
    // Only sends made after this are held; ones already queued still deliver.
    m_holdDeliveries = hold;
}

void LocalMessagingKit::setSendsFail(bool fail)
{
    // Read when a queued delivery runs, so it also fails sends made just before.
    m_sendsFail = fail;
}

// Sets the first body's state, saves it and tells listeners with the given error; false for an
// unknown id or a message without bodies.
bool LocalMessagingKit::setDownloadState(const QString &messageId, bool thumbnail, int state,
                                         const QString &error)
{
    ChatMessage *m = findAnywhere(messageId);
    if (!m || m->bodies.isEmpty())
        return false;
    ChatMessage::Body &b = m->bodies.first();
    (thumbnail ? b.thumbnailDownloadState : b.downloadState) = state;
    saveMessage(*m);
    const ChatMessage changed = *m;
    notifyLater([changed, error](Listener *l) { l->attachmentChanged(changed, error); });
    return true;
}

void LocalMessagingKit::setFetchesFail(bool fail)
{
    m_fetchesFail = fail;
}

// Taken by the next stopRecording, which reports this code instead of a result.
void LocalMessagingKit::setNextRecordingError(int code)
{
    m_nextRecordingError = code;
}

void LocalMessagingKit::setPeersAnswer(bool answer)
{
    m_peersAnswer = answer;
}

// Replaces the list and stores it whole.
void LocalMessagingKit::setBuddies(const QList<ChatBuddy> &buddies)
{
    m_buddies = buddies;
    saveBuddies();
    notifyLater([](Listener *l) { l->buddyListChanged(); });
}

void LocalMessagingKit::setBuddyListFetchError(const QString &error)
{
    m_buddyFetchError = error;
}

void LocalMessagingKit::setRemoveBuddyError(const QString &error)
{
    m_removeBuddyError = error;
}

void LocalMessagingKit::setAcceptError(const QString &error)
{
    m_acceptError = error;
}

void LocalMessagingKit::setRejectError(const QString &error)
{
    m_rejectError = error;
}

void LocalMessagingKit::setGroups(const QList<ChatGroup> &groups)
{
    m_groups = groups;
    notifyLater([](Listener *l) { l->groupListChanged(); });
}

void LocalMessagingKit::setIgnoredGroupIds(const QStringList &ids)
{
    m_ignoredGroups = ids;
}

void LocalMessagingKit::setPushOptions(const ChatPushOptions &options)
{
    m_pushOptions = options;
}

void LocalMessagingKit::raiseLoggedInElsewhere()
{
    notifyLater([](Listener *l) { l->loggedInElsewhere(); });
}

void LocalMessagingKit::raiseRemovedFromServer()
{
    notifyLater([](Listener *l) { l->removedFromServer(); });
}

void LocalMessagingKit::raiseLoginFailure(const QString &error)
{
    const QString user = m_userName;
    notifyLater([user, error](Listener *l) { l->loginFinished(user, error); });
}

// Queued one after the other, so listeners see the start before the end.
void LocalMessagingKit::raiseReconnection(const QString &error)
{
    notifyLater([](Listener *l) { l->reconnectionWillStart(); });
    notifyLater([error](Listener *l) { l->reconnectionFinished(error); });
}

void LocalMessagingKit::raiseRemovedByBuddy(const QString &userName)
{
    m_buddies.removeIf([&](const ChatBuddy &b) { return b.userName == userName; });
    saveBuddies();
    notifyLater([userName](Listener *l) { l->removedByBuddy(userName); });
}

void LocalMessagingKit::raiseBuddyRequestRefused(const QString &userName)
{
    for (ChatBuddy &b : m_buddies)
        if (b.userName == userName)
            b.pendingApproval = false;
    saveBuddies();
    notifyLater([userName](Listener *l) { l->buddyRequestRefused(userName); });
}

// Marks every entry of that name as following both ways, adding one when none exists.
void LocalMessagingKit::becomeFriends(const QString &userName)
{
    bool found = false;
    for (ChatBuddy &b : m_buddies) {
        if (b.userName == userName) {
            b.followState = ChatBuddy::Both;
            b.pendingApproval = false;
            found = true;
        }
    }
    if (!found)
        m_buddies.append({userName, ChatBuddy::Both, false});
    saveBuddies();
}

void LocalMessagingKit::raiseBuddyRequestAccepted(const QString &userName)
{
    becomeFriends(userName);
    notifyLater([userName](Listener *l) {
        l->buddyRequestAccepted(userName);
        l->buddyListChanged();
    });
}

void LocalMessagingKit::raiseGroupInvitation(const QString &groupId, const QString &inviter,
                                             const QString &message)
{
    notifyLater([=](Listener *l) { l->groupInvitationReceived(groupId, inviter, message); });
}

void LocalMessagingKit::raiseGroupInvitationRefused(const QString &groupId, const QString &invitee,
                                                    const QString &reason)
{
    notifyLater([=](Listener *l) { l->groupInvitationRefused(groupId, invitee, reason); });
}

void LocalMessagingKit::raiseJoinApplication(const QString &groupId, const QString &groupName,
                                             const QString &applicant, const QString &reason)
{
    notifyLater([=](Listener *l) { l->joinApplicationReceived(groupId, groupName, applicant, reason); });
}

void LocalMessagingKit::raiseJoinApplicationAccepted(const QString &groupId, const QString &groupName)
{
    notifyLater([=](Listener *l) { l->joinApplicationAccepted(groupId, groupName); });
}

// Only the group list changes; the group's thread stays.
void LocalMessagingKit::raiseRemovedFromGroup(const QString &groupId)
{
    m_groups.removeIf([&](const ChatGroup &g) { return g.groupId == groupId; });
    notifyLater([groupId](Listener *l) { l->removedFromGroup(groupId); });
}

// Unlike receiveMessage, attachments are not copied and messages are appended at the end, not
// placed by time. The whole batch is stored in one transaction, or waits as never kept.
void LocalMessagingKit::raiseOfflineMessages(const QList<ChatMessage> &messages)
{
    notifyLater([](Listener *l) { l->offlineMessagesWillArrive(); });
    QList<ChatMessage> stored;
    for (const ChatMessage &m : messages) {
        ChatMessage copy = m;
        if (!isSafeId(copy.messageId) || findAnywhere(copy.messageId))
            copy.messageId = newMessageId();
        if (copy.chatter.isEmpty())
            copy.chatter = copy.from;
        copy.to = m_userName;
        copy.isRead = false;
        copy.deliveryState = ChatMessage::Delivered;
        ensureConversation(copy.chatter, copy.isGroup, false);
        m_threads[copy.chatter].messages.append(copy);
        stored.append(copy);
    }
    // An empty batch needs no write and counts as kept.
    const bool kept = stored.isEmpty() || keep([&] { return m_store->saveMessages(m_userName, stored); });
    if (!kept)
        for (const ChatMessage &m : std::as_const(stored))
            waitToKeep(m.messageId, true);
    notifyLater([stored](Listener *l) {
        l->offlineMessagesArrived(stored);
        l->unreadCountChanged();
    });
    if (!kept)
        tellNewNotKept();
}

// --- Voice ---------------------------------------------------------------------

ChatError LocalMessagingKit::startRecording()
{
    KitJournal::record(kKit, QStringLiteral("startRecording"));
    // A recording already running is cancelled before a new one starts.
    if (m_recording.recorder && m_recording.recorder->isRecording())
        m_recording.recorder->cancel();
    m_recording = Recording();
    std::unique_ptr<AudioRecorder> recorder = AudioRecorder::create();
    const QString path =
        QDir(m_store->directory()).filePath(QStringLiteral("recordings/%1.wav").arg(newMessageId()));
    QString why;
    if (!recorder->start(path, &why)) {
        Log::line(lcKits(), QStringLiteral("recorder: %1").arg(why));
        return {ChatError::kRecordFailed, QStringLiteral("录音失败了")};
    }
    m_recording.recorder = std::move(recorder);
    m_recording.path = path;
    m_recording.startedAt = Clock::monotonicMSecs();
    return {};
}

void LocalMessagingKit::stopRecording(VoiceCompletion completion)
{
    KitJournal::record(kKit, QStringLiteral("stopRecording"));
    ChatMessage::Body voice;
    ChatError error;
    // A forced error is taken once and wins over a real stop.
    const int forced = std::exchange(m_nextRecordingError, 0);
    // The recording is moved out first, so the kit is idle again whatever the outcome.
    Recording recording = std::move(m_recording);
    m_recording = Recording();
    const bool started = recording.recorder && recording.recorder->isRecording();
    if (forced != 0) {
        if (started)
            recording.recorder->cancel();
        error.code = forced;
    } else if (!started) {
        error.code = ChatError::kRecordNotStarted;
    } else {
        const qint64 length = Clock::monotonicMSecs() - recording.startedAt;
        QString why;
        if (!recording.recorder->stop(&why)) {
            Log::line(lcKits(), QStringLiteral("recorder: %1").arg(why));
            QFile::remove(recording.path);
            error.code = ChatError::kRecordFailed;
        } else if (length < 1000) {
            QFile::remove(recording.path);
            error.code = ChatError::kRecordTooShort;
        } else {
            voice.kind = ChatMessage::Voice;
            voice.localPath = recording.path;
            voice.duration = int(qMax<qint64>(1, (length + 500) / 1000));
            voice.displayName = QStringLiteral("audio chat");
            voice.downloadState = ChatMessage::Downloaded;
        }
    }
    switch (error.code) {
    case ChatError::kRecordTooShort:
        error.description = QStringLiteral("录音时间过短，没办法记录");
        break;
    case ChatError::kRecordNotStarted:
        error.description = QStringLiteral("录音没有开始");
        break;
    case 0:
        break;
    default:
        error.description = QStringLiteral("录音失败了");
        break;
    }
    // The completion runs on the main queue after this call returns, with an empty body on any
    // error.
    MainQueue::async(m_life.get(), [completion, voice, error] {
        if (completion)
            completion(voice, error);
    });
}

void LocalMessagingKit::cancelRecording()
{
    KitJournal::record(kKit, QStringLiteral("cancelRecording"));
    if (m_recording.recorder)
        m_recording.recorder->cancel();
    m_recording = Recording();
}

bool LocalMessagingKit::isRecording() const
{
    return m_recording.recorder && m_recording.recorder->isRecording();
}

double LocalMessagingKit::recordingLevel() const
{
    return m_recording.recorder ? m_recording.recorder->level() : 0.0;
}

void LocalMessagingKit::playVoice(const ChatMessage::Body &voice, Completion completion)
{
    KitJournal::record(kKit, QStringLiteral("playVoice"), {{"seconds", voice.duration}});
    // A missing file fails at once, queued, without making a player.
    if (voice.localPath.isEmpty() || !QFileInfo(voice.localPath).isFile()) {
        MainQueue::async(m_life.get(), [completion] {
            if (completion)
                completion(QStringLiteral("the sound is not on this device"));
        });
        return;
    }
    if (!m_player)
        m_player = AudioPlayer::create();
    // The player answers a stopped sound inside the call; the caller hears it afterwards.
    QPointer<QObject> life = m_life.get();
    m_player->play(voice.localPath, [life, completion](const QString &error) {
        if (!life)
            return;
        MainQueue::async(life, [completion, error] {
            if (completion)
                completion(error);
        });
    });
}

void LocalMessagingKit::stopPlaying()
{
    if (m_player && m_player->isPlaying()) {
        KitJournal::record(kKit, QStringLiteral("stopPlaying"));
        m_player->stop();
    }
}

bool LocalMessagingKit::isPlaying() const
{
    return m_player && m_player->isPlaying();
}

void LocalMessagingKit::setProximitySensorEnabled(bool enabled)
{
    AudioSession::shared().setProximityMonitoringEnabled(enabled);
}

bool LocalMessagingKit::isProximitySensorEnabled() const
{
    return AudioSession::shared().isProximityMonitoringEnabled();
}

void LocalMessagingKit::setAudioOutput(int output)
{
    // Any value but Earpiece sends the sound to the speaker.
    AudioSession::shared().overrideOutput(output == Earpiece ? AudioSession::Earpiece
                                                             : AudioSession::Speaker);
}
