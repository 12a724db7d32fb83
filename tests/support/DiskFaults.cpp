/*
 * Makes disk failures for tests without root. Each class changes process or file state in its
 * constructor and undoes it in its destructor: a lowered file-size limit with SIGXFSZ ignored, a
 * path swapped for the other kind, or an exclusive SQLite transaction. The free functions damage a
 * file in place or leave a live rollback journal beside a database. A wrapping SQLite VFS keeps
 * its settings in one process-wide State and forwards every call to the default VFS, refusing
 * writes or opens for targeted files while a fault is set; install() must run before the
 * connections it should see are opened. FullOfCaches combines the size limit with the Full fault
 * and lifts both from a DiskRoom callback once the cache folder holds no non-empty file.
 */
#include "DiskFaults.h"

#include "platform/DiskRoom.h"

#include <QByteArray>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <sqlite3.h>

namespace DiskFaults {

// --- File-size limit ---------------------------------------------------------

FileSizeLimit::FileSizeLimit(qint64 bytes)
{
    // The signal is ignored before the limit is lowered, so a write past the limit returns EFBIG
    // instead of killing the process.
    struct sigaction ignore;
    std::memset(&ignore, 0, sizeof ignore);
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    // If either call fails, nothing has changed and m_set stays false, so the destructor restores
    // nothing.
    if (::getrlimit(RLIMIT_FSIZE, &m_old) != 0 || ::sigaction(SIGXFSZ, &ignore, &m_oldAction) != 0)
        return;
    struct rlimit lowered = m_old;
    // A negative request is clamped to 0, which makes every write that grows a file fail.
    lowered.rlim_cur = rlim_t(qMax<qint64>(0, bytes));
    // The soft limit may not exceed the hard one. With a hard limit of 1 MB and a request of 10
    // MB, the soft limit is set to 1 MB.
    if (m_old.rlim_max != RLIM_INFINITY && lowered.rlim_cur > m_old.rlim_max)
        lowered.rlim_cur = m_old.rlim_max;
    // The destructor restores nothing while m_set is false, so the old disposition has to be put
    // back here.
    if (::setrlimit(RLIMIT_FSIZE, &lowered) != 0) {
        ::sigaction(SIGXFSZ, &m_oldAction, nullptr);
        return;
    }
    m_set = true;
}

// The limit is restored before the signal disposition, so SIGXFSZ is still ignored for as long as
// the lowered limit stands.
FileSizeLimit::~FileSizeLimit()
{
    if (!m_set)
        return;
    ::setrlimit(RLIMIT_FSIZE, &m_old);
    ::sigaction(SIGXFSZ, &m_oldAction, nullptr);
}

// --- A path replaced by the other kind ---------------------------------------

PathReplaced::PathReplaced(const QString &path, By by) : m_path(path), m_by(by)
{
    // exists() follows links and is false for a dangling one, so isSymLink() makes sure the link
    // itself is moved aside.
    if (QFileInfo::exists(path) || QFileInfo(path).isSymLink()) {
        m_aside = path + QStringLiteral(".aside");
        // If something already stands at the ".aside" path or the rename fails, construction stops
        // with m_aside empty and m_set false.
        if (QFileInfo::exists(m_aside) || !QFile::rename(path, m_aside)) {
            m_aside.clear();
            return;
        }
    }
    if (by == By::Folder) {
        m_set = QDir().mkdir(path);
    } else {
        QFile stand(path);
        m_set = stand.open(QIODevice::WriteOnly) && stand.write("in the way\n") > 0;
    }
}

PathReplaced::~PathReplaced()
{
    if (m_by == By::Folder)
        QDir(m_path).removeRecursively();
    else
        QFile::remove(m_path);
    if (!m_aside.isEmpty())
        QFile::rename(m_aside, m_path);
}

// --- A second connection holding the file -----------------------------------

ExclusiveLock::ExclusiveLock(const QString &databasePath)
{
    // encodeName gives the path in the local 8-bit file-name encoding that sqlite3_open_v2 takes.
    const QByteArray path = QFile::encodeName(databasePath);
    // Only an existing file: the lock is on the app's file, never a new one.
    if (sqlite3_open_v2(path.constData(), &m_db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        // sqlite3_open_v2 can leave a handle even when it fails. Its message is kept, and m_db
        // stays set so release() closes it. With no handle, only allocation can have failed.
        m_error = QString::fromUtf8(m_db ? sqlite3_errmsg(m_db) : "out of memory");
        return;
    }
    char *message = nullptr;
    // BEGIN EXCLUSIVE takes the lock at once rather than at the first write, so other connections
    // are shut out from here on.
    if (sqlite3_exec(m_db, "BEGIN EXCLUSIVE", nullptr, nullptr, &message) != SQLITE_OK) {
        m_error = QString::fromUtf8(message ? message : sqlite3_errmsg(m_db));
        sqlite3_free(message);
        return;
    }
    m_held = true;
}

ExclusiveLock::~ExclusiveLock()
{
    release();
}

// The destructor also calls this. A second call does nothing, since m_db is null after the first.
void ExclusiveLock::release()
{
    if (!m_db)
        return;
    // The rollback ends the transaction without changing the file, and closing the connection then
    // drops the lock.
    if (m_held)
        sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
    m_held = false;
    sqlite3_close(m_db);
    m_db = nullptr;
}

// --- Damaged copies ---------------------------------------------------------

bool damage(const QString &path, Damage how)
{
    // Opened read-write so it can be resized and overwritten in place. A missing or unwritable
    // file yields false.
    QFile file(path);
    if (!file.open(QIODevice::ReadWrite))
        return false;
    const qint64 size = file.size();
    switch (how) {
    // A 3000-byte file is cut to 1000 bytes, and a 250-byte file to max(100, 83) = 100. Files of
    // 200 bytes or less are left as they are, and false is returned.
    case Damage::CutShort:
        // Past the 100-byte header, short of the pages the header counts.
        return size > 200 && file.resize(qMax<qint64>(100, size / 3));
    case Damage::Zeroed:
        // All size bytes are overwritten from offset 0, so the length stays the same.
        return file.seek(0) && file.write(QByteArray(int(size), '\0')) == size && file.flush();
    case Damage::Text:
        // After truncation to zero and one line of text, the file no longer begins with a SQLite
        // header.
        return file.resize(0) && file.write("the member's notes, saved over the history by mistake\n") > 0 &&
               file.flush();
    }
    // Reached only for a value outside the enum.
    return false;
}

// Runs `change` in a transaction, copies the journal while it still holds the old pages, and
// commits. It then writes the copy back at the journal's path, leaving the new content beside a
// live journal of the old pages.
bool leaveJournalOfAKill(const QString &databasePath, const QString &change)
{
    const QString journalPath = databasePath + QStringLiteral("-journal");
    sqlite3 *db = nullptr;
    if (sqlite3_open_v2(QFile::encodeName(databasePath).constData(), &db, SQLITE_OPEN_READWRITE, nullptr) !=
        SQLITE_OK) {
        sqlite3_close(db);
        return false;
    }
    // Unsynced, a journal is marked live from its first write and counts its
    // pages by its length: a copy of it taken before the commit is the one a
    // kill after the file's own writes leaves behind.
    const QByteArray sql = change.toUtf8();
    // In DELETE mode the journal is a separate "-journal" file that is removed at commit. BEGIN
    // IMMEDIATE takes the write lock before the change runs.
    bool done = sqlite3_exec(db, "PRAGMA synchronous = OFF; PRAGMA journal_mode = DELETE; BEGIN IMMEDIATE",
                             nullptr, nullptr, nullptr) == SQLITE_OK &&
                sqlite3_exec(db, sql.constData(), nullptr, nullptr, nullptr) == SQLITE_OK;
    QByteArray journal;
    if (done) {
        QFile f(journalPath);
        // If the change wrote no page there is no journal to copy, and the whole call fails and
        // rolls back.
        done = f.open(QIODevice::ReadOnly) && !(journal = f.readAll()).isEmpty();
    }
    // The commit deletes the journal, which is why the copy read above is needed.
    done = done && sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
    if (!done)
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    // On any failure the change is rolled back and no journal is written.
    if (!done)
        return false;
    // WriteOnly creates the file or truncates it, so the journal comes back exactly as it was
    // before the commit.
    QFile out(journalPath);
    return out.open(QIODevice::WriteOnly) && out.write(journal) == journal.size() && out.flush();
}

// --- A SQLite file system that fails on request ------------------------------

namespace {

// The fault and the counters are atomic because any connection's thread reads them. The target is
// a QByteArray, so it is guarded by a mutex instead.
struct State
{
    sqlite3_vfs *real = nullptr;
    sqlite3_vfs vfs;
    sqlite3_io_methods io;
    std::atomic<int> fault{int(SqliteFaults::Fault::None)};
    std::atomic<int> refusals{0};
    std::atomic<qint64> sleptMicros{0};
    QMutex targetLock;
    QByteArray target;
};

State &state()
{
    // A function-local static built on first use, shared by the VFS callbacks and the public
    // methods.
    static State s;
    return s;
}

// SQLite allocates szOsFile bytes for each open file. This header comes first, and the default
// VFS's own file follows it in the same block.
struct FaultFile
{
    sqlite3_file base;
    sqlite3_file *real; // the wrapped file, in the memory right after this one
    const char *name;   // SQLite keeps it until the file is closed
};

sqlite3_file *inner(sqlite3_file *f)
{
    return reinterpret_cast<FaultFile *>(f)->real;
}

SqliteFaults::Fault currentFault()
{
    return SqliteFaults::Fault(state().fault.load());
}

// strstr matches any path that contains the target, so a targeted file's "-journal" and WAL files
// match too. An empty target matches every named file.
bool targeted(const char *name)
{
    State &s = state();
    QMutexLocker lock(&s.targetLock);
    if (!name)
        return false; // a temporary file of SQLite's own
    return s.target.isEmpty() || std::strstr(name, s.target.constData());
}

int fileClose(sqlite3_file *f)
{
    return inner(f)->pMethods->xClose(inner(f));
}
int fileRead(sqlite3_file *f, void *buffer, int amount, sqlite3_int64 offset)
{
    return inner(f)->pMethods->xRead(inner(f), buffer, amount, offset);
}
// Only writes are refused. Reads, syncs, truncates and locks pass through under every fault, and
// each refused write counts once.
int fileWrite(sqlite3_file *f, const void *buffer, int amount, sqlite3_int64 offset)
{
    if (targeted(reinterpret_cast<FaultFile *>(f)->name)) {
        switch (currentFault()) {
        case SqliteFaults::Fault::Full:
            ++state().refusals;
            return SQLITE_FULL;
        case SqliteFaults::Fault::ReadOnly:
            ++state().refusals;
            return SQLITE_READONLY;
        case SqliteFaults::Fault::IoError:
            ++state().refusals;
            // What the system says of a disk that fails: SQLite keeps it.
            errno = EIO;
            return SQLITE_IOERR_WRITE;
        case SqliteFaults::Fault::None:
            break;
        }
    }
    // Reached for an untargeted file or with no fault set.
    return inner(f)->pMethods->xWrite(inner(f), buffer, amount, offset);
}
int fileTruncate(sqlite3_file *f, sqlite3_int64 size)
{
    return inner(f)->pMethods->xTruncate(inner(f), size);
}
int fileSync(sqlite3_file *f, int flags)
{
    return inner(f)->pMethods->xSync(inner(f), flags);
}
int fileSize(sqlite3_file *f, sqlite3_int64 *size)
{
    return inner(f)->pMethods->xFileSize(inner(f), size);
}
int fileLock(sqlite3_file *f, int level)
{
    return inner(f)->pMethods->xLock(inner(f), level);
}
int fileUnlock(sqlite3_file *f, int level)
{
    return inner(f)->pMethods->xUnlock(inner(f), level);
}
int fileCheckReservedLock(sqlite3_file *f, int *out)
{
    return inner(f)->pMethods->xCheckReservedLock(inner(f), out);
}
int fileControl(sqlite3_file *f, int op, void *arg)
{
    return inner(f)->pMethods->xFileControl(inner(f), op, arg);
}
int fileSectorSize(sqlite3_file *f)
{
    return inner(f)->pMethods->xSectorSize(inner(f));
}
int fileDeviceCharacteristics(sqlite3_file *f)
{
    return inner(f)->pMethods->xDeviceCharacteristics(inner(f));
}
// The shared-memory methods exist only from io-methods version 2 on. A wrapped file without them
// returns the error SQLite expects when they are missing.
int fileShmMap(sqlite3_file *f, int page, int pageSize, int extend, void volatile **out)
{
    const sqlite3_io_methods *m = inner(f)->pMethods;
    return m->iVersion >= 2 && m->xShmMap ? m->xShmMap(inner(f), page, pageSize, extend, out)
                                          : SQLITE_IOERR_SHMMAP;
}
int fileShmLock(sqlite3_file *f, int offset, int n, int flags)
{
    const sqlite3_io_methods *m = inner(f)->pMethods;
    return m->iVersion >= 2 && m->xShmLock ? m->xShmLock(inner(f), offset, n, flags) : SQLITE_IOERR_SHMLOCK;
}
void fileShmBarrier(sqlite3_file *f)
{
    const sqlite3_io_methods *m = inner(f)->pMethods;
    if (m->iVersion >= 2 && m->xShmBarrier)
        m->xShmBarrier(inner(f));
}
int fileShmUnmap(sqlite3_file *f, int deleteFlag)
{
    const sqlite3_io_methods *m = inner(f)->pMethods;
    return m->iVersion >= 2 && m->xShmUnmap ? m->xShmUnmap(inner(f), deleteFlag) : SQLITE_OK;
}
int fileFetch(sqlite3_file *f, sqlite3_int64 offset, int amount, void **out)
{
    const sqlite3_io_methods *m = inner(f)->pMethods;
    // Fetch needs version 3. Without it *out is left null, which tells SQLite to read the page
    // normally.
    if (m->iVersion >= 3 && m->xFetch)
        return m->xFetch(inner(f), offset, amount, out);
    *out = nullptr;
    return SQLITE_OK;
}
int fileUnfetch(sqlite3_file *f, sqlite3_int64 offset, void *p)
{
    const sqlite3_io_methods *m = inner(f)->pMethods;
    return m->iVersion >= 3 && m->xUnfetch ? m->xUnfetch(inner(f), offset, p) : SQLITE_OK;
}

// base.pMethods starts null so SQLite does not call xClose on a file whose real open failed. It
// points at the wrapper table only once the wrapped file has methods.
int vfsOpen(sqlite3_vfs *, sqlite3_filename name, sqlite3_file *file, int flags, int *outFlags)
{
    State &s = state();
    auto *f = reinterpret_cast<FaultFile *>(file);
    f->base.pMethods = nullptr;
    // f + 1 is the first byte past the header, where install()'s szOsFile reserved room for the
    // default VFS's file.
    f->real = reinterpret_cast<sqlite3_file *>(f + 1);
    f->name = name;
    // Under ReadOnly, creating any journal is refused and counted. A main database asked for
    // read-write is opened read-only without CREATE: MAIN_DB|READWRITE|CREATE becomes
    // MAIN_DB|READONLY.
    if (name && targeted(name) && currentFault() == SqliteFaults::Fault::ReadOnly) {
        const int journals = SQLITE_OPEN_MAIN_JOURNAL | SQLITE_OPEN_WAL | SQLITE_OPEN_SUPER_JOURNAL |
                             SQLITE_OPEN_SUBJOURNAL | SQLITE_OPEN_TEMP_JOURNAL;
        if ((flags & journals) && (flags & SQLITE_OPEN_CREATE)) {
            // Nothing new can be made in a read-only folder.
            ++s.refusals;
            errno = EROFS;
            return SQLITE_CANTOPEN;
        }
        if ((flags & SQLITE_OPEN_MAIN_DB) && (flags & SQLITE_OPEN_READWRITE))
            flags = (flags & ~(SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE)) | SQLITE_OPEN_READONLY;
    }
    // The real open's outFlags report read-only to SQLite, so the connection knows it cannot
    // write.
    const int rc = s.real->xOpen(s.real, name, f->real, flags, outFlags);
    if (f->real->pMethods)
        f->base.pMethods = &s.io;
    return rc;
}
int vfsDelete(sqlite3_vfs *, const char *name, int syncDir)
{
    return state().real->xDelete(state().real, name, syncDir);
}
int vfsAccess(sqlite3_vfs *, const char *name, int flags, int *out)
{
    return state().real->xAccess(state().real, name, flags, out);
}
int vfsFullPathname(sqlite3_vfs *, const char *name, int size, char *out)
{
    return state().real->xFullPathname(state().real, name, size, out);
}
void *vfsDlOpen(sqlite3_vfs *, const char *name)
{
    return state().real->xDlOpen(state().real, name);
}
void vfsDlError(sqlite3_vfs *, int size, char *out)
{
    state().real->xDlError(state().real, size, out);
}
void (*vfsDlSym(sqlite3_vfs *, void *handle, const char *symbol))(void)
{
    return state().real->xDlSym(state().real, handle, symbol);
}
void vfsDlClose(sqlite3_vfs *, void *handle)
{
    state().real->xDlClose(state().real, handle);
}
int vfsRandomness(sqlite3_vfs *, int size, char *out)
{
    return state().real->xRandomness(state().real, size, out);
}
// SQLite's busy waiting sleeps through xSleep, so this sum measures how long a held lock kept the
// caller waiting.
int vfsSleep(sqlite3_vfs *, int micros)
{
    state().sleptMicros += micros;
    return state().real->xSleep(state().real, micros);
}
int vfsCurrentTime(sqlite3_vfs *, double *out)
{
    return state().real->xCurrentTime(state().real, out);
}
int vfsGetLastError(sqlite3_vfs *, int size, char *out)
{
    // xGetLastError may be missing from the wrapped VFS. In that case 0 is returned.
    return state().real->xGetLastError ? state().real->xGetLastError(state().real, size, out) : 0;
}
int vfsCurrentTimeInt64(sqlite3_vfs *, sqlite3_int64 *out)
{
    return state().real->xCurrentTimeInt64(state().real, out);
}
int vfsSetSystemCall(sqlite3_vfs *, const char *name, sqlite3_syscall_ptr call)
{
    return state().real->xSetSystemCall(state().real, name, call);
}
sqlite3_syscall_ptr vfsGetSystemCall(sqlite3_vfs *, const char *name)
{
    return state().real->xGetSystemCall(state().real, name);
}
const char *vfsNextSystemCall(sqlite3_vfs *, const char *name)
{
    return state().real->xNextSystemCall(state().real, name);
}

} // namespace

// A second call returns at once, because s.real is set only here.
void SqliteFaults::install()
{
    State &s = state();
    if (s.real)
        return;
    sqlite3_initialize();
    s.real = sqlite3_vfs_find(nullptr);
    // Version 3 is required because the wrapper forwards the system-call methods.
    Q_ASSERT(s.real && s.real->iVersion >= 3);

    std::memset(&s.io, 0, sizeof s.io);
    s.io.iVersion = 3;
    s.io.xClose = fileClose;
    s.io.xRead = fileRead;
    s.io.xWrite = fileWrite;
    s.io.xTruncate = fileTruncate;
    s.io.xSync = fileSync;
    s.io.xFileSize = fileSize;
    s.io.xLock = fileLock;
    s.io.xUnlock = fileUnlock;
    s.io.xCheckReservedLock = fileCheckReservedLock;
    s.io.xFileControl = fileControl;
    s.io.xSectorSize = fileSectorSize;
    s.io.xDeviceCharacteristics = fileDeviceCharacteristics;
    s.io.xShmMap = fileShmMap;
    s.io.xShmLock = fileShmLock;
    s.io.xShmBarrier = fileShmBarrier;
    s.io.xShmUnmap = fileShmUnmap;
    s.io.xFetch = fileFetch;
    s.io.xUnfetch = fileUnfetch;

    std::memset(&s.vfs, 0, sizeof s.vfs);
    s.vfs.iVersion = 3;
    // Each open file needs room for the wrapper's header plus the wrapped VFS's own file.
    s.vfs.szOsFile = int(sizeof(FaultFile)) + s.real->szOsFile;
    s.vfs.mxPathname = s.real->mxPathname;
    s.vfs.zName = "korvel-test-faults";
    s.vfs.xOpen = vfsOpen;
    s.vfs.xDelete = vfsDelete;
    s.vfs.xAccess = vfsAccess;
    s.vfs.xFullPathname = vfsFullPathname;
    s.vfs.xDlOpen = vfsDlOpen;
    s.vfs.xDlError = vfsDlError;
    s.vfs.xDlSym = vfsDlSym;
    s.vfs.xDlClose = vfsDlClose;
    s.vfs.xRandomness = vfsRandomness;
    s.vfs.xSleep = vfsSleep;
    s.vfs.xCurrentTime = vfsCurrentTime;
    s.vfs.xGetLastError = vfsGetLastError;
    s.vfs.xCurrentTimeInt64 = vfsCurrentTimeInt64;
    s.vfs.xSetSystemCall = vfsSetSystemCall;
    s.vfs.xGetSystemCall = vfsGetSystemCall;
    s.vfs.xNextSystemCall = vfsNextSystemCall;
    // Stays registered for the process: connections opened through it keep it.
    sqlite3_vfs_register(&s.vfs, 1);
}

// Installing first means a fault set before any explicit install() still applies to connections
// opened afterwards.
void SqliteFaults::setFault(Fault fault)
{
    install();
    state().fault = int(fault);
}

SqliteFaults::Fault SqliteFaults::fault()
{
    return currentFault();
}

void SqliteFaults::setTarget(const QString &pathPart)
{
    State &s = state();
    QMutexLocker lock(&s.targetLock);
    s.target = QFile::encodeName(pathPart);
}

QString SqliteFaults::target()
{
    State &s = state();
    QMutexLocker lock(&s.targetLock);
    return QFile::decodeName(s.target);
}

int SqliteFaults::refusals()
{
    return state().refusals;
}

qint64 SqliteFaults::sleptMSecs()
{
    // Integer division drops any part of a millisecond: 2500 µs reads as 2 ms.
    return state().sleptMicros / 1000;
}

void SqliteFaults::resetCounts()
{
    state().refusals = 0;
    state().sleptMicros = 0;
}

void SqliteFaults::reset()
{
    State &s = state();
    s.fault = int(Fault::None);
    resetCounts();
    QMutexLocker lock(&s.targetLock);
    s.target.clear();
}

// --- A disk full of the app's caches ------------------------------------------

FullOfCaches::FullOfCaches(const QString &cacheFolder)
    : m_folder(cacheFolder), m_limit(std::make_unique<FileSizeLimit>(0)),
      m_enrolment(std::make_unique<QObject>())
{
    SqliteFaults::setFault(SqliteFaults::Fault::Full);
    // The callback frees nothing and always reports 0 bytes. The first time it finds the folder
    // without a non-empty file, it lifts both faults, once only.
    DiskRoom::enrol(m_enrolment.get(), [this]() -> qint64 {
        // The caches before it have given way, or not: the room is theirs to free.
        if (!m_gaveWay && !holdsEntries(m_folder)) {
            m_gaveWay = true;
            // Resetting the pointer runs ~FileSizeLimit, which restores the old limit and the
            // signal disposition.
            m_limit.reset();
            SqliteFaults::setFault(SqliteFaults::Fault::None);
        }
        return 0;
    });
}

// The limit goes with m_limit in any case. Only the SQLite fault is left to clear here if the
// callback never lifted it.
FullOfCaches::~FullOfCaches()
{
    if (!m_gaveWay)
        SqliteFaults::setFault(SqliteFaults::Fault::None);
}

// False once the caches gave way (m_limit is null), if the limit could not be set, or if no
// non-empty file is left.
bool FullOfCaches::isSet() const
{
    return m_limit && m_limit->isSet() && holdsEntries(m_folder);
}

bool FullOfCaches::holdsEntries(const QString &cacheFolder)
{
    // Hidden files and subfolders are searched, but empty files do not count, so a folder of
    // zero-length files counts as having given way.
    QDirIterator it(cacheFolder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        if (it.fileInfo().size() > 0)
            return true;
    }
    return false;
}

} // namespace DiskFaults
