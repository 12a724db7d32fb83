#pragma once

#include "PaymentKit.h"

// There is no payment service on this machine: every order comes back as not
// paid, in the service's own "cancelled" form (status 6001), so nothing is
// charged and nothing claims success.
class LocalPaymentKit : public PaymentKit
{
public:
    void setReturnHandler(ReturnHandler handler) override;
    void pay(const QString &signedOrder, const QString &scheme, Completion completion) override;

    static constexpr int kNotPaidStatus = 6001;
    // The return address the service would open for a result.
    static QUrl returnUrl(const QString &scheme, const QVariantMap &result);

private:
    ReturnHandler m_return;
};
