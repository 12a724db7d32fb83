#pragma once

#include "kits/ChatBuddy.h"
#include "kits/ChatConversation.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>

// How members meet the messaging service: a member's messaging name, the
// relation flags of the back end's member records, the order of
// conversations and what a conversation row shows.
class MemberRelations
{
public:
    MemberRelations() = delete;

    // "korvel" followed by the member id as text (a number and its text alike).
    static QString userNameForMember(const QVariant &memberId);
    // The messaging name of a member record ("id").
    static QString userNameOfRecord(const QVariantMap &record);
    // The first record whose messaging name is that user name, or an empty map.
    static QVariantMap recordForUserName(const QVariantList &records, const QString &userName);
    // Every record under its messaging name, in the records' order, for lists
    // that match many names against the same records.
    static QHash<QString, QList<QVariantMap>> recordsByUserName(const QVariantList &records);

    // A relation flag counts as set unless its text form is blank (a JSON null,
    // an empty text, blanks only or "<null>"); an absent key counts as set.
    static bool flagIsSet(const QVariantMap &record, const QString &key);
    static bool isFollowed(const QVariantMap &record);
    static bool isFan(const QVariantMap &record);
    static bool isStranger(const QVariantMap &record);

    // Buddies that take part in the rules: those with a follow state.
    static QList<ChatBuddy> followingBuddies(const QList<ChatBuddy> &buddies);
    // Latest message first; a conversation without messages sorts last.
    static QList<ChatConversation> sortedConversations(QList<ChatConversation> conversations);

    // What a conversation row shows: the preview of its latest message, that
    // message's time, and the unread count.
    static QString subTitleMessageByConversation(const ChatConversation &conversation);
    static QString lastMessageTimeByConversation(const ChatConversation &conversation);
    static int unreadMessageCountByConversation(const ChatConversation &conversation);
};
