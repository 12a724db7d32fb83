#include "DataFolderLock.h"

#include "ShellLog.h"
#include "platform/PrivateFiles.h"

#include <QFileInfo>
#include <QLockFile>
#include <QStandardPaths>

DataFolderLock::DataFolderLock() = default;

// The lock file goes with its QLockFile, before anything else of the run.
DataFolderLock::~DataFolderLock() = default;

QString DataFolderLock::path()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + QStringLiteral("/korvel.lock");
}

DataFolderLock::Claim DataFolderLock::claim()
{
    if (m_claimed)
        return m_claim;
    m_claimed = true;
    const QString file = path();
    PrivateFiles::makeFolder(QFileInfo(file).absolutePath());
    m_lock = std::make_unique<QLockFile>(file);
    // Only a lock whose app is gone is stale: an app that runs for days keeps
    // its data folder, however old its lock file is.
    m_lock->setStaleLockTime(0);
    if (m_lock->tryLock(0)) {
        m_claim = Claim::Held;
        return m_claim;
    }
    switch (m_lock->error()) {
    case QLockFile::LockFailedError:
        m_claim = Claim::Elsewhere;
        break;
    case QLockFile::PermissionError:
        Log::line(lcShell(), QStringLiteral("data folder: cannot lock %1 (the folder cannot be written); "
                                            "only the runtime folder's socket keeps one app running")
                                 .arg(file));
        m_claim = Claim::Unavailable;
        break;
    case QLockFile::NoError:
    case QLockFile::UnknownError:
        Log::line(lcShell(), QStringLiteral("data folder: cannot lock %1 (the disk may be full); only the "
                                            "runtime folder's socket keeps one app running")
                                 .arg(file));
        m_claim = Claim::Unavailable;
        break;
    }
    return m_claim;
}
