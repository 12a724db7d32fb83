#pragma once

#include <QByteArray>
#include <QString>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rsa.h>
#include <openssl/x509.h>

// An RSA key pair made for the run, as the payment service and a merchant
// hold theirs: nothing of it is committed. SHA-1 signatures, as the payment
// kit's orders and results carry.
struct TestRsaKey
{
    EVP_PKEY *key = EVP_RSA_gen(1024);
    TestRsaKey() = default;
    TestRsaKey(const TestRsaKey &) = delete;
    TestRsaKey &operator=(const TestRsaKey &) = delete;
    ~TestRsaKey() { EVP_PKEY_free(key); }

    // The private half as the setting takes it: PKCS#8 DER in Base64.
    QByteArray pkcs8Base64() const
    {
        PKCS8_PRIV_KEY_INFO *info = EVP_PKEY2PKCS8(key);
        unsigned char *der = nullptr;
        const int len = i2d_PKCS8_PRIV_KEY_INFO(info, &der);
        const QByteArray out = QByteArray(reinterpret_cast<char *>(der), len).toBase64();
        OPENSSL_free(der);
        PKCS8_PRIV_KEY_INFO_free(info);
        return out;
    }
    // The private half as a PEM file holds it.
    QByteArray pem() const
    {
        BIO *bio = BIO_new(BIO_s_mem());
        PEM_write_bio_PrivateKey(bio, key, nullptr, nullptr, 0, nullptr, nullptr);
        char *data = nullptr;
        const long len = BIO_get_mem_data(bio, &data);
        const QByteArray out(data, int(len));
        BIO_free(bio);
        return out;
    }
    // The public half: SubjectPublicKeyInfo DER in Base64.
    QByteArray publicBase64() const
    {
        unsigned char *der = nullptr;
        const int len = i2d_PUBKEY(key, &der);
        const QByteArray out = QByteArray(reinterpret_cast<char *>(der), len).toBase64();
        OPENSSL_free(der);
        return out;
    }
    // The content's signature in Base64.
    QString sign(const QString &content) const
    {
        const QByteArray data = content.toUtf8();
        EVP_MD_CTX *ctx = EVP_MD_CTX_new();
        size_t len = 0;
        EVP_DigestSignInit(ctx, nullptr, EVP_sha1(), nullptr, key);
        EVP_DigestSign(ctx, nullptr, &len, reinterpret_cast<const unsigned char *>(data.constData()),
                       size_t(data.size()));
        QByteArray sig(qsizetype(len), '\0');
        EVP_DigestSign(ctx, reinterpret_cast<unsigned char *>(sig.data()), &len,
                       reinterpret_cast<const unsigned char *>(data.constData()), size_t(data.size()));
        EVP_MD_CTX_free(ctx);
        sig.resize(qsizetype(len));
        return QString::fromLatin1(sig.toBase64());
    }
    // Whether the signature (raw bytes) is this key's over the text.
    bool verifies(const QString &text, const QByteArray &signature) const
    {
        const QByteArray data = text.toUtf8();
        EVP_MD_CTX *ctx = EVP_MD_CTX_new();
        const bool ok = EVP_DigestVerifyInit(ctx, nullptr, EVP_sha1(), nullptr, key) == 1 &&
                        EVP_DigestVerify(ctx, reinterpret_cast<const unsigned char *>(signature.constData()),
                                         size_t(signature.size()),
                                         reinterpret_cast<const unsigned char *>(data.constData()),
                                         size_t(data.size())) == 1;
        EVP_MD_CTX_free(ctx);
        return ok;
    }
};
