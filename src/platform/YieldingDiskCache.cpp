#include "YieldingDiskCache.h"

#include "DiskRoom.h"
#include "PrivateFiles.h"

YieldingDiskCache::YieldingDiskCache(const QString &folder, qint64 maximumBytes, QObject *parent)
    : QNetworkDiskCache(parent), m_maximumBytes(maximumBytes)
{
    PrivateFiles::makeFolder(folder);
    setCacheDirectory(folder);
    setMaximumCacheSize(maximumBytes);
    DiskRoom::enrol(this, [this] { return giveWay(); });
}

QIODevice *YieldingDiskCache::prepare(const QNetworkCacheMetaData &metaData)
{
    qint64 announced = 0;
    for (const auto &header : metaData.rawHeaders())
        if (header.first.compare("content-length", Qt::CaseInsensitive) == 0)
            announced = qMax<qint64>(0, header.second.trimmed().toLongLong());
    // The answer is written as it arrives: one that does not fit never starts.
    return keepFloor(announced) ? QNetworkDiskCache::prepare(metaData) : nullptr;
}

void YieldingDiskCache::insert(QIODevice *device)
{
    QNetworkDiskCache::insert(device);
    // An answer that came without its length, or a disk others filled meanwhile.
    keepFloor(0);
}

qint64 YieldingDiskCache::giveWay()
{
    const qint64 before = cacheSize();
    clear();
    return qMax<qint64>(0, before - cacheSize());
}

bool YieldingDiskCache::keepFloor(qint64 coming)
{
    const qint64 shortfall = coming - DiskRoom::roomAboveFloor(cacheDirectory());
    if (shortfall <= 0)
        return true;
    // A lower maximum drops the oldest entries down to it at once.
    const qint64 kept = cacheSize();
    if (kept > 0) {
        setMaximumCacheSize(qMax<qint64>(0, kept - shortfall));
        setMaximumCacheSize(m_maximumBytes);
    }
    return DiskRoom::roomAboveFloor(cacheDirectory()) >= coming;
}
