#pragma once

#include <QByteArray>
#include <QString>

// Encodings and digests of raw bytes. (The dictionary helpers of the same
// family live with the back-end client.)

// Standard Base64 with "=" padding and no line breaks; null for empty data.
QString base64EncodedString(const QByteArray &data);
// Skips blanks, tabs and line breaks; null for any other stray character or a
// misplaced "=".
QByteArray decodeBase64String(const QString &text);
QString sha1(const QByteArray &data);
QString md5(const QByteArray &data);
