#pragma once

#include <QByteArray>
#include <QHash>
#include <QObject>
#include <QStringList>

class QTcpServer;

// A very small HTTP server on 127.0.0.1 for picture downloads in tests: each
// raw request path answers a fixed status, content type and body, and every
// request path is recorded as it arrived (still percent-encoded).
class PictureServer : public QObject
{
    Q_OBJECT
public:
    PictureServer();
    ~PictureServer() override;

    QString baseUrl() const;
    void answer(const QByteArray &rawPath, const QByteArray &body,
                const QByteArray &contentType = "image/png", int status = 200);
    QList<QByteArray> requests() const { return m_requests; }
    int hits(const QByteArray &rawPath) const { return int(m_requests.count(rawPath)); }

    // A plain picture of the given size and colour, PNG-encoded.
    static QByteArray png(int width, int height, Qt::GlobalColor color);

private:
    struct Answer
    {
        int status = 200;
        QByteArray contentType;
        QByteArray body;
    };
    void serve();
    QTcpServer *m_server = nullptr;
    QHash<QByteArray, Answer> m_answers;
    QList<QByteArray> m_requests;
};
