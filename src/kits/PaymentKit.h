#pragma once

#include <QString>
#include <QUrl>
#include <QVariantMap>
#include <functional>

// The mobile payment service: pays a signed order string and brings the member
// back to the application through its URL scheme, host "safepay", with the
// result in the query. The app installs its opened-address dispatch as the
// return handler; without one the result goes to the completion instead.
class PaymentKit
{
public:
    using Completion = std::function<void(const QVariantMap &result)>;
    using ReturnHandler = std::function<bool(const QUrl &url)>;

    virtual ~PaymentKit() = default;
    virtual void setReturnHandler(ReturnHandler handler) = 0;
    virtual void pay(const QString &signedOrder, const QString &scheme, Completion completion) = 0;
};
