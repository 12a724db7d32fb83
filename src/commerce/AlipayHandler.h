#pragma once

#include "PaymentResult.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <QUrl>

// Reads the payment service's result when it sends the member back to the app
// ("Korvel://safepay?<result>"), verifies its signature with the service's public
// key and tells the member the outcome. It never touches the coin balance.
//
// Only the signed content is believed, never the unsigned wrapper around it: a
// success is a verified content that says success="true" for an order this app
// handed to the service and has had no success for yet. Orders wait side by
// side (a second recharge can start before the first one's result is back),
// and each order's result counts once.
class AlipayHandler : public QObject
{
    Q_OBJECT
public:
    using Result = PaymentResult;

    static AlipayHandler *shareInstance();

    // Takes the address as text: the host must read "safepay" letter for letter,
    // which a parsed URL (always lower-case hosts) could not tell.
    void parse(const QString &address);

    // The recharge centre names each order ("out_trade_no") it hands to the
    // payment service; only a result for a waiting order can succeed.
    void orderSent(const QString &outTradeNo);
    // The orders waiting for their result, oldest first.
    QStringList pendingOrders() const { return m_pendingOrders; }
    // Tests: no order waits, as at the start of a run.
    void resetForTests() { m_pendingOrders.clear(); }

    static QString rawHost(const QString &address) { return PaymentResult::rawHost(address); }
    static QString rawQuery(const QString &address) { return PaymentResult::rawQuery(address); }
    static Result readResult(const QString &text) { return PaymentResult::read(text); }
    static void splitSignedResult(const QString &signedResult, Result &result)
    {
        PaymentResult::splitSignedResult(signedResult, result);
    }
    static void splitBracedResult(const QString &signedResult, Result &result)
    {
        PaymentResult::splitBracedResult(signedResult, result);
    }
    // RSA PKCS #1 v1.5 with SHA-1 against the configured public key
    // (setting "kits.payment.servicePublicKeyFile": base64 DER or PEM).
    static bool verify(const QString &content, const QString &signature);
    static bool verify(const QString &content, const QString &signature, const QByteArray &publicKey)
    {
        return PaymentResult::verify(content, signature, publicKey);
    }

private:
    AlipayHandler() = default;
    // Why a verified 9000 result is not a success for us; empty when it is one.
    QString refusal(const Result &result) const;

    // Kept in memory only, as the service's result comes back to this run.
    QStringList m_pendingOrders;
};
