#pragma once

#include <QFileDevice>
#include <QString>

// Why the disk refused a write (or a read), named as the system or SQLite gave
// it. Every store of the app (the preferences, the credentials, the messages,
// the caches) asks these functions, so one refusal has one name and one
// wording wherever it happens, and code that must act on a kind of refusal
// (a cache that gives up its space to a full disk) can ask which it was.
enum class DiskProblem
{
    None,
    // No room: the disk, the member's quota or the largest file allowed.
    Full,
    // The place cannot be written: no permission, or a folder that is a file
    // now, a file that is a folder, a folder gone.
    NoPermission,
    // The file or the disk it is on takes no writes.
    ReadOnly,
    // Another program holds the file.
    Busy,
    // The file is no longer what was written (SQLite cannot read it as a
    // database).
    Damaged,
    // The disk failed to read or write.
    IoError,
    // Anything the system did not name.
    Other
};

// From an errno value; 0 is None, and one the system gave no name for is Other.
DiskProblem diskProblemOfErrno(int error);
// From a SQLite result code, extended or not, and the errno SQLite kept of
// the system call behind it (sqlite3_system_errno), which tells what an I/O
// error or a file that could not be opened was: a full disk gives SQLite's
// own SQLITE_FULL, a quota or a file-size limit only an I/O error.
DiskProblem diskProblemOfSqlite(int resultCode, int systemErrno);
// From a file's error and the errno read right after it failed: Qt names a
// full disk (ResourceError) but not what lies behind its other errors, and a
// write cut short (a quota, a file-size limit) leaves no error on the file.
DiskProblem diskProblemOfFile(QFileDevice::FileError error, int systemErrno);

// The member's words for it, one wording per problem, to follow what did not
// happen ("消息无法保存，未发送：存储空间不足").
QString diskProblemWords(DiskProblem problem);
// A few English words for the log.
QString diskProblemName(DiskProblem problem);
