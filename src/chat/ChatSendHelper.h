#pragma once

#include "kits/ChatMessage.h"

#include <QImage>

// Makes a message of one body and hands it to the messaging client; each
// operation answers the message as the client took it, before delivery.
class ChatSendHelper
{
public:
    ChatSendHelper() = delete;

    // The text with its faces written as text codes.
    static ChatMessage sendTextMessageWithString(const QString &text, const QString &toUsername,
                                                 bool isChatGroup, bool requireEncryption);
    // The picture as "image.jpg", encoded by the client at quality 0.6; the
    // client makes the thumbnail.
    static ChatMessage sendImageMessageWithImage(const QImage &image, const QString &toUsername,
                                                 bool isChatGroup, bool requireEncryption);
    static ChatMessage sendVoice(const ChatMessage::Body &voice, const QString &toUsername, bool isChatGroup,
                                 bool requireEncryption);
    static ChatMessage sendVideo(const ChatMessage::Body &video, const QString &toUsername, bool isChatGroup,
                                 bool requireEncryption);
    static ChatMessage sendLocationLatitude(double latitude, double longitude, const QString &address,
                                            const QString &toUsername, bool isChatGroup,
                                            bool requireEncryption);
    static ChatMessage sendMessage(const QString &username, const ChatMessage::Body &body, bool isChatGroup,
                                   bool requireEncryption);
};
