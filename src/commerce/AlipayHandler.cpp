#include "AlipayHandler.h"

#include "kits/KitSettings.h"
#include "platform/AlertView.h"
#include "platform/LooseValue.h"
#include "platform/NotificationCenter.h"
#include "platform/Preferences.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>

namespace {

const QString kTypeMarker = QStringLiteral("&sign_type=\"");
const QString kSignMarker = QStringLiteral("sign=\"");

void showAlert(const QString &message)
{
    auto *alert = AlertView::show(QStringLiteral("提示"), message, QStringLiteral("确定"));
    alert->setObjectName("payResultAlert");
}

int statusOf(const QVariant &v)
{
    return int(LooseValue::integer(v));
}

EVP_PKEY *loadKey(const QByteArray &material)
{
    const QByteArray trimmed = material.trimmed();
    if (trimmed.startsWith("-----BEGIN")) {
        BIO *bio = BIO_new_mem_buf(trimmed.constData(), int(trimmed.size()));
        EVP_PKEY *key = PEM_read_bio_PUBKEY(bio, nullptr, nullptr, nullptr);
        BIO_free(bio);
        return key;
    }
    const QByteArray der = QByteArray::fromBase64(trimmed);
    const unsigned char *p = reinterpret_cast<const unsigned char *>(der.constData());
    return d2i_PUBKEY(nullptr, &p, long(der.size()));
}

} // namespace

AlipayHandler *AlipayHandler::shareInstance()
{
    static AlipayHandler *instance = new AlipayHandler;
    return instance;
}

void AlipayHandler::splitSignedResult(const QString &signedResult, Result &result)
{
    const int typeAt = int(signedResult.indexOf(kTypeMarker));
    if (typeAt < 0)
        return;
    result.content = signedResult.left(typeAt);
    const int typeStart = typeAt + int(kTypeMarker.size());
    const int typeEnd = int(signedResult.indexOf('"', typeStart, Qt::CaseInsensitive));
    if (typeEnd < 0 || typeEnd == typeStart)
        return;
    result.signType = signedResult.mid(typeStart, typeEnd - typeStart);
    const int signAt = int(signedResult.indexOf(kSignMarker, typeEnd + 1, Qt::CaseInsensitive));
    if (signAt < 0)
        return;
    const int sigStart = signAt + int(kSignMarker.size());
    const int sigEnd = int(signedResult.indexOf('"', sigStart, Qt::CaseInsensitive));
    if (sigEnd < 0)
        return;
    result.signature = signedResult.mid(sigStart, sigEnd - sigStart);
}

void AlipayHandler::splitBracedResult(const QString &signedResult, Result &result)
{
    const int typeAt = int(signedResult.indexOf(kTypeMarker));
    if (typeAt < 0)
        return;
    const int typeStart = typeAt + int(kTypeMarker.size());
    const int typeEnd = int(signedResult.indexOf('"', typeStart));
    const QString type = typeEnd < 0 ? QString() : signedResult.mid(typeStart, typeEnd - typeStart);
    if (type.isEmpty())
        return;
    result.signType = type;
    const int signAt = int(signedResult.indexOf(QStringLiteral("&") + kSignMarker));
    if (signAt < 0 || signAt > typeAt)
        return;
    result.content = signedResult.left(signAt);
    const int sigStart = signAt + 1 + int(kSignMarker.size());
    // The signature ends at the quote in front of the type marker.
    result.signature = signedResult.mid(sigStart, qMax(0, typeAt - 1 - sigStart));
}

AlipayHandler::Result AlipayHandler::readResult(const QString &text)
{
    Result r;
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(text.toUtf8(), &error);
    if (error.error == QJsonParseError::NoError && doc.isObject()) {
        const QVariantMap root = doc.object().toVariantMap();
        if (!root.contains("memo"))
            return r;
        const QVariantMap memo = root.value("memo").toMap();
        r.status = statusOf(memo.value("ResultStatus"));
        r.message = memo.value("memo").toString();
        if (r.status == 9000)
            splitSignedResult(memo.value("result").toString(), r);
        return r;
    }
    // Braced form: key={value};key={value}
    QMap<QString, QString> items;
    int i = 0;
    while (i < text.size()) {
        const int open = int(text.indexOf("={", i));
        if (open < 0)
            break;
        const QString key = text.mid(i, open - i);
        int close = open + 2;
        int end = -1;
        while ((close = int(text.indexOf('}', close))) >= 0) {
            if (close == text.size() - 1 || text.at(close + 1) == ';') {
                end = close;
                break;
            }
            ++close;
        }
        if (end < 0)
            break;
        items.insert(key, text.mid(open + 2, end - open - 2));
        i = end + 2;
    }
    r.status = int(Preferences::integerValueOfString(items.value("resultStatus")));
    r.message = items.value("memo");
    if (items.contains("result"))
        splitBracedResult(items.value("result"), r);
    return r;
}

bool AlipayHandler::verify(const QString &content, const QString &signature)
{
    const QString keyFile = KitSettings::value(KitSettings::PaymentServicePublicKeyFile);
    if (keyFile.isEmpty())
        return false;
    QFile f(keyFile);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    return verify(content, signature, f.read(64 * 1024));
}

bool AlipayHandler::verify(const QString &content, const QString &signature, const QByteArray &publicKey)
{
    if (content.isEmpty() || signature.isEmpty())
        return false;
    const auto decoded =
        QByteArray::fromBase64Encoding(signature.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded)
        return false;
    const QByteArray sig = *decoded;
    EVP_PKEY *key = loadKey(publicKey);
    if (!key)
        return false;
    const QByteArray data = content.toUtf8();
    EVP_MD_CTX *ctx = EVP_MD_CTX_new();
    bool ok =
        ctx && EVP_DigestVerifyInit(ctx, nullptr, EVP_sha1(), nullptr, key) == 1 &&
        EVP_DigestVerify(ctx, reinterpret_cast<const unsigned char *>(sig.constData()), size_t(sig.size()),
                         reinterpret_cast<const unsigned char *>(data.constData()), size_t(data.size())) == 1;
    EVP_MD_CTX_free(ctx);
    EVP_PKEY_free(key);
    return ok;
}

QString AlipayHandler::rawHost(const QString &address)
{
    const int sep = int(address.indexOf(QStringLiteral("://")));
    if (sep < 0)
        return QString();
    int end = int(sep + 3);
    while (end < address.size() && address.at(end) != '/' && address.at(end) != '?' && address.at(end) != '#')
        ++end;
    return address.mid(sep + 3, end - sep - 3);
}

QString AlipayHandler::rawQuery(const QString &address)
{
    const int q = int(address.indexOf('?'));
    if (q < 0)
        return QString();
    const int hash = int(address.indexOf('#', q));
    return hash < 0 ? address.mid(q + 1) : address.mid(q + 1, hash - q - 1);
}

void AlipayHandler::parse(const QString &address)
{
    if (address.isEmpty() || rawHost(address) != QStringLiteral("safepay")) {
        showAlert(QStringLiteral("支付宝支付失败"));
        return;
    }
    const QString text = QUrl::fromPercentEncoding(rawQuery(address).toUtf8());
    const Result r = readResult(text);
    if (r.status == 9000) {
        if (!verify(r.content, r.signature))
            return;
        showAlert(QStringLiteral("支付宝支付成功"));
        NotificationCenter::defaultCenter().post(QStringLiteral("PayResutSuccess"));
        return;
    }
    if (r.status == 6001)
        return;
    showAlert(QStringLiteral("状态代码：%1\n信息：%2").arg(r.status).arg(r.message));
}
