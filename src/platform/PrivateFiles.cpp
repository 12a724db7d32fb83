#include "PrivateFiles.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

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
