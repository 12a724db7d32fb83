#include "OpenedAddressChannel.h"

#include "AddressLineReader.h"

#include "ShellLog.h"
#include "platform/PrivateFiles.h"
#include "platform/Settings.h"
#include "platform/Timer.h"

#include <QDir>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A folder of this user's that no one else may enter or list.
bool isPrivateFolder(const QString &path)
{
    struct stat st;
    if (path.isEmpty() || ::stat(QFile::encodeName(path).constData(), &st) != 0)
        return false;
    return S_ISDIR(st.st_mode) && st.st_uid == ::geteuid() && (st.st_mode & 077) == 0;
}

// True when a running app answers on the socket.
bool someoneListens(const QString &name)
{
    QLocalSocket probe;
    probe.connectToServer(name);
    const bool answered = probe.waitForConnected(500);
    probe.abort();
    return answered;
}

} // namespace

OpenedAddressChannel::OpenedAddressChannel(QObject *parent) : QObject(parent) {}

OpenedAddressChannel::~OpenedAddressChannel()
{
    // Closing takes the socket file away with it: nothing of this run stays behind.
    if (m_server)
        m_server->close();
}

QStringList OpenedAddressChannel::addressesIn(const QStringList &arguments)
{
    QStringList out;
    for (int i = 1; i < arguments.size(); ++i) {
        const QString &a = arguments.at(i);
        if (a.startsWith('-')) {
            // Options that take a value skip it.
            if (a == "--config" || a == "--exit-after-ms")
                ++i;
            continue;
        }
        if (AddressLineReader::isAddress(a, kMaxAddressBytes))
            out.append(a);
    }
    return out;
}

QString OpenedAddressChannel::socketFolder()
{
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (isPrivateFolder(runtime))
        return QDir::cleanPath(runtime);
    // Not the shared temporary folder: there another user could take the name first.
    const QString own =
        QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation) + QStringLiteral("/run");
    PrivateFiles::makeFolder(own);
    return own;
}

QString OpenedAddressChannel::serverName()
{
    const QString configured = Settings::instance().string("openedAddressSocket");
    if (QDir::isAbsolutePath(configured))
        return configured;
    return socketFolder() + QLatin1Char('/') +
           (configured.isEmpty() ? QStringLiteral("korvel-addresses") : configured);
}

bool OpenedAddressChannel::sendToRunningInstance(const QStringList &addresses)
{
    QLocalSocket socket;
    socket.connectToServer(serverName());
    if (!socket.waitForConnected(500))
        return false;
    for (const QString &a : addresses)
        socket.write(a.toUtf8() + '\n');
    socket.flush();
    socket.waitForBytesWritten(1000);
    socket.disconnectFromServer();
    return true;
}

bool OpenedAddressChannel::listen(std::function<void(const QString &)> handler)
{
    m_handler = std::move(handler);
    m_server = new QLocalServer(this);
    // Only this user may hand addresses to the app.
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    const QString name = serverName();
    if (!m_server->listen(name)) {
        // A socket left by a crashed run blocks the name; clear it once. One
        // that answers belongs to a running app, which keeps it.
        if (someoneListens(name)) {
            Log::line(lcShell(), QStringLiteral("opened addresses: another run of the app is listening"));
            return false;
        }
        QLocalServer::removeServer(name);
        if (!m_server->listen(name)) {
            Log::line(lcShell(),
                      QStringLiteral("opened addresses: cannot listen (%1)").arg(m_server->errorString()));
            return false;
        }
    }
    connect(m_server, &QLocalServer::newConnection, this, &OpenedAddressChannel::accept);
    return true;
}

int OpenedAddressChannel::connectionCount() const
{
    int count = 0;
    for (const QLocalSocket *socket : findChildren<QLocalSocket *>())
        if (socket->state() != QLocalSocket::UnconnectedState)
            ++count;
    return count;
}

void OpenedAddressChannel::accept()
{
    while (QLocalSocket *socket = m_server->nextPendingConnection()) {
        // Only a few callers at a time, each for a short while: a caller that
        // opens connections and sends nothing cannot pile them up.
        if (connectionCount() > kMaxConnections) {
            socket->abort();
            socket->deleteLater();
            continue;
        }
        socket->setParent(this);
        auto reader = std::make_shared<AddressLineReader>(kMaxAddressBytes);
        auto *idle = new Timer(socket);
        idle->setInterval(kIdleMSecs);
        idle->setCallback([socket] {
            socket->abort();
            socket->deleteLater();
        });
        idle->start();
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket, reader, idle] {
            idle->start();
            for (const QByteArray &line : reader->feed(socket->readAll())) {
                const QStringList addresses = addressesIn({QString(), QString::fromUtf8(line.trimmed())});
                for (const QString &a : addresses)
                    if (m_handler)
                        m_handler(a);
            }
        });
    }
}
