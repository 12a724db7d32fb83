/*
 * Static helpers with no state. They derive messaging names from member ids, build three relation
 * tests on flagIsSet over "attention" and "for_attention", and give the order and row texts of
 * conversations. recordForUserName and recordsByUserName both derive names through
 * userNameOfRecord, so they match whatever userNameForMember produces.
 */
#include "MemberRelations.h"

#include "ConvertToCommonEmoticonsHelper.h"
#include "app/BaseInfo.h"
#include "app/Category.h"
#include "platform/WholeNumber.h"

#include <algorithm>
#include <cmath>

QString MemberRelations::userNameForMember(const QVariant &memberId)
{
    QString id = memberId.toString();
    // A whole number given as a double (as JSON numbers may arrive) keeps its
    // digits; one past 64 bits keeps the double's own text, so the member is
    // still named, by the id the record shows.
    if (memberId.typeId() == QMetaType::Double && memberId.toDouble() == std::floor(memberId.toDouble())) {
        if (const std::optional<qint64> whole = WholeNumber::truncated<qint64>(memberId.toDouble()))
            id = QString::number(*whole);
    }
    // Example: the int 42 and the text "42" both give "korvel42".
    return QStringLiteral("korvel%1").arg(id);
}

QString MemberRelations::userNameOfRecord(const QVariantMap &record)
{
    return userNameForMember(record.value(QStringLiteral("id")));
}

QVariantMap MemberRelations::recordForUserName(const QVariantList &records, const QString &userName)
{
    for (const QVariant &v : records) {
        const QVariantMap r = v.toMap();
        if (userNameOfRecord(r) == userName)
            return r;
    }
    return {};
}

QHash<QString, QList<QVariantMap>> MemberRelations::recordsByUserName(const QVariantList &records)
{
    QHash<QString, QList<QVariantMap>> byName;
    byName.reserve(records.size());
    for (const QVariant &v : records) {
        const QVariantMap r = v.toMap();
        byName[userNameOfRecord(r)].append(r);
    }
    return byName;
}

bool MemberRelations::flagIsSet(const QVariantMap &record, const QString &key)
{
    // Examples: a missing key gives true; a JSON null gives false; "", "  " or "<null>" give
    // false; other text is left to isBlankString; a number or bool, even 0 or false, gives true,
    // because only text is inspected.
    if (!record.contains(key))
        return true;
    const QVariant v = record.value(key);
    if (!v.isValid() || v.typeId() == QMetaType::Nullptr)
        return false;
    if (v.typeId() == QMetaType::QString) {
        const QString text = v.toString();
        if (text == QLatin1String("<null>") || text.trimmed().isEmpty())
            return false;
        return !BaseInfo::isBlankString(v);
    }
    return true;
}

bool MemberRelations::isFollowed(const QVariantMap &record)
{
    // Example: {"attention":"1","for_attention":null} is followed; the same record with the two
    // values swapped is a fan.
    return flagIsSet(record, QStringLiteral("attention")) &&
           !flagIsSet(record, QStringLiteral("for_attention"));
}

bool MemberRelations::isFan(const QVariantMap &record)
{
    return flagIsSet(record, QStringLiteral("for_attention")) &&
           !flagIsSet(record, QStringLiteral("attention"));
}

bool MemberRelations::isStranger(const QVariantMap &record)
{
    // A record with both flags set, or with neither key at all (both then count as set), is none
    // of followed, fan or stranger.
    return !flagIsSet(record, QStringLiteral("attention")) &&
           !flagIsSet(record, QStringLiteral("for_attention"));
}

QList<ChatBuddy> MemberRelations::followingBuddies(const QList<ChatBuddy> &buddies)
{
    QList<ChatBuddy> out;
    for (const ChatBuddy &b : buddies)
        if (b.followState != ChatBuddy::None)
            out.append(b);
    return out;
}

QList<ChatConversation> MemberRelations::sortedConversations(QList<ChatConversation> conversations)
{
    auto time = [](const ChatConversation &c) { return c.latestMessage ? c.latestMessage->timestamp : 0; };
    // stable_sort keeps the incoming order among conversations with equal times; a missing latest
    // message counts as time 0.
    std::stable_sort(conversations.begin(), conversations.end(),
                     [&](const ChatConversation &a, const ChatConversation &b) { return time(a) > time(b); });
    return conversations;
}

QString MemberRelations::subTitleMessageByConversation(const ChatConversation &conversation)
{
    if (!conversation.latestMessage || conversation.latestMessage->bodies.isEmpty())
        return QString(QLatin1String(""));
    // The preview uses the latest message's last body, whereas MessageModelManager reads the first
    // body.
    const ChatMessage::Body &body = conversation.latestMessage->bodies.constLast();
    switch (body.kind) {
    case ChatMessage::Text:
        return ConvertToCommonEmoticonsHelper::convertToSystemEmoticons(body.text);
    case ChatMessage::Picture:
        return QStringLiteral("[图片]");
    case ChatMessage::Video:
        return QStringLiteral("[视频]");
    case ChatMessage::Location:
        return QStringLiteral("[位置]");
    case ChatMessage::Voice:
        return QStringLiteral("[声音]");
    default:
        // Body kinds not listed above give an empty preview.
        return QString(QLatin1String(""));
    }
}

QString MemberRelations::lastMessageTimeByConversation(const ChatConversation &conversation)
{
    if (!conversation.latestMessage)
        return QString(QLatin1String(""));
    return formattedTimeFromTimeInterval(conversation.latestMessage->timestamp);
}

int MemberRelations::unreadMessageCountByConversation(const ChatConversation &conversation)
{
    return conversation.unreadCount;
}
