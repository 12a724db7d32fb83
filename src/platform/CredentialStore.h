#pragma once

#include "DiskProblem.h"

#include <QString>

// Remembered credentials (the login form's phone number and password). They
// never go to the preferences: the system keyring holds them where a Secret
// Service runs; elsewhere an encrypted file readable by the user alone, whose
// key lives in a second user-only file.
class CredentialStore
{
public:
    static CredentialStore &shared();
    // Tests point the file store at a folder of their own and keep the keyring out.
    static void setStorageDirectory(const QString &dir);

    QString value(const QString &key) const;
    // A null value removes the entry. False when the value could not be
    // kept; writeProblem() says why.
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
    DiskProblem m_problem = DiskProblem::None;
};
