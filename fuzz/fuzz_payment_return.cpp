// A return address of the payment service, as it reaches the app: the raw host
// and query, percent-decoding, both result forms, the signed content's pairs and
// the signature check against a key of our own (nothing fuzzed may verify).

#include "commerce/PaymentResult.h"

#include <QByteArray>
#include <QString>
#include <QUrl>
#include <cstdint>
#include <cstdlib>
#include <openssl/evp.h>
#include <openssl/rsa.h>
#include <openssl/x509.h>

namespace {

QByteArray publicKey;

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    EVP_PKEY *key = EVP_RSA_gen(1024);
    unsigned char *der = nullptr;
    const int len = i2d_PUBKEY(key, &der);
    publicKey = QByteArray(reinterpret_cast<char *>(der), len).toBase64();
    OPENSSL_free(der);
    EVP_PKEY_free(key);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString address = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    const QString host = PaymentResult::rawHost(address);
    const QString query = PaymentResult::rawQuery(address);
    if (host.size() > address.size() || query.size() > address.size())
        std::abort();
    const QString text = QUrl::fromPercentEncoding(query.toUtf8());
    const PaymentResult result = PaymentResult::read(text);
    // The parts of a signed result are cut from the text, never made up.
    if (result.content.size() > text.size() || result.signature.size() > text.size() ||
        result.signType.size() > text.size())
        std::abort();
    const QString success = PaymentResult::contentField(result.content, QStringLiteral("success"));
    const QString order = PaymentResult::contentField(result.content, QStringLiteral("out_trade_no"));
    if (success.size() > result.content.size() || order.size() > result.content.size())
        std::abort();
    if (PaymentResult::verify(result.content, result.signature, publicKey))
        std::abort(); // a signature nobody made with our key
    return 0;
}
