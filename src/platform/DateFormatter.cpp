/*
 * Formats dates by field-letter patterns with quoted literal text, and reads them back, in the app
 * clock's time zone and the system locale. walkPattern splits a pattern into letter runs and
 * literal pieces. stringFromDate renders each run itself. dateFromString turns the same runs into
 * Qt's own pattern syntax and lets QLocale do the parsing.
 */
#include "DateFormatter.h"

#include "Clock.h"

#include <functional>

namespace {

// Walks the pattern: letter runs go to onField, everything else (quoted or
// not) to onLiteral.
void walkPattern(const QString &format, const std::function<void(QChar, int)> &onField,
                 const std::function<void(const QString &)> &onLiteral)
{
    int i = 0;
    const int n = int(format.size());
    while (i < n) {
        const QChar c = format.at(i);
        // Two quotes in a row give one literal quote. A lone quote opens quoted text, which runs
        // to the next lone quote or, if unclosed, to the pattern's end: 'h''s' yields the literal
        // h's.
        if (c == u'\'') {
            if (i + 1 < n && format.at(i + 1) == u'\'') {
                onLiteral(QStringLiteral("'"));
                i += 2;
                continue;
            }
            QString lit;
            ++i;
            while (i < n) {
                if (format.at(i) == u'\'') {
                    if (i + 1 < n && format.at(i + 1) == u'\'') {
                        lit += u'\'';
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                lit += format.at(i++);
            }
            onLiteral(lit);
        } else if ((c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z')) {
            // A run is one letter repeated, so "yyyyMM" gives y with 4 and then M with 2; a
            // different letter starts a new field.
            int run = 1;
            while (i + run < n && format.at(i + run) == c)
                ++run;
            onField(c, run);
            i += run;
        } else {
            onLiteral(QString(c));
            ++i;
        }
    }
}

// Zero-fills up to the width but never cuts: padded(7, 2) is "07", while padded(2024, 2) stays
// "2024".
QString padded(qint64 value, int width)
{
    return QStringLiteral("%1").arg(value, width, 10, QLatin1Char('0'));
}

} // namespace

DateFormatter::DateFormatter() : m_zone(Clock::timeZone()), m_locale(QLocale::system()) {}

// Delegates so both constructors start with the clock's zone and the system locale.
DateFormatter::DateFormatter(const QString &format) : DateFormatter()
{
    m_format = format;
}

QString DateFormatter::stringFromDate(const QDateTime &date) const
{
    // An invalid date formats as an empty string; a valid one is first moved into the formatter's
    // zone, so every field reads there.
    if (!date.isValid())
        return QString();
    const QDateTime t = date.toTimeZone(m_zone);
    const QDate d = t.date();
    const QTime tm = t.time();
    QString out;
    walkPattern(
        m_format,
        [&](QChar c, int run) {
            switch (c.unicode()) {
            case 'G':
                out += d.year() > 0 ? QStringLiteral("AD") : QStringLiteral("BC");
                break;
            case 'y':
            case 'Y':
            case 'u': {
                int year = d.year();
                // Y takes the ISO week's year: 30 December 2024 lies in week 1 of 2025 and prints
                // 2025. A run of two keeps the last two digits, so 2024 gives 24.
                if (c == u'Y')
                    d.weekNumber(&year);
                out += run == 2 ? padded(year % 100, 2) : padded(year, run);
                break;
            }
            case 'M':
            case 'L':
                if (run >= 4)
                    out += m_locale.standaloneMonthName(d.month(), QLocale::LongFormat);
                else if (run == 3)
                    out += m_locale.standaloneMonthName(d.month(), QLocale::ShortFormat);
                else
                    out += padded(d.month(), run);
                break;
            case 'd':
                out += padded(d.day(), run);
                break;
            case 'D':
                out += padded(d.dayOfYear(), run);
                break;
            case 'E':
            case 'e':
            case 'c':
                // Numeric weekdays count from Sunday: Qt's 1 (Monday) becomes 2 and its 7 (Sunday)
                // becomes 1. E is always a name, short below four letters.
                if (run <= 2 && c != u'E')
                    out += padded(d.dayOfWeek() % 7 + 1, run);
                else
                    out += m_locale.dayName(d.dayOfWeek(),
                                            run >= 4 ? QLocale::LongFormat : QLocale::ShortFormat);
                break;
            case 'a':
                out += tm.hour() < 12 ? m_locale.amText() : m_locale.pmText();
                break;
            case 'H':
                out += padded(tm.hour(), run);
                break;
            case 'k':
                // k runs 1 to 24, writing midnight as 24.
                out += padded(tm.hour() == 0 ? 24 : tm.hour(), run);
                break;
            case 'h':
                // h runs 1 to 12, so hours 0 and 12 both print 12.
                out += padded(tm.hour() % 12 == 0 ? 12 : tm.hour() % 12, run);
                break;
            case 'K':
                out += padded(tm.hour() % 12, run);
                break;
            case 'm':
                out += padded(tm.minute(), run);
                break;
            case 's':
                out += padded(tm.second(), run);
                break;
            case 'S': {
                // The milliseconds are cut or zero-extended to the run: 45 ms gives "04" for SS
                // and "04500" for SSSSS.
                const QString ms = padded(tm.msec(), 3) + QString(qMax(0, run - 3), u'0');
                out += ms.left(run);
                break;
            }
            case 'Z':
            case 'z':
            case 'x':
            case 'X': {
                // Every zone letter, at any run, writes the offset as sign, hours and minutes:
                // -19800 seconds gives -0530.
                const int off = t.offsetFromUtc();
                const int a = qAbs(off);
                out += (off < 0 ? u'-' : u'+') + padded(a / 3600, 2) + padded(a % 3600 / 60, 2);
                break;
            }
            default:
                // Letters with no field are written back as they stand.
                out += QString(run, c);
            }
        },
        [&](const QString &lit) { out += lit; });
    return out;
}

QDateTime DateFormatter::dateFromString(const QString &text) const
{
    // Qt's own parser reads the numeric fields; the pattern is translated to its syntax.
    QString qtFormat;
    walkPattern(
        m_format,
        [&](QChar c, int run) {
            switch (c.unicode()) {
            case 'y':
            case 'Y':
            case 'u':
                qtFormat += run == 2 ? QStringLiteral("yy") : QStringLiteral("yyyy");
                break;
            case 'M':
            case 'L':
                qtFormat += QString(qMin(run, 4), u'M');
                break;
            case 'd':
                qtFormat += QString(qMin(run, 2), u'd');
                break;
            case 'E':
                qtFormat += run >= 4 ? QStringLiteral("dddd") : QStringLiteral("ddd");
                break;
            case 'H':
            case 'k':
                qtFormat += QString(qMin(run, 2), u'H');
                break;
            case 'h':
            case 'K':
                qtFormat += QString(qMin(run, 2), u'h');
                break;
            case 'a':
                qtFormat += QStringLiteral("AP");
                break;
            case 'm':
                qtFormat += QString(qMin(run, 2), u'm');
                break;
            case 's':
                qtFormat += QString(qMin(run, 2), u's');
                break;
            case 'S':
                qtFormat += QString(qMin(run, 3), u'z');
                break;
            default:
                // Any other letter (G, D, e, c, Z and the like) goes in quoted, so Qt expects
                // those letters themselves at that place in the text and reads no value from them.
                qtFormat += u'\'' + QString(run, c) + u'\'';
            }
        },
        [&](const QString &lit) {
            QString quoted = lit;
            // Quotes inside a literal are doubled so that Qt reads each as one quote rather than
            // as the end of the quoted text.
            quoted.replace(u'\'', QStringLiteral("''"));
            qtFormat += u'\'' + quoted + u'\'';
        });
    const QDateTime local = m_locale.toDateTime(text, qtFormat);
    if (!local.isValid())
        return QDateTime();
    // The parsed wall time is placed in the formatter's zone; no offset is read from the text.
    return QDateTime(local.date(), local.time(), m_zone);
}
