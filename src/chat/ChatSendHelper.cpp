/*
 * Each sender fills one message body of its kind and passes it to sendMessage. sendMessage wraps
 * the body in a draft addressed to the chatter and hands the draft to the messaging client. Text
 * has its faces converted first, pictures get a fixed file name and quality, and videos keep a
 * given name or take a default one. What each call answers is the message the client returns for
 * the draft.
 */
#include "ChatSendHelper.h"

#include "ChatImageOptions.h"
#include "ConvertToCommonEmoticonsHelper.h"
#include "kits/Kits.h"

ChatMessage ChatSendHelper::sendTextMessageWithString(const QString &text, const QString &toUsername,
                                                      bool isChatGroup, bool requireEncryption)
{
    ChatMessage::Body body;
    body.kind = ChatMessage::Text;
    body.text = ConvertToCommonEmoticonsHelper::convertToCommonEmoticons(text);
    return sendMessage(toUsername, body, isChatGroup, requireEncryption);
}

ChatMessage ChatSendHelper::sendImageMessageWithImage(const QImage &image, const QString &toUsername,
                                                      bool isChatGroup, bool requireEncryption)
{
    ChatMessage::Body body;
    body.kind = ChatMessage::Picture;
    body.image = image;
    body.displayName = QStringLiteral("image.jpg");
    // The quality comes from a default-made ChatImageOptions, which gives 0.6.
    body.compressionQuality = ChatImageOptions().compressionQuality;
    return sendMessage(toUsername, body, isChatGroup, requireEncryption);
}

ChatMessage ChatSendHelper::sendVoice(const ChatMessage::Body &voice, const QString &toUsername,
                                      bool isChatGroup, bool requireEncryption)
{
    // The caller's body is copied, and its kind is set here whatever it held before.
    ChatMessage::Body body = voice;
    body.kind = ChatMessage::Voice;
    return sendMessage(toUsername, body, isChatGroup, requireEncryption);
}

ChatMessage ChatSendHelper::sendVideo(const ChatMessage::Body &video, const QString &toUsername,
                                      bool isChatGroup, bool requireEncryption)
{
    ChatMessage::Body body = video;
    body.kind = ChatMessage::Video;
    // A name the caller gave is kept; only an empty one becomes video.mp4.
    if (body.displayName.isEmpty())
        body.displayName = QStringLiteral("video.mp4");
    return sendMessage(toUsername, body, isChatGroup, requireEncryption);
}

ChatMessage ChatSendHelper::sendLocationLatitude(double latitude, double longitude, const QString &address,
                                                 const QString &toUsername, bool isChatGroup,
                                                 bool requireEncryption)
{
    ChatMessage::Body body;
    body.kind = ChatMessage::Location;
    body.latitude = latitude;
    body.longitude = longitude;
    body.address = address;
    return sendMessage(toUsername, body, isChatGroup, requireEncryption);
}

ChatMessage ChatSendHelper::sendMessage(const QString &username, const ChatMessage::Body &body,
                                        bool isChatGroup, bool requireEncryption)
{
    ChatMessage draft;
    // The same name serves as chatter and recipient for a person and a group alike; isGroup tells
    // them apart.
    draft.chatter = username;
    draft.to = username;
    draft.isGroup = isChatGroup;
    draft.encrypted = requireEncryption;
    draft.bodies << body;
    return Kits::messaging().sendMessage(draft);
}
