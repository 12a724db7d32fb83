/*
 * Maps what errno, SQLite result codes and Qt file errors report onto one DiskProblem kind, then
 * gives each kind a wording for the member and a short English name for the log. The SQLite and
 * file mappings fall back on the errno mapping when their own code says too little, so all three
 * agree on what a given errno means. SQLite codes are matched by value from the constants below.
 */
#include "DiskProblem.h"

#include <cerrno>

namespace {

// SQLite's result codes (sqlite3.h), by value: the platform reads them
// without linking SQLite. An extended code carries its primary one in its
// low byte.
constexpr int kSqliteOk = 0;
constexpr int kSqlitePerm = 3;
constexpr int kSqliteBusy = 5;
constexpr int kSqliteLocked = 6;
constexpr int kSqliteReadOnly = 8;
constexpr int kSqliteIoErr = 10;
constexpr int kSqliteCorrupt = 11;
constexpr int kSqliteFull = 13;
constexpr int kSqliteCantOpen = 14;
constexpr int kSqliteAuth = 23;
constexpr int kSqliteNotADb = 26;
constexpr int kSqliteRow = 100;
constexpr int kSqliteDone = 101;
constexpr int kSqliteIoErrNoMem = kSqliteIoErr | (12 << 8);

} // namespace

DiskProblem diskProblemOfErrno(int error)
{
    switch (error) {
    // Zero means the call did not fail, which callers with no error to report pass on.
    case 0:
        return DiskProblem::None;
    case ENOSPC:
    // A quota and a file grown past its limit leave no room just as a full disk does.
    case EDQUOT:
    case EFBIG:
        return DiskProblem::Full;
    case EACCES:
    case EPERM:
    // Paths that do not lead to a writable file: a missing folder, a file where a folder should
    // be, a folder where a file should be, a link loop or a name too long.
    case ENOTDIR:
    case EISDIR:
    case ENOENT:
    case ELOOP:
    case ENAMETOOLONG:
        return DiskProblem::NoPermission;
    case EROFS:
        return DiskProblem::ReadOnly;
    case EBUSY:
    case ETXTBSY:
        return DiskProblem::Busy;
    case EIO:
        return DiskProblem::IoError;
    default:
        return DiskProblem::Other;
    }
}

DiskProblem diskProblemOfSqlite(int resultCode, int systemErrno)
{
    // Masking with 0xff turns an extended code into its primary one: kSqliteIoErrNoMem is 10 + (12
    // << 8) = 3082, and 3082 & 0xff is 10.
    switch (resultCode & 0xff) {
    case kSqliteOk:
    case kSqliteRow:
    case kSqliteDone:
        return DiskProblem::None;
    case kSqliteFull:
        return DiskProblem::Full;
    case kSqlitePerm:
    case kSqliteAuth:
        return DiskProblem::NoPermission;
    case kSqliteReadOnly:
        return DiskProblem::ReadOnly;
    case kSqliteBusy:
    case kSqliteLocked:
        return DiskProblem::Busy;
    case kSqliteCorrupt:
    case kSqliteNotADb:
        return DiskProblem::Damaged;
    case kSqliteCantOpen: {
        // Mostly a folder that cannot be written; the system says when it was more.
        const DiskProblem why = diskProblemOfErrno(systemErrno);
        // An errno of 0 or one with no name falls back to NoPermission; ENOSPC behind it gives
        // Full instead.
        return why == DiskProblem::None || why == DiskProblem::Other ? DiskProblem::NoPermission : why;
    }
    case kSqliteIoErr: {
        // Only this exact extended code is Other; every other I/O error goes on to the errno.
        if (resultCode == kSqliteIoErrNoMem)
            return DiskProblem::Other;
        // A quota or a file-size limit reaches SQLite as a write that failed.
        const DiskProblem why = diskProblemOfErrno(systemErrno);
        // EDQUOT behind an I/O error gives Full; an errno of 0 or an unnamed one leaves IoError.
        return why == DiskProblem::None || why == DiskProblem::Other ? DiskProblem::IoError : why;
    }
    default:
        return DiskProblem::Other;
    }
}

DiskProblem diskProblemOfFile(QFileDevice::FileError error, int systemErrno)
{
    // Qt's own word for a full disk decides without the errno.
    if (error == QFileDevice::ResourceError)
        return DiskProblem::Full;
    // A write the disk cut short leaves no error on the file, only the errno.
    const DiskProblem why = diskProblemOfErrno(systemErrno);
    if (why != DiskProblem::None)
        return why;
    // No file error and no errno is None; a file error that the errno does not explain is Other.
    return error == QFileDevice::NoError ? DiskProblem::None : DiskProblem::Other;
}

QString diskProblemWords(DiskProblem problem)
{
    switch (problem) {
    case DiskProblem::Full:
        return QStringLiteral("存储空间不足");
    case DiskProblem::NoPermission:
        return QStringLiteral("无法写入数据文件夹");
    case DiskProblem::ReadOnly:
        return QStringLiteral("存储为只读");
    case DiskProblem::Busy:
        return QStringLiteral("数据正被其他程序占用");
    case DiskProblem::Damaged:
        return QStringLiteral("数据文件已损坏");
    case DiskProblem::IoError:
        return QStringLiteral("磁盘读写出错");
    case DiskProblem::None:
    case DiskProblem::Other:
        break;
    }
    // None and Other share this general wording, as do values outside the enum.
    return QStringLiteral("数据写入失败");
}

QString diskProblemName(DiskProblem problem)
{
    switch (problem) {
    case DiskProblem::None:
        return QStringLiteral("no problem");
    case DiskProblem::Full:
        return QStringLiteral("no space");
    case DiskProblem::NoPermission:
        return QStringLiteral("no permission");
    case DiskProblem::ReadOnly:
        return QStringLiteral("read-only");
    case DiskProblem::Busy:
        return QStringLiteral("busy");
    case DiskProblem::Damaged:
        return QStringLiteral("damaged");
    case DiskProblem::IoError:
        return QStringLiteral("input/output error");
    case DiskProblem::Other:
        break;
    }
    // Other and any value outside the enum get this general name.
    return QStringLiteral("the store failed");
}
