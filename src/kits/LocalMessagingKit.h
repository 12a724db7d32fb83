#pragma once

#include "MessagingKit.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <functional>
#include <memory>

class AudioPlayer;
class AudioRecorder;
class LocalMessageStore;
class Timer;

// The messaging client of this machine: no service behind it. It keeps each
// account's conversations, messages and buddies in SQLite in its own folder
// (attachments beside it under names it makes), delivers what is sent and
// answers every request the way the service would for a reachable peer.
//
// What it cannot write it keeps in memory, and writes as soon as the store
// takes it again (tried quietly now and then); what it cannot read at all it
// reads again once it can. Its listeners hear of both (storeNotice).
//
// For a person trying the app (the setting "chatPeersAnswer"), the members
// written to answer a message after a short while. Tests and the driver use
// the control surface below instead: deliver a message, hold or fail a send,
// change a download state, raise an event of the service.
class LocalMessagingKit : public MessagingKit
{
public:
    LocalMessagingKit();
    explicit LocalMessagingKit(const QString &storageDirectory);
    ~LocalMessagingKit() override;

    // Where new kits keep their data (tests point it at their own folder); an
    // empty text returns to "messaging" in the app's data folder.
    static void setStorageDirectory(const QString &directory);
    static QString storageDirectory();

    void registerApp(const QString &appKey, const QString &certificateName) override;
    void setAutoFetchBuddyList(bool on) override;
    void addListener(Listener *listener) override;
    void removeListener(Listener *listener) override;
    void forwardLaunch(const QVariantMap &options) override;
    void forwardAppEvent(AppEvent event) override;
    void forwardDeviceToken(const QByteArray &token) override;
    void forwardRegistrationFailure(const QString &error) override;
    void forwardRemoteNotification(const QVariantMap &payload) override;
    void forwardLocalNotification(const QVariantMap &payload) override;

    QVariantMap loginInfo() const override;
    void loginWithUsername(const QString &userName, Completion completion) override;
    void logoff(Completion completion) override;
    int connectionState() const override { return m_connectionState; }

    QList<ChatBuddy> buddyList() const override;
    void fetchBuddyList(Completion completion) override;
    QString addBuddy(const QString &userName, const QString &message) override;
    QString acceptBuddyRequest(const QString &userName) override;
    QString rejectBuddyRequest(const QString &userName, const QString &reason) override;
    QString removeBuddy(const QString &userName) override;
    QString blockBuddy(const QString &userName) override;

    QList<ChatGroup> groupList() const override { return m_groups; }
    QStringList ignoredGroupIds() const override { return m_ignoredGroups; }
    QString acceptGroupInvitation(const QString &groupId) override;
    QString acceptJoinApplication(const QString &groupId, const QString &groupName,
                                  const QString &applicant) override;
    void rejectGroupInvitation(const QString &groupId, const QString &inviter,
                               const QString &reason) override;
    void rejectJoinApplication(const QString &groupId, const QString &groupName, const QString &applicant,
                               const QString &reason) override;

    ChatPushOptions pushOptions() const override { return m_pushOptions; }
    void playNewMessageSound() override;
    void playVibration() override;

    ChatConversation conversation(const QString &chatter, bool isGroup) override;
    QList<ChatConversation> conversations() const override;
    bool removeConversation(const QString &chatter, bool withMessages) override;
    void markAllRead(const QString &chatter) override;
    int totalUnreadCount() const override;
    QList<ChatMessage> messages(const QString &chatter, int count, qint64 beforeMSecs) const override;
    ChatMessage sendMessage(const ChatMessage &draft) override;
    ChatMessage resendMessage(const QString &chatter, const QString &messageId) override;
    bool removeMessage(const QString &chatter, const QString &messageId) override;
    void saveExtension(const ChatMessage &message) override;
    void fetchAttachment(const ChatMessage &message, bool thumbnail,
                         AttachmentCompletion completion) override;

    ChatError startRecording() override;
    void stopRecording(VoiceCompletion completion) override;
    void cancelRecording() override;
    bool isRecording() const override;
    double recordingLevel() const override;
    void playVoice(const ChatMessage::Body &voice, Completion completion) override;
    void stopPlaying() override;
    bool isPlaying() const override;
    void setProximitySensorEnabled(bool enabled) override;
    bool isProximitySensorEnabled() const override;
    void setAudioOutput(int output) override;

    // --- Control surface: what the service would push to this device --------
    void setLoginUserName(const QString &userName);
    // A message from another member arrives (its files are copied in under names
    // made here). Returns the message as stored.
    ChatMessage receiveMessage(ChatMessage message);
    ChatMessage receiveText(const QString &from, const QString &text);
    // A picture or video file as the peer's; its full file stays "on the service"
    // until fetched, the thumbnail arrives at once. Null message id when unreadable.
    ChatMessage receivePicture(const QString &from, const QString &file);
    ChatMessage receiveVideo(const QString &from, const QString &file);
    ChatMessage receiveVoice(const QString &from, int seconds);
    ChatMessage receiveLocation(const QString &from, double latitude, double longitude,
                                const QString &address);
    void receiveCommand(const QString &from, const QString &action);
    void receiveBuddyRequest(const QString &userName, const QString &message);

    // Sends wait at "being delivered" until completeSend (the driver's "fail or
    // succeed the last send"); off: they are delivered on the next turn.
    void setHoldsDeliveries(bool hold);
    // Ends a held send (the newest when the id is empty); false when none waits.
    bool completeSend(const QString &messageId, bool succeeded);
    QString lastSentMessageId() const { return m_lastSent; }
    // Every send from now on fails (the service unreachable).
    void setSendsFail(bool fail);
    // Sets the download state of a message's attachment or thumbnail and reports
    // the change as the service does.
    bool setDownloadState(const QString &messageId, bool thumbnail, int state,
                          const QString &error = QString());
    // The next fetches of attachments fail.
    void setFetchesFail(bool fail);
    // The next stopRecording ends with this recorder error (0: none).
    void setNextRecordingError(int code);
    // Turns the peers' answers on or off (the setting gives the start value).
    void setPeersAnswer(bool answer);

    // Social side, as the service would have it.
    void setBuddies(const QList<ChatBuddy> &buddies);
    void setBuddyListFetchError(const QString &error);
    void setRemoveBuddyError(const QString &error);
    void setAcceptError(const QString &error);
    void setRejectError(const QString &error);
    void setGroups(const QList<ChatGroup> &groups);
    void setIgnoredGroupIds(const QStringList &ids);
    void setPushOptions(const ChatPushOptions &options);
    void setConnectionState(int state);
    // The service's account events.
    void raiseLoggedInElsewhere();
    void raiseRemovedFromServer();
    void raiseLoginFailure(const QString &error);
    void raiseReconnection(const QString &error);
    void raiseRemovedByBuddy(const QString &userName);
    void raiseBuddyRequestRefused(const QString &userName);
    void raiseBuddyRequestAccepted(const QString &userName);
    void raiseGroupInvitation(const QString &groupId, const QString &inviter, const QString &message);
    void raiseGroupInvitationRefused(const QString &groupId, const QString &invitee, const QString &reason);
    void raiseJoinApplication(const QString &groupId, const QString &groupName, const QString &applicant,
                              const QString &reason);
    void raiseJoinApplicationAccepted(const QString &groupId, const QString &groupName);
    void raiseRemovedFromGroup(const QString &groupId);
    void raiseOfflineMessages(const QList<ChatMessage> &messages);

    // What the client did that a person would hear or feel (tests read it).
    int soundsPlayed() const { return m_sounds; }
    int vibrations() const { return m_vibrations; }
    QStringList blockedBuddies() const { return m_blocked; }
    QString attachmentDirectory() const;

private:
    struct Thread
    {
        bool isGroup = false;
        // A conversation removed without its messages is no longer listed; a new
        // message lists it again, with its history.
        bool listed = true;
        QList<ChatMessage> messages;
    };
    struct Recording
    {
        std::unique_ptr<AudioRecorder> recorder;
        QString path;
        qint64 startedAt = 0;
    };

    // What is kept of the account of m_userName, read afresh; what only
    // memory held of it comes back on top.
    void loadAccount();
    bool readAccount();
    // The account's messages and conversations only memory holds, set apart
    // while another account is read.
    void park();
    void unpark();
    void failSendsLeftInFlight();
    // `work` (store calls), together with everything that waits to be written,
    // in one transaction; false when the store refused it. Nothing waiting
    // and nothing to do is a question to the store all the same.
    bool keep(const std::function<bool()> &work = {});
    bool writeWaiting();
    bool somethingWaits() const;
    // The message as it is now is kept, or waits to be: the store is tried
    // unless a write already waits (it is tried again quietly anyway).
    void saveMessage(const ChatMessage &message);
    // The message as it is now waits to be written: a change to one the
    // store holds, or (`neverKept`) a message the store has no version of.
    void waitToKeep(const QString &messageId, bool neverKept = false);
    void tellNewNotKept();
    void tell(const StoreNotice &notice, bool waits);
    void retryLater();
    void retry();
    DiskProblem storeProblem() const;
    void saveBuddies();
    // Both sides follow each other, whichever side accepted.
    void becomeFriends(const QString &userName);
    void savePendingRequests();
    ChatConversation snapshot(const QString &chatter, const Thread &thread) const;
    ChatMessage *find(const QString &chatter, const QString &messageId);
    ChatMessage *findAnywhere(const QString &messageId);
    // Lists the conversation; written at once, or with the message that
    // follows when `withNext`.
    void ensureConversation(const QString &chatter, bool isGroup, bool withNext = false);
    void deliverLater(const QString &chatter, const QString &messageId);
    void finishDelivery(const QString &chatter, const QString &messageId, bool succeeded);
    void answerAsPeer(const ChatMessage &sent);
    QString newMessageId() const;
    QString importFile(const QString &source, const QString &messageId, const QString &suffix) const;
    bool makeThumbnail(const QImage &image, ChatMessage::Body &body, const QString &messageId) const;
    bool prepareOutgoing(ChatMessage &m);
    ChatMessage receivePrepared(ChatMessage message);
    // A message of one body from another member, made the way receiveMessage expects.
    ChatMessage receiveBody(const QString &from, const ChatMessage::Body &body);
    template <typename Fn> void notifyLater(Fn fn);

    std::unique_ptr<QObject> m_life; // drops queued work once the kit is gone
    std::unique_ptr<LocalMessageStore> m_store;
    QList<Listener *> m_listeners;
    QString m_userName;
    int m_connectionState = Connected;
    QList<ChatBuddy> m_buddies;
    QList<QPair<QString, QString>> m_pendingRequests; // received, not answered yet
    QHash<QString, Thread> m_threads;
    QStringList m_order; // conversation creation order, for stable listing
    QList<ChatGroup> m_groups;
    QStringList m_ignoredGroups;
    QStringList m_blocked;
    ChatPushOptions m_pushOptions;

    // Kept in memory only, for now: messages (by id) and conversations of
    // the account read, and what other accounts left so while this one is.
    struct Parked
    {
        QList<QPair<QString, bool>> conversations; // chatter, group flag
        QList<ChatMessage> messages;
    };
    QSet<QString> m_unkept;
    // Those of m_unkept the store holds no version of: they were never
    // written. Only these go from memory alone; a message the store holds
    // in an older version is removed from the store or stays.
    QSet<QString> m_neverKept;
    QSet<QString> m_unkeptConversations;
    QHash<QString, Parked> m_parked;
    // The account's history could not be read; tried again until it can.
    bool m_historyUnreadable = false;
    bool m_newNotKeptTold = false;
    QList<StoreNotice> m_waitingNotices;
    Timer *m_retry = nullptr;

    bool m_holdDeliveries = false;
    bool m_sendsFail = false;
    bool m_fetchesFail = false;
    bool m_peersAnswer = false;
    QStringList m_held;
    QString m_lastSent;
    QString m_buddyFetchError;
    QString m_removeBuddyError;
    QString m_acceptError;
    QString m_rejectError;

    Recording m_recording;
    int m_nextRecordingError = 0;
    std::unique_ptr<AudioPlayer> m_player;
    int m_sounds = 0;
    int m_vibrations = 0;
};
