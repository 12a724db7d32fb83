/*
 * Serves HTTP/1.1 to tests from a QTcpServer. Each accepted socket gets a Connection buffer.
 * onReadyRead cuts complete requests out of that buffer, parses their query, urlencoded and
 * multipart fields into a Request, and hands each to handle. handle records the request, picks an
 * answer and then sends it at once, sends it later from a timer, or holds it until releaseHeld.
 * Answers come from setAnswer replacements, files under the backend folder, or an HTML 404. Every
 * per-path table is keyed through normalise, so "/korvel/app/x" and "app/x?y" share one entry.
 */
#include "FakeBackend.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRandomGenerator>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>
#include <QTimer>
#include <QUrl>
#include <QUrlQuery>

#ifndef KORVEL_TEST_BACKEND_DIR
// Relative by default, so QFile resolves it against the process's current directory; a build can
// define the macro to point elsewhere.
#define KORVEL_TEST_BACKEND_DIR "tests/backend"
#endif

namespace {

// Body for an "/app/" path whose fixture file cannot be opened; the status stays 200.
const QByteArray kNoFixture = R"({"status":0,"msg":"no fixture"})";

// Reason phrase for the status line and the HTML page; any other code gets "Status", so 302 goes
// out as "HTTP/1.1 302 Status".
QByteArray statusText(int status)
{
    switch (status) {
    case 200:
        return "OK";
    case 404:
        return "Not Found";
    case 500:
        return "Internal Server Error";
    default:
        return "Status";
    }
}

// For 404 the title reads "404 Not Found" and the heading "Not Found".
QByteArray htmlPage(int status)
{
    return "<!DOCTYPE html><html><head><title>" + QByteArray::number(status) + " " + statusText(status) +
           "</title></head><body><h1>" + statusText(status) +
           "</h1><p>&lt;korvel&gt; test back end</p></body></html>";
}

// Parameters of a header value such as `form-data; name="a"; filename="b.jpg"`.
QString headerParameter(const QByteArray &value, const QByteArray &key)
{
    // Only the value is lowered, so the key must be passed in lower case; the result is cut from
    // the original value, which keeps its case.
    const QByteArray lower = value.toLower();
    int from = 0;
    while (true) {
        const int i = lower.indexOf(key + '=', from);
        if (i < 0)
            return QString();
        // Whole word only: "name" must not match inside "filename".
        if (i > 0 && (QChar::fromLatin1(lower.at(i - 1)).isLetterOrNumber())) {
            // Skip this hit and search again from the next byte.
            from = i + 1;
            continue;
        }
        // p is the first byte after "key=".
        int p = i + key.size() + 1;
        QByteArray out;
        // Quoted value: read up to the closing quote, taking the byte after a backslash literally;
        // a quote that never closes reads to the end.
        if (p < value.size() && value.at(p) == '"') {
            ++p;
            while (p < value.size() && value.at(p) != '"') {
                if (value.at(p) == '\\' && p + 1 < value.size())
                    ++p;
                out += value.at(p++);
            }
        } else {
            // Unquoted value: runs to the next ';' or the end and is trimmed, so `boundary=abc ;
            // x` gives "abc".
            while (p < value.size() && value.at(p) != ';')
                out += value.at(p++);
            out = out.trimmed();
        }
        return QString::fromUtf8(out);
    }
}

// Pairs keep their order and duplicates: "a=1&b=x+y&c" gives (a,"1"), (b,"x y"), (c,""), and an
// empty segment as in "a&&b" gives ("","").
QList<QPair<QString, QString>> parseUrlEncoded(const QByteArray &text)
{
    QList<QPair<QString, QString>> out;
    if (text.isEmpty())
        return out;
    for (const QByteArray &pair : text.split('&')) {
        const int eq = pair.indexOf('=');
        QByteArray name = eq < 0 ? pair : pair.left(eq);
        QByteArray value = eq < 0 ? QByteArray() : pair.mid(eq + 1);
        // '+' is replaced before percent-decoding, so "%2B" still decodes to a literal plus.
        name.replace('+', ' ');
        value.replace('+', ' ');
        out.append({QString::fromUtf8(QByteArray::fromPercentEncoding(name)),
                    QString::fromUtf8(QByteArray::fromPercentEncoding(value))});
    }
    return out;
}

// Appends to the request's fields and files rather than replacing them, so query fields stay ahead
// of form fields. The walk stops at the closing "--boundary--" or at the first part that is
// incomplete.
void parseMultipart(const QByteArray &body, const QByteArray &boundary, FakeBackend::Request &request)
{
    const QByteArray delimiter = "--" + boundary;
    int pos = body.indexOf(delimiter);
    while (pos >= 0) {
        pos += delimiter.size();
        // "--" right after a delimiter marks the closing boundary.
        if (body.mid(pos, 2) == "--")
            break;
        if (body.mid(pos, 2) == "\r\n")
            pos += 2;
        const int headersEnd = body.indexOf("\r\n\r\n", pos);
        if (headersEnd < 0)
            break;
        // Content ends at the CRLF before the next delimiter, so that CRLF is not part of the
        // content.
        const int next = body.indexOf("\r\n" + delimiter, headersEnd + 4);
        if (next < 0)
            break;
        QByteArray disposition, type;
        // Header lines are split on '\n'; trimmed() drops the '\r'.
        for (const QByteArray &line : body.mid(pos, headersEnd - pos).split('\n')) {
            const int colon = line.indexOf(':');
            if (colon < 0)
                continue;
            const QByteArray key = line.left(colon).trimmed().toLower();
            if (key == "content-disposition")
                disposition = line.mid(colon + 1).trimmed();
            else if (key == "content-type")
                type = line.mid(colon + 1).trimmed();
        }
        const QByteArray content = body.mid(headersEnd + 4, next - headersEnd - 4);
        const QString name = headerParameter(disposition, "name");
        const QString fileName = headerParameter(disposition, "filename");
        // The presence of "filename=" alone decides that a part is a file, even when the file name
        // is empty.
        if (disposition.toLower().contains("filename="))
            request.files.append({name, fileName, QString::fromLatin1(type), content});
        else
            request.fields.append({name, QString::fromUtf8(content)});
        // next points at the CRLF before the delimiter; skipping 2 lands on the delimiter, which
        // the loop's first step then skips.
        pos = next + 2;
    }
}

// Depth 0 is the root, which is never swapped. SwappedContainers turns
// {"status":1,"data":{"a":1,"b":[5]}} into {"status":1,"data":[1,{"0":5}]}; object values are
// taken in QJsonObject's key order.
QJsonValue transform(FakeBackend::Fault fault, const QJsonValue &v, int depth, const QString &key)
{
    using F = FakeBackend::Fault;
    // Containers return before this check, so only a scalar top-level "status" is kept; a "status"
    // that is an object or list is transformed like any other value.
    const bool keepTop = depth == 1 && key == QLatin1String("status");
    if (v.isObject()) {
        const QJsonObject o = v.toObject();
        if (fault == F::SwappedContainers && depth > 0) {
            QJsonArray list;
            for (auto it = o.begin(); it != o.end(); ++it)
                list.append(transform(fault, *it, depth + 1, it.key()));
            return list;
        }
        QJsonObject out;
        for (auto it = o.begin(); it != o.end(); ++it)
            out.insert(it.key(), transform(fault, *it, depth + 1, it.key()));
        return out;
    }
    if (v.isArray()) {
        const QJsonArray a = v.toArray();
        if (fault == F::SwappedContainers && depth > 0) {
            QJsonObject map;
            for (int i = 0; i < a.size(); ++i)
                map.insert(QString::number(i), transform(fault, a.at(i), depth + 1, QString()));
            return map;
        }
        QJsonArray out;
        for (const QJsonValue &e : a)
            out.append(transform(fault, e, depth + 1, QString()));
        return out;
    }
    if (keepTop)
        return v;
    if (fault == F::NullsEverywhere)
        return QJsonValue(QJsonValue::Null);
    // "12" becomes 12, "abc" becomes 3 (its length), true becomes "true", 3.0 becomes "3" and 2.5
    // becomes "2.5"; nulls fall through unchanged.
    if (fault == F::WrongTypes) {
        if (v.isString()) {
            bool ok = false;
            const double d = v.toString().toDouble(&ok);
            return ok ? QJsonValue(d) : QJsonValue(double(v.toString().size()));
        }
        if (v.isBool())
            return QJsonValue(v.toBool() ? QStringLiteral("true") : QStringLiteral("false"));
        if (v.isDouble()) {
            const double d = v.toDouble();
            return QJsonValue(d == qint64(d) ? QString::number(qint64(d)) : QString::number(d));
        }
    }
    return v;
}

} // namespace

// buffer holds bytes received but not yet parsed into a request.
struct FakeBackend::Connection
{
    QByteArray buffer;
    bool busy = false; // an answer is held back; later requests wait for it
};

// Duplicates appear once per occurrence, in the order they were sent.
QStringList FakeBackend::Request::fieldNames() const
{
    QStringList names;
    for (const auto &f : fields)
        names << f.first;
    return names;
}

bool FakeBackend::Request::hasField(const QString &name) const
{
    for (const auto &f : fields)
        if (f.first == name)
            return true;
    return false;
}

// Returns the first field of that name; an absent name also gives an empty string, so hasField is
// what tells the two apart.
QString FakeBackend::Request::field(const QString &name) const
{
    for (const auto &f : fields)
        if (f.first == name)
            return f.second;
    return QString();
}

// Does not listen until start().
FakeBackend::FakeBackend(const QString &backendDir, QObject *parent) : QObject(parent), m_dir(backendDir) {}

FakeBackend::~FakeBackend()
{
    // Connection objects are plain structs held by pointer, so stop() is what frees them.
    stop();
}

QString FakeBackend::defaultBackendDir()
{
    return QStringLiteral(KORVEL_TEST_BACKEND_DIR);
}

// Calls stop() first, so calling start again drops the old server and its connections. Port 0 lets
// the system choose, and port() reads the choice back.
bool FakeBackend::start(quint16 port, const QHostAddress &address)
{
    stop();
    m_server = new QTcpServer(this);
    connect(m_server, &QTcpServer::newConnection, this, &FakeBackend::onNewConnection);
    if (!m_server->listen(address, port)) {
        // Cleared on failure so port() reports 0 and baseUrl() falls back to localhost.
        delete m_server;
        m_server = nullptr;
        return false;
    }
    return true;
}

void FakeBackend::stop()
{
    // The keys are copied because the loop takes entries out of the hash. Detaching this object
    // first keeps abort()'s disconnected signal from reaching the lambdas that also delete the
    // state.
    const auto sockets = m_connections.keys();
    for (QTcpSocket *s : sockets) {
        s->disconnect(this);
        s->abort();
        s->deleteLater();
        delete m_connections.take(s);
    }
    if (m_server) {
        m_server->close();
        delete m_server;
        m_server = nullptr;
    }
}

// 0 while not listening.
quint16 FakeBackend::port() const
{
    return m_server ? m_server->serverPort() : 0;
}

QString FakeBackend::baseUrl() const
{
    QHostAddress host = m_server ? m_server->serverAddress() : QHostAddress(QHostAddress::LocalHost);
    if (host == QHostAddress::Any || host == QHostAddress::AnyIPv4)
        host = QHostAddress(QHostAddress::LocalHost);
    return QStringLiteral("http://%1:%2%3").arg(host.toString()).arg(port()).arg(QLatin1String(kBasePath));
}

// "korvel/app/x.html?a=1" becomes "/korvel/app/x.html" and then "/app/x.html". "*" is left alone
// as the wildcard key. "/korvel" alone is kept, since only "/korvel/" is stripped.
QString FakeBackend::normalise(const QString &path) const
{
    QString p = path;
    const int q = p.indexOf(QLatin1Char('?'));
    if (q >= 0)
        p.truncate(q);
    if (!p.startsWith(QLatin1Char('/')) && p != QLatin1String("*"))
        p.prepend(QLatin1Char('/'));
    if (p.startsWith(QLatin1String(kBasePath) + QLatin1Char('/')))
        p = p.mid(int(qstrlen(kBasePath)));
    return p;
}

// The body is stored as given; {{BASE}} is filled in when it is served, so it follows the current
// port.
void FakeBackend::setAnswer(const QString &path, const QByteArray &body, int status)
{
    Answer a;
    a.status = status;
    a.body = body;
    m_answers.insert(normalise(path), a);
}

void FakeBackend::setAnswer(const QString &path, const QVariant &json, int status)
{
    setAnswer(path, QJsonDocument::fromVariant(json).toJson(QJsonDocument::Compact), status);
}

void FakeBackend::clearAnswer(const QString &path)
{
    m_answers.remove(normalise(path));
}

void FakeBackend::setFault(const QString &path, Fault fault)
{
    m_faults.insert(normalise(path), fault);
}

void FakeBackend::clearFault(const QString &path)
{
    m_faults.remove(normalise(path));
}

// A "*" entry is the delay for every path without one of its own (see handle).
void FakeBackend::setDelay(const QString &path, int msecs)
{
    m_delays.insert(normalise(path), msecs);
}

void FakeBackend::clearDelay(const QString &path)
{
    m_delays.remove(normalise(path));
}

// Only exact paths count here; unlike faults and delays, "*" has no meaning.
void FakeBackend::setFreshFor(const QString &path, int seconds)
{
    m_freshFor.insert(normalise(path), seconds);
}

// A negative min becomes 0 and a max below min is raised to it, so setLatency(50, 10) gives a
// fixed 50 ms.
void FakeBackend::setLatency(int minMsecs, int maxMsecs)
{
    m_latencyMin = qMax(0, minMsecs);
    m_latencyMax = qMax(m_latencyMin, maxMsecs);
}

// Each call holds one request, so calling it twice for a path holds that path's next two answers.
void FakeBackend::holdNextAnswer(const QString &path)
{
    m_holdNext.append(normalise(path));
}

// i is not advanced after takeAt, because the next entry moves into slot i. Entries whose socket
// has closed are dropped yet still count as released.
bool FakeBackend::releaseHeld(const QString &path)
{
    const QString wanted = normalise(path);
    bool released = false;
    for (qsizetype i = 0; i < m_held.size();) {
        if (m_held.at(i).path != wanted) {
            ++i;
            continue;
        }
        const HeldAnswer held = m_held.takeAt(i);
        released = true;
        if (!held.socket || !m_connections.contains(held.socket))
            continue;
        // busy is cleared before sending so that onReadyRead's loop goes on to answer requests
        // buffered behind this one.
        m_connections.value(held.socket)->busy = false;
        send(held.socket, held.answer, held.close);
        onReadyRead(held.socket);
    }
    return released;
}

// Leaves held answers, latency, the answer filter and the recorded requests untouched.
void FakeBackend::reset()
{
    m_answers.clear();
    m_faults.clear();
    m_delays.clear();
    m_freshFor.clear();
    m_holdNext.clear();
}

// Counts connections whose busy flag is set; a Timeout without a delay stays counted until the
// client closes.
int FakeBackend::heldCount() const
{
    int n = 0;
    for (const Connection *c : m_connections)
        if (c->busy)
            ++n;
    return n;
}

// An exact path beats "*".
FakeBackend::Fault FakeBackend::faultFor(const QString &path) const
{
    if (m_faults.contains(path))
        return m_faults.value(path);
    return m_faults.value(QStringLiteral("*"), Fault::None);
}

QList<FakeBackend::Request> FakeBackend::requestsFor(const QString &path) const
{
    const QString p = normalise(path);
    QList<Request> out;
    for (const Request &r : m_requests)
        if (r.path == p)
            out.append(r);
    return out;
}

// Polls the event loop in 20 ms slices so the server can accept and answer; the 1 ms sleep keeps
// the loop from spinning. It returns false only once the elapsed time exceeds timeoutMsecs.
bool FakeBackend::waitForRequests(int n, int timeoutMsecs)
{
    QElapsedTimer t;
    t.start();
    while (m_requests.size() < n) {
        if (t.elapsed() > timeoutMsecs)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(1);
    }
    return true;
}

// Takes the body by value because replace() changes it in place.
QByteArray FakeBackend::fillBase(QByteArray body) const
{
    return body.replace("{{BASE}}", baseUrl().toUtf8());
}

// The synthetic request has a path but no fields, so no field-conditioned variant can match and
// the base fixture is what comes back; faults, filter, delay and latency are not applied.
QByteArray FakeBackend::answerFor(const QString &path, int *status) const
{
    Request r;
    r.path = normalise(path);
    const Answer a = plannedAnswer(r);
    if (status)
        *status = a.status;
    return a.body;
}

// A condition's value matches the field letter for letter, except "N+", which
// matches any whole number from N up (the empty pages after a list's last one).
static bool conditionHolds(const QString &wanted, const QString &actual)
{
    // "4+" holds for "7" but not for "3" or "x"; a "+" spec whose prefix is not a number, such as
    // "a+", falls back to exact comparison.
    if (wanted.endsWith(QLatin1Char('+'))) {
        bool wantedOk = false;
        bool actualOk = false;
        const qlonglong from = wanted.chopped(1).toLongLong(&wantedOk);
        const qlonglong value = actual.toLongLong(&actualOk);
        if (wantedOk)
            return actualOk && value >= from;
    }
    return actual == wanted;
}

// A path's fixture is answers/<path>.json. Beside it, answers/<path>@<field>=<value>.json
// (several conditions joined by "&") answers the requests whose form fields match,
// so a list can serve page 2 differently from page 1; the variant with the most
// matching conditions wins. "pageNo=4+" matches page 4 and every later page.
QString FakeBackend::fixtureFileFor(const Request &request) const
{
    // For path "/app/list.html" this is <dir>/answers/app/list.html, and variants are named like
    // "list.html@pageNo=2.json". The returned base path need not exist.
    const QString base = m_dir + QStringLiteral("/answers") + request.path;
    const QFileInfo info(base);
    const QString prefix = info.fileName() + QLatin1Char('@');
    QString best = base + QStringLiteral(".json");
    int bestConditions = 0;
    const QStringList variants =
        QDir(info.path()).entryList({prefix + QStringLiteral("*.json")}, QDir::Files, QDir::Name);
    for (const QString &name : variants) {
        // Strips the prefix and the 5 bytes of ".json": "list.html@pageNo=2&type=a.json" gives
        // "pageNo=2&type=a".
        const QString spec = name.mid(prefix.size(), name.size() - prefix.size() - 5);
        const QStringList conditions = spec.split(QLatin1Char('&'), Qt::SkipEmptyParts);
        bool matches = !conditions.isEmpty();
        for (const QString &c : conditions) {
            const qsizetype eq = c.indexOf(QLatin1Char('='));
            // eq <= 0 rejects a condition with no name, such as "=3" or "x".
            if (eq <= 0 || !request.hasField(c.left(eq)) ||
                !conditionHolds(c.mid(eq + 1), request.field(c.left(eq)))) {
                matches = false;
                break;
            }
        }
        // The base file counts as 0 conditions, so any matching variant beats it. Since the
        // comparison is strict, on a tie the earliest name in QDir::Name order wins.
        if (matches && conditions.size() > bestConditions) {
            best = info.path() + QLatin1Char('/') + name;
            bestConditions = int(conditions.size());
        }
    }
    return best;
}

// Order of precedence: a replaced answer, then a picture file, then an "/app/" fixture, then an
// HTML 404.
FakeBackend::Answer FakeBackend::plannedAnswer(const Request &request) const
{
    const QString &path = request.path;
    if (m_answers.contains(path)) {
        Answer a = m_answers.value(path);
        a.body = fillBase(a.body);
        return a;
    }
    Answer a;
    // Nothing outside the fixture folders is served, whatever the path says.
    const bool safe = !path.contains(QLatin1String("..")) && !path.contains(QLatin1Char('\\'));
    // The content type comes from the suffix; anything other than png or svg is sent as JPEG.
    if (safe && path.startsWith(QLatin1String("/pictures/"))) {
        QFile f(m_dir + path);
        if (f.open(QIODevice::ReadOnly)) {
            a.body = f.readAll();
            const QString suffix = QFileInfo(path).suffix().toLower();
            a.contentType = suffix == QLatin1String("png")   ? "image/png"
                            : suffix == QLatin1String("svg") ? "image/svg+xml"
                                                             : "image/jpeg";
            return a;
        }
        a.status = 404;
        a.body = htmlPage(404);
        a.contentType = "text/html";
        return a;
    }
    // A missing fixture still answers 200, with kNoFixture.
    if (safe && path.startsWith(QLatin1String("/app/"))) {
        QFile f(fixtureFileFor(request));
        if (f.open(QIODevice::ReadOnly)) {
            a.body = fillBase(f.readAll());
            return a;
        }
        a.body = kNoFixture;
        return a;
    }
    a.status = 404;
    a.body = htmlPage(404);
    a.contentType = "text/html";
    return a;
}

// Static: depends only on its arguments. Faults without a case here (Timeout, CloseConnection, the
// HTML and oversize ones) return the body unchanged, since handle deals with those itself.
QByteArray FakeBackend::applyFault(Fault fault, const QByteArray &body)
{
    switch (fault) {
    case Fault::InvalidUtf8: {
        QByteArray out = body;
        // Insertion goes just after the first quote, so the bad bytes land inside a JSON string;
        // with no quote they go at the start.
        const int quote = out.indexOf('"');
        // "\xC3\x28" starts a two-byte sequence that never ends; "\xFF" is never UTF-8.
        out.insert(quote >= 0 ? quote + 1 : 0, "\xC3\x28\xFF");
        return out;
    }
    case Fault::BareValue:
        return "1";
    case Fault::NullsEverywhere:
    case Fault::WrongTypes:
    case Fault::SwappedContainers: {
        QJsonParseError error;
        const QJsonDocument doc = QJsonDocument::fromJson(body, &error);
        // A body that is not JSON, such as an HTML page, passes through unchanged.
        if (error.error != QJsonParseError::NoError)
            return body;
        const QJsonValue root = doc.isObject() ? QJsonValue(doc.object()) : QJsonValue(doc.array());
        const QJsonValue out = transform(fault, root, 0, QString());
        return out.isObject() ? QJsonDocument(out.toObject()).toJson(QJsonDocument::Compact)
                              : QJsonDocument(out.toArray()).toJson(QJsonDocument::Compact);
    }
    default:
        return body;
    }
}

// Loops so that every pending connection is taken in one signal. The socket emits the disconnected
// signal itself, hence deleteLater rather than delete.
void FakeBackend::onNewConnection()
{
    while (QTcpSocket *socket = m_server->nextPendingConnection()) {
        m_connections.insert(socket, new Connection);
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { onReadyRead(socket); });
        connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
            delete m_connections.take(socket);
            socket->deleteLater();
        });
    }
}

// Parses as many complete requests as the buffer holds while the connection is not busy. Waiting
// while busy keeps pipelined requests from being answered out of order. An incomplete request
// returns without consuming anything, to be parsed again when more bytes arrive.
void FakeBackend::onReadyRead(QTcpSocket *socket)
{
    Connection *c = m_connections.value(socket);
    if (!c)
        return;
    c->buffer += socket->readAll();
    while (!c->busy) {
        const int headerEnd = c->buffer.indexOf("\r\n\r\n");
        if (headerEnd < 0)
            return;
        const QList<QByteArray> lines = c->buffer.left(headerEnd).split('\n');
        const QList<QByteArray> requestLine = lines.value(0).trimmed().split(' ');
        QHash<QByteArray, QByteArray> headers;
        for (int i = 1; i < lines.size(); ++i) {
            const int colon = lines.at(i).indexOf(':');
            if (colon > 0)
                headers.insert(lines.at(i).left(colon).trimmed().toLower(),
                               lines.at(i).mid(colon + 1).trimmed());
        }
        QByteArray body;
        int consumed = headerEnd + 4;
        // Chunk sizes are hex, with extensions after ';' ignored. "5\r\nhello\r\n0\r\n\r\n" gives
        // body "hello" and consumes everything through the final empty line. A partial chunk
        // leaves the buffer untouched and the whole body is re-read later.
        if (headers.value("transfer-encoding").toLower().contains("chunked")) {
            int p = consumed;
            bool complete = false;
            while (true) {
                const int lineEnd = c->buffer.indexOf("\r\n", p);
                if (lineEnd < 0)
                    break;
                bool ok = false;
                const int size = c->buffer.mid(p, lineEnd - p).split(';').value(0).trimmed().toInt(&ok, 16);
                if (!ok)
                    break;
                if (size == 0) {
                    const int end = c->buffer.indexOf("\r\n\r\n", lineEnd);
                    if (end < 0 && c->buffer.indexOf("\r\n", lineEnd + 2) != lineEnd + 2)
                        break;
                    consumed = lineEnd + 4;
                    complete = true;
                    break;
                }
                if (c->buffer.size() < lineEnd + 2 + size + 2)
                    break;
                body += c->buffer.mid(lineEnd + 2, size);
                p = lineEnd + 2 + size + 2;
            }
            if (!complete)
                return;
        } else {
            // Without Content-Length, toInt() gives 0 and the request has no body.
            const int length = headers.value("content-length").toInt();
            if (c->buffer.size() < consumed + length)
                return;
            body = c->buffer.mid(consumed, length);
            consumed += length;
        }
        c->buffer.remove(0, consumed);

        Request r;
        r.method = QString::fromLatin1(requestLine.value(0));
        r.target = QString::fromUtf8(requestLine.value(1));
        // The path is percent-decoded and normalised for matching; target keeps the raw bytes as
        // sent.
        r.path = normalise(
            QString::fromUtf8(QByteArray::fromPercentEncoding(requestLine.value(1).split('?').value(0))));
        r.contentType = QString::fromLatin1(headers.value("content-type"));
        r.body = body;
        const int q = r.target.indexOf(QLatin1Char('?'));
        if (q >= 0)
            r.fields = parseUrlEncoded(r.target.mid(q + 1).toUtf8());
        if (r.isMultipart())
            parseMultipart(body, headerParameter(headers.value("content-type"), "boundary").toUtf8(), r);
        else if (r.method == QLatin1String("POST"))
            r.fields += parseUrlEncoded(body);
        handle(socket, r);
        // Answering may have closed the connection and dropped its state.
        c = m_connections.value(socket);
        if (!c)
            return;
    }
}

// The request is recorded and signalled before any fault or hold, so even requests that are never
// answered are counted.
void FakeBackend::handle(QTcpSocket *socket, Request request)
{
    m_requests.append(request);
    Q_EMIT requestReceived(request);

    const Fault fault = faultFor(request.path);
    // The path's own delay, otherwise the "*" delay, otherwise 0.
    const int delay = m_delays.value(request.path, m_delays.value(QStringLiteral("*"), 0));
    Answer answer = plannedAnswer(request);
    answer.freshSeconds = m_freshFor.value(request.path, -1);
    // Applied before the faults, so a fault transforms the filtered body.
    if (m_answerFilter && request.path.startsWith(QLatin1String("/app/")))
        answer.body = m_answerFilter(request.path, answer.body);
    bool close = false;

    switch (fault) {
    case Fault::Timeout:
        // With a delay, Timeout falls through to an ordinary late answer. Without one, the
        // connection stays busy for good and any later request on it is buffered unanswered.
        if (delay <= 0) {
            // Hold the connection; the client gives up and closes it.
            m_connections.value(socket)->busy = true;
            return;
        }
        break;
    case Fault::CloseConnection: {
        // Announces 4096 bytes but sends only a few before closing, so the client sees a truncated
        // body.
        const QByteArray partial =
            "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: 4096\r\n"
            "\r\n{\"status\":";
        socket->write(partial);
        socket->flush();
        socket->disconnectFromHost();
        return;
    }
    case Fault::Html404:
    case Fault::Html500:
        answer.status = fault == Fault::Html404 ? 404 : 500;
        answer.body = htmlPage(answer.status);
        answer.contentType = "text/html; charset=utf-8";
        break;
    // Keeps the path's own body and JSON content type.
    case Fault::Json500:
        answer.status = 500;
        break;
    case Fault::Oversized:
    case Fault::OversizedNoLength: {
        QByteArray big = R"({"status":1,"msg":")";
        // The 19-byte prefix plus the padding plus the 2-byte suffix total exactly
        // m_oversizedBytes. The default 9 MiB gives 9437184 bytes; qMax keeps the padding
        // non-negative for tiny sizes.
        big += QByteArray(qMax<qint64>(0, m_oversizedBytes - big.size() - 2), 'x');
        big += "\"}";
        answer.body = big;
        // close makes send omit Content-Length and end the body by closing the connection.
        close = fault == Fault::OversizedNoLength;
        break;
    }
    default:
        answer.body = applyFault(fault, answer.body);
        break;
    }

    // Checked after the faults, so a held answer carries its fault. Timeout without a delay and
    // CloseConnection return earlier and never use up a hold.
    if (m_holdNext.removeOne(request.path)) {
        m_connections.value(socket)->busy = true;
        m_held.append(HeldAnswer{request.path, socket, answer, close});
        return;
    }

    // bounded's upper limit is exclusive, hence +1: the latency is drawn from min to max
    // inclusive.
    const int latency = m_latencyMax > m_latencyMin
                            ? int(QRandomGenerator::global()->bounded(m_latencyMin, m_latencyMax + 1))
                            : m_latencyMin;
    if (delay + latency > 0) {
        m_connections.value(socket)->busy = true;
        // The QPointer becomes null if the socket is deleted before the timer fires; the contains
        // check also covers a connection already dropped.
        QPointer<QTcpSocket> guard(socket);
        QTimer::singleShot(delay + latency, this, [this, guard, answer, close] {
            if (!guard || !m_connections.contains(guard))
                return;
            m_connections.value(guard)->busy = false;
            send(guard, answer, close);
            // Answers any requests that arrived while this one waited.
            onReadyRead(guard);
        });
        return;
    }
    send(socket, answer, close);
}

// Content-Length is sent only on keep-alive answers; close answers end at the disconnect.
// Cache-Control appears only when setFreshFor gave the path a value, since the default is -1.
void FakeBackend::send(QTcpSocket *socket, const Answer &answer, bool close)
{
    QByteArray head =
        "HTTP/1.1 " + QByteArray::number(answer.status) + ' ' + statusText(answer.status) + "\r\n";
    head += "Content-Type: " + answer.contentType + "\r\n";
    if (answer.freshSeconds >= 0)
        head += "Cache-Control: max-age=" + QByteArray::number(answer.freshSeconds) + "\r\n";
    if (close) {
        head += "Connection: close\r\n\r\n";
    } else {
        head += "Content-Length: " + QByteArray::number(answer.body.size()) + "\r\n";
        head += "Connection: keep-alive\r\n\r\n";
    }
    socket->write(head);
    socket->write(answer.body);
    if (close)
        socket->disconnectFromHost();
}
