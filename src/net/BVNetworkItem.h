#pragma once

#include "Form.h"
#include "NetworkError.h"

#include <QByteArray>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QVariant>
#include <functional>

class QHttpMultiPart;

// One HTTP request, from building to the caller's callback. Items are made and
// owned by BVNetworkHandler; they live in its list until their end.
class BVNetworkItem : public QObject
{
    Q_OBJECT
public:
    using SuccessBlock = std::function<void(const QVariant &answer)>;
    using FailureBlock = std::function<void(const NetworkError &error)>;
    using StartBlock = std::function<void()>;
    using DataBlock = std::function<void(const QByteArray &body)>;

    enum
    {
        TypeGet = 1,
        TypePost = 2
    };

    // Builds the request, shows the indicator if asked, registers with the
    // shared handler and starts (or queues) the request.
    static BVNetworkItem *initWithtype(int networkType, const QString &url, const Form &params,
                                       QObject *delegate, quint32 hashValue, bool showHUD,
                                       SuccessBlock success, FailureBlock failure);
    // The raw-bytes variant: no time-out, no indicator.
    static BVNetworkItem *initDownloadWithtype(int networkType, const QString &url, QObject *delegate,
                                               quint32 hashValue, StartBlock start, DataBlock success,
                                               FailureBlock failure);
    ~BVNetworkItem() override;

    int networkType() const { return m_networkType; }
    QString url() const { return m_url; }
    const Form &params() const { return m_params; }
    QObject *delegate() const { return m_delegate; }
    quint32 hashValue() const { return m_hashValue; }
    bool showHUD() const { return m_showHUD; }
    QNetworkReply *httpRequest() const { return m_reply; }
    bool isDownload() const { return m_download; }

    // Called by the handler when a slot is free.
    void start();
    // Called by the handler on removal: nothing of this item reaches its caller any more.
    void detachAndCancel();

Q_SIGNALS:
    void downloadProgress(qint64 received, qint64 total);

private:
    BVNetworkItem(int networkType, const QString &url, const Form &params, QObject *delegate,
                  quint32 hashValue, bool showHUD);
    void build();
    void armTimeout();
    void onReadyRead();
    void onFinished();
    void complete();
    void fail(NetworkError::Kind kind, const QString &message);

    int m_networkType = TypePost;
    QString m_url;
    Form m_params;
    QPointer<QObject> m_delegate;
    quint32 m_hashValue = 0;
    bool m_showHUD = false;
    QPointer<QNetworkReply> m_reply;

    bool m_download = false;
    bool m_ended = false;
    SuccessBlock m_success;
    FailureBlock m_failure;
    StartBlock m_start;
    DataBlock m_data;

    QNetworkRequest m_request;
    QByteArray m_postBody;
    QHttpMultiPart *m_multiPart = nullptr;
    QString m_buildError;
    QByteArray m_received;
    qint64 m_maxBytes = 0;
    QTimer m_timeout;
    int m_timeoutMs = 0;
};
