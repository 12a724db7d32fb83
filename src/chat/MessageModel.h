#pragma once

#include "kits/ChatMessage.h"

#include <QImage>
#include <QMetaType>
#include <QSizeF>
#include <QString>
#include <QUrl>
#include <memory>

// One chat message as the chat screens show it. The list, the bubbles and the
// voice playback share one record per row (through MessageModelPtr), so a
// playing state set on it shows wherever the row is drawn.
class MessageModel
{
public:
    int type = 0;   // kind of the first body; 0 without a body
    int status = 2; // delivery state of an own message; 2 for every other
    bool isSender = false;
    bool isRead = false;
    bool isChatGroup = false;
    QString messageId;
    QUrl headImageURL;
    QString nickName;
    QString username;
    QString content; // text with its faces
    QSizeF size;
    QSizeF thumbnailSize;
    QUrl imageRemoteURL;
    QUrl thumbnailRemoteURL;
    QImage image;
    QImage thumbnailImage;
    QString localPath;
    QString remotePath;
    int time = 0; // voice seconds
    ChatMessage::Body chatVoice;
    bool isPlaying = false;
    bool isPlayed = false;
    QString address;
    double latitude = 0;
    double longitude = 0;
    ChatMessage::Body messageBody;
    ChatMessage message;
};

using MessageModelPtr = std::shared_ptr<MessageModel>;
Q_DECLARE_METATYPE(MessageModelPtr)
