/*
 * Carries one request from build to end: build() turns the form into a GET query, a URL-encoded
 * body or multipart parts, and start() sends it when the handler grants a slot. The reply's
 * signals gather the body, enforce the size cap and restart an idle time-out. Whichever of
 * complete(), fail() or detachAndCancel() comes first sets m_ended, after which the others do
 * nothing. complete() and fail() then hand the item back to BVNetworkHandler::removeItem.
 */
#include "BVNetworkItem.h"

#include "BVNetworkHandler.h"
#include "JsonHandler.h"
#include "NetLog.h"
#include "RequestIndicator.h"
#include "platform/Settings.h"

#include <QFile>
#include <QFileInfo>
#include <QHttpMultiPart>
#include <QMimeDatabase>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QUrl>

namespace {

int timeoutMsFromSettings()
{
    // Tests shorten the time-out in milliseconds; the app sets it in seconds.
    const Settings &settings = Settings::instance();
    // 0 means "not set": the allowed range is 1 to 3600000, so a result of 0 can only be the
    // default.
    const qint64 ms = settings.integer(QStringLiteral("timeoutMs"), 1, 3600 * 1000, 0);
    if (ms > 0)
        return int(ms);
    // With nothing set, the default of 10 seconds gives 10000 ms.
    return int(settings.integer(QStringLiteral("timeoutSeconds"), 1, 3600, 10) * 1000);
}

qint64 maxAnswerBytesFromSettings()
{
    // Answers are capped at 8 MiB unless set otherwise, and at most 1 GiB.
    return Settings::instance().integer(QStringLiteral("maxAnswerBytes"), 1, qint64(1) << 30,
                                        8 * 1024 * 1024);
}

QByteArray quotedHeaderValue(const QString &text)
{
    QByteArray v = text.toUtf8();
    // Backslashes are doubled first, so the ones added for quotes are not doubled again. For
    // example, a"b becomes "a\"b".
    v.replace('\\', "\\\\");
    v.replace('"', "\\\"");
    // Line breaks are dropped so a name cannot end the header line.
    v.replace('\r', "");
    v.replace('\n', "");
    return '"' + v + '"';
}

QString describeHeaders(const QNetworkRequest &request)
{
    QStringList lines;
    for (const QByteArray &name : request.rawHeaderList())
        lines << QString::fromLatin1(name) + QStringLiteral(": ") +
                     QString::fromLatin1(request.rawHeader(name));
    // The content type is set as a known header, not a raw one, so rawHeaderList() does not
    // include it.
    const QVariant ct = request.header(QNetworkRequest::ContentTypeHeader);
    if (ct.isValid())
        lines << QStringLiteral("Content-Type: ") + ct.toString();
    return QStringLiteral("{") + lines.join(QStringLiteral("; ")) + QStringLiteral("}");
}

// Errors of the connection itself, as opposed to an HTTP exchange that
// finished with an error status (judged by its status code).
bool isTransportError(QNetworkReply::NetworkError e)
{
    // Qt numbers connection and proxy errors below 200 and content and protocol errors from 201
    // upwards. A 404, for example, passes here and is judged by its status code instead.
    return e != QNetworkReply::NoError && int(e) < 200;
}

} // namespace

BVNetworkItem::BVNetworkItem(int networkType, const QString &url, const Form &params, QObject *delegate,
                             quint32 hashValue, bool showHUD)
    : m_networkType(networkType), m_url(url), m_params(params), m_delegate(delegate), m_hashValue(hashValue),
      m_showHUD(showHUD)
{
    // A single-shot timer that every upload or download progress signal restarts. It therefore
    // measures silence, not the total duration of the request.
    m_timeout.setSingleShot(true);
    connect(&m_timeout, &QTimer::timeout, this,
            [this] { fail(NetworkError::Timeout, QStringLiteral("The request timed out")); });
    // Read once per item, so a changed setting affects only later requests.
    m_maxBytes = maxAnswerBytesFromSettings();
}

BVNetworkItem::~BVNetworkItem()
{
    if (m_reply) {
        // Disconnected before the abort, so the finished signal the abort causes never reaches an
        // item that is being destroyed.
        m_reply->disconnect(this);
        m_reply->abort();
        m_reply->deleteLater();
    }
}

BVNetworkItem *BVNetworkItem::initWithtype(int networkType, const QString &url, const Form &params,
                                           QObject *delegate, quint32 hashValue, bool showHUD,
                                           SuccessBlock success, FailureBlock failure)
{
    auto *item = new BVNetworkItem(networkType, url, params, delegate, hashValue, showHUD);
    item->m_success = std::move(success);
    item->m_failure = std::move(failure);
    // Built before logging so the logged address is the final one. RemoveQuery keeps GET
    // parameters out of the log.
    item->build();
    if (showHUD)
        if (RequestIndicator *indicator = RequestIndicator::installed())
            indicator->requestShowsIndicator();
    const QString address = item->m_request.url().toString(QUrl::RemoveQuery);
    Log::line(lcNetRequests(), QStringLiteral(".....url == %1").arg(address));
    Log::line(lcNetRequests(), QStringLiteral(",,,,,,,,,%1").arg(address));
    // Set before enqueue, because enqueue may start the request at once, and start() arms the
    // timer with this value.
    item->m_timeoutMs = timeoutMsFromSettings();
    BVNetworkHandler::sharedInstance().addItem(item);
    // Registered before queueing, so the HUD count covers the request while it waits for a slot as
    // well as while it runs.
    BVNetworkHandler::sharedInstance().enqueue(item);
    return item;
}

BVNetworkItem *BVNetworkItem::initDownloadWithtype(int networkType, const QString &url, QObject *delegate,
                                                   quint32 hashValue, StartBlock start, DataBlock success,
                                                   FailureBlock failure)
{
    auto *item = new BVNetworkItem(networkType, url, Form(), delegate, hashValue, false);
    item->m_download = true;
    item->m_start = std::move(start);
    item->m_data = std::move(success);
    item->m_failure = std::move(failure);
    item->build();
    // 0 disables the time-out, because armTimeout only starts the timer for a positive value.
    item->m_timeoutMs = 0;
    BVNetworkHandler::sharedInstance().addItem(item);
    BVNetworkHandler::sharedInstance().enqueue(item);
    return item;
}

void BVNetworkItem::build()
{
    QUrl address(m_url);
    if (m_networkType == TypeGet) {
        // Escaped, unlike a bare "?name=value" join: a value holding "&" or "#"
        // must not change the query.
        QString query;
        for (const Form::Field &f : m_params.fields()) {
            query += query.isEmpty() ? QLatin1Char('?') : QLatin1Char('&');
            query += QString::fromLatin1(QUrl::toPercentEncoding(f.first) + '=' +
                                         QUrl::toPercentEncoding(f.second));
        }
        // In strict mode a malformed query makes the URL invalid. The request then falls back to
        // the bare address and sends no parameters.
        address = QUrl(m_url + query, QUrl::StrictMode);
        if (!address.isValid())
            address = QUrl(m_url);
        m_request = QNetworkRequest(address);
        return;
    }

    m_request = QNetworkRequest(address);
    // A form without a file is sent as one URL-encoded body.
    if (!m_params.hasFile()) {
        m_request.setHeader(QNetworkRequest::ContentTypeHeader,
                            QStringLiteral("application/x-www-form-urlencoded; charset=utf-8"));
        m_postBody = m_params.urlEncoded();
        return;
    }

    m_multiPart = new QHttpMultiPart(QHttpMultiPart::FormDataType, this);
    for (const Form::Field &f : m_params.fields()) {
        QHttpPart part;
        if (f.first == QLatin1String("file")) {
            const QFileInfo info(f.second);
            Log::line(lcNetRequests(), QStringLiteral("data = %1").arg(f.second));
            // Parented to the multipart, so the file is freed with it even when it fails to open.
            auto *file = new QFile(f.second, m_multiPart);
            // The bad field is skipped and only its error is kept. If several paths are bad, the
            // last one is reported, and start() then fails without sending anything.
            if (!info.isFile() || !file->open(QIODevice::ReadOnly)) {
                m_buildError = QStringLiteral("No file exists at the path %1").arg(f.second);
                continue;
            }
            // The type is chosen from the file extension alone; the contents are not read.
            const QString type = QMimeDatabase().mimeTypeForFile(info, QMimeDatabase::MatchExtension).name();
            part.setHeader(QNetworkRequest::ContentTypeHeader, type);
            part.setHeader(QNetworkRequest::ContentDispositionHeader,
                           QByteArray("form-data; name=") + quotedHeaderValue(f.first) +
                               "; filename=" + quotedHeaderValue(info.fileName()));
            part.setBodyDevice(file);
        } else {
            part.setHeader(QNetworkRequest::ContentDispositionHeader,
                           QByteArray("form-data; name=") + quotedHeaderValue(f.first));
            part.setBody(f.second.toUtf8());
        }
        m_multiPart->append(part);
    }
    // The outer header must carry the same boundary that separates the parts.
    m_request.setHeader(QNetworkRequest::ContentTypeHeader,
                        QByteArray("multipart/form-data; boundary=") + m_multiPart->boundary());
    Log::line(lcNetRequests(), QStringLiteral("requestHeaders = %1").arg(describeHeaders(m_request)));
}

void BVNetworkItem::start()
{
    // An item cancelled while it was still waiting for a slot is never sent.
    if (m_ended)
        return;
    if (!m_buildError.isEmpty()) {
        // Reported later, like any other failure, and before anything is sent.
        QMetaObject::invokeMethod(
            this, [this] { fail(NetworkError::MissingFile, m_buildError); }, Qt::QueuedConnection);
        return;
    }
    QNetworkAccessManager *nam = BVNetworkHandler::sharedInstance().accessManager();
    if (m_networkType == TypeGet)
        m_reply = nam->get(m_request);
    else if (m_multiPart) {
        m_reply = nam->post(m_request, m_multiPart);
        // The reply reads the parts until it is gone; they go with it.
        m_multiPart->setParent(m_reply);
    } else
        m_reply = nam->post(m_request, m_postBody);

    connect(m_reply, &QNetworkReply::readyRead, this, &BVNetworkItem::onReadyRead);
    connect(m_reply, &QNetworkReply::finished, this, &BVNetworkItem::onFinished);
    connect(m_reply, &QNetworkReply::metaDataChanged, this, [this] {
        // Rejects an oversized answer from its announced length, before the body arrives.
        const QVariant length = m_reply->header(QNetworkRequest::ContentLengthHeader);
        if (length.isValid() && length.toLongLong() > m_maxBytes)
            fail(NetworkError::TooLarge, QStringLiteral("The answer is too large"));
    });
    connect(m_reply, &QNetworkReply::uploadProgress, this, [this] { armTimeout(); });
    connect(m_reply, &QNetworkReply::downloadProgress, this, [this](qint64 received, qint64 total) {
        armTimeout();
        if (m_download) {
            Q_EMIT downloadProgress(received, total);
            // Reports the share received to a delegate that offers setProgress(double). For
            // example, 512 of 2048 bytes gives 0.25. Nothing is reported when the total is unknown
            // (total is 0 or below).
            if (m_delegate && total > 0 &&
                m_delegate->metaObject()->indexOfMethod("setProgress(double)") >= 0)
                QMetaObject::invokeMethod(m_delegate, "setProgress", Q_ARG(double, double(received) / total));
        }
    });
    // Arms the timer for the wait before the first byte arrives.
    armTimeout();
    if (m_download && m_start)
        m_start();
}

void BVNetworkItem::armTimeout()
{
    if (m_timeoutMs > 0 && !m_ended)
        m_timeout.start(m_timeoutMs);
}

void BVNetworkItem::onReadyRead()
{
    if (m_ended || !m_reply)
        return;
    m_received += m_reply->readAll();
    // The same cap as the Content-Length check, for answers that give no length.
    if (m_received.size() > m_maxBytes)
        fail(NetworkError::TooLarge, QStringLiteral("The answer is too large"));
}

void BVNetworkItem::onFinished()
{
    if (m_ended || !m_reply)
        return;
    m_received += m_reply->readAll();
    const QNetworkReply::NetworkError error = m_reply->error();
    const QVariant httpStatus = m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    // Only an HTTP exchange carries a status code. Without one, any error counts as a connection
    // failure.
    const bool answered = httpStatus.isValid();
    const int code = httpStatus.toInt();
    // The checks run in order: size, then connection, then status. A refused connection, for
    // example, fails as Connection, while a 500 answer with a body fails as HttpStatus.
    if (m_received.size() > m_maxBytes)
        fail(NetworkError::TooLarge, QStringLiteral("The answer is too large"));
    else if (isTransportError(error) || (!answered && error != QNetworkReply::NoError))
        fail(NetworkError::Connection, m_reply->errorString());
    else if (answered && (code < 200 || code > 299))
        // An error page that happens to hold an envelope (a proxy's, a crashed
        // handler's half-written answer) says nothing the back end decided.
        fail(NetworkError::HttpStatus, QStringLiteral("HTTP status %1").arg(code));
    else
        complete();
}

void BVNetworkItem::complete()
{
    // Marked as ended before the callback runs, so any fail() or cancel triggered from inside the
    // callback does nothing.
    m_ended = true;
    m_timeout.stop();
    BVNetworkHandler &handler = BVNetworkHandler::sharedInstance();
    if (m_download) {
        if (m_data)
            m_data(m_received);
    } else {
        // The body is decoded only once the whole answer is in. The buffer is emptied before the
        // callback runs.
        const QVariant answer = JsonHandler::answerFromBody(m_received);
        m_received.clear();
        if (m_success)
            m_success(answer);
        if (RequestIndicator *indicator = RequestIndicator::installed())
            indicator->requestEnded();
    }
    // removeItem deletes the item later, so returning from here through the reply's signal is
    // still valid.
    handler.removeItem(this);
}

void BVNetworkItem::fail(NetworkError::Kind kind, const QString &message)
{
    // Only the first of a time-out, a size overrun or a reply error is reported.
    if (m_ended)
        return;
    m_ended = true;
    m_timeout.stop();
    if (m_reply) {
        // Disconnected before the abort, so the finished signal it causes does not reach
        // onFinished.
        m_reply->disconnect(this);
        m_reply->abort();
    }
    m_received.clear();
    Log::line(
        lcNet(),
        QStringLiteral("request failed: %1 (%2)").arg(m_request.url().toString(QUrl::RemoveQuery), message));
    if (m_failure)
        m_failure(NetworkError{kind, message});
    if (!m_download)
        if (RequestIndicator *indicator = RequestIndicator::installed())
            indicator->requestEnded();
    BVNetworkHandler::sharedInstance().removeItem(this);
}

void BVNetworkItem::detachAndCancel()
{
    // Ends the item silently: it calls neither callback and does not notify the indicator.
    m_ended = true;
    m_timeout.stop();
    if (m_reply) {
        m_reply->disconnect(this);
        m_reply->abort();
    }
}
