#pragma once

#include <QObject>
#include <QString>
#include <QUrl>

// Reads the payment service's result when it sends the member back to the app
// ("Korvel://safepay?<result>"), verifies its signature with the service's public
// key and tells the member the outcome. It never touches the coin balance.
class AlipayHandler : public QObject
{
    Q_OBJECT
public:
    struct Result
    {
        int status = 0;
        QString message = QStringLiteral("未知错误。");
        QString content;
        QString signType;
        QString signature;
    };

    static AlipayHandler *shareInstance();

    // Takes the address as text: the host must read "safepay" letter for letter,
    // which a parsed URL (always lower-case hosts) could not tell.
    void parse(const QString &address);
    static QString rawHost(const QString &address);
    static QString rawQuery(const QString &address);

    // The two forms of the result text.
    static Result readResult(const QString &text);
    static void splitSignedResult(const QString &signedResult, Result &result);
    static void splitBracedResult(const QString &signedResult, Result &result);
    // RSA PKCS #1 v1.5 with SHA-1 against the configured public key
    // (setting "kits.payment.servicePublicKeyFile": base64 DER or PEM).
    static bool verify(const QString &content, const QString &signature);
    static bool verify(const QString &content, const QString &signature, const QByteArray &publicKey);

private:
    AlipayHandler() = default;
};
