/*
 * Stateless helpers over QString: measuring text in a font, substring and pattern checks, digests
 * and Base64 through byte-level helpers, document paths, dates from millisecond counts and HTML
 * tag stripping. The functions stand alone, apart from sharing whatever cachedRegex keeps for the
 * pattern checks.
 */
#include "ZTString.h"

#include "AppLog.h"
#include "BBExtensions.h"
#include "TextPatterns.h"
#include "Utility.h"
#include "platform/DateFormatter.h"
#include "platform/Device.h"
#include "platform/TextMeasure.h"
#include "platform/WholeNumber.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFontMetricsF>
#include <QStandardPaths>
#include <algorithm>

// Width is the advance of the whole text on one line and height is one line of the font; line
// breaks are not laid out.
QSizeF size_With_Font(const QString &text, const QFont &font)
{
    const QFontMetricsF fm(font);
    return QSizeF(fm.horizontalAdvance(text), fm.height());
}

float hieghtWithFont(const QString &text, const QFont &font, const QSizeF &constrainedToSize)
{
    // Laid out to the width; the height bound only limits the answer.
    const qreal h = wrappedTextSize(text, font, constrainedToSize.width()).height();
    // For example, text that wraps to a height of 54 under a bound of 40 reports 40.
    return float(qMin(h, constrainedToSize.height()));
}

float heightWithFont(const QString &text, const QFont &font, const QSizeF &constrainedToSize,
                     Qt::TextElideMode lineBreakMode)
{
    Q_UNUSED(lineBreakMode);
    return hieghtWithFont(text, font, constrainedToSize);
}

float heightWithFont(const QString &text, const QFont &font, float inWidth)
{
    Q_UNUSED(text);
    Q_UNUSED(font);
    Q_UNUSED(inWidth);
    return 0.0f;
}

bool containsString(const QString &text, const QString &needle)
{
    return !needle.isEmpty() && text.contains(needle);
}

bool isContainsString(const QString &text, const QString &needle)
{
    // Both branches give the same answer: false for an empty needle, otherwise whether the needle
    // occurs.
    if (Device::systemVersionNumber() >= 8.0)
        return containsString(text, needle);
    return !needle.isEmpty() && text.indexOf(needle) >= 0;
}

bool isNumber(const QString &text)
{
    // Any number of points passes, so "1.2.3" and "." both count as numbers.
    return matchesWholeText(QStringLiteral("^[0-9.]*$"), text);
}

QString stringDeleteFirstChar(const QString &text)
{
    return text.isEmpty() ? text : text.mid(1);
}

// A time past what 64 bits of milliseconds hold names no moment: no date.
static QDateTime momentOfMilliseconds(double milliseconds)
{
    const std::optional<qint64> whole = WholeNumber::rounded<qint64>(milliseconds);
    // When rounded gives no value, the result is an invalid QDateTime.
    return whole ? QDateTime::fromMSecsSinceEpoch(*whole, Qt::UTC) : QDateTime();
}

QString transforMillisecondToDateWith(qint64 milliseconds)
{
    const double seconds = double(milliseconds) / 1000.0;
    const DateFormatter formatter(QStringLiteral("yyyy/MM/dd hh:mm"));
    return formatter.stringFromDate(momentOfMilliseconds(seconds * 1000.0));
}

QString stringFromTimeIntervalWithDateFormatter(const QString &milliseconds, const QString &format)
{
    const double seconds = milliseconds.toDouble() / 1000.0;
    const DateFormatter formatter(format);
    return formatter.stringFromDate(momentOfMilliseconds(seconds * 1000.0));
}

QString documentPath()
{
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
}

QString pathByAppendDcumentPath(const QString &name)
{
    // QDir::filePath returns an absolute name unchanged rather than placing it under Documents.
    return QDir(documentPath()).filePath(name);
}

QString MD5Digest(const QString &text)
{
    const QString digest = md5(text.toUtf8());
    Log::line(lcApp(), QStringLiteral("MD5 Result = %1").arg(digest));
    return digest;
}

QString sha1(const QString &text)
{
    return sha1(text.toUtf8());
}

QString base64EncodedString(const QString &text)
{
    return base64EncodedString(text.toUtf8());
}

QString base64DecodedString(const QString &text)
{
    const QByteArray bytes = decodeBase64String(text);
    // A null decode gives a null QString, which is distinct from the empty string a successful
    // empty decode gives.
    if (bytes.isNull())
        return QString();
    return QString::fromUtf8(bytes);
}

// Drops each run from '<' to the next '>'. An unclosed '<' keeps the rest as it is, so "a<b>c<d"
// becomes "ac<d". Entities are not decoded, and the result is trimmed.
QString stringByDeleteHTMLTags(const QString &text)
{
    QString out;
    out.reserve(text.size());
    int i = 0;
    while (i < text.size()) {
        if (text.at(i) == u'<') {
            const int close = int(text.indexOf(u'>', i + 1));
            if (close < 0) {
                out += text.mid(i);
                break;
            }
            i = close + 1;
            continue;
        }
        out += text.at(i++);
    }
    return out.trimmed();
}

bool regular(const QString &pattern, const QString &text)
{
    return cachedRegex(pattern).match(text).hasMatch();
}

bool isEmail(const QString &text)
{
    return regular(QStringLiteral("\\b([a-zA-Z0-9%_.+\\-]+)@([a-zA-Z0-9.\\-]+?\\.[a-zA-Z]{2,6})\\b"), text);
}

bool isMobile(const QString &text)
{
    // The whole text must be 13, 15 or 18, then one more digit (not 4 after 15), then eight
    // digits: eleven digits in all.
    return regular(QStringLiteral("^((13[0-9])|(15[^4,\\D])|(18[0,0-9]))\\d{8}$"), text);
}

bool isPhone(const QString &text)
{
    // Unlike isMobile, this defers to Utility's own test.
    return Utility::isMobileNumber(text);
}

bool isEmptyString(const QString &text)
{
    if (text.isNull())
        return true;
    // all_of is true on an empty range, so the empty non-null string counts as empty; newlines are
    // not blanks.
    return std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c == u' ' || c == u'\t'; });
}

bool stringLength(const QString &text, int max, int min)
{
    // A bound of zero or less is not checked. Max 0 with min 3 rejects "ab", while max 10 with min
    // 0 accepts the empty text. Sizes count UTF-16 units.
    if (max > 0 && text.size() > max)
        return false;
    return min <= 0 || text.size() >= min;
}
