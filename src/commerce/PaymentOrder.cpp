/*
 * Builds, signs and assembles the recharge order string. orderPairs fills the fixed twelve pairs
 * from the settings and the caller's order number and amount, and orderString joins them into the
 * text that gets signed. sign makes a base64 RSA-SHA1 signature over that exact text with the key
 * signingKey fetches. escape percent-encodes the signature, and signedOrder appends it after the
 * same text. The signed text and the text passed to signedOrder must be identical, or the
 * signature will not match.
 */
#include "PaymentOrder.h"

#include "kits/KitSettings.h"
#include "platform/Settings.h"

#include <QFile>
#include <QUrl>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>

namespace {

// Accepts PEM text, base64 of DER, or raw DER. Strict base64 decoding fails on anything that is
// not base64, and then the bytes themselves are parsed as DER. d2i_AutoPrivateKey works out the
// key type from the DER. The caller frees the returned key. Empty input returns null.
EVP_PKEY *loadPrivateKey(const QByteArray &material)
{
    const QByteArray trimmed = material.trimmed();
    if (trimmed.isEmpty())
        return nullptr;
    // The BIO is freed once the read is done. A failed BIO allocation gives a null key, not a
    // crash in the PEM reader.
    if (trimmed.startsWith("-----BEGIN")) {
        BIO *bio = BIO_new_mem_buf(trimmed.constData(), int(trimmed.size()));
        EVP_PKEY *key = bio ? PEM_read_bio_PrivateKey(bio, nullptr, nullptr, nullptr) : nullptr;
        BIO_free(bio);
        return key;
    }
    const auto der = QByteArray::fromBase64Encoding(trimmed, QByteArray::AbortOnBase64DecodingErrors);
    const QByteArray bytes = der ? *der : trimmed;
    const unsigned char *p = reinterpret_cast<const unsigned char *>(bytes.constData());
    return d2i_AutoPrivateKey(nullptr, &p, long(bytes.size()));
}

} // namespace

// The list order is the order of the signed text, so reordering pairs changes every signature.
// notify_url is the baseUrl setting followed directly by kNotifyPath, with no separator added.
PaymentOrder::Pairs PaymentOrder::orderPairs(const QString &outTradeNo, const QString &totalFee)
{
    const QString base = Settings::instance().string(QStringLiteral("baseUrl"));
    return {
        {QStringLiteral("partner"), KitSettings::value(KitSettings::PaymentPartner)},
        {QStringLiteral("seller_id"), KitSettings::value(KitSettings::PaymentSellerId)},
        {QStringLiteral("out_trade_no"), outTradeNo},
        {QStringLiteral("subject"), kSubject},
        {QStringLiteral("body"), kSubject},
        {QStringLiteral("total_fee"), totalFee},
        {QStringLiteral("notify_url"), base + kNotifyPath},
        {QStringLiteral("service"), kService},
        {QStringLiteral("payment_type"), QStringLiteral("1")},
        {QStringLiteral("_input_charset"), QStringLiteral("UTF-8")},
        {QStringLiteral("it_b_pay"), QStringLiteral("30m")},
        {QStringLiteral("show_url"), KitSettings::value(KitSettings::PaymentShowUrl)},
    };
}

QString PaymentOrder::orderString(const Pairs &pairs)
{
    QStringList parts;
    for (const auto &pair : pairs)
        parts.append(pair.first + QStringLiteral("=\"") + pair.second + QLatin1Char('"'));
    return parts.join(QLatin1Char('&'));
}

bool PaymentOrder::isSafeValue(const QString &value)
{
    return !value.contains(QLatin1Char('"')) && !value.contains(QLatin1Char('&'));
}

QByteArray PaymentOrder::signingKey(QString *error)
{
    // An inline key wins over a key file. The file is read only when the inline setting is blank
    // after trimming.
    const QString inline_ = KitSettings::value(KitSettings::PaymentSigningKey).trimmed();
    if (!inline_.isEmpty())
        return inline_.toLatin1();
    const QString path = KitSettings::value(KitSettings::PaymentSigningKeyFile);
    if (path.isEmpty()) {
        if (error)
            *error = QStringLiteral("no signing key is configured");
        return {};
    }
    QFile file(path);
    // A file over kMaxKeyBytes is refused before readAll and reports the same error as an
    // unreadable file.
    if (!file.open(QIODevice::ReadOnly) || file.size() > kMaxKeyBytes) {
        if (error)
            *error = QStringLiteral("the signing key file cannot be read");
        return {};
    }
    return file.readAll();
}

QString PaymentOrder::sign(const QString &text, const QByteArray &keyDerOrPem)
{
    EVP_PKEY *key = loadPrivateKey(keyDerOrPem);
    if (!key)
        return {};
    const QByteArray data = text.toUtf8();
    QByteArray signature;
    EVP_MD_CTX *ctx = EVP_MD_CTX_new();
    size_t length = 0;
    // The first EVP_DigestSign call, with a null buffer, only reports the signature length. Only
    // RSA keys pass the type check, so a key of any other type yields an empty string.
    bool ok = ctx && EVP_PKEY_get_base_id(key) == EVP_PKEY_RSA &&
              EVP_DigestSignInit(ctx, nullptr, EVP_sha1(), nullptr, key) == 1 &&
              EVP_DigestSign(ctx, nullptr, &length, reinterpret_cast<const unsigned char *>(data.constData()),
                             size_t(data.size())) == 1;
    if (ok) {
        signature.resize(qsizetype(length));
        ok = EVP_DigestSign(ctx, reinterpret_cast<unsigned char *>(signature.data()), &length,
                            reinterpret_cast<const unsigned char *>(data.constData()),
                            size_t(data.size())) == 1;
        // The second call may write fewer bytes than it announced, so the buffer is shrunk to the
        // length it actually wrote.
        signature.resize(qsizetype(length));
    }
    // Context and key are freed on success and failure alike, once the key has loaded.
    EVP_MD_CTX_free(ctx);
    EVP_PKEY_free(key);
    return ok && !signature.isEmpty() ? QString::fromLatin1(signature.toBase64()) : QString();
}

QString PaymentOrder::escape(const QString &text)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(text));
}

QString PaymentOrder::signedOrder(const QString &order, const QString &escapedSignature)
{
    return order + QStringLiteral("&sign=\"") + escapedSignature + QStringLiteral("\"&sign_type=\"RSA\"");
}
