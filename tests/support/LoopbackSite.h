#pragma once

#include <QByteArray>
#include <QHash>
#include <QHostAddress>
#include <QList>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUrl>
#include <QVariant>

// Someone else's site on loopback: pages served over HTTP/1.1 as any server
// serves them, each with header lines of its own, every request kept with the
// cookies it carried. A path it does not know answers 404.
//
//     LoopbackSite site;
//     site.setPage("/play.html", "<p>hi</p>", {"Set-Cookie: a=1; Path=/"});
//     ... load site.url("/play.html") ...
//     site.requestsFor("/play.html").first().cookie; // "a=1" on a later visit
class LoopbackSite : public QTcpServer
{
public:
    struct Request
    {
        QByteArray path;   // without the query: "/play.html"
        QByteArray target; // as sent: "/play.html?x=1"
        QByteArray cookie; // the Cookie header, empty when none came
    };

    LoopbackSite()
    {
        listen(QHostAddress::LocalHost);
        connect(this, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *socket = nextPendingConnection()) {
                connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
                connect(socket, &QTcpSocket::readyRead, socket, [this, socket] { read(socket); });
            }
        });
    }

    // Serves `html` at `path`, with header lines such as "Set-Cookie: a=1".
    void setPage(const QByteArray &path, const QByteArray &html, const QList<QByteArray> &headers = {})
    {
        m_pages.insert(path, Page{html, headers});
    }
    QUrl url(const QByteArray &path) const
    {
        return QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(serverPort()).arg(QString::fromLatin1(path)));
    }
    QList<Request> requests() const { return m_requests; }
    QList<Request> requestsFor(const QByteArray &path) const
    {
        QList<Request> out;
        for (const Request &r : m_requests)
            if (r.path == path)
                out.append(r);
        return out;
    }

private:
    struct Page
    {
        QByteArray html;
        QList<QByteArray> headers;
    };

    void read(QTcpSocket *socket)
    {
        // A request may come in pieces: it is whole at its empty line.
        QByteArray head = socket->property("head").toByteArray() + socket->readAll();
        socket->setProperty("head", head);
        const qsizetype end = head.indexOf("\r\n\r\n");
        if (end < 0 || socket->property("answered").toBool())
            return;
        socket->setProperty("answered", true);
        const QList<QByteArray> lines = head.left(end).split('\n');
        Request request;
        request.target = lines.value(0).split(' ').value(1);
        request.path = request.target.left(request.target.indexOf('?') < 0 ? request.target.size()
                                                                           : request.target.indexOf('?'));
        for (const QByteArray &line : lines.mid(1))
            if (line.toLower().startsWith("cookie:"))
                request.cookie = line.mid(7).trimmed();
        m_requests.append(request);

        const auto page = m_pages.constFind(request.path);
        QByteArray answer = page == m_pages.cend() ? "HTTP/1.1 404 Not Found\r\n" : "HTTP/1.1 200 OK\r\n";
        const QByteArray body = page == m_pages.cend() ? QByteArray() : page->html;
        answer += "Content-Type: text/html; charset=utf-8\r\nCache-Control: no-store\r\n";
        if (page != m_pages.cend())
            for (const QByteArray &header : page->headers)
                answer += header + "\r\n";
        answer +=
            "Content-Length: " + QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
        socket->write(answer);
        socket->disconnectFromHost();
    }

    QHash<QByteArray, Page> m_pages;
    QList<Request> m_requests;
};
