#pragma once

#include "DiskProblem.h"

#include <QString>

// Remembered credentials (the login form's phone number and password). They
// never go to the preferences: the system keyring holds them where a Secret
// Service runs; elsewhere an encrypted file readable by the user alone, whose
// key lives in a second user-only file.
//
// One value lives in one store. A session can have a keyring where another
// had none, so a value the keyring takes goes from the file, and a value the
// file holds when a keyring is there again was kept after the keyring's (a
// session without one could not reach it): it moves to the keyring, so the
// login form never offers a password the member has since replaced. But for
// one copy: the file's copy a newer value in the keyring replaced, which the
// file would not give up when that value was written (the write was told not
// kept). The keyring notes that copy, and reads pass it by.
class CredentialStore
{
public:
    static CredentialStore &shared();
    // Tests point the file store at a folder of their own and keep the keyring
    // out, unless they run a keyring of their own and let it in.
    static void setStorageDirectory(const QString &dir);
    static void letKeyringIn(bool allowed);

    QString value(const QString &key);
    // A null value removes the entry. False when the value could not be
    // kept, or the store that took it could not take it from the other one
    // (the other would offer the old value later); writeProblem() says why.
    bool setValue(const QString &key, const QString &value);
    // Why the last write failed, as the disk gave it (Other for a keyring
    // that refused); None once one succeeded.
    DiskProblem writeProblem() const { return m_problem; }
    void remove(const QString &key);

    QString backendName() const;

private:
    CredentialStore() = default;
    bool useKeyring() const;
    QString fileValue(const QString &key) const;
    bool setFileValue(const QString &key, const QString &value);
    bool setKeyringValue(const QString &key, const QString &value);
    QString keyringValue(const QString &key) const;
    void removeKeyringValue(const QString &key);
    // Takes the key out of the file store; true when it holds no such key now.
    bool removeFileValue(const QString &key);
    DiskProblem m_problem = DiskProblem::None;
};
