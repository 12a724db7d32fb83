#pragma once

#include <QByteArray>
#include <QString>

// The payment service's result as its return address carries it
// ("Korvel://safepay?<percent-encoded result>"), read in either of its two
// forms, and the checks that decide whether it can be believed. Nothing here
// shows anything: AlipayHandler does that.
struct PaymentResult
{
    int status = 0;
    QString message = QStringLiteral("未知错误。");
    QString content;
    QString signType;
    QString signature;

    // The host and the query of an address as written (a parsed URL would
    // lower-case the host, and the host must read "safepay" letter for letter).
    static QString rawHost(const QString &address);
    static QString rawQuery(const QString &address);

    // The result text in either form: JSON, else "key={value};key={value}".
    static PaymentResult read(const QString &text);
    static void splitSignedResult(const QString &signedResult, PaymentResult &result);
    static void splitBracedResult(const QString &signedResult, PaymentResult &result);

    // RSA PKCS #1 v1.5 with SHA-1 against a public key (base64 DER or PEM).
    static bool verify(const QString &content, const QString &signature, const QByteArray &publicKey);

    // The value of one pair of the signed content (key="value"&key="value"):
    // null when the key is missing, written twice, or its value is not quoted.
    static QString contentField(const QString &content, const QString &key);
};
