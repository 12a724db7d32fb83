#pragma once

#include <QString>
#include <QVariant>

// The feed's times: the back end sends milliseconds since 1970 (as a number
// or as text) and every feed screen shows them in the device's time zone with
// a 24-hour clock. Unlike the utilities' 12-hour helper, the hour here runs
// from 00 to 23.
class FeedDate
{
public:
    FeedDate() = delete;

    static inline const QString kPostTime = QStringLiteral("yyyy/MM/dd HH:mm");
    static inline const QString kGiverTime = QStringLiteral("yy/MM/dd HH:mm");
    static inline const QString kClock = QStringLiteral("HH:mm");
    static inline const QString kDayAndClock = QStringLiteral("MM/dd HH:mm");
    static inline const QString kDay = QStringLiteral("yyyy-MM-dd");

    // The instant of that many milliseconds, written with the pattern.
    static QString text(qint64 milliseconds, const QString &pattern);
    // The same for a value as the back end sends it: its leading whole number
    // counts (a text that does not start with digits, null or nothing is 0).
    static QString text(const QVariant &milliseconds, const QString &pattern);
    // "yyyy/MM/dd HH:mm", the post time every list and detail shows.
    static QString postTime(const QVariant &milliseconds);
};
