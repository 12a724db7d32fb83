#pragma once

#include <QProcess>
#include <QString>
#include <QTemporaryDir>

// A keyring of the test's own: a D-Bus session bus and the system's keyring
// daemon serving the Secret Service on it, its keyrings in a folder of the
// test's, unlocked. The process's session bus becomes that bus, so it must
// start before anything asks for the session bus (QtDBus and libsecret each
// read its address once). A machine without the daemon fails the test:
// scripts/bootstrap installs it.
class SecretService
{
public:
    explicit SecretService(const QString &folder);
    ~SecretService();
    SecretService(const SecretService &) = delete;
    SecretService &operator=(const SecretService &) = delete;

    bool isRunning() const { return m_running; }
    // Why it did not start.
    QString problem() const { return m_problem; }

private:
    bool start(const QString &folder);
    // The daemon's runtime folder, kept short: its control socket lies there,
    // and a socket's name holds at most 107 bytes. The daemon cuts a longer
    // one, which then names another file or, under a build folder of just the
    // wrong depth, the folder itself, which it cannot bind. It outlives the
    // daemons, which the destructor stops first.
    QTemporaryDir m_run;
    QProcess m_bus;
    QProcess m_keyring;
    bool m_running = false;
    QString m_problem;
};
