#pragma once

#include "PaymentKit.h"

#include <QList>

// There is no payment service on this machine: every order comes back as not
// paid, in the service's own "cancelled" form (status 6001), so nothing is
// charged and nothing claims success.
//
// Told to wait, the kit keeps each order and returns only when answerPayment()
// plays the service's side with a result ("ResultStatus", "memo", "result"),
// which goes back the way the service's would (the driver's scripts do this).
class LocalPaymentKit : public PaymentKit
{
public:
    void setReturnHandler(ReturnHandler handler) override;
    void pay(const QString &signedOrder, const QString &scheme, Completion completion) override;

    void setWaitsForAnswers(bool waits) { m_waits = waits; }
    bool waitsForAnswers() const { return m_waits; }
    int waitingPayments() const { return int(m_waiting.size()); }
    // Answers the oldest waiting order; false when none waits.
    bool answerPayment(const QVariantMap &result);

    static constexpr int kNotPaidStatus = 6001;
    // The return address the service would open for a result.
    static QUrl returnUrl(const QString &scheme, const QVariantMap &result);

private:
    struct Waiting
    {
        QString scheme;
        Completion completion;
    };
    void answerLater(const QString &scheme, const QVariantMap &result, Completion completion);

    ReturnHandler m_return;
    bool m_waits = false;
    QList<Waiting> m_waiting;
};
