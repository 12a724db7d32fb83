#pragma once

#include <QFont>
#include <QSizeF>
#include <QString>
#include <Qt>

// Text helpers: measuring, containment, number and address checks, digests,
// paths and dates.

// Size of the text on one line in the font.
QSizeF size_With_Font(const QString &text, const QFont &font);
// Height of the text wrapped inside the size; the line-break mode is not used.
float heightWithFont(const QString &text, const QFont &font, const QSizeF &constrainedToSize,
                     Qt::TextElideMode lineBreakMode);
float hieghtWithFont(const QString &text, const QFont &font, const QSizeF &constrainedToSize);
// Always 0; kept for callers that measure elsewhere.
float heightWithFont(const QString &text, const QFont &font, float inWidth);

// False for an empty needle.
bool containsString(const QString &text, const QString &needle);
bool isContainsString(const QString &text, const QString &needle);
// Digits and points only; the empty text counts.
bool isNumber(const QString &text);
// Drops the first UTF-16 unit (the leading comma of joined lists).
QString stringDeleteFirstChar(const QString &text);
// "yyyy/MM/dd hh:mm" (12-hour clock, no marker) in the Clock's time zone.
QString transforMillisecondToDateWith(qint64 milliseconds);
// The text read as milliseconds since 1970, written with the pattern.
QString stringFromTimeIntervalWithDateFormatter(const QString &milliseconds, const QString &format);

QString documentPath();
QString pathByAppendDcumentPath(const QString &name);

QString MD5Digest(const QString &text);
QString sha1(const QString &text);
QString base64EncodedString(const QString &text);
QString base64DecodedString(const QString &text);

QString stringByDeleteHTMLTags(const QString &text);

// True when the pattern is found anywhere in the text.
bool regular(const QString &pattern, const QString &text);
bool isEmail(const QString &text);
bool isMobile(const QString &text);
bool isPhone(const QString &text);
// Null, or blanks and tabs only.
bool isEmptyString(const QString &text);
bool stringLength(const QString &text, int max, int min);
