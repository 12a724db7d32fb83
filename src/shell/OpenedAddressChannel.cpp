#include "OpenedAddressChannel.h"

#include "platform/Log.h"
#include "platform/Settings.h"

#include <QLocalServer>
#include <QLocalSocket>
#include <QRegularExpression>
#include <QUrl>

OpenedAddressChannel::OpenedAddressChannel(QObject *parent) : QObject(parent) {}

OpenedAddressChannel::~OpenedAddressChannel() = default;

QStringList OpenedAddressChannel::addressesIn(const QStringList &arguments)
{
    static const QRegularExpression scheme(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]*:"));
    QStringList out;
    for (int i = 1; i < arguments.size(); ++i) {
        const QString &a = arguments.at(i);
        if (a.startsWith('-')) {
            // Options that take a value skip it.
            if (a == "--config" || a == "--exit-after-ms")
                ++i;
            continue;
        }
        if (scheme.match(a).hasMatch() && a.size() <= kMaxAddressBytes && QUrl(a).isValid())
            out.append(a);
    }
    return out;
}

QString OpenedAddressChannel::serverName()
{
    const QString configured = Settings::instance().string("openedAddressSocket");
    if (!configured.isEmpty())
        return configured;
    return QStringLiteral("korvel-%1").arg(qEnvironmentVariable("USER", QStringLiteral("user")));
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
    if (!m_server->listen(serverName())) {
        // A socket left by a crashed run blocks the name; clear it once.
        QLocalServer::removeServer(serverName());
        if (!m_server->listen(serverName())) {
            Log::line(QStringLiteral("opened addresses: cannot listen (%1)").arg(m_server->errorString()));
            return false;
        }
    }
    connect(m_server, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket *socket = m_server->nextPendingConnection()) {
            connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
            connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
                while (socket->canReadLine()) {
                    const QByteArray line = socket->readLine(kMaxAddressBytes + 2).trimmed();
                    const QStringList addresses = addressesIn({QString(), QString::fromUtf8(line)});
                    for (const QString &a : addresses)
                        if (m_handler)
                            m_handler(a);
                }
                // A line longer than any address is dropped with its connection.
                if (socket->bytesAvailable() > kMaxAddressBytes)
                    socket->abort();
            });
        }
    });
    return true;
}
