#include "LocalPaymentKit.h"

#include "KitJournal.h"
#include "platform/AlertView.h"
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
    // What would be paid is journalled for whoever runs the app; the signature is not.
    m_lastOrder = signedOrder;
    KitJournal::record(kKit, QStringLiteral("pay"),
                       {{"scheme", scheme},
                        {"orderChars", signedOrder.size()},
                        {"out_trade_no", orderValue(signedOrder, QStringLiteral("out_trade_no"))},
                        {"subject", orderValue(signedOrder, QStringLiteral("subject"))},
                        {"total_fee", orderValue(signedOrder, QStringLiteral("total_fee"))}});
    if (m_waits) {
        m_waiting.append({scheme, std::move(completion)});
        return;
    }
    // Whoever runs the app here sees the order that a payment service would have been asked to pay.
    const QString subject = orderValue(signedOrder, QStringLiteral("subject"));
    const QString fee = orderValue(signedOrder, QStringLiteral("total_fee"));
    const QString number = orderValue(signedOrder, QStringLiteral("out_trade_no"));
    AlertView::show(QStringLiteral("支付服务"),
                    QStringLiteral("本机没有可用的支付服务，以下订单未支付：\n%1 %2元\n订单号 %3")
                        .arg(subject, fee, number),
                    QStringLiteral("确定"));
    answerLater(scheme,
                {{"ResultStatus", QString::number(kNotPaidStatus)},
                 {"memo", QStringLiteral("本机没有可用的支付服务")},
                 {"result", QString()}},
                std::move(completion));
}

QString LocalPaymentKit::orderValue(const QString &order, const QString &key)
{
    const QString opening = key + QStringLiteral("=\"");
    qsizetype from = order.startsWith(opening) ? 0 : order.indexOf(QLatin1Char('&') + opening);
    if (from < 0)
        return {};
    from = order.indexOf(opening, from) + opening.size();
    const qsizetype to = order.indexOf(QLatin1Char('"'), from);
    return to < 0 ? QString() : order.mid(from, to - from);
}

bool LocalPaymentKit::answerPayment(const QVariantMap &result)
{
    if (m_waiting.isEmpty())
        return false;
    Waiting w = m_waiting.takeFirst();
    KitJournal::record(kKit, QStringLiteral("answer"), {{"ResultStatus", result.value("ResultStatus")}});
    answerLater(w.scheme, result, std::move(w.completion));
    return true;
}

void LocalPaymentKit::answerLater(const QString &scheme, const QVariantMap &result, Completion completion)
{
    const ReturnHandler back = m_return;
    MainQueue::async([back, scheme, result, completion]() {
        if (back && !scheme.isEmpty()) {
            back(returnUrl(scheme, result));
            return;
        }
        if (completion)
            completion({{"resultStatus", result.value("ResultStatus")}, {"memo", result.value("memo")}});
    });
}
