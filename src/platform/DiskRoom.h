#pragma once

#include <QString>
#include <QtGlobal>
#include <functional>

class QObject;

// The disk's room goes to the member's data before the app's own caches
// (downloaded pictures, map tiles), which anyone can fetch again. A cache
// enrols here and keeps nothing that would leave less than floorBytes() free
// on its disk. A store whose write of the member's data (messages,
// preferences, remembered credentials) the disk refused as full asks the
// caches to give their space back (makeRoom) and, when they freed some, tries
// that write once more.
class DiskRoom
{
public:
    // Empties the cache on disk; answers the bytes it freed.
    using GiveWay = std::function<qint64()>;

    // Enrolled until `owner` goes. Caches give way in the order they enrolled.
    static void enrol(QObject *owner, GiveWay giveWay);
    // Every cache gives its space back; the bytes freed (0: the caches held none).
    static qint64 makeRoom();

    // The free space the caches leave to the member's data: the setting
    // "cacheFloorBytes", kDefaultFloorBytes without one.
    static qint64 floorBytes();
    static constexpr qint64 kDefaultFloorBytes = 64 * 1024 * 1024;
    // What a cache may still add on the disk that holds `path` without going
    // below the floor; below 0 on a disk that is low (by that much), and 0
    // when its free space cannot be read.
    static qint64 roomAboveFloor(const QString &path);
};
