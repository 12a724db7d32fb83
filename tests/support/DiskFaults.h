#pragma once

// Disk faults for tests, made without root (CI runs as root, where a file's
// mode stops no write): a full disk by the process's file-size limit, a
// SQLite file that another program holds locked, damaged copies of a file,
// a SQLite file system that refuses writes on request, and a disk full of
// the app's own caches until they give way.

#include <QObject>
#include <QString>
#include <QtGlobal>
#include <csignal>
#include <memory>
#include <sys/resource.h>

struct sqlite3;

namespace DiskFaults {

// While it lives, no file of this process grows past `bytes`: a write beyond
// fails as on a full disk (EFBIG) instead of raising SIGXFSZ, which is
// ignored meanwhile. Both are restored when it goes.
class FileSizeLimit
{
public:
    explicit FileSizeLimit(qint64 bytes);
    ~FileSizeLimit();
    FileSizeLimit(const FileSizeLimit &) = delete;
    FileSizeLimit &operator=(const FileSizeLimit &) = delete;
    bool isSet() const { return m_set; }

private:
    struct rlimit m_old;
    struct sigaction m_oldAction;
    bool m_set = false;
};

// While it lives, a file or folder is moved aside and one of the other kind
// stands in its place: a folder replaced by a file (nothing can be made in it,
// ENOTDIR) or a file replaced by a folder (nothing can be written over it,
// EISDIR), so writes there fail as they do where the program may not write,
// even as root. What was there comes back, unchanged, when it goes.
class PathReplaced
{
public:
    enum class By
    {
        File,
        Folder
    };
    PathReplaced(const QString &path, By by);
    ~PathReplaced();
    PathReplaced(const PathReplaced &) = delete;
    PathReplaced &operator=(const PathReplaced &) = delete;
    bool isSet() const { return m_set; }

private:
    QString m_path;
    QString m_aside; // empty when nothing was there
    By m_by;
    bool m_set = false;
};

// A second connection to a SQLite file that holds it in `BEGIN EXCLUSIVE`, as
// another program would: nobody else reads or writes it until release().
class ExclusiveLock
{
public:
    explicit ExclusiveLock(const QString &databasePath);
    ~ExclusiveLock();
    ExclusiveLock(const ExclusiveLock &) = delete;
    ExclusiveLock &operator=(const ExclusiveLock &) = delete;
    bool isHeld() const { return m_held; }
    // SQLite's words when the lock could not be taken.
    QString error() const { return m_error; }
    void release();

private:
    sqlite3 *m_db = nullptr;
    bool m_held = false;
    QString m_error;
};

// How a file is damaged in place: cut to a part of its length (its header
// stays), every byte zeroed at its full length, or replaced by a line of text.
enum class Damage
{
    CutShort,
    Zeroed,
    Text
};
bool damage(const QString &path, Damage how);

// Leaves a SQLite file as a kill during a commit does: `change` (SQL) written
// into the file, and beside it the journal that holds the pages as they were,
// which the next connection plays back.
bool leaveJournalOfAKill(const QString &databasePath, const QString &change);

// A SQLite file system wrapped around the system's default one and made the
// default for every connection opened afterwards in this process (the app's
// through Qt's driver too: both use the system's SQLite). It passes
// everything through until told to fail; install() before the app opens its
// files. Faults apply to files whose path contains target() (all when empty),
// their journals included.
class SqliteFaults
{
public:
    enum class Fault
    {
        None,
        // Every write fails as on a full disk (SQLITE_FULL).
        Full,
        // As a folder or file turned read-only: a file opened from now on is
        // opened read-only, no journal can be made beside it (EROFS), and a
        // write to a file already open is refused (SQLITE_READONLY).
        ReadOnly,
        // Every write fails with an I/O error (SQLITE_IOERR_WRITE, errno EIO),
        // as on a disk that fails.
        IoError
    };

    static void install();
    static void setFault(Fault fault);
    static Fault fault();
    static void setTarget(const QString &pathPart);
    static QString target();
    // Writes and opens refused since the last reset.
    static int refusals();
    // How long SQLite asked to sleep (waiting for a busy file) since the last
    // reset, in milliseconds: what a locked file cost the caller.
    static qint64 sleptMSecs();
    // The counters above at zero; the fault and target stay.
    static void resetCounts();
    // No fault, no target, counters at zero.
    static void reset();
};

// A disk whose last free space the app's own caches took. While it lives,
// the app's writes fail as on a full disk (SQLite's as SqliteFaults' Full
// fault makes them, every other file's by a file-size limit of 0) until the
// caches give way (DiskRoom::makeRoom) and leave the cache folder it watches
// without an entry: from then on the disk takes writes again. It hears of
// makeRoom after the caches that enrolled before it, so make it once they
// have (the first picture loaded enrols the pictures' cache), and
// SqliteFaults::install() before the app opens its files.
class FullOfCaches
{
public:
    explicit FullOfCaches(const QString &cacheFolder);
    ~FullOfCaches();
    FullOfCaches(const FullOfCaches &) = delete;
    FullOfCaches &operator=(const FullOfCaches &) = delete;
    // The disk refuses writes, and the cache folder holds what took it.
    bool isSet() const;
    // Whether the caches gave way, and the disk takes writes again.
    bool gaveWay() const { return m_gaveWay; }
    // Whether the folder holds an entry of a cache.
    static bool holdsEntries(const QString &cacheFolder);

private:
    QString m_folder;
    std::unique_ptr<FileSizeLimit> m_limit;
    std::unique_ptr<QObject> m_enrolment;
    bool m_gaveWay = false;
};

// Every fault of this file undone at the end of a scope (a test's cleanup).
struct SqliteFaultsReset
{
    SqliteFaultsReset() { SqliteFaults::install(); }
    ~SqliteFaultsReset() { SqliteFaults::reset(); }
};

} // namespace DiskFaults
