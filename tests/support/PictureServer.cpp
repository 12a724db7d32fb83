/*
 * Serves fixed HTTP answers to tests over a local socket. The constructor listens on a free port,
 * and answer() registers one reply per raw request path. serve() reads each connection until its
 * headers end, records the path, writes one response and then closes. A path with no registered
 * answer gets a 404 page.
 */
#include "PictureServer.h"

#include <QBuffer>
#include <QImage>
#include <QTcpServer>
#include <QTcpSocket>

PictureServer::PictureServer()
{
    m_server = new QTcpServer(this);
    // Port 0 lets the system pick a free port, which baseUrl reads back.
    m_server->listen(QHostAddress::LocalHost, 0);
    connect(m_server, &QTcpServer::newConnection, this, &PictureServer::serve);
}

PictureServer::~PictureServer() = default;

QString PictureServer::baseUrl() const
{
    return QStringLiteral("http://127.0.0.1:%1").arg(m_server->serverPort());
}

void PictureServer::answer(const QByteArray &rawPath, const QByteArray &body, const QByteArray &contentType,
                           int status)
{
    m_answers.insert(rawPath, Answer{status, contentType, body});
}

QByteArray PictureServer::png(int width, int height, Qt::GlobalColor color)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(color);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

void PictureServer::serve()
{
    // Drains every queued connection, since one signal may stand for several.
    while (QTcpSocket *socket = m_server->nextPendingConnection()) {
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        auto *pending = new QByteArray;
        // The read buffer is freed together with its socket.
        connect(socket, &QObject::destroyed, [pending] { delete pending; });
        connect(socket, &QTcpSocket::readyRead, this, [this, socket, pending] {
            pending->append(socket->readAll());
            // Waits for the blank line that ends the headers; any request body is ignored.
            if (!pending->contains("\r\n\r\n"))
                return;
            const QList<QByteArray> requestLine = pending->left(pending->indexOf("\r\n")).split(' ');
            // The second word of the request line, still percent-encoded; empty when missing.
            const QByteArray path = requestLine.value(1);
            pending->clear();
            m_requests.append(path);
            const auto it = m_answers.constFind(path);
            const Answer a = it != m_answers.cend() ? *it : Answer{404, "text/html", "<html>missing</html>"};
            QByteArray out = "HTTP/1.1 " + QByteArray::number(a.status) +
                             (a.status == 200 ? " OK" : " Error") + "\r\nContent-Type: " + a.contentType +
                             "\r\nContent-Length: " + QByteArray::number(a.body.size()) +
                             "\r\nConnection: close\r\n\r\n" + a.body;
            socket->write(out);
            // With the length sent and "Connection: close", closing ends the reply.
            socket->disconnectFromHost();
        });
    }
}
