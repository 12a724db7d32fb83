#pragma once

#include <QImage>
#include <QList>
#include <QSizeF>
#include <QString>
#include <QVariantMap>

// One message of the messaging service as the chat screens read it. Kinds and
// states are the numbers the chat records use throughout.
struct ChatMessage
{
    enum Kind
    {
        Text = 1,
        Picture = 2,
        Video = 3,
        Location = 4,
        Voice = 5,
        Command = 6
    };
    enum Delivery
    {
        Waiting = 0,
        Delivering = 1,
        Delivered = 2,
        Failed = 3
    };
    enum Download
    {
        Downloading = 0,
        Downloaded = 1,
        DownloadFailed = 2
    };

    struct Body
    {
        int kind = Text;
        QString text;          // text: emoji already written as text codes; command: the action
        QSizeF size;           // picture or video
        QSizeF thumbnailSize;  // picture
        QString localPath;     // picture, video, voice
        QString thumbnailPath; // picture, video
        QString remotePath;    // picture, voice
        QString displayName;   // "image.jpg", "video.mp4", "audio chat"
        int downloadState = Downloaded;
        int thumbnailDownloadState = Downloaded;
        int duration = 0;    // voice, whole seconds
        double latitude = 0; // location
        double longitude = 0;
        QString address;
        // A picture to send: the client encodes it as JPEG at this quality (0 to 1).
        QImage image;
        double compressionQuality = 0.6;
    };

    QString messageId;
    QString from;    // sender user name
    QString to;      // receiver user name (or group id)
    QString chatter; // the conversation partner
    bool isGroup = false;
    QString groupSender; // author of a group message
    bool isRead = false;
    bool encrypted = false;
    int deliveryState = Waiting;
    qint64 timestamp = 0; // milliseconds since 1970
    QVariantMap extension;
    bool hasExtension = false;
    QList<Body> bodies;
};
