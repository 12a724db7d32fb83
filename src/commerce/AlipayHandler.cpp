#include "AlipayHandler.h"

#include "CommerceLog.h"
#include "kits/KitSettings.h"
#include "platform/AlertView.h"
#include "platform/NotificationCenter.h"

#include <QFile>

namespace {

void showAlert(const QString &message)
{
    // Returns come from outside, as many as anyone sends: one alert stands for
    // them all and tells the newest outcome.
    for (AlertView *open : AlertView::visibleAlerts()) {
        if (open->objectName() == QLatin1String("payResultAlert")) {
            open->setMessage(message);
            open->raise();
            return;
        }
    }
    auto *alert = AlertView::show(QStringLiteral("提示"), message, QStringLiteral("确定"));
    alert->setObjectName("payResultAlert");
}

} // namespace

AlipayHandler *AlipayHandler::shareInstance()
{
    static AlipayHandler *instance = new AlipayHandler;
    return instance;
}

void AlipayHandler::orderSent(const QString &outTradeNo)
{
    if (!outTradeNo.isEmpty() && !m_pendingOrders.contains(outTradeNo))
        m_pendingOrders.append(outTradeNo);
}

bool AlipayHandler::verify(const QString &content, const QString &signature)
{
    const QString keyFile = KitSettings::value(KitSettings::PaymentServicePublicKeyFile);
    if (keyFile.isEmpty())
        return false;
    QFile f(keyFile);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    return PaymentResult::verify(content, signature, f.read(64 * 1024));
}

QString AlipayHandler::refusal(const Result &result) const
{
    if (PaymentResult::contentField(result.content, QStringLiteral("success")) != QLatin1String("true"))
        return QStringLiteral("the signed result does not say success");
    const QString order = PaymentResult::contentField(result.content, QStringLiteral("out_trade_no"));
    if (m_pendingOrders.isEmpty())
        return QStringLiteral("no order is waiting for a result");
    // An order never sent, or one whose success has counted already.
    if (order.isEmpty() || !m_pendingOrders.contains(order))
        return QStringLiteral("the result is for no waiting order");
    return QString();
}

void AlipayHandler::parse(const QString &address)
{
    if (address.isEmpty() || rawHost(address) != QStringLiteral("safepay")) {
        showAlert(QStringLiteral("支付宝支付失败"));
        return;
    }
    const QString text = QUrl::fromPercentEncoding(rawQuery(address).toUtf8());
    const Result r = readResult(text);
    if (r.status == 9000) {
        if (!verify(r.content, r.signature)) {
            // Nothing changes and the member is not told, but whoever reads the log can see why.
            Log::line(lcCommerce(),
                      QStringLiteral("payment result not accepted: its signature does not verify"));
            return;
        }
        const QString why = refusal(r);
        if (!why.isEmpty()) {
            Log::line(lcCommerce(), QStringLiteral("payment result not accepted: %1").arg(why));
            return;
        }
        // Each result counts once: the order it answered is settled.
        m_pendingOrders.removeOne(PaymentResult::contentField(r.content, QStringLiteral("out_trade_no")));
        showAlert(QStringLiteral("支付宝支付成功"));
        NotificationCenter::defaultCenter().post(QStringLiteral("PayResutSuccess"));
        return;
    }
    if (r.status == 6001)
        return;
    showAlert(QStringLiteral("状态代码：%1\n信息：%2").arg(r.status).arg(r.message));
}
