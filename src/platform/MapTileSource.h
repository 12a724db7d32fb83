#pragma once

#include <QCache>
#include <QHash>
#include <QImage>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QUrl>

class QNetworkAccessManager;
class QNetworkReply;

// Fetches map tiles for every map view: one download per tile address, the
// answers kept in a disk cache of their own across runs and the decoded tiles
// in a memory cache. Only http and https addresses are fetched. A tile that
// failed is not asked again in the same run, so an unreachable server costs
// one try per tile.
class MapTileSource : public QObject
{
    Q_OBJECT
public:
    // Tiles larger than this are refused before decoding.
    static constexpr qint64 kMaxTileBytes = 2 * 1024 * 1024;

    static MapTileSource &shared();
    // Where the tiles are kept across runs: a cache that gives way to the
    // member's data (DiskRoom).
    static QString diskCacheFolder();

    // The address of one tile from a template holding "{z}", "{x}" and "{y}";
    // an invalid URL when the template is not an http(s) address.
    static QUrl tileUrl(const QString &urlTemplate, int z, int x, int y);

    // The tile when it is in memory; otherwise a null image, and the download
    // starts (tileArrived follows when it ends well).
    QImage tile(const QUrl &url);
    // In memory only, starting nothing.
    QImage cachedTile(const QUrl &url) const;
    bool isLoading(const QUrl &url) const;
    void clearMemoryCache();

Q_SIGNALS:
    void tileArrived(const QUrl &url);

private:
    MapTileSource();
    void finished(QNetworkReply *reply, const QUrl &url);

    QPointer<QNetworkAccessManager> m_manager;
    QCache<QString, QImage> m_memory;
    QSet<QString> m_loading;
    QSet<QString> m_failed;
};
