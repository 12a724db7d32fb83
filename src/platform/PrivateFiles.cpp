#include "PrivateFiles.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>
#include <cerrno>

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
