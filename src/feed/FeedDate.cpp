/*
 * Formats millisecond timestamps as UTC date text, with a given pattern or with the post-time
 * pattern.
 */
#include "FeedDate.h"

#include "platform/DateFormatter.h"
#include "platform/LooseValue.h"

#include <QDateTime>

QString FeedDate::text(qint64 milliseconds, const QString &pattern)
{
    // Whole seconds, as the phone counts them; the pattern never shows less.
    const qint64 seconds = milliseconds / 1000;
    // The instant is read in UTC, so the text does not depend on the device's time zone;
    // 1500000000999 ms formats as the instant 1500000000 s.
    const QDateTime instant = QDateTime::fromSecsSinceEpoch(seconds, Qt::UTC);
    return DateFormatter(pattern).stringFromDate(instant);
}

QString FeedDate::text(const QVariant &milliseconds, const QString &pattern)
{
    return text(LooseValue::integer(milliseconds), pattern);
}

QString FeedDate::postTime(const QVariant &milliseconds)
{
    return text(milliseconds, kPostTime);
}
