#pragma once

#include <QDateTime>
#include <QFont>
#include <QSizeF>
#include <QString>

#include "platform/DateFormatter.h"

class QLabel;

// Labels: the size the string needs wrapped into the width. The label itself is
// not consulted; callers size the label that will show the text from it. A null
// string needs no room.
QSizeF getTextSizeWithFont(const QLabel *label, const QFont &font, float restrictWidth,
                           const QString &string);

// Date formatters: fresh ones, in the Clock's time zone.
DateFormatter dateFormatterWithFormat(const QString &format);
DateFormatter dateFormatter();
DateFormatter defaultDateFormatter();

// Chat times. A time since 1970 above 1.4e11 is taken as milliseconds, any
// other as seconds.
QDateTime dateWithTimeIntervalInMilliSecondSince1970(double value);
// The chat's short time text: the time of day for today ("HH:mm", or on a
// 12-hour clock "凌晨/上午/下午/晚上hh:mm" by the hour of the time itself),
// "昨天HH:mm" for the calendar day before, the date ("yyyy-MM-dd") otherwise.
// Days are the Clock's calendar days in its time zone.
QString formattedTime(const QDateTime &date);
QString formattedTimeFromTimeInterval(qint64 value);
// Whole hours from other to date, truncated toward zero.
qint64 hoursAfterDate(const QDateTime &date, const QDateTime &other);
