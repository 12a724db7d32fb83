#pragma once

#include "ChatBuddy.h"
#include "ChatConversation.h"
#include "ChatError.h"
#include "ChatGroup.h"
#include "ChatMessage.h"
#include "ChatPushOptions.h"
#include "platform/DiskProblem.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <functional>

// The instant-messaging client as the app uses it. Errors are texts: a null
// QString means success. Completions and listener events arrive on the main
// thread, after the call that caused them has returned.
//
// Nothing here says where messages live or how they travel: the local client
// keeps them on this machine, a network client would keep them with a service.
class MessagingKit
{
public:
    enum class AppEvent
    {
        WillResignActive,
        DidEnterBackground,
        WillEnterForeground,
        DidBecomeActive,
        WillTerminate
    };

    // Connection state as the service reports it.
    enum ConnectionState
    {
        Connected = 0,
        Disconnected = 1
    };

    // Output of played sound.
    enum AudioOutput
    {
        Earpiece = 0,
        Speaker = 1
    };

    // What the client tells its listeners about keeping the messages.
    struct StoreNotice
    {
        enum Kind
        {
            // A message the member sent could not be kept, so it was not sent:
            // it stands failed, for the member to send again.
            SendNotKept,
            // A removal the member asked for was not made; nothing changed.
            ChangeNotMade,
            // Messages that came, or news of them, are shown but not kept yet:
            // they are kept as soon as the store takes them again. Told once
            // until then.
            NewNotKept,
            // The history cannot be read now; HistoryBack follows once it can,
            // and every listener that comes meanwhile hears it again.
            HistoryUnreadable,
            HistoryBack,
            // The history could not be read at all: it was put aside whole and a
            // new one begun.
            HistorySetAside
        };
        Kind kind = SendNotKept;
        // Why, as the disk where the client keeps the messages gave it.
        DiskProblem problem = DiskProblem::None;
        QString chatter;   // the conversation concerned, when one is
        QString messageId; // the message concerned, when one is
    };

    // Chat, account and device events. Every method has an empty default so a
    // listener takes only what it needs.
    class Listener
    {
    public:
        virtual ~Listener() = default;

        // Messages
        virtual void messageSent(const ChatMessage &message, const QString &error)
        {
            Q_UNUSED(message)
            Q_UNUSED(error)
        }
        virtual void messageReceived(const ChatMessage &message) { Q_UNUSED(message) }
        // A pass-through (command) message: no row, only the event.
        virtual void commandMessageReceived(const ChatMessage &message) { Q_UNUSED(message) }
        // A picture's, video's or voice's download state changed.
        virtual void attachmentChanged(const ChatMessage &message, const QString &error)
        {
            Q_UNUSED(message)
            Q_UNUSED(error)
        }
        virtual void attachmentProgress(const ChatMessage &message, double progress)
        {
            Q_UNUSED(message)
            Q_UNUSED(progress)
        }
        virtual void unreadCountChanged() {}
        virtual void conversationListChanged() {}
        // Answers true when it told the member, who is told each notice once:
        // the listeners there are hear it until one tells (HistoryBack, which
        // tells nothing, reaches them all). NewNotKept and HistorySetAside
        // wait, when no listener told the member, for the next listener that
        // comes.
        virtual bool storeNotice(const StoreNotice &notice)
        {
            Q_UNUSED(notice)
            return false;
        }
        virtual void offlineMessagesWillArrive() {}
        virtual void offlineMessagesArrived(const QList<ChatMessage> &messages) { Q_UNUSED(messages) }

        // Account and connection
        virtual void connectionStateChanged(int state) { Q_UNUSED(state) }
        virtual void loginFinished(const QString &userName, const QString &error)
        {
            Q_UNUSED(userName)
            Q_UNUSED(error)
        }
        virtual void loggedInElsewhere() {}
        virtual void removedFromServer() {}
        virtual void reconnectionWillStart() {}
        virtual void reconnectionFinished(const QString &error) { Q_UNUSED(error) }

        // Buddies
        virtual void buddyRequestReceived(const QString &userName, const QString &message)
        {
            Q_UNUSED(userName)
            Q_UNUSED(message)
        }
        virtual void buddyListChanged() {}
        // The other side accepted the member's request, or refused it.
        virtual void buddyRequestAccepted(const QString &userName) { Q_UNUSED(userName) }
        virtual void buddyRequestRefused(const QString &userName) { Q_UNUSED(userName) }
        // The member's acceptance of a request went through.
        virtual void buddyAcceptanceSucceeded(const QString &userName) { Q_UNUSED(userName) }
        // A buddy removed the member.
        virtual void removedByBuddy(const QString &userName) { Q_UNUSED(userName) }

        // Groups
        virtual void groupListChanged() {}
        virtual void removedFromGroup(const QString &groupId) { Q_UNUSED(groupId) }
        virtual void groupInvitationReceived(const QString &groupId, const QString &inviter,
                                             const QString &message)
        {
            Q_UNUSED(groupId)
            Q_UNUSED(inviter)
            Q_UNUSED(message)
        }
        virtual void groupInvitationRefused(const QString &groupId, const QString &invitee,
                                            const QString &reason)
        {
            Q_UNUSED(groupId)
            Q_UNUSED(invitee)
            Q_UNUSED(reason)
        }
        virtual void joinApplicationReceived(const QString &groupId, const QString &groupName,
                                             const QString &applicant, const QString &reason)
        {
            Q_UNUSED(groupId)
            Q_UNUSED(groupName)
            Q_UNUSED(applicant)
            Q_UNUSED(reason)
        }
        virtual void joinApplicationAccepted(const QString &groupId, const QString &groupName)
        {
            Q_UNUSED(groupId)
            Q_UNUSED(groupName)
        }

        // Device
        virtual void recordingInterrupted() {}
        virtual void proximityChanged(bool near) { Q_UNUSED(near) }
    };

    using Completion = std::function<void(const QString &error)>;
    using AttachmentCompletion = std::function<void(const ChatMessage &message, const QString &error)>;
    // A finished recording: the voice body to send, or the recorder's error.
    using VoiceCompletion = std::function<void(const ChatMessage::Body &voice, const ChatError &error)>;

    virtual ~MessagingKit() = default;

    // Start-up and the application's life.
    virtual void registerApp(const QString &appKey, const QString &certificateName) = 0;
    virtual void setAutoFetchBuddyList(bool on) = 0;
    virtual void addListener(Listener *listener) = 0;
    virtual void removeListener(Listener *listener) = 0;
    virtual void forwardLaunch(const QVariantMap &options) = 0;
    virtual void forwardAppEvent(AppEvent event) = 0;
    virtual void forwardDeviceToken(const QByteArray &token) = 0;
    virtual void forwardRegistrationFailure(const QString &error) = 0;
    virtual void forwardRemoteNotification(const QVariantMap &payload) = 0;
    virtual void forwardLocalNotification(const QVariantMap &payload) = 0;

    // The account: "username" of the login information is empty without a login.
    virtual QVariantMap loginInfo() const = 0;
    // Logs in as the user; the member's conversations and buddies come with it.
    // The completion runs once, on the main thread.
    virtual void loginWithUsername(const QString &userName, Completion completion) = 0;
    // The completion runs exactly once per call, on the main thread, whatever the outcome.
    virtual void logoff(Completion completion) = 0;
    virtual int connectionState() const = 0;

    // Buddies; these answer at once.
    virtual QList<ChatBuddy> buddyList() const = 0;
    // Asks the service for the buddy list again; buddyList() holds it once the completion runs.
    virtual void fetchBuddyList(Completion completion) = 0;
    virtual QString addBuddy(const QString &userName, const QString &message) = 0;
    virtual QString acceptBuddyRequest(const QString &userName) = 0;
    virtual QString rejectBuddyRequest(const QString &userName, const QString &reason) = 0;
    virtual QString removeBuddy(const QString &userName) = 0;
    virtual QString blockBuddy(const QString &userName) = 0;

    // Groups.
    virtual QList<ChatGroup> groupList() const = 0;
    virtual QStringList ignoredGroupIds() const = 0;
    virtual QString acceptGroupInvitation(const QString &groupId) = 0;
    virtual QString acceptJoinApplication(const QString &groupId, const QString &groupName,
                                          const QString &applicant) = 0;
    virtual void rejectGroupInvitation(const QString &groupId, const QString &inviter,
                                       const QString &reason) = 0;
    virtual void rejectJoinApplication(const QString &groupId, const QString &groupName,
                                       const QString &applicant, const QString &reason) = 0;

    // Notifications of new messages.
    virtual ChatPushOptions pushOptions() const = 0;
    virtual void playNewMessageSound() = 0;
    virtual void playVibration() = 0;

    // Conversations and messages.
    virtual ChatConversation conversation(const QString &chatter, bool isGroup) = 0; // made when absent
    virtual QList<ChatConversation> conversations() const = 0;
    // A conversation the store refuses to remove stays: the answer is false,
    // and ChangeNotMade follows.
    virtual bool removeConversation(const QString &chatter, bool withMessages) = 0;
    // Messages the store refuses to mark stay unread.
    virtual void markAllRead(const QString &chatter) = 0;
    virtual int totalUnreadCount() const = 0;
    // At most `count` messages older than beforeMSecs, oldest first.
    virtual QList<ChatMessage> messages(const QString &chatter, int count, qint64 beforeMSecs) const = 0;
    // Takes chatter, group flag and bodies from the draft; answers the message as
    // stored (id, sender, time, state). messageSent follows on the main thread.
    // An attachment's file is taken in before this returns: the caller may
    // remove its own file afterwards.
    // A message that cannot be kept is not sent: it is answered failed, and
    // messageSent and a SendNotKept notice follow.
    virtual ChatMessage sendMessage(const ChatMessage &draft) = 0;
    virtual ChatMessage resendMessage(const QString &chatter, const QString &messageId) = 0;
    // False when the message is still kept: the store refused to remove it
    // (a ChangeNotMade notice follows). A message the client does not hold is
    // as good as removed.
    virtual bool removeMessage(const QString &chatter, const QString &messageId) = 0;
    virtual void saveExtension(const ChatMessage &message) = 0;
    // The picture, video or sound of a message (or its thumbnail); the completion
    // gets the message with the new download state and local path.
    virtual void fetchAttachment(const ChatMessage &message, bool thumbnail,
                                 AttachmentCompletion completion) = 0;

    // Voice: recording, playing and the phone's proximity and output.
    virtual ChatError startRecording() = 0;
    virtual void stopRecording(VoiceCompletion completion) = 0;
    virtual void cancelRecording() = 0;
    virtual bool isRecording() const = 0;
    // 0 (silence) to 1.
    virtual double recordingLevel() const = 0;
    // The completion runs once when the sound ends, is stopped or fails.
    virtual void playVoice(const ChatMessage::Body &voice, Completion completion) = 0;
    virtual void stopPlaying() = 0;
    virtual bool isPlaying() const = 0;
    virtual void setProximitySensorEnabled(bool enabled) = 0;
    virtual bool isProximitySensorEnabled() const = 0;
    virtual void setAudioOutput(int output) = 0;
};
