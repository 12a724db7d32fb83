#include "ImageLoader.h"

#include "AppTeardown.h"

#include "MainQueue.h"
#include "Settings.h"
#include "YieldingDiskCache.h"

#include <QAbstractNetworkCache>
#include <QBuffer>
#include <QImageReader>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QStandardPaths>

ImageLoader &ImageLoader::shared()
{
    static ImageLoader *loader = new ImageLoader;
    return *loader;
}

ImageLoader::ImageLoader()
{
    m_manager = new QNetworkAccessManager;
    AppTeardown::deleteBeforeApplication(m_manager);
    m_manager->setCache(new YieldingDiskCache(diskCacheFolder(), kDiskBudgetBytes, this));
    m_memory.setMaxCost(kMemoryBudgetBytes);
}

namespace {

// The format a picture's first bytes name, for the common ones; empty otherwise.
// Left to guess (or even told, while it may guess), the reader loads every
// picture format plugin and asks each one first.
QByteArray formatOf(const QByteArray &body)
{
    if (body.startsWith("\x89PNG\r\n\x1a\n"))
        return QByteArrayLiteral("png");
    if (body.startsWith("\xff\xd8\xff"))
        return QByteArrayLiteral("jpeg");
    if (body.startsWith("GIF87a") || body.startsWith("GIF89a"))
        return QByteArrayLiteral("gif");
    return QByteArray();
}

} // namespace

QString ImageLoader::diskCacheFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + QStringLiteral("/pictures");
}

bool ImageLoader::isFetchable(const QUrl &url)
{
    const QString scheme = url.scheme().toLower();
    return url.isValid() && !url.host().isEmpty() && (scheme == "http" || scheme == "https");
}

QUrl ImageLoader::urlFromString(const QString &address)
{
    return QUrl(address.trimmed(), QUrl::TolerantMode);
}

QImage ImageLoader::cachedImage(const QUrl &url) const
{
    const QImage *hit = m_memory.object(url.toString(QUrl::FullyEncoded));
    return hit ? *hit : QImage();
}

void ImageLoader::clearMemoryCache()
{
    m_memory.clear();
}

void ImageLoader::load(const QUrl &url, QObject *context, Done done)
{
    Waiter waiter{context, context != nullptr, std::move(done)};
    const QString key = url.toString(QUrl::FullyEncoded);
    if (!isFetchable(url)) {
        // Answer on the next turn like a real download, so callers see one order of events.
        MainQueue::async([waiter] {
            if ((!waiter.hasContext || waiter.context) && waiter.done)
                waiter.done(QImage());
        });
        return;
    }
    if (const QImage *hit = m_memory.object(key)) {
        const QImage image = *hit;
        MainQueue::async([waiter, image] {
            if ((!waiter.hasContext || waiter.context) && waiter.done)
                waiter.done(image);
        });
        return;
    }
    auto it = m_waiting.find(key);
    if (it != m_waiting.end()) {
        it->append(waiter);
        return;
    }
    m_waiting.insert(key, {waiter});

    QNetworkRequest request(url);
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::PreferCache);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    const qint64 timeout = Settings::instance().integer("timeoutSeconds");
    request.setTransferTimeout(
        int(qBound(qint64(1), timeout > 0 ? timeout : qint64(10), qint64(600)) * 1000));
    QNetworkReply *reply = m_manager->get(request);
    connect(reply, &QNetworkReply::downloadProgress, reply, [reply](qint64 received, qint64 total) {
        if (received > kMaxPictureBytes || total > kMaxPictureBytes)
            reply->abort();
    });
    connect(reply, &QNetworkReply::finished, this, [this, reply, key] { finished(reply, key); });
}

void ImageLoader::finished(QNetworkReply *reply, const QString &key)
{
    reply->deleteLater();
    QImage image;
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (reply->error() == QNetworkReply::NoError && (status == 0 || (status >= 200 && status < 300))) {
        // Read only what came: a buffer of the whole limit for every small
        // picture costs more than decoding it.
        QByteArray body = reply->read(qMin(reply->bytesAvailable(), kMaxPictureBytes + 1));
        if (body.size() <= kMaxPictureBytes) {
            QBuffer buffer(&body);
            buffer.open(QIODevice::ReadOnly);
            const QByteArray format = formatOf(body);
            QImageReader reader(&buffer, format);
            // Told the format, the reader is kept from asking every plugin about it.
            reader.setAutoDetectImageFormat(format.isEmpty());
            reader.setAutoTransform(true);
            image = reader.read();
        }
    }
    // One bigger than the whole budget is shown, never kept.
    if (!image.isNull())
        m_memory.insert(key, new QImage(image), qMax<qsizetype>(1, image.sizeInBytes()));
    else if (QAbstractNetworkCache *disk = m_manager ? m_manager->cache() : nullptr)
        // Whatever the answer was, it is no picture: kept, it would stand
        // for the picture in every later load, and take the disk meanwhile.
        for (const QUrl &url : {reply->request().url(), reply->url()})
            disk->remove(url);
    deliver(key, image);
}

void ImageLoader::deliver(const QString &key, const QImage &image)
{
    const QList<Waiter> waiters = m_waiting.take(key);
    for (const Waiter &w : waiters)
        if ((!w.hasContext || w.context) && w.done)
            w.done(image);
}
