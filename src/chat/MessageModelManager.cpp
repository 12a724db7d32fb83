/*
 * Turns a messaging-client message into a fresh MessageModel. Shared fields come from the message
 * and kind-specific fields from its first body. Thumbnails are read from disk under a pixel cap,
 * and a voice message without an extension gets one, saved back through the client.
 */
#include "MessageModelManager.h"

#include "ConvertToCommonEmoticonsHelper.h"
#include "kits/Kits.h"

#include <QImageReader>

namespace {
// Thumbnails are small; a file claiming more is not read.
constexpr qint64 kMaxThumbnailPixels = 16'000'000;

QImage readImage(const QString &path)
{
    if (path.isEmpty())
        return QImage();
    QImageReader reader(path);
    const QSize size = reader.size();
    // The reader checks the size in the file header before decoding. For example, 5000×4000 is
    // 20,000,000 pixels, over the cap, so an empty image is returned. A size the reader cannot
    // tell is still read.
    if (size.isValid() && qint64(size.width()) * size.height() > kMaxThumbnailPixels)
        return QImage();
    return reader.read();
}
} // namespace

MessageModelPtr MessageModelManager::modelWithMessage(const ChatMessage &m)
{
    auto model = std::make_shared<MessageModel>();
    MessagingKit &client = Kits::messaging();
    const QString own = client.loginInfo().value(QStringLiteral("username")).toString();
    const ChatMessage::Body body = m.bodies.isEmpty() ? ChatMessage::Body() : m.bodies.constFirst();
    model->isRead = m.isRead;
    model->messageBody = body;
    model->message = m;
    model->type = m.bodies.isEmpty() ? 0 : body.kind;
    model->messageId = m.messageId;
    // With no logged-in name, no message counts as own, so an empty sender cannot match.
    model->isSender = !own.isEmpty() && own == m.from;
    model->isPlaying = false;
    model->isChatGroup = m.isGroup;
    model->username = m.isGroup ? m.groupSender : m.from;
    model->status = model->isSender ? m.deliveryState : int(ChatMessage::Delivered);
    switch (model->type) {
    case ChatMessage::Text:
        model->content = ConvertToCommonEmoticonsHelper::convertToSystemEmoticons(body.text);
        break;
    case ChatMessage::Picture:
        model->thumbnailSize = body.thumbnailSize;
        model->size = body.size;
        model->localPath = body.localPath;
        model->thumbnailImage = readImage(body.thumbnailPath);
        // An own picture shows its local thumbnail as the picture; a received one keeps the remote
        // URL instead.
        if (model->isSender)
            model->image = model->thumbnailImage;
        else
            model->imageRemoteURL = QUrl(body.remotePath);
        break;
    case ChatMessage::Video:
        model->thumbnailSize = body.size;
        model->size = body.size;
        // For video, localPath holds the thumbnail's path rather than the video file's.
        model->localPath = body.thumbnailPath;
        model->thumbnailImage = readImage(body.thumbnailPath);
        model->image = model->thumbnailImage;
        break;
    case ChatMessage::Location:
        model->address = body.address;
        model->latitude = body.latitude;
        model->longitude = body.longitude;
        break;
    case ChatMessage::Voice:
        model->time = body.duration;
        model->chatVoice = body;
        if (m.hasExtension) {
            model->isPlayed = m.extension.value(QStringLiteral("isPlayed")).toBool();
        } else {
            // Only the model's copy of the message gets the extension; the caller's message is
            // unchanged. Saving it through the client lets later builds read isPlayed from the
            // extension.
            model->message.extension = {{QStringLiteral("isPlayed"), false}};
            model->message.hasExtension = true;
            client.saveExtension(model->message);
        }
        model->localPath = body.localPath;
        model->remotePath = body.remotePath;
        break;
    default:
        break;
    }
    return model;
}
