/*
 * Gathers stateless helpers: pattern checks on phone numbers, e-mail, names and input; MD5-based
 * signing and identifiers; percent encoding; date and time text in the clock's time zone;
 * HTML-to-text cleanup; and device facts. The pattern checks go through matchesWholeText, so each
 * pattern must cover the whole text and is compiled once per thread. Each date helper builds a
 * fresh formatter from a fixed pattern, and every date-to-text function goes through formatted.
 * Only the static lookup tables and the pattern cache outlive a call.
 */
#include "Utility.h"

#include "AppLog.h"
#include "Pictures.h"
#include "TextPatterns.h"
#include "ZTString.h"
#include "platform/Clock.h"
#include "platform/Device.h"
#include "platform/LooseValue.h"
#include "platform/Preferences.h"

#include <QCryptographicHash>
#include <QNetworkInterface>
#include <QStandardPaths>
#include <QSysInfo>
#include <QUrl>
#include <QUuid>
#include <QtNumeric>
#include <algorithm>

namespace {
// The CJK unified ideograph range, spliced into character classes with arg().
const QString kCjk = QStringLiteral("\\x{4e00}-\\x{9fa5}");

QString formatted(const DateFormatter &formatter, const QDateTime &date)
{
    return formatter.stringFromDate(date);
}
} // namespace

// Returns true only for 11 digits starting 13, 14, 15, 17 or 18. The text and the result are
// logged either way.
bool Utility::validateUserPhone(const QString &phone)
{
    const bool ok =
        matchesWholeText(QStringLiteral("^(13[0-9]|14[0-9]|15[0-9]|17[0-9]|18[0-9])\\d{8}$"), phone);
    Log::line(lcApp(), QStringLiteral("%1 isNumbericString: %2")
                           .arg(phone, ok ? QStringLiteral("YES") : QStringLiteral("NO")));
    return ok;
}

QString Utility::getUserId()
{
    return Preferences::standardUserDefaults().stringForKey(QStringLiteral("uid"));
}

QString Utility::decodeString(const QString &text)
{
    // Decodes %XX escapes as UTF-8 bytes; a plus sign stays a plus.
    return QUrl::fromPercentEncoding(text.toUtf8());
}

QString Utility::encodeString(const QString &text)
{
    // Everything outside the URL-safe set is escaped, and the separators too,
    // so the result can stand as one query value.
    return QString::fromLatin1(QUrl::toPercentEncoding(text, QByteArrayLiteral("!'()*#")));
}

QString Utility::stringToHex(const QString &text)
{
    // Writes each UTF-16 unit as hex with no padding, so "A" gives "41" and a line feed gives just
    // "a".
    QString out;
    for (const QChar c : text)
        out += QString::number(c.unicode(), 16);
    return out;
}

QString Utility::stringWithMD5(const QString &text)
{
    // Hashes the UTF-8 bytes and gives 32 uppercase hex digits.
    return QString::fromLatin1(QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Md5).toHex())
        .toUpper();
}

QString Utility::UpperCaseStringWithMD5(const QString &text)
{
    return stringWithMD5(text).toUpper();
}

// Hashes the secret, then each key followed by its value's text, then the secret again, with keys
// sorted ignoring case. For secret S and {b: 2, A: 1}, the hashed text is "SA1b2S". The stable
// sort keeps QVariantMap's case-sensitive order for keys that differ only in case, so "A" stays
// before "a".
QString Utility::dictionaryToMD5String(const QVariantMap &parameters, const QString &appSecret)
{
    QStringList keys = parameters.keys();
    std::stable_sort(keys.begin(), keys.end(), [](const QString &a, const QString &b) {
        return a.compare(b, Qt::CaseInsensitive) < 0;
    });
    QString plain = appSecret;
    for (const QString &key : keys)
        plain += key + LooseValue::text(parameters.value(key));
    plain += appSecret;
    return stringWithMD5(plain);
}

QString Utility::generateUUID()
{
    // Hashes a random UUID's uppercase text, giving 32 uppercase hex digits with no dashes.
    return stringWithMD5(QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper());
}

DateFormatter Utility::_HTTPDateFormatter()
{
    // This pattern is year-month-day with dashes; stringToDate also parses with it.
    return DateFormatter(QStringLiteral("yyyy-MM-dd"));
}

DateFormatter Utility::_HTTPDateFormatterWithPoint()
{
    return DateFormatter(QStringLiteral("yyyy.MM.dd"));
}

DateFormatter Utility::_HTTPDateFormatterHasTime()
{
    return DateFormatter(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

DateFormatter Utility::_HTTPDateFormatterHasSecond()
{
    // Hours and minutes, with no seconds field.
    return DateFormatter(QStringLiteral("yyyy-MM-dd HH:mm"));
}

DateFormatter Utility::_HTTPTimeFormatter()
{
    return DateFormatter(QStringLiteral("HH:mm"));
}

QDateTime Utility::stringToDate(const QString &text)
{
    return _HTTPDateFormatter().dateFromString(text);
}

QString Utility::dateToString(const QDateTime &date)
{
    return formatted(_HTTPDateFormatter(), date);
}

QString Utility::dateToStringWithPoint(const QDateTime &date)
{
    return formatted(_HTTPDateFormatterWithPoint(), date);
}

QString Utility::dateHasTimeToString(const QDateTime &date)
{
    return formatted(_HTTPDateFormatterHasTime(), date);
}

QString Utility::dateHasSecondToString(const QDateTime &date)
{
    return formatted(_HTTPDateFormatterHasSecond(), date);
}

QString Utility::timeToString(const QDateTime &date)
{
    return formatted(_HTTPTimeFormatter(), date);
}

QString Utility::queryStringWithBase(const QString &base, const QVariantMap &parameters, bool prefixed)
{
    QStringList pairs;
    // QVariantMap already iterates its keys in ascending order.
    for (auto it = parameters.cbegin(); it != parameters.cend(); ++it)
        pairs << QStringLiteral("%1=%2").arg(it.key(), LooseValue::text(it.value()));
    QString out = base;
    if (!pairs.isEmpty() && prefixed)
        out += u'?';
    return out + pairs.join(u'&');
}

QString Utility::weekdayofDate(const QDateTime &date)
{
    static const QStringList names{QStringLiteral("星期日"), QStringLiteral("星期一"),
                                   QStringLiteral("星期二"), QStringLiteral("星期三"),
                                   QStringLiteral("星期四"), QStringLiteral("星期五"),
                                   QStringLiteral("星期六")};
    // An invalid date gives an empty text instead of a day name.
    if (!date.isValid())
        return QString("");
    // Sunday is the first day of the week here, as on the phone's Gregorian calendar.
    const int weekday = date.toTimeZone(Clock::timeZone()).date().dayOfWeek() % 7 + 1;
    // Qt numbers Monday 1 to Sunday 7, so % 7 + 1 turns Sunday into 1 and Saturday (6) into 7; the
    // result minus one indexes names.
    return weekday >= 1 && weekday <= 7 ? names.at(weekday - 1) : QString("");
}

QString Utility::dateWithWeekDay(const QDateTime &date)
{
    const QDate d = date.toTimeZone(Clock::timeZone()).date();
    // Gives year-month-day and a space, then the day name. Both parts read the date in the clock's
    // time zone.
    return QString::asprintf("%d-%02d-%02d ", d.year(), d.month(), d.day()) + weekdayofDate(date);
}

float Utility::iosVersion()
{
    return float(Device::systemVersionNumber());
}

bool Utility::isIOS7()
{
    // True for any system version of 7.0 or above, not only for 7.
    return iosVersion() >= 7.0f;
}

bool Utility::validateUserName(const QString &name)
{
    // Returns false only for a name of 5 to 20 UTF-16 units whose first character is a letter,
    // decimal digit or CJK ideograph, and whose whole text is word characters, CJK, dots or
    // hyphens. Every other name gives true.
    if (name.size() <= 4 || name.size() >= 21)
        return true;
    const auto unicode = QRegularExpression::UseUnicodePropertiesOption;
    if (!matchesWholeText(QStringLiteral("[\\p{L}\\p{Nd}%1]").arg(kCjk), name.left(1), unicode))
        return true;
    return !matchesWholeText(QStringLiteral("[\\w%1.\\-]+").arg(kCjk), name, unicode);
}

bool Utility::isMobileNumber(const QString &text)
{
    static const QStringList patterns{
        QStringLiteral("^1(3[0-9]|5[0-35-9]|8[025-9])\\d{8}$"),
        QStringLiteral("^1(34[0-8]|(3[5-9]|5[017-9]|8[278])\\d)\\d{7}$"),
        QStringLiteral("^1(3[0-2]|5[256]|8[56])\\d{8}$"),
        QStringLiteral("^1((33|53|8[09])[0-9]|349)\\d{7}$"),
    };
    // True when any of the four patterns matches; each needs 11 digits starting with 1.
    return std::any_of(patterns.cbegin(), patterns.cend(),
                       [&](const QString &p) { return matchesWholeText(p, text); });
}

QDateTime Utility::mfDateFromDotNetJSONString(const QString &text)
{
    // Accepts "/Date(ms)/" in any letter case, with an optional +hhmm or -hhmm suffix.
    static const QRegularExpression re(
        QStringLiteral("^\\/date\\((-?\\d++)(?:([+-])(\\d{2})(\\d{2}))?\\)\\/$"),
        QRegularExpression::CaseInsensitiveOption);
    const auto m = re.match(text);
    // The end check also rejects a trailing line break, which the pattern's "$" would accept.
    if (!m.hasMatch() || m.capturedEnd() != text.size())
        return QDateTime();
    bool ok = false;
    const qint64 msecs = m.captured(1).toLongLong(&ok);
    // toLongLong fails for a digit run too long for qint64, which gives an invalid date.
    if (!ok)
        return QDateTime();
    // The offset is added in milliseconds so the instant keeps its fraction of a second.
    qint64 offsetMs = 0;
    if (m.capturedLength(2) > 0) {
        const int sign = m.captured(2) == u"-" ? -1 : 1;
        // For example, "/Date(1000+0130)/" gives sign +1 and (1*3600 + 30*60) * 1000 = 5,400,000
        // ms, so the instant is 5,401,000 ms after the epoch.
        offsetMs = sign * (m.captured(3).toInt() * 3600 + m.captured(4).toInt() * 60) * qint64(1000);
    }
    qint64 total = 0;
    // A sum beyond the qint64 range gives an invalid date instead of wrapping.
    if (qAddOverflow(msecs, offsetMs, &total))
        return QDateTime();
    return QDateTime::fromMSecsSinceEpoch(total, Clock::timeZone());
}

bool Utility::isNumberic(const QString &text)
{
    // A null text is false. An empty text fails too, because the pattern needs at least one digit.
    if (text.isNull())
        return false;
    // Leading blanks are skipped, as a number scanner does; the whole rest must
    // be the integer, however many digits it has (an 11-digit phone number is one).
    return matchesWholeText(QStringLiteral("\\s*[+-]?\\d+"), text);
}

QString Utility::getHTMLChangge(const QString &html)
{
    if (html.isNull())
        return QString();
    // Turns paragraph and line-break tags into a carriage return and a line feed, drops "#red" and
    // closing paragraph tags, and maps a few entities to plain characters. Other tags and entities
    // stay as they are.
    QString s = html;
    s.replace(QStringLiteral("<p>"), QStringLiteral("\r"));
    s.replace(QStringLiteral("<br />"), QStringLiteral("\n"));
    s.replace(QStringLiteral("<BR>"), QStringLiteral("\n"));
    s.replace(QStringLiteral("#red"), QString());
    s.replace(QStringLiteral("&nbsp;"), QStringLiteral(" "));
    s.replace(QStringLiteral("&ldquo;"), QStringLiteral("\u201C"));
    s.replace(QStringLiteral("&rdquo;"), QStringLiteral("\u201D"));
    s.replace(QStringLiteral("</p>"), QString());
    s.replace(QStringLiteral("&middot;"), QStringLiteral("."));
    s.replace(QStringLiteral("&quot;"), QStringLiteral("\""));
    return s;
}

QPixmap Utility::getImageFromProject(const QString &name)
{
    // Our pictures are drawn as SVG; the shared resolver finds either kind by name.
    return Pictures::pixmap(name);
}

QString Utility::intervalSinceNow(const QDateTime &date)
{
    // Splits the signed seconds until date into days, hours, minutes and seconds; 90061 seconds
    // gives 1, 1, 1 and 1. A past date gives negative parts, because C++ division truncates toward
    // zero.
    const qint64 total = Clock::now().secsTo(date);
    const qint64 days = total / 86400;
    const qint64 hours = total % 86400 / 3600;
    const qint64 minutes = total % 3600 / 60;
    const qint64 seconds = total % 60;
    return QStringLiteral("距离闹钟提醒还有%1天%2小时%3分钟%4秒")
        .arg(days)
        .arg(hours)
        .arg(minutes)
        .arg(seconds);
}

QString Utility::chinaNum(int number)
{
    static const QStringList numerals{QStringLiteral("零"), QStringLiteral("一"), QStringLiteral("二"),
                                      QStringLiteral("三"), QStringLiteral("四"), QStringLiteral("五"),
                                      QStringLiteral("六"), QStringLiteral("七"), QStringLiteral("八"),
                                      QStringLiteral("九"), QStringLiteral("十")};
    // Only 0 to 10 have a numeral; anything else gives an empty text.
    if (number < 0 || number > 10)
        return QString();
    return numerals.at(number);
}

QString Utility::dataFilePath()
{
    return documentPath() + QStringLiteral("/cityInfo.plist");
}

QString Utility::getDocumentPath() const
{
    return documentPath();
}

QString Utility::currentBundleVersion()
{
    const QString v = Device::bundleVersion();
    // Falls back to "1.0" when the device reports no version.
    return v.isEmpty() ? QStringLiteral("1.0") : v;
}

QString Utility::trimString(const QString &text)
{
    // Strips whitespace at both ends only.
    return text.trimmed();
}

QString Utility::model()
{
    static const QHash<QString, QString> names{
        {QStringLiteral("iPhone1,1"), QStringLiteral("iPhone 1G")},
        {QStringLiteral("iPhone1,2"), QStringLiteral("iPhone 3G")},
        {QStringLiteral("iPhone2,1"), QStringLiteral("iPhone 3GS")},
        {QStringLiteral("iPhone3,1"), QStringLiteral("iPhone 4")},
        {QStringLiteral("iPhone3,2"), QStringLiteral("Verizon iPhone 4")},
        {QStringLiteral("iPod1,1"), QStringLiteral("iPod Touch 1G")},
        {QStringLiteral("iPod2,1"), QStringLiteral("iPod Touch 2G")},
        {QStringLiteral("iPod3,1"), QStringLiteral("iPod Touch 3G")},
        {QStringLiteral("iPod4,1"), QStringLiteral("iPod Touch 4G")},
        {QStringLiteral("iPad1,1"), QStringLiteral("iPad")},
        {QStringLiteral("iPad2,1"), QStringLiteral("iPad 2 (WiFi)")},
        {QStringLiteral("iPad2,2"), QStringLiteral("iPad 2 (GSM)")},
        {QStringLiteral("iPad2,3"), QStringLiteral("iPad 2 (CDMA)")},
        {QStringLiteral("i386"), QStringLiteral("Simulator")},
        {QStringLiteral("x86_64"), QStringLiteral("Simulator")},
    };
    // The desktop stands in for the phone, so its processor is the hardware identifier.
    const QString id = QSysInfo::currentCpuArchitecture();
    // An identifier not in the table, such as most desktop architectures, is returned as it is.
    return names.value(id, id);
}

QString Utility::macAddress()
{
    // Reads only the interface named en0; without it the result is empty.
    const QNetworkInterface iface = QNetworkInterface::interfaceFromName(QStringLiteral("en0"));
    if (!iface.isValid())
        return QString();
    return iface.hardwareAddress().toUpper();
}

bool Utility::isValidEmail(const QString &text)
{
    static const QString atom = QStringLiteral("[a-z0-9!#$%&'*+/=?^_`{|}~-]+");
    static const QString local =
        QStringLiteral(
            "(?:%1(?:\\.%1)*|\"(?:[\\x01-\\x08\\x0b\\x0c\\x0e-\\x1f\\x20\\x21\\x23-\\x5b\\x5d-\\x7f]|"
            "\\\\[\\x01-\\x09\\x0b\\x0c\\x0e-\\x7f])*\")")
            .arg(atom);
    static const QString octet = QStringLiteral("(?:25[0-5]|2[0-4][0-9]|[01]?[0-9][0-9]?)");
    static const QString domain =
        QStringLiteral(
            "(?:(?:[a-z0-9](?:[a-z0-9-]*[a-z0-9])?\\.)+[a-z0-9](?:[a-z0-9-]*[a-z0-9])?|\\[(?:%1\\.){3}%1\\])")
            .arg(octet);
    // The text is lowercased first, so the patterns list only lowercase letters. The domain may be
    // dotted labels or four bracketed octets of 0 to 255.
    return matchesWholeText(local + u'@' + domain, text.toLower());
}

bool Utility::isValidWebSite(const QString &text)
{
    return matchesWholeText(QStringLiteral("^(http|https)://.*$"), text);
}

bool Utility::isDigitString(const QString &text)
{
    // An empty text counts as all digits, and any Unicode decimal digit passes, not only 0 to 9.
    return std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c.isDigit(); });
}

bool Utility::isValidPhoneNumber(const QString &text)
{
    // Exactly 11 digits: a 1, then a digit from 3 to 9, then nine more.
    return matchesWholeText(QStringLiteral("1[3-9][0-9]{9}"), text);
}

bool Utility::hasCharacter(const QString &text)
{
    return regular(QStringLiteral("(?:[^,])*\\."), text);
}

bool Utility::isValidInput(const QString &text)
{
    // True when the text is empty or holds any character other than CJK, ASCII letters, digits and
    // underscore.
    return !matchesWholeText(QStringLiteral("[%1_a-zA-Z0-9]+").arg(kCjk), text);
}
