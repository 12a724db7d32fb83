#include "DataFolderLock.h"

#include "ShellLog.h"
#include "platform/DiskProblem.h"
#include "platform/PrivateFiles.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QSysInfo>
#include <QThread>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Far more than the lines a lock holds.
constexpr qsizetype kMaxLockBytes = 4096;
// How long a start waits for another start to finish judging the lock. That
// takes a moment; a start stopped in the middle of it (a debugger, Ctrl+Z)
// must not keep every later start out.
constexpr int kJudgingWaitMSecs = 5000;
// A file's time and a process's start time, read from two clocks in whole
// seconds, agree within this.
constexpr qint64 kClockSlackSecs = 2;
// The kernel keeps a process's command name to this many bytes.
constexpr qsizetype kCommandNameBytes = 15;
// Each look repeats only when the file went or was replaced between two of
// its steps, as a start or an app leaving at that moment does.
constexpr int kLooks = 8;

QString errorText(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

bool sameFile(const struct stat &a, const struct stat &b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Whether the name still stands for the open file.
bool stillThere(int fd, const QByteArray &name)
{
    struct stat opened, named;
    return ::fstat(fd, &opened) == 0 && ::lstat(name.constData(), &named) == 0 && sameFile(opened, named);
}

// What a lock file says of the run that wrote it.
struct Record
{
    bool readable = false; // a process id stands on its first line
    qint64 pid = 0;
    QByteArray program;
    QString host;
    QByteArray machineId;
    QByteArray bootId;
    qint64 startTicks = -1; // -1: not recorded (earlier versions' locks)
};

Record parse(const QByteArray &content)
{
    Record r;
    const QList<QByteArray> lines = content.split('\n');
    bool ok = false;
    r.pid = lines.value(0).trimmed().toLongLong(&ok);
    r.readable = ok && r.pid > 0 && r.pid <= INT_MAX;
    if (!r.readable)
        return r;
    r.program = lines.value(1);
    r.host = QString::fromUtf8(lines.value(2));
    r.machineId = lines.value(3).trimmed();
    r.bootId = lines.value(4).trimmed();
    const qint64 ticks = lines.value(5).trimmed().toLongLong(&ok);
    if (ok && ticks >= 0)
        r.startTicks = ticks;
    return r;
}

bool onThisMachine(const Record &r)
{
    // The machine id where both know it, as earlier versions judged: a
    // machine keeps it when renamed.
    const QByteArray ours = QSysInfo::machineUniqueId();
    if (!r.machineId.isEmpty() && !ours.isEmpty())
        return r.machineId == ours;
    return r.host.isEmpty() || r.host == QSysInfo::machineHostName();
}

// The fields of /proc/<pid>/stat after the command's name, which may hold
// spaces and parentheses itself: the state first, the start time 20th.
QList<QByteArray> statFields(qint64 pid)
{
    QFile f(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    const QByteArray stat = f.readAll();
    const qsizetype close = stat.lastIndexOf(')');
    return close < 0 ? QList<QByteArray>{} : stat.mid(close + 2).split(' ');
}

// Clock ticks after boot when the process started; -1 when unknown.
qint64 startTicksOf(qint64 pid)
{
    bool ok = false;
    const qint64 ticks = statFields(pid).value(19).toLongLong(&ok);
    return ok ? ticks : -1;
}

// When the process started, in seconds since 1970; -1 when unknown.
qint64 startSecsOf(qint64 pid)
{
    const qint64 ticks = startTicksOf(pid);
    const long hz = ::sysconf(_SC_CLK_TCK);
    QFile f(QStringLiteral("/proc/stat"));
    if (ticks < 0 || hz <= 0 || !f.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : f.readAll().split('\n')) {
        if (line.startsWith("btime "))
            return line.mid(6).trimmed().toLongLong() + ticks / hz;
    }
    return -1;
}

// A process that ended but was not yet reaped by its parent runs nothing.
bool isRunning(qint64 pid)
{
    if (::kill(pid_t(pid), 0) != 0 && errno != EPERM)
        return false;
    const QByteArray state = statFields(pid).value(0);
    return state != "Z" && state != "X";
}

// The name of the program a process runs, as earlier versions recorded their
// own: its file's name. Another user's process hides its program's path; its
// command name, which the kernel cuts, stands in for it (`cut`).
QByteArray programOf(qint64 pid, bool *cut)
{
    *cut = false;
    char target[PATH_MAX];
    const QByteArray link = QFile::encodeName(QStringLiteral("/proc/%1/exe").arg(pid));
    const ssize_t n = ::readlink(link.constData(), target, sizeof target);
    if (n > 0 && n < ssize_t(sizeof target)) {
        QByteArray path(target, n);
        // A program replaced on disk since it started (an update) is the same program.
        if (path.endsWith(" (deleted)"))
            path.chop(10);
        return path.mid(path.lastIndexOf('/') + 1);
    }
    QFile comm(QStringLiteral("/proc/%1/comm").arg(pid));
    if (!comm.open(QIODevice::ReadOnly))
        return {};
    *cut = true;
    QByteArray name = comm.readAll();
    if (name.endsWith('\n'))
        name.chop(1);
    return name;
}

// Whether the kernel's table of file locks lists one that another process
// holds on a file of this inode number; nothing when the table cannot be read.
// Each line names the holder's process id, then the file as
// "major:minor:inode". The device is not compared: the table's device number
// is not always the one the file's status gives, and a lock on another file
// with the same inode number only keeps this start out.
std::optional<bool> listedInLockTable(ino_t inode)
{
    QFile f(QStringLiteral("/proc/locks"));
    if (!f.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray wanted = ':' + QByteArray::number(quint64(inode));
    const QByteArray ours = QByteArray::number(QCoreApplication::applicationPid());
    for (const QByteArray &line : f.readAll().split('\n')) {
        const QList<QByteArray> fields = line.simplified().split(' ');
        for (qsizetype i = 1; i < fields.size(); ++i) {
            if (fields.at(i).count(':') == 2 && fields.at(i).endsWith(wanted) && fields.at(i - 1) != ours)
                return true;
        }
    }
    return false;
}

// Why the run that wrote the lock is surely gone; empty when it may still run.
QString whyGone(const Record &r, const QByteArray &content, const struct stat &file)
{
    if (content.isEmpty())
        return QStringLiteral("it is empty");
    if (!r.readable)
        return QStringLiteral("its content names no process");
    if (!r.bootId.isEmpty() && r.bootId != QSysInfo::bootUniqueId())
        return QStringLiteral("the machine has restarted since it was written");
    if (r.pid == QCoreApplication::applicationPid())
        return QStringLiteral("process %1 is this start itself").arg(r.pid);
    if (!isRunning(r.pid))
        return QStringLiteral("process %1 runs no more").arg(r.pid);
    if (r.startTicks >= 0) {
        // One id on one boot with one start time is one process.
        const qint64 ticks = startTicksOf(r.pid);
        return ticks >= 0 && ticks != r.startTicks
                   ? QStringLiteral("process %1 is a later one than the one that wrote it").arg(r.pid)
                   : QString();
    }
    bool cut = false;
    const QByteArray program = programOf(r.pid, &cut);
    if (!program.isEmpty() && program != (cut ? r.program.left(kCommandNameBytes) : r.program))
        return QStringLiteral("process %1 now runs another program, %2")
            .arg(r.pid)
            .arg(QString::fromUtf8(program));
    // Earlier versions recorded no start time, but wrote the file as their
    // process started: a process that started later is another one.
    const qint64 started = startSecsOf(r.pid);
    if (started >= 0 && started > qint64(file.st_mtime) + kClockSlackSecs)
        return QStringLiteral("process %1 started after it was written").arg(r.pid);
    return {};
}

QByteArray contentOfThisRun()
{
    const qint64 pid = QCoreApplication::applicationPid();
    bool cut = false;
    return QByteArray::number(pid) + '\n' + programOf(pid, &cut) + '\n' +
           QSysInfo::machineHostName().toUtf8() + '\n' + QSysInfo::machineUniqueId() + '\n' +
           QSysInfo::bootUniqueId() + '\n' + QByteArray::number(startTicksOf(pid)) + '\n';
}

QString ownerOf(const struct stat &file)
{
    const struct passwd *user = ::getpwuid(file.st_uid);
    return user ? QString::fromLocal8Bit(user->pw_name) : QString::number(file.st_uid);
}

QString shellQuoted(QString path)
{
    return QLatin1Char('\'') + path.replace(QLatin1Char('\''), QLatin1String("'\\''")) + QLatin1Char('\'');
}

void logUnavailable(const QString &file, int error)
{
    const DiskProblem problem = diskProblemOfErrno(error);
    const QString why = problem == DiskProblem::Other
                            ? errorText(error)
                            : diskProblemName(problem) + QStringLiteral(": ") + errorText(error);
    Log::line(lcShell(), QStringLiteral("data folder: cannot lock %1 (%2); only the runtime folder's socket "
                                        "keeps one app running")
                             .arg(file, why));
}

} // namespace

DataFolderLock::DataFolderLock() = default;

DataFolderLock::~DataFolderLock()
{
    if (m_fd < 0)
        return;
    // Only the file this run made, never one that took its place.
    const QByteArray name = QFile::encodeName(m_path);
    if (stillThere(m_fd, name))
        ::unlink(name.constData());
    ::close(m_fd);
}

QString DataFolderLock::path()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + QStringLiteral("/korvel.lock");
}

DataFolderLock::Claim DataFolderLock::claim()
{
    if (m_claimed)
        return m_claim;
    m_claimed = true;
    m_path = path();
    const QString folder = QFileInfo(m_path).absolutePath();
    PrivateFiles::makeFolder(folder);
    // One start at a time judges and takes the lock, holding the folder's own
    // kernel lock meanwhile: two starts never both remove a lock they judged
    // gone, nor one removes the lock the other just made. (A folder that takes
    // no such lock, on a network disk, leaves it to the checks of each step.)
    const int folderFd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    const QDeadlineTimer patience(kJudgingWaitMSecs);
    while (folderFd >= 0 && ::flock(folderFd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK &&
           !patience.hasExpired())
        QThread::msleep(10);
    m_claim = take();
    if (folderFd >= 0)
        ::close(folderFd);
    return m_claim;
}

DataFolderLock::Claim DataFolderLock::take()
{
    const QByteArray name = QFile::encodeName(m_path);
    for (int look = 0; look < kLooks; ++look) {
        const int fd = ::open(name.constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
        if (fd < 0) {
            const int error = errno;
            if (error != EEXIST) {
                logUnavailable(m_path, error);
                return Claim::Unavailable;
            }
            if (const std::optional<Claim> verdict = judge())
                return *verdict;
            continue;
        }
        // Locked before anything is written, so a start that judges it
        // meanwhile finds it held rather than empty; and ours only while the
        // name still stands for it.
        if ((::flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK) || !stillThere(fd, name)) {
            ::close(fd);
            continue;
        }
        const QByteArray content = contentOfThisRun();
        errno = 0;
        if (::write(fd, content.constData(), size_t(content.size())) != content.size()) {
            const int error = errno == 0 ? ENOSPC : errno;
            ::unlink(name.constData());
            ::close(fd);
            logUnavailable(m_path, error);
            return Claim::Unavailable;
        }
        ::fdatasync(fd);
        m_fd = fd;
        return Claim::Held;
    }
    Log::line(lcShell(),
              QStringLiteral("data folder: the lock %1 kept changing while this start looked at it; "
                             "another start is taking it")
                  .arg(m_path));
    return Claim::Elsewhere;
}

std::optional<DataFolderLock::Claim> DataFolderLock::judge()
{
    const QByteArray name = QFile::encodeName(m_path);
    struct stat st;
    if (::lstat(name.constData(), &st) != 0)
        return std::nullopt;
    // Whether a process holds it, the kernel knows: by a lock of our own on the
    // file where this user can open it (exclusive where it can write it, so
    // two starts judging it at once never both take it over), else by its
    // table of locks (a run with other rights left the file).
    std::optional<bool> held;
    QByteArray content;
    QString unreadable;
    int fd = ::open(name.constData(), O_RDWR | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    int lockKind = LOCK_EX;
    if (fd < 0 && errno == EACCES) {
        fd = ::open(name.constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
        lockKind = LOCK_SH;
    }
    const auto closeFd = qScopeGuard([&fd] {
        if (fd >= 0)
            ::close(fd);
    });
    if (fd >= 0) {
        struct stat opened;
        if (::fstat(fd, &opened) != 0 || !sameFile(opened, st))
            return std::nullopt;
        if (::flock(fd, lockKind | LOCK_NB) == 0)
            held = false;
        else if (errno == EWOULDBLOCK)
            held = true;
        if (S_ISREG(st.st_mode)) {
            char bytes[kMaxLockBytes];
            ssize_t n = 0;
            while (content.size() < kMaxLockBytes && (n = ::read(fd, bytes, sizeof bytes)) > 0)
                content.append(bytes, n);
            if (n < 0)
                unreadable = errorText(errno);
        } else {
            unreadable = QStringLiteral("it is not a file");
        }
    } else {
        unreadable = errorText(errno);
        held = listedInLockTable(st.st_ino);
    }

    const Record record = parse(content);
    if (record.readable && !onThisMachine(record)) {
        // Unless a process of this machine holds it: the machine was renamed
        // while the app ran.
        if (listedInLockTable(st.st_ino).value_or(false))
            return Claim::Elsewhere;
        const bool sameName = record.host == QSysInfo::machineHostName();
        const QString machine =
            record.host.isEmpty()
                ? QStringLiteral("another machine (machine id %1)").arg(QString::fromLatin1(record.machineId))
            : sameName ? QStringLiteral("another machine also named \"%1\" (machine id %2)")
                             .arg(record.host, QString::fromLatin1(record.machineId))
                       : QStringLiteral("the machine \"%1\"").arg(record.host);
        const QString machineForMember = record.host.isEmpty() ? QStringLiteral("另一台电脑")
                                         : sameName
                                             ? QStringLiteral("另一台同样名为“%1”的电脑").arg(record.host)
                                             : QStringLiteral("另一台电脑“%1”").arg(record.host);
        m_refusal =
            QStringLiteral("data folder: the app on %1 holds it (the lock file %2 names its process %3 "
                           "there); quit the app on that machine, or if it no longer runs there, delete "
                           "%2 and start again; leaving")
                .arg(machine, m_path, QString::number(record.pid));
        m_memberRefusal = QStringLiteral("Korvel 没有打开：%1上的 Korvel 正在使用这份数据。\n\n"
                                         "请先在那台电脑上退出 Korvel；如果它已不在那里运行，"
                                         "请删除下面这个文件，再重新打开 Korvel：\n%2")
                              .arg(machineForMember, m_path);
        return Claim::OtherMachine;
    }
    if (held.value_or(false))
        return Claim::Elsewhere;
    const QString gone = unreadable.isEmpty()
                             ? whyGone(record, content, st)
                             : QStringLiteral("its content cannot be read: %1").arg(unreadable);
    if (gone.isEmpty())
        return Claim::Elsewhere;

    // Removed only while the name still stands for the file judged.
    struct stat now;
    if (::lstat(name.constData(), &now) != 0 || !sameFile(now, st))
        return std::nullopt;
    if (::unlink(name.constData()) != 0) {
        const int error = errno;
        if (error == ENOENT)
            return std::nullopt;
        const QString owner = ownerOf(st);
        m_refusal =
            QStringLiteral("data folder: the lock file %1 was left by a run that is gone (%2), and this "
                           "user cannot remove it (%3; it belongs to %4); delete it, for example with "
                           "\"sudo rm %5\", and start again; leaving")
                .arg(m_path, gone, errorText(error), owner, shellQuoted(m_path));
        m_memberRefusal =
            QStringLiteral("Korvel 没有打开：上次运行留下的锁文件无法删除（它属于用户 %1）。\n\n"
                           "请删除下面这个文件，再重新打开 Korvel：\n%2\n\n"
                           "例如在终端中输入：sudo rm %3")
                .arg(owner, m_path, shellQuoted(m_path));
        return Claim::Stuck;
    }
    Log::line(lcShell(), QStringLiteral("data folder: took over the lock %1 (%2)").arg(m_path, gone));
    return std::nullopt;
}
