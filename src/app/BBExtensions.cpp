/*
 * Wraps Qt's Base64 and hash routines. Encoding gives a null string for empty input. Decoding
 * checks the characters and padding itself before Qt's strict decoder runs. The digests come back
 * as lowercase hex.
 */
#include "BBExtensions.h"

#include <QCryptographicHash>

QString base64EncodedString(const QByteArray &data)
{
    if (data.isEmpty())
        return QString();
    return QString::fromLatin1(data.toBase64());
}

QByteArray decodeBase64String(const QString &text)
{
    QByteArray clean;
    clean.reserve(text.size());
    int padding = 0;
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u == u' ' || u == u'\t' || u == u'\r' || u == u'\n' || u == u'\f')
            continue;
        const bool alphabet = (u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z') ||
                              (u >= u'0' && u <= u'9') || u == u'+' || u == u'/';
        if (u == u'=') {
            ++padding;
        } else if (!alphabet || padding > 0) {
            // A character outside the alphabet, or data after the padding.
            return QByteArray();
        }
        clean += char(u);
    }
    // More than two "=", or padded text whose length is not a multiple of four, is rejected: "QQ="
    // has three characters and fails.
    if (padding > 2 || (padding > 0 && clean.size() % 4 != 0))
        return QByteArray();
    const int dataChars = int(clean.size()) - padding;
    // A single leftover character cannot encode a byte: "QUJDR" has five characters and fails.
    if (dataChars % 4 == 1)
        return QByteArray();
    auto result = QByteArray::fromBase64Encoding(clean, QByteArray::AbortOnBase64DecodingErrors);
    if (!result)
        return QByteArray();
    // An empty input decodes to empty, not absent, data.
    return result.decoded.isNull() ? QByteArray("") : result.decoded;
}

QString sha1(const QByteArray &data)
{
    return QString::fromLatin1(QCryptographicHash::hash(data, QCryptographicHash::Sha1).toHex());
}

QString md5(const QByteArray &data)
{
    return QString::fromLatin1(QCryptographicHash::hash(data, QCryptographicHash::Md5).toHex());
}
