#pragma once

#include <QNetworkDiskCache>

// A disk cache of network answers that gives way to the member's data: it
// enrols with DiskRoom and empties itself when a store of the member's data
// finds the disk full, and keeps nothing that would leave less than
// DiskRoom's floor free (the oldest entries go first to make room for a new
// one, and a new one that still does not fit is not kept).
class YieldingDiskCache : public QNetworkDiskCache
{
    Q_OBJECT
public:
    YieldingDiskCache(const QString &folder, qint64 maximumBytes, QObject *parent = nullptr);

    QIODevice *prepare(const QNetworkCacheMetaData &metaData) override;
    void insert(QIODevice *device) override;

    // Every entry gone from the disk; the bytes that freed.
    qint64 giveWay();

private:
    // Drops the oldest entries until `coming` more bytes leave the floor free;
    // false when even an empty cache would not.
    bool keepFloor(qint64 coming);

    qint64 m_maximumBytes;
};
