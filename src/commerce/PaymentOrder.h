#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

// The recharge order handed to the payment service: twelve key="value" pairs
// in a fixed order joined by "&", signed with the merchant's RSA key (PKCS #1
// v1.5 over SHA-1), the base64 signature percent-escaped and appended as
// sign="…" with sign_type="RSA".
//
// The signing key is a setting, never part of the app: "kits.payment.signingKey"
// (the base64 text of its PKCS #8 DER) or the file "kits.payment.signingKeyFile"
// names (that text, or PEM). It is read when an order is signed and never
// logged or shown.
class PaymentOrder
{
public:
    static inline const QString kSubject = QStringLiteral("Vek币充值");
    static inline const QString kService = QStringLiteral("mobile.securitypay.pay");
    static inline const QString kNotifyPath = QStringLiteral("/order/resultOrder.html");
    // A key file larger than this holds no key.
    static constexpr qint64 kMaxKeyBytes = 64 * 1024;

    using Pairs = QList<QPair<QString, QString>>;

    // The twelve pairs for an order number and an amount in yuan, with the
    // partner, seller, site and back-end address from the settings.
    static Pairs orderPairs(const QString &outTradeNo, const QString &totalFee);
    // key="value" joined by "&"; values go in unescaped.
    static QString orderString(const Pairs &pairs);
    // An order number or amount that could not stand between the quotes of a
    // pair: a quote or an "&" would change what the signed text says.
    static bool isSafeValue(const QString &value);

    // The configured signing key as DER, or empty (why in *error; never the key itself).
    static QByteArray signingKey(QString *error = nullptr);
    // The base64 signature of the text's UTF-8 bytes, or empty when the key
    // does not load or signing fails.
    static QString sign(const QString &text, const QByteArray &keyDerOrPem);
    // Percent-escapes everything but letters, digits and "-._~" (so "+" is %2B,
    // "/" %2F and "=" %3D), upper-case hex.
    static QString escape(const QString &text);
    // order&sign="<escaped signature>"&sign_type="RSA"
    static QString signedOrder(const QString &order, const QString &escapedSignature);
};
