#pragma once

#include <QDateTime>
#include <QLocale>
#include <QString>
#include <QTimeZone>

// Turns instants into text and back with the phone's date patterns
// ("yyyy/MM/dd hh:mm": y calendar year, Y week-based year, M month, d day,
// H 0-23, h 1-12, K 0-11, k 1-24, m, s, S fraction, a am/pm, E weekday,
// D day of year, Z zone offset, 'quoted' literals). The time zone defaults to
// the Clock's, so tests pin it.
class DateFormatter
{
public:
    DateFormatter();
    explicit DateFormatter(const QString &format);

    QString dateFormat() const { return m_format; }
    void setDateFormat(const QString &format) { m_format = format; }
    QTimeZone timeZone() const { return m_zone; }
    void setTimeZone(const QTimeZone &zone) { m_zone = zone; }
    QLocale locale() const { return m_locale; }
    void setLocale(const QLocale &locale) { m_locale = locale; }

    QString stringFromDate(const QDateTime &date) const;
    // An invalid QDateTime when the text does not fit the pattern.
    QDateTime dateFromString(const QString &text) const;

private:
    QString m_format;
    QTimeZone m_zone;
    QLocale m_locale;
};
