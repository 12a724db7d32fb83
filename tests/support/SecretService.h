#pragma once

#include <QProcess>
#include <QString>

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
    QProcess m_bus;
    QProcess m_keyring;
    bool m_running = false;
    QString m_problem;
};
