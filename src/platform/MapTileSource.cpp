/*
 * Fetches and caches map tiles through a single shared instance. tile() answers from the in-memory
 * QCache, keyed by the fully encoded URL. On a miss it starts one GET and marks the key as
 * loading, so further calls return a null image until finished() runs. finished() decodes a
 * successful, size-bounded reply into the memory cache and emits tileArrived; on failure it
 * records the key as failed and removes the disk-cache entry. Requests go through a
 * QNetworkAccessManager whose cache is a YieldingDiskCache in diskCacheFolder.
 */
#include "MapTileSource.h"

#include "AppTeardown.h"
#include "Device.h"
#include "YieldingDiskCache.h"

#include <QAbstractNetworkCache>
#include <QBuffer>
#include <QImageReader>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QStandardPaths>

MapTileSource &MapTileSource::shared()
{
    // The instance is created on the heap and never deleted. The manager's deletion is handed to
    // AppTeardown, and m_manager is a QPointer, so later calls see null once the manager is gone.
    static MapTileSource *source = new MapTileSource;
    return *source;
}

MapTileSource::MapTileSource()
{
    m_manager = new QNetworkAccessManager;
    AppTeardown::deleteBeforeApplication(m_manager);
    // A 128 MB disk cache, parented to this source.
    m_manager->setCache(new YieldingDiskCache(diskCacheFolder(), 128 * 1024 * 1024, this));
    // Cost in kilobytes: some 32 MB of decoded tiles (about 128 of 256 × 256).
    m_memory.setMaxCost(32 * 1024);
}

QString MapTileSource::diskCacheFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + QStringLiteral("/tiles");
}

QUrl MapTileSource::tileUrl(const QString &urlTemplate, int z, int x, int y)
{
    // Placeholders are replaced literally: "{z}/{x}/{y}" with 3, 4, 2 becomes "3/4/2".
    QString text = urlTemplate.trimmed();
    text.replace(QLatin1String("{z}"), QString::number(z));
    text.replace(QLatin1String("{x}"), QString::number(x));
    text.replace(QLatin1String("{y}"), QString::number(y));
    // StrictMode rejects malformed text. A missing host or a scheme other than http or https gives
    // an empty URL, which tile() refuses as invalid.
    const QUrl url(text, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || url.host().isEmpty() || (scheme != "http" && scheme != "https"))
        return QUrl();
    return url;
}

QImage MapTileSource::cachedTile(const QUrl &url) const
{
    // Uses the same key form as tile(), so lookups find the entries it stored.
    const QImage *hit = m_memory.object(url.toString(QUrl::FullyEncoded));
    return hit ? *hit : QImage();
}

bool MapTileSource::isLoading(const QUrl &url) const
{
    return m_loading.contains(url.toString(QUrl::FullyEncoded));
}

void MapTileSource::clearMemoryCache()
{
    // Clearing m_failed as well lets tiles that failed earlier be requested again.
    m_memory.clear();
    m_failed.clear();
}

QImage MapTileSource::tile(const QUrl &url)
{
    if (!url.isValid())
        return QImage();
    // Using the FullyEncoded string as the key makes URLs of the same address share one entry.
    const QString key = url.toString(QUrl::FullyEncoded);
    if (const QImage *hit = m_memory.object(key))
        return *hit;
    // Nothing new starts if the tile is already in flight, has failed this run, or the manager is
    // gone.
    if (m_loading.contains(key) || m_failed.contains(key) || !m_manager)
        return QImage();
    m_loading.insert(key);
    QNetworkRequest request(url);
    // PreferCache lets an answer already in the disk cache be used instead of asking the server.
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::PreferCache);
    // Redirects are followed only when they do not go from https to http.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    // Tile servers ask every client to say who it is.
    request.setHeader(QNetworkRequest::UserAgentHeader,
                      QStringLiteral("Korvel/%1 (map view)").arg(Device::bundleVersion()));
    // The transfer aborts after 20 seconds without data.
    request.setTransferTimeout(20000);
    QNetworkReply *reply = m_manager->get(request);
    // Aborts as soon as the received or the announced size passes 2 MB, instead of downloading the
    // whole body.
    connect(reply, &QNetworkReply::downloadProgress, reply, [reply](qint64 received, qint64 total) {
        if (received > kMaxTileBytes || total > kMaxTileBytes)
            reply->abort();
    });
    // finished also runs after aborts and errors, so the loading mark is cleared for every
    // request.
    connect(reply, &QNetworkReply::finished, this, [this, reply, url] { finished(reply, url); });
    return QImage();
}

void MapTileSource::finished(QNetworkReply *reply, const QUrl &url)
{
    // deleteLater is used because this runs from the reply's own finished signal.
    reply->deleteLater();
    const QString key = url.toString(QUrl::FullyEncoded);
    m_loading.remove(key);
    QImage image;
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (reply->error() == QNetworkReply::NoError && status >= 200 && status < 300) {
        // Reads one byte past the limit, so an oversized body shows up in its size.
        QByteArray body = reply->read(kMaxTileBytes + 1);
        if (body.size() <= kMaxTileBytes) {
            QBuffer buffer(&body);
            buffer.open(QIODevice::ReadOnly);
            QImageReader reader(&buffer);
            // A tile is small: anything claiming to be huge is not a tile.
            const QSize size = reader.size();
            // reader.size() comes from the image header, so oversized images are rejected before
            // their pixels are decoded.
            if (size.isValid() && size.width() <= 1024 && size.height() <= 1024)
                image = reader.read();
        }
    }
    if (image.isNull()) {
        // A failed key is not requested again until clearMemoryCache.
        m_failed.insert(key);
        // No tile: the next run asks the server again rather than the cache.
        if (QAbstractNetworkCache *disk = m_manager ? m_manager->cache() : nullptr)
            disk->remove(url);
        return;
    }
    // The QCache takes ownership of the copy. Its cost is in kilobytes and at least 1: a 256 × 256
    // image at 4 bytes per pixel costs 256.
    m_memory.insert(key, new QImage(image), qMax<qint64>(1, image.sizeInBytes() / 1024));
    Q_EMIT tileArrived(url);
}
