/*
 * Reads the payment service's result text and checks it. read tries JSON first. It takes status
 * and message from the "memo" object and, only at status 9000, splits its "result" into signed
 * content, sign type and signature. Otherwise it scans the braced key={value};… form and splits
 * "result" in that layout, where the signature comes before the type. verify checks a signature
 * over the content with a public key, and contentField pulls single values out of that content.
 * rawHost and rawQuery cut an address without normalising it.
 */
#include "PaymentResult.h"

#include "platform/LooseValue.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <QVariantMap>
#include <algorithm>
#include <limits>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>

namespace {

// A status far outside an int reads as the nearest int, never as one that
// wrapped round onto 9000 or 6001.
int statusValue(qint64 value)
{
    return int(std::clamp<qint64>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

const QString kTypeMarker = QStringLiteral("&sign_type=\"");
const QString kSignMarker = QStringLiteral("sign=\"");

// PEM public key text, else base64 DER decoded leniently. Returns null when neither parses. The
// caller frees the key.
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

QString PaymentResult::rawHost(const QString &address)
{
    const int sep = int(address.indexOf(QStringLiteral("://")));
    if (sep < 0)
        return QString();
    int end = int(sep + 3);
    while (end < address.size() && address.at(end) != '/' && address.at(end) != '?' && address.at(end) != '#')
        ++end;
    return address.mid(sep + 3, end - sep - 3);
}

QString PaymentResult::rawQuery(const QString &address)
{
    // Takes the text after the first "?" up to the first "#" after it. For example, "a?b=1#c"
    // gives "b=1". With no "?" the result is null.
    const int q = int(address.indexOf('?'));
    if (q < 0)
        return QString();
    const int hash = int(address.indexOf('#', q));
    return hash < 0 ? address.mid(q + 1) : address.mid(q + 1, hash - q - 1);
}

// The JSON form lays out content&sign_type="…"&sign="…". Content is everything before the type
// marker, and the signature is searched for only after the type's closing quote. For example,
// a="1"&sign_type="RSA"&sign="XYZ" gives content a="1", type RSA and signature XYZ. A missing
// piece stops the split, leaving the fields set so far.
void PaymentResult::splitSignedResult(const QString &signedResult, PaymentResult &result)
{
    const int typeAt = int(signedResult.indexOf(kTypeMarker));
    if (typeAt < 0)
        return;
    result.content = signedResult.left(typeAt);
    const int typeStart = typeAt + int(kTypeMarker.size());
    const int typeEnd = int(signedResult.indexOf('"', typeStart, Qt::CaseInsensitive));
    // An empty type (sign_type="") stops the split before any type or signature is set, though
    // content is already filled.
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

// The braced form puts the signature first: content&sign="…"&sign_type="…". For
// a="1"&sign="XYZ"&sign_type="RSA", signAt is 5, sigStart is 5+1+6 = 12 and typeAt is 16. The
// signature length is 16−1−12 = 3, which gives "XYZ".
void PaymentResult::splitBracedResult(const QString &signedResult, PaymentResult &result)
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
    // The sign pair must come before the type marker in this layout. Otherwise content and
    // signature stay empty while the type is already set.
    if (signAt < 0 || signAt > typeAt)
        return;
    result.content = signedResult.left(signAt);
    const int sigStart = signAt + 1 + int(kSignMarker.size());
    // The signature ends at the quote in front of the type marker.
    result.signature = signedResult.mid(sigStart, qMax(0, typeAt - 1 - sigStart));
}

// Text that parses as a JSON object is read only as JSON. Without "memo", the defaults stay:
// status 0 and the unknown-error message.
PaymentResult PaymentResult::read(const QString &text)
{
    PaymentResult r;
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(text.toUtf8(), &error);
    if (error.error == QJsonParseError::NoError && doc.isObject()) {
        const QVariantMap root = doc.object().toVariantMap();
        if (!root.contains("memo"))
            return r;
        const QVariantMap memo = root.value("memo").toMap();
        r.status = statusValue(LooseValue::integer(memo.value("ResultStatus")));
        r.message = memo.value("memo").toString();
        // Any other status leaves content, type and signature empty, so verify on them returns
        // false.
        if (r.status == 9000)
            splitSignedResult(memo.value("result").toString(), r);
        return r;
    }
    // Braced form: key={value};key={value}
    QMap<QString, QString> items;
    int i = 0;
    while (i < text.size()) {
        // A key is the text from the scan position up to "={". For example,
        // resultStatus={9000};memo={};result={a} gives three items.
        const int open = int(text.indexOf("={", i));
        if (open < 0)
            break;
        const QString key = text.mid(i, open - i);
        int close = open + 2;
        int end = -1;
        // A value ends only at a "}" that is followed by ";" or is the last character, so a "}"
        // inside a value does not cut it short. The scan then resumes after "};".
        while ((close = int(text.indexOf('}', close))) >= 0) {
            if (close == text.size() - 1 || text.at(close + 1) == ';') {
                end = close;
                break;
            }
            ++close;
        }
        // An unterminated value ends the scan, keeping the items read before it.
        if (end < 0)
            break;
        // A repeated key overwrites the earlier value in the map, so the last occurrence wins.
        items.insert(key, text.mid(open + 2, end - open - 2));
        i = end + 2;
    }
    r.status = statusValue(LooseValue::leadingInteger(items.value("resultStatus")));
    r.message = items.value("memo");
    if (items.contains("result"))
        splitBracedResult(items.value("result"), r);
    return r;
}

// Empty content or signature, a signature that is not strict base64, or a key that does not load
// all return false before any hashing. Otherwise the result is true only when EVP_DigestVerify
// returns 1; a mismatch (0) and an error (negative) both give false.
bool PaymentResult::verify(const QString &content, const QString &signature, const QByteArray &publicKey)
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

// For a="1"&b="x&y" and key b, the result is "x&y". For key c the result stays null, because found
// is never assigned.
QString PaymentResult::contentField(const QString &content, const QString &key)
{
    // Pairs are key="value" joined by "&"; a value runs to its closing quote, so
    // an "&" inside a quoted value does not start a pair.
    QString found;
    int i = 0;
    while (i < content.size()) {
        const int eq = int(content.indexOf('=', i));
        if (eq < 0)
            break;
        const QStringView name = QStringView(content).mid(i, eq - i);
        if (eq + 1 >= content.size() || content.at(eq + 1) != '"')
            return QString(); // not the order's own layout
        const int close = int(content.indexOf('"', eq + 2));
        if (close < 0)
            return QString();
        if (name == key) {
            // The duplicate check relies on found staying null until the first match.
            if (!found.isNull())
                return QString(); // written twice: neither can be trusted
            found = content.mid(eq + 2, close - eq - 2);
        }
        i = close + 1;
        if (i < content.size()) {
            if (content.at(i) != '&')
                return QString(); // not the order's own layout
            ++i;
        }
    }
    return found;
}
