/*
 * Measures text in the system font for the feed's labels and rows. Wrapped sizes are cached across
 * calls, keyed on font, width, wrap mode and text.
 */
#include "FeedText.h"

#include "app/BaseInfo.h"

#include <QCache>
#include <QFontMetricsF>

qreal FeedText::lineWidth(const QString &text, float fontSize, qreal maxWidth)
{
    const QFontMetricsF metrics(BaseInfo::systemFontOfSize(fontSize));
    // One line without wrapping; for example a 140-point text with maxWidth 100 gives 100.
    return qMin(maxWidth, metrics.horizontalAdvance(text));
}

QSizeF FeedText::wrappedSize(const QString &text, float fontSize, qreal width, bool anywhere)
{
    // Returns early and is never cached, so an empty label takes no height in a row.
    if (text.isEmpty())
        return QSizeF(0, 0);
    const QFont font = BaseInfo::systemFontOfSize(fontSize);
    // A list measures every row on each reload: a text measured once is
    // looked up after, and the oldest are forgotten.
    static QCache<QString, QSizeF> measured(kRememberedSizes);
    // The text goes last, after a trailing "|", so a "|" inside the text cannot make two different
    // keys collide.
    const QString key = QStringLiteral("%1|%2|%3|").arg(font.key()).arg(width).arg(anywhere) + text;
    if (const QSizeF *known = measured.object(key))
        return *known;
    const QFontMetricsF metrics(font);
    const int flags = Qt::AlignLeft | Qt::AlignTop | (anywhere ? Qt::TextWrapAnywhere : Qt::TextWordWrap);
    // The 1e7 height leaves the height effectively unbounded, so the whole text fits and the
    // returned height is all of its lines.
    const QRectF r = metrics.boundingRect(QRectF(0, 0, width, 1e7), flags, text);
    // A single word wider than the box can measure wider under word wrap; the width is clamped,
    // while the height still counts every line.
    const QSizeF size(qMin(width, r.width()), r.height());
    // QCache owns the new QSizeF and deletes the oldest entries once more than kRememberedSizes
    // are held.
    measured.insert(key, new QSizeF(size));
    return size;
}
