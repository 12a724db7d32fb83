/*
 * Starts a private D-Bus session bus, then the keyring daemon on it with its data under the given
 * folder and its runtime folder in a short temporary one, and waits until the Secret Service is
 * registered there. Only after all of that succeeds does the process's session bus address point
 * at the new bus. Any failed step records its reason in m_problem and leaves isRunning false. The
 * destructor stops the keyring before the bus it serves.
 */
#include "SecretService.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDir>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QTest>

namespace {

// The bound for every wait on a daemon: its output, its start, the service appearing and each
// stop.
constexpr int kStartMs = 30000;
const char *kSecrets = "org.freedesktop.secrets";

} // namespace

SecretService::SecretService(const QString &folder) : m_run(QStringLiteral("/tmp/korvel-keyring-XXXXXX"))
{
    m_running = start(folder);
}

SecretService::~SecretService()
{
    // The keyring goes first, while its bus still exists; a process that ignores terminate within
    // the bound is killed.
    for (QProcess *p : {&m_keyring, &m_bus}) {
        if (p->state() == QProcess::NotRunning)
            continue;
        p->terminate();
        if (!p->waitForFinished(kStartMs))
            p->kill();
        p->waitForFinished(kStartMs);
    }
}

bool SecretService::start(const QString &folder)
{
    const QString daemon = QStandardPaths::findExecutable(QStringLiteral("gnome-keyring-daemon"));
    const QString busDaemon = QStandardPaths::findExecutable(QStringLiteral("dbus-daemon"));
    if (daemon.isEmpty() || busDaemon.isEmpty()) {
        m_problem = QStringLiteral(
            "gnome-keyring-daemon or dbus-daemon is missing (scripts/bootstrap installs them)");
        return false;
    }
    const QString run = m_run.path();
    if (!m_run.isValid() || !QDir().mkpath(folder + QStringLiteral("/data"))) {
        m_problem = QStringLiteral("the keyring's folders could not be made in ") + folder +
                    QStringLiteral(" and /tmp");
        return false;
    }

    m_bus.start(busDaemon, {QStringLiteral("--session"), QStringLiteral("--nofork"),
                            QStringLiteral("--print-address=1")});
    QByteArray address;
    // The address ends with a newline; this stops at the newline, or when a read waits the whole
    // bound for nothing.
    while (!address.contains('\n') && m_bus.waitForReadyRead(kStartMs))
        address += m_bus.readAllStandardOutput();
    address = address.trimmed();
    if (address.isEmpty()) {
        m_problem = QStringLiteral("dbus-daemon gave no address: ") +
                    QString::fromLocal8Bit(m_bus.readAllStandardError());
        return false;
    }

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), QString::fromLocal8Bit(address));
    env.insert(QStringLiteral("XDG_DATA_HOME"), folder + QStringLiteral("/data"));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), run);
    m_keyring.setProcessEnvironment(env);
    m_keyring.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // --unlock reads the login keyring's password from standard input and
    // makes the keyring with it, unlocked, as the default collection: nothing
    // ever asks for a password (an empty one would leave no default, and a
    // store would wait on a prompt no desktop shows).
    m_keyring.start(daemon, {QStringLiteral("--foreground"), QStringLiteral("--unlock"),
                             QStringLiteral("--components=secrets")});
    if (!m_keyring.waitForStarted(kStartMs)) {
        m_problem = QStringLiteral("gnome-keyring-daemon did not start");
        return false;
    }
    // Closing standard input ends the password, so the daemon reads it whole and stops waiting for
    // more.
    m_keyring.write("korvel-tests");
    m_keyring.closeWriteChannel();

    const QString probe = QStringLiteral("korvel-secret-service-probe");
    bool served = false;
    {
        // A connection under its own name, so the probe never opens the process's default session
        // bus.
        QDBusConnection bus = QDBusConnection::connectToBus(QString::fromLocal8Bit(address), probe);
        served = bus.isConnected() &&
                 QTest::qWaitFor(
                     [&] {
                         // The wait also ends if the daemon exits; the check after it tells that
                         // exit apart from success.
                         return m_keyring.state() != QProcess::Running ||
                                bus.interface()->isServiceRegistered(QString::fromLatin1(kSecrets)).value();
                     },
                     kStartMs) &&
                 bus.interface()->isServiceRegistered(QString::fromLatin1(kSecrets)).value();
    }
    QDBusConnection::disconnectFromBus(probe);
    if (!served) {
        m_problem = QStringLiteral("the keyring daemon never served the Secret Service");
        return false;
    }
    // Set only on success, so a failed start never redirects the process's session bus.
    qputenv("DBUS_SESSION_BUS_ADDRESS", address);
    return true;
}
