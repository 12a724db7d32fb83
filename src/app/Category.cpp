/*
 * Free helpers for measuring text, making date formatters and writing chat time stamps. A raw
 * number goes through dateWithTimeIntervalInMilliSecondSince1970 into formattedTime. formattedTime
 * picks a pattern by the calendar day in the Clock's zone and formats the time with a fresh
 * formatter.
 */
#include "Category.h"

#include "platform/Clock.h"
#include "platform/LocaleClock.h"
#include "platform/TextMeasure.h"
#include "platform/WholeNumber.h"

#include <QLabel>

QSizeF getTextSizeWithFont(const QLabel *label, const QFont &font, float restrictWidth, const QString &string)
{
    Q_UNUSED(label);
    // An empty but non-null string is still measured.
    if (string.isNull())
        return QSizeF(0, 0);
    return wrappedTextSize(string, font, restrictWidth);
}

DateFormatter dateFormatterWithFormat(const QString &format)
{
    return DateFormatter(format);
}

DateFormatter dateFormatter()
{
    return DateFormatter();
}

DateFormatter defaultDateFormatter()
{
    return DateFormatter(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

QDateTime dateWithTimeIntervalInMilliSecondSince1970(double value)
{
    // For example, 1.5e12 is read as milliseconds and becomes 1.5e9 seconds, while 1.5e9 is
    // already seconds and stays as it is.
    const double seconds = value > 140000000000.0 ? value / 1000.0 : value;
    // A time past what 64 bits of milliseconds hold names no moment.
    const std::optional<qint64> msecs = WholeNumber::rounded<qint64>(seconds * 1000.0);
    // A value out of range gives an invalid QDateTime, and formattedTime turns that into an empty
    // string.
    return msecs ? QDateTime::fromMSecsSinceEpoch(*msecs, Clock::timeZone()) : QDateTime();
}

QString formattedTime(const QDateTime &date)
{
    if (!date.isValid())
        return QString();
    const QTimeZone zone = Clock::timeZone();
    // Today comes from Clock::now, converted into the same zone as the message, so both dates are
    // compared on one calendar.
    const QDate today = Clock::now().toTimeZone(zone).date();
    const QDateTime local = date.toTimeZone(zone);
    const QDate day = local.date();
    QString pattern;
    if (day == today) {
        if (LocaleClock::uses24HourClock()) {
            pattern = QStringLiteral("HH:mm");
        } else {
            // The part of the day comes from the message's own hour.
            const int hour = local.time().hour();
            // The bounds are inclusive: 0:00 to 6:59 is 凌晨, 7:00 to 11:59 is 上午, 12:00 to 17:59 is
            // 下午, and 18:00 onward is 晚上.
            if (hour <= 6)
                pattern = QStringLiteral("凌晨hh:mm");
            else if (hour <= 11)
                pattern = QStringLiteral("上午hh:mm");
            else if (hour <= 17)
                pattern = QStringLiteral("下午hh:mm");
            else
                pattern = QStringLiteral("晚上hh:mm");
        }
    } else if (day == today.addDays(-1)) {
        pattern = QStringLiteral("昨天HH:mm");
    } else {
        pattern = QStringLiteral("yyyy-MM-dd");
    }
    // The date passed in is formatted, not the local copy; the formatter applies the Clock's zone
    // itself.
    return dateFormatterWithFormat(pattern).stringFromDate(date);
}

QString formattedTimeFromTimeInterval(qint64 value)
{
    return formattedTime(dateWithTimeIntervalInMilliSecondSince1970(double(value)));
}

qint64 hoursAfterDate(const QDateTime &date, const QDateTime &other)
{
    const qint64 msecs = other.msecsTo(date);
    // For example, 90 minutes gives 1 and minus 90 minutes gives -1.
    return msecs / 3600000; // integer division truncates toward zero
}
