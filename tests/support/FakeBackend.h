#pragma once

#include <QByteArray>
#include <QHash>
#include <QHostAddress>
#include <QList>
#include <QObject>
#include <QPair>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>

class QTcpServer;
class QTcpSocket;

// The back end that tests (and korvel-devserver) talk to: HTTP/1.1 on
// 127.0.0.1, answering "/korvel/<path>" from tests/backend/answers/<path>.json
// ("{{BASE}}" in an answer becomes baseUrl()) and "/korvel/pictures/<name>"
// from tests/backend/pictures/. A path without a fixture answers
// {"status":0,"msg":"no fixture"}. Every request is recorded with its form
// fields in order and its uploaded files. A test can replace an answer and make
// a path misbehave.
//
//     FakeBackend fb;
//     fb.start();
//     Settings::instance().set("baseUrl", fb.baseUrl());
//     fb.setAnswer("/app/new/login.html", R"({"status":1,"data":{}})");
//     fb.setFault("/app/new/myCenter.html", FakeBackend::Fault::Timeout);
//     ... harness.waitUntil([&] { return fb.requests().size() == 1; });
//     fb.lastRequest().field("phone");
//
// It runs on the thread that made it; answers go out while that thread's event
// loop runs (AppHarness::waitUntil, waitForRequests).
class FakeBackend : public QObject
{
    Q_OBJECT
public:
    enum class Fault
    {
        None,
        Timeout,           // never answers (or after setDelay's time): the client's time-out fires
        CloseConnection,   // starts an answer, then drops the connection
        Html404,           // 404 with an HTML page
        Html500,           // 500 with an HTML page
        InvalidUtf8,       // the answer with bytes that are not UTF-8 inside a text
        BareValue,         // a JSON value that is neither object nor list
        NullsEverywhere,   // every value of the answer below the top "status" becomes null
        WrongTypes,        // texts become numbers, numbers and booleans become texts (top "status" kept)
        SwappedContainers, // every nested list becomes an object and every nested object a list
        Oversized,         // a body larger than oversizedBytes(), with its length announced
        OversizedNoLength, // the same without a length: the body ends when the connection closes
        Json500,           // 500 with the path's own JSON answer ("status" 1 and all)
    };
    Q_ENUM(Fault)

    struct UploadedFile
    {
        QString name;
        QString fileName;
        QString contentType;
        QByteArray data;
    };

    struct Request
    {
        QString method;
        QString path;   // below the base path, without the query: "/app/new/login.html"
        QString target; // as sent: "/korvel/app/new/login.html?x=1"
        QString contentType;
        QByteArray body;
        QList<QPair<QString, QString>> fields; // form fields (or query fields of a GET), in order
        QList<UploadedFile> files;

        QStringList fieldNames() const;
        bool hasField(const QString &name) const;
        QString field(const QString &name) const;
        bool isMultipart() const { return contentType.startsWith(QLatin1String("multipart/form-data")); }
    };

    static constexpr const char *kBasePath = "/korvel";

    explicit FakeBackend(const QString &backendDir = defaultBackendDir(), QObject *parent = nullptr);
    ~FakeBackend() override;

    static QString defaultBackendDir();

    // Listens on the address and port (0: a free one); false when it cannot.
    bool start(quint16 port = 0, const QHostAddress &address = QHostAddress(QHostAddress::LocalHost));
    void stop();
    quint16 port() const;
    // "http://127.0.0.1:PORT/korvel": what the app's "baseUrl" setting takes.
    QString baseUrl() const;

    // Replaces the answer of a path ("/app/..." or "/korvel/app/...") until cleared.
    void setAnswer(const QString &path, const QByteArray &body, int status = 200);
    void setAnswer(const QString &path, const QVariant &json, int status = 200);
    void clearAnswer(const QString &path);
    // Misbehaviour for one path, or for every path with "*".
    void setFault(const QString &path, Fault fault);
    void clearFault(const QString &path);
    // Answers of the path go out after this many real milliseconds (a Timeout fault
    // with a delay answers late instead of never).
    void setDelay(const QString &path, int msecs);
    void clearDelay(const QString &path);
    // Every answer goes out this many real milliseconds late, on top of a path's
    // delay, as over a slow line or from a busy machine; with a range each answer
    // takes its own latency from it. reset() keeps it: it is the line, not the answers.
    void setLatency(int minMsecs, int maxMsecs);
    // The answer to the next request of the path waits, however long, until
    // releaseHeld(path): an answer that comes late, after whatever the app
    // did meanwhile, without a wait on the clock.
    void holdNextAnswer(const QString &path);
    // Sends the held answers of the path in the order their requests came;
    // false when none was held.
    bool releaseHeld(const QString &path);
    // Answers of the path say they stay good for that many seconds
    // ("Cache-Control: max-age"), as a tile server's do, so a client's cache
    // may give them again without asking. Others say nothing, and a cache asks
    // again every time.
    void setFreshFor(const QString &path, int seconds);
    void setOversizedBytes(qint64 bytes) { m_oversizedBytes = bytes; }
    qint64 oversizedBytes() const { return m_oversizedBytes; }
    // Back to serving the fixtures: no replaced answers, faults, delays, freshness or holds to
    // come (the latency stays, and answers already held wait for their release).
    void reset();

    // Every answer of the back end's operations ("/app/...") goes through the
    // filter before it is sent, replaced ones too; pictures do not. A sweep
    // gives every row data of its own this way, whichever variant answers.
    // reset() keeps it; an empty filter ends it.
    using AnswerFilter = std::function<QByteArray(const QString &path, const QByteArray &body)>;
    void setAnswerFilter(AnswerFilter filter) { m_answerFilter = std::move(filter); }

    // What the path would answer now, without faults ({{BASE}} filled in).
    QByteArray answerFor(const QString &path, int *status = nullptr) const;

    // Requests received and not answered yet (held by a time-out or a delay).
    int heldCount() const;

    QList<Request> requests() const { return m_requests; }
    QList<Request> requestsFor(const QString &path) const;
    Request lastRequest() const { return m_requests.isEmpty() ? Request() : m_requests.last(); }
    void clearRequests() { m_requests.clear(); }
    // Runs the event loop until n requests in all were recorded, or the real time-out.
    bool waitForRequests(int n, int timeoutMsecs = 30000);

    // The fault transforms, public so tests can check what the app was served.
    static QByteArray applyFault(Fault fault, const QByteArray &body);

Q_SIGNALS:
    void requestReceived(const FakeBackend::Request &request);

private:
    struct Connection;
    struct Answer
    {
        int status = 200;
        QByteArray body;
        QByteArray contentType = "application/json; charset=utf-8";
        int freshSeconds = -1;
    };
    struct HeldAnswer
    {
        QString path;
        QPointer<QTcpSocket> socket;
        Answer answer;
        bool close = false;
    };

    void onNewConnection();
    void onReadyRead(QTcpSocket *socket);
    void handle(QTcpSocket *socket, Request request);
    void send(QTcpSocket *socket, const Answer &answer, bool close = false);
    Answer plannedAnswer(const Request &request) const;
    Fault faultFor(const QString &path) const;
    QString normalise(const QString &path) const;
    QString fixtureFileFor(const Request &request) const;
    QByteArray fillBase(QByteArray body) const;

    QString m_dir;
    QTcpServer *m_server = nullptr;
    QHash<QTcpSocket *, Connection *> m_connections;
    QHash<QString, Answer> m_answers;
    QHash<QString, Fault> m_faults;
    QHash<QString, int> m_delays;
    QHash<QString, int> m_freshFor;
    QStringList m_holdNext;
    QList<HeldAnswer> m_held;
    int m_latencyMin = 0;
    int m_latencyMax = 0;
    qint64 m_oversizedBytes = 9 * 1024 * 1024;
    AnswerFilter m_answerFilter;
    QList<Request> m_requests;
};
