#include "PrivateFiles.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace {

constexpr QFileDevice::Permissions kFolderMode = QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                 QFileDevice::ExeOwner | QFileDevice::ReadUser |
                                                 QFileDevice::WriteUser | QFileDevice::ExeUser;
constexpr QFileDevice::Permissions kFileMode =
    QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser | QFileDevice::WriteUser;

bool narrow(const QString &path, QFileDevice::Permissions mode)
{
    return QFile::permissions(path) == mode || QFile::setPermissions(path, mode);
}

} // namespace

bool PrivateFiles::makeFolder(const QString &path)
{
    if (path.isEmpty())
        return false;
    // The parents this call creates are ours as well; the ones that exist are not.
    QStringList created;
    for (QString folder = QDir::cleanPath(QFileInfo(path).absoluteFilePath()); !QFileInfo::exists(folder);) {
        created.prepend(folder);
        const QString parent = QFileInfo(folder).absolutePath();
        if (parent == folder)
            break;
        folder = parent;
    }
    if (!QDir().mkpath(path))
        return false;
    for (const QString &folder : std::as_const(created))
        narrow(folder, kFolderMode);
    return narrow(path, kFolderMode);
}

int PrivateFiles::replaceFile(const QString &path, const QByteArray &bytes)
{
    // Each step's errno is read right after it fails, before anything else can
    // overwrite it: it is what tells a full disk from a folder that cannot be
    // written.
    const auto failed = [&path](int error) {
        if (error == 0 && QFileInfo(path).isDir())
            error = EISDIR;
        return error == 0 ? -1 : error;
    };
    makeFolder(QFileInfo(path).absolutePath());
    QSaveFile f(path);
    errno = 0;
    if (!f.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return failed(errno);
    // Whatever mode an older file had.
    f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    errno = 0;
    if (f.write(bytes) != bytes.size()) {
        const int error = errno;
        f.cancelWriting();
        return failed(error);
    }
    errno = 0;
    if (!f.commit())
        return failed(errno);
    return 0;
}

bool PrivateFiles::restrictFile(const QString &path)
{
    const QFileInfo info(path);
    if (!info.exists() || info.isSymLink() || !info.isFile())
        return false;
    return narrow(path, kFileMode);
}

void PrivateFiles::restrictTree(const QString &root)
{
    const QFileInfo top(root);
    if (!top.exists() || top.isSymLink() || !top.isDir())
        return;
    narrow(root, kFolderMode);
    QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        const QFileInfo info = it.fileInfo();
        if (info.isSymLink())
            continue;
        if (info.isDir())
            narrow(info.filePath(), kFolderMode);
        else if (info.isFile())
            narrow(info.filePath(), kFileMode);
    }
}

QString PrivateFiles::writeNewFile(const QString &folder, const QString &stem, const QString &suffix,
                                   const QByteArray &bytes, DiskProblem *problem)
{
    // Far more names than anyone could plant between two saves; past them the
    // folder is someone's trap, and the save is refused rather than guessed.
    constexpr int kNames = 1000;
    *problem = DiskProblem::None;
    const QDir dir(folder);
    for (int n = 0; n < kNames; ++n) {
        const QString path =
            dir.filePath(n == 0 ? stem + suffix : QStringLiteral("%1-%2%3").arg(stem).arg(n).arg(suffix));
        // O_EXCL makes a name that exists (a link too, dangling or not) an
        // error instead of a file to write through.
        errno = 0;
        const int fd = ::open(QFile::encodeName(path).constData(),
                              O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd < 0 && errno == EEXIST)
            continue;
        if (fd < 0) {
            *problem = diskProblemOfErrno(errno);
            return QString();
        }
        QFile file;
        if (!file.open(fd, QIODevice::WriteOnly | QIODevice::Unbuffered, QFileDevice::AutoCloseHandle)) {
            ::close(fd);
            ::unlink(QFile::encodeName(path).constData());
            *problem = DiskProblem::Other;
            return QString();
        }
        errno = 0;
        const bool written = file.write(bytes) == bytes.size();
        const int error = errno;
        const QFileDevice::FileError fileError = file.error();
        file.close();
        if (written)
            return path;
        *problem = diskProblemOfFile(fileError, error);
        if (*problem == DiskProblem::None)
            *problem = DiskProblem::Other;
        // Whatever stands at the name now is our cut file, or at worst a file
        // of whoever may write the folder anyway.
        ::unlink(QFile::encodeName(path).constData());
        return QString();
    }
    *problem = DiskProblem::NoPermission;
    return QString();
}

QStringList PrivateFiles::appFolders()
{
    QStringList folders;
    for (auto location : {QStandardPaths::AppConfigLocation, QStandardPaths::AppDataLocation,
                          QStandardPaths::CacheLocation}) {
        const QString path = QStandardPaths::writableLocation(location);
        if (!path.isEmpty() && !folders.contains(path))
            folders.append(path);
    }
    return folders;
}

void PrivateFiles::restrictAppFolders()
{
    for (const QString &folder : appFolders()) {
        makeFolder(folder);
        restrictTree(folder);
    }
}
