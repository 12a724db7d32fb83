/*
 * Keeps one process-wide list of caches, each with the object that owns it and a callback that
 * empties it. makeRoom drops the entries whose owner is gone and asks the rest in enrolment order,
 * summing the bytes they free. floorBytes reads the reserve from Settings, and roomAboveFloor
 * subtracts it from the free space of the disk under a path.
 */
#include "DiskRoom.h"

#include "PlatformLog.h"
#include "Settings.h"

#include <QFileInfo>
#include <QList>
#include <QPointer>
#include <QStorageInfo>
#include <limits>

namespace {

struct Enrolled
{
    QPointer<QObject> owner;
    DiskRoom::GiveWay giveWay;
};

QList<Enrolled> &enrolled()
{
    static QList<Enrolled> caches;
    return caches;
}

} // namespace

void DiskRoom::enrol(QObject *owner, GiveWay giveWay)
{
    // A null owner or an empty callback is ignored; the same cache enrolled twice is asked twice.
    if (owner && giveWay)
        enrolled().append({owner, std::move(giveWay)});
}

qint64 DiskRoom::makeRoom()
{
    QList<Enrolled> &caches = enrolled();
    caches.removeIf([](const Enrolled &e) { return e.owner.isNull(); });
    qint64 freed = 0;
    // A copy: a cache giving way may enrol or go meanwhile.
    const QList<Enrolled> asked = caches;
    for (const Enrolled &cache : asked)
        if (cache.owner)
            freed += qMax<qint64>(0, cache.giveWay());
    if (freed > 0)
        Log::line(lcPlatform(), QStringLiteral("the disk refused a write as full: the caches gave back %1 kB")
                                    .arg((freed + 1023) / 1024));
    return freed;
}

qint64 DiskRoom::floorBytes()
{
    const Settings &settings = Settings::instance();
    if (!settings.value(QStringLiteral("cacheFloorBytes")).isValid())
        return kDefaultFloorBytes;
    return settings.integer(QStringLiteral("cacheFloorBytes"), 0, std::numeric_limits<qint64>::max() / 2,
                            kDefaultFloorBytes);
}

qint64 DiskRoom::roomAboveFloor(const QString &path)
{
    // The folder may not be made yet: its disk is the one of the nearest folder that is.
    QFileInfo place(path);
    // Climbs to the parent until a path exists, is the root, or stops changing, so the loop always
    // ends.
    while (!place.exists() && !place.isRoot() && place.absoluteFilePath() != place.absolutePath())
        place = QFileInfo(place.absolutePath());
    const QStorageInfo disk(place.absoluteFilePath());
    const qint64 available = disk.isValid() && disk.isReady() ? disk.bytesAvailable() : -1;
    // With 50 MB free and the default 64 MB floor this answers -14 MB; a disk that cannot be read
    // answers 0.
    return available < 0 ? 0 : available - floorBytes();
}
