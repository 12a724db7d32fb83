#pragma once

#include <QString>
#include <memory>

class QLockFile;

// One running app per member's data: a lock file in the data folder itself,
// so two starts on one data folder meet whatever runtime folder (or none) each
// session has. The app holds it from before its launch until it leaves; a
// lock whose app was killed (no process of that id runs, or another program
// has its id) is taken over.
class DataFolderLock
{
public:
    enum class Claim
    {
        Held,       // this run holds the data folder
        Elsewhere,  // another run of the app holds it
        Unavailable // no lock can be made there (the log says why)
    };

    DataFolderLock();
    ~DataFolderLock();
    DataFolderLock(const DataFolderLock &) = delete;
    DataFolderLock &operator=(const DataFolderLock &) = delete;

    // "korvel.lock" in the app's data folder.
    static QString path();
    // Takes the lock unless another run holds it. Looks once; later calls
    // give the same answer.
    Claim claim();

private:
    std::unique_ptr<QLockFile> m_lock;
    bool m_claimed = false;
    Claim m_claim = Claim::Unavailable;
};
