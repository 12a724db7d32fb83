/*
 * Answers payment requests with no service behind them. Each order is answered at once with the
 * not-paid status or, when the kit is told to wait, held in a queue until answerPayment supplies a
 * result. Every answer is delivered on a later turn of the main queue through answerLater.
 */
#include "LocalPaymentKit.h"

#include "KitJournal.h"
#include "platform/MainQueue.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace {
const QString kKit = QStringLiteral("payment");
}

void LocalPaymentKit::setReturnHandler(ReturnHandler handler)
{
    m_return = std::move(handler);
}

QUrl LocalPaymentKit::returnUrl(const QString &scheme, const QVariantMap &result)
{
    const QByteArray json = QJsonDocument(QJsonObject{{"memo", QJsonObject::fromVariantMap(result)}})
                                .toJson(QJsonDocument::Compact);
    QUrl url;
    url.setScheme(scheme);
    url.setHost(QStringLiteral("safepay"));
    url.setPath(QStringLiteral("/"));
    url.setQuery(QString::fromLatin1(QUrl::toPercentEncoding(QString::fromUtf8(json))), QUrl::StrictMode);
    return url;
}

void LocalPaymentKit::pay(const QString &signedOrder, const QString &scheme, Completion completion)
{
    // The order carries a signature: only its size is recorded.
    KitJournal::record(kKit, QStringLiteral("pay"), {{"scheme", scheme}, {"orderChars", signedOrder.size()}});
    if (m_waits) {
        m_waiting.append({scheme, std::move(completion)});
        return;
    }
    answerLater(scheme,
                {{"ResultStatus", QString::number(kNotPaidStatus)},
                 {"memo", QStringLiteral("本机没有可用的支付服务")},
                 {"result", QString()}},
                std::move(completion));
}

bool LocalPaymentKit::answerPayment(const QVariantMap &result)
{
    if (m_waiting.isEmpty())
        return false;
    // Waiting orders are answered first in, first out.
    Waiting w = m_waiting.takeFirst();
    KitJournal::record(kKit, QStringLiteral("answer"), {{"ResultStatus", result.value("ResultStatus")}});
    answerLater(w.scheme, result, std::move(w.completion));
    return true;
}

void LocalPaymentKit::answerLater(const QString &scheme, const QVariantMap &result, Completion completion)
{
    // The return handler is copied now, so a handler set after this point does not receive this
    // answer.
    const ReturnHandler back = m_return;
    MainQueue::async([back, scheme, result, completion]() {
        // A return handler with a non-empty scheme takes the URL path and the completion is never
        // called; otherwise the completion gets resultStatus and memo.
        if (back && !scheme.isEmpty()) {
            back(returnUrl(scheme, result));
            return;
        }
        if (completion)
            completion({{"resultStatus", result.value("ResultStatus")}, {"memo", result.value("memo")}});
    });
}
