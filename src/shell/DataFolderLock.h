#pragma once

#include <QString>
#include <optional>

// One running app per member's data: a lock file in the data folder itself,
// so two starts on one data folder meet whatever runtime folder (or none) each
// session has. The app holds it from before its launch until it leaves.
//
// The running app keeps a kernel lock (flock) on the file, so any start on
// this machine can ask the kernel whether a process holds it, even one of
// another user it cannot read the file of. A lock no process holds is taken
// over when its owner is surely gone as well: the file is empty or cannot be
// read, the machine has restarted since it was written, or the process id it
// names runs nothing, is this very start, or now belongs to another process
// (another program, or one that started after the lock was written). A lock
// of another machine is never taken over, nor one this user cannot remove:
// the start is refused, and refusal() says which machine or file and what to do.
//
// The file holds what earlier versions wrote and still read: the process id,
// the program's name, the host name, the machine id and the boot id, one a
// line; a sixth line, which they skip, is the process's start time (clock
// ticks after boot), which tells a later process with the same id apart.
class DataFolderLock
{
public:
    enum class Claim
    {
        Held,         // this run holds the data folder
        Elsewhere,    // another run of the app on this machine holds it
        OtherMachine, // the lock names another machine: the start is refused
        Stuck,        // the lock's run is gone, but this user cannot remove it: refused
        Unavailable   // no lock can be made there (the log says why)
    };

    DataFolderLock();
    // Removes the lock file this run holds.
    ~DataFolderLock();
    DataFolderLock(const DataFolderLock &) = delete;
    DataFolderLock &operator=(const DataFolderLock &) = delete;

    // "korvel.lock" in the app's data folder.
    static QString path();
    // Takes the lock unless another run holds it or a refusal is due. Looks
    // once; later calls give the same answer.
    Claim claim();
    // After a refused claim (OtherMachine, Stuck): why, and what to do, in
    // the log's words and in the member's.
    QString refusal() const { return m_refusal; }
    QString refusalForMember() const { return m_memberRefusal; }

private:
    Claim take();
    // The lock found in place: the claim it leads to, or nothing when the
    // file went or was taken over meanwhile and the start looks again.
    std::optional<Claim> judge();

    QString m_path;
    int m_fd = -1;
    bool m_claimed = false;
    Claim m_claim = Claim::Unavailable;
    QString m_refusal;
    QString m_memberRefusal;
};
