/*
 * Exercises the app's utility layer with Qt Test: picture rendering with its memory and disk
 * caches, text validators, date formatting across time zones, digests and encodings, HTML and
 * query text, view factories, a state button and keyboard dismissal. Each private slot is one
 * test. A slot ending in _data fills a table of rows, and QTest feeds those rows one at a time to
 * the slot of the same name without the suffix, which reads each column back with QFETCH. Tests
 * that touch logging, preferences, the device or the clock first construct an AppHarness, whose
 * logLines() the validation and digest tests compare against. KORVEL_TEST_MAIN runs the class, and
 * the moc include supplies its meta-object code.
 */
#include "support/AppHarness.h"
#include "support/FileModes.h"
#include "support/TestMain.h"

#include "app/BBExtensions.h"
#include "app/BaseInfo.h"
#include "app/Category.h"
#include "app/Common.h"
#include "app/DismissKeyboard.h"
#include "app/PictureCache.h"
#include "app/Pictures.h"
#include "app/Tools.h"
#include "app/Utility.h"
#include "app/Valid.h"
#include "app/ZTString.h"
#include "platform/Clock.h"
#include "platform/Device.h"
#include "platform/NotificationCenter.h"
#include "platform/Preferences.h"
#include "platform/StateButton.h"
#include "platform/ViewController.h"
#include "platform/Window.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPixmapCache>

namespace {
// 2014-12-31 00:00 UTC and 2015-01-01 06:30 UTC.
constexpr qint64 kNewYearsEveUtc = 1419984000000LL;
// The second instant lies 1420093800000 - 1419984000000 = 109800000 ms, that is 30.5 hours, after
// the first.
constexpr qint64 kNewYearMorningUtc = 1420093800000LL;
} // namespace

// Holds no state of its own: every slot builds what it needs, and QTest runs the slots under
// private Q_SLOTS in declaration order.
class UtilitiesTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Sharing is judged by QPixmap::cacheKey(): equal keys mean the same pixmap data came back,
    // not merely an equal image, which is what proves caching per name and size.
    void picturesAreRenderedOncePerNameAndSize()
    {
        const QPixmap first = Pictures::pixmap("nav", QSize(320, 44));
        QVERIFY(!first.isNull());
        QCOMPARE(first.size(), QSize(320, 44));
        // The same rendering again, shared; another size is a rendering of its own.
        QCOMPARE(Pictures::pixmap("nav", QSize(320, 44)).cacheKey(), first.cacheKey());
        const QPixmap wider = Pictures::pixmap("nav", QSize(375, 44));
        QCOMPARE(wider.size(), QSize(375, 44));
        // A different width must not be served from the 320-wide entry.
        QVERIFY(wider.cacheKey() != first.cacheKey());
        // The picture's own size resolves once and lands on the same cached rendering.
        const QPixmap own = Pictures::pixmap("nav");
        // Two calls without a size must agree with each other, so the natural size is looked up
        // the same way each time.
        QCOMPARE(Pictures::pixmap("nav").cacheKey(), own.cacheKey());
        // Unknown names and empty sizes give nothing, every time.
        QVERIFY(Pictures::pixmap("no-such-picture", QSize(10, 10)).isNull());
        // The repeat checks that a failed first lookup does not leave anything behind that a
        // second call would return.
        QVERIFY(Pictures::pixmap("no-such-picture", QSize(10, 10)).isNull());
        // QSize() is invalid (both sides -1) and must yield null rather than falling back to the
        // picture's own size, which only the overload without a size uses.
        QVERIFY(Pictures::pixmap("nav", QSize()).isNull());
    }

    // Clearing QPixmapCache empties the in-memory layer, so the next pixmap for the same key must
    // come either from the disk entry or from a fresh drawing.
    void renderingsAreKeptOnDiskBetweenRuns()
    {
        // A size no screen uses, so that this test has the entry to itself.
        const QSize size(123, 45);
        const QString path = Pictures::path("nav");
        // Removing the entry and clearing memory first forces the next call to draw and write it,
        // so the existence check below sees a write made by this test.
        QFile::remove(PictureCache::entry(path, size));
        QPixmapCache::clear();
        const QImage drawn = Pictures::pixmap("nav", size).toImage();
        QVERIFY(!drawn.isNull());
        const QString entry = PictureCache::entry(path, size);
        QVERIFY2(QFile::exists(entry), qPrintable(entry));
        // Kept as privately as every other file of the app, whatever the umask.
        QCOMPARE(fileMode(entry), 0600);
        QCOMPARE(fileMode(PictureCache::directory()), 0700);

        // A later run reads the same pixels back.
        QCOMPARE(PictureCache::load(path, size), drawn);
        QPixmapCache::clear();
        QCOMPARE(Pictures::pixmap("nav", size).toImage(), drawn);
        // Another size or another picture is not that entry.
        QVERIFY(PictureCache::entry(path, QSize(124, 45)) != entry);
        QVERIFY(PictureCache::entry(Pictures::path("Default"), size) != entry);
        // Nor is the same size on a 2x screen: that rendering has twice the
        // pixels each way, and says so.
        const QString sharpEntry = PictureCache::entry(path, size, 2);
        QVERIFY(sharpEntry != entry);
        QFile::remove(sharpEntry);
        // The third argument is the device pixel ratio. At ratio 2 the 123 by 45 request yields
        // 246 by 90 device pixels, tagged with ratio 2 so it lays out at the logical size.
        const QPixmap sharp = Pictures::pixmap("nav", size, 2);
        QCOMPARE(sharp.size(), size * 2);
        QCOMPARE(sharp.devicePixelRatio(), 2.0);
        QVERIFY(QFile::exists(sharpEntry));
        // The ratio must survive the round trip through disk, not only the pixels.
        const QImage sharpKept = PictureCache::load(path, size, 2);
        QCOMPARE(sharpKept, sharp.toImage());
        QCOMPARE(sharpKept.devicePixelRatio(), 2.0);
        // Writing the 2x entry leaves the 1x entry untouched.
        QCOMPARE(PictureCache::load(path, size), drawn);

        // Damaged entries are no rendering: the picture is drawn again and the entry mended.
        QFile file(entry);
        // The intact bytes are read once so that each damaged variant can be built from them.
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray good = file.readAll();
        file.close();
        // Five forms of damage: an empty file, the first half only, one extra trailing byte, the
        // first four bytes overwritten, and the four bytes at offsets 8 to 11 set to 0xff.
        const QList<QByteArray> damaged = {QByteArray(), good.left(good.size() / 2), good + "x",
                                           QByteArray("XXXX") + good.mid(4),
                                           good.left(8) + QByteArray(4, '\xff') + good.mid(12)};
        // Each round overwrites the entry, checks that load() refuses it, and clears memory so
        // pixmap() must redraw. The final load shows the redraw rewrote the entry with good bytes,
        // which the next round then damages again.
        for (const QByteArray &bytes : damaged) {
            QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            file.write(bytes);
            file.close();
            QVERIFY(PictureCache::load(path, size).isNull());
            QPixmapCache::clear();
            QCOMPARE(Pictures::pixmap("nav", size).toImage(), drawn);
            QCOMPARE(PictureCache::load(path, size), drawn);
        }
    }

    // Scans every SVG at the root of the resource tree for a text element. The counter keeps the
    // loop from passing vacuously when no SVG resources are compiled in.
    void picturesCarryTheirTextAsOutlines()
    {
        // The build turns text into glyph outlines, so no picture needs fonts to be shown.
        int pictures = 0;
        for (const QString &name : QDir(":/").entryList({"*.svg"}, QDir::Files)) {
            QFile f(":/" + name);
            QVERIFY(f.open(QIODevice::ReadOnly));
            QVERIFY2(!f.readAll().contains("<text"), qPrintable(name));
            ++pictures;
        }
        QVERIFY(pictures > 0);
        // A picture that had text still shows it: the splash's login button is not blank inside.
        const QImage button = Pictures::pixmap("loginButton", QSize(130, 34)).toImage();
        // The window x 40 to 89, y 8 to 25 covers 50 by 18 = 900 pixels in the middle of the 130
        // by 34 button. A pixel counts as lit when its alpha exceeds 128, and the count is printed
        // on failure.
        int lit = 0;
        for (int y = 8; y < 26; ++y)
            for (int x = 40; x < 90; ++x)
                lit += qAlpha(button.pixel(x, y)) > 128;
        QVERIFY2(lit > 40, qPrintable(QString::number(lit)));
    }

    // Accepted prefixes here are 138, 170, 145 and 189, while 166 and 199 are refused, although
    // validPhone in textChecks accepts 199, so the two validators keep different prefix lists.
    // Only exactly eleven ASCII digits with nothing around them pass.
    void validateUserPhone_data()
    {
        QTest::addColumn<QString>("phone");
        QTest::addColumn<bool>("ok");
        QTest::newRow("138") << "13812345678" << true;
        QTest::newRow("170") << "17012345678" << true;
        QTest::newRow("145") << "14512345678" << true;
        QTest::newRow("189") << "18912345678" << true;
        QTest::newRow("166") << "16612345678" << false;
        QTest::newRow("199") << "19912345678" << false;
        QTest::newRow("ten digits") << "1381234567" << false;
        QTest::newRow("twelve digits") << "138123456789" << false;
        QTest::newRow("country code") << "+8613812345678" << false;
        QTest::newRow("blank in front") << " 13812345678" << false;
        QTest::newRow("line break after") << "13812345678\n" << false;
        // Full-width digits are decimal digits to Unicode, yet they must still be refused.
        QTest::newRow("full-width digits") << QString::fromUtf8("１３８１２３４５６７８") << false;
        QTest::newRow("empty") << "" << false;
        // A null QString is refused just as the empty one is.
        QTest::newRow("absent") << QString() << false;
    }

    void validateUserPhone()
    {
        QFETCH(QString, phone);
        QFETCH(bool, ok);
        AppHarness h;
        QCOMPARE(Utility::validateUserPhone(phone), ok);
        // The validator logs one line per call, the input followed by its verdict. Comparing
        // against a one-element list also proves that nothing else was logged.
        QCOMPARE(h.logLines(),
                 QStringList{phone + (ok ? " isNumbericString: YES" : " isNumbericString: NO")});
    }

    // Each row names a checker by its key in the table built in textChecks, the text to feed it,
    // and the expected result. For userNameRefused and validInput, true means the text is
    // rejected, as the rows show: an acceptable name gives false.
    void textChecks_data()
    {
        QTest::addColumn<QString>("check");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("expected");
        QTest::newRow("chinese ideographs") << "chinese" << QStringLiteral("张三丰") << true;
        QTest::newRow("chinese empty") << "chinese"
                                       << "" << false;
        QTest::newRow("chinese with digit") << "chinese" << QStringLiteral("张三1") << false;
        QTest::newRow("chinese with blank") << "chinese" << QStringLiteral("张 三") << false;
        QTest::newRow("chinese trailing break") << "chinese" << QStringLiteral("张三\n") << false;
        QTest::newRow("chinese punctuation") << "chinese" << QStringLiteral("张三。") << false;
        QTest::newRow("chinese latin") << "chinese"
                                       << "abc" << false;
        // number accepts the empty string and several decimal points, so it checks the characters
        // used, not the shape of a number.
        QTest::newRow("number empty") << "number"
                                      << "" << true;
        QTest::newRow("number two points") << "number"
                                           << "1.2.3" << true;
        QTest::newRow("number minus") << "number"
                                      << "-1" << false;
        QTest::newRow("number exponent") << "number"
                                         << "1e5" << false;
        // numberic takes a leading minus and digit runs far past the qint64 range, so its result
        // does not depend on converting to an integer.
        QTest::newRow("numberic plain") << "numberic"
                                        << "42" << true;
        QTest::newRow("numberic signed") << "numberic"
                                         << "-42" << true;
        QTest::newRow("numberic phone number") << "numberic"
                                               << "13812345678" << true;
        QTest::newRow("numberic past 64 bits") << "numberic"
                                               << "123456789012345678901234567890" << true;
        QTest::newRow("numberic trailing") << "numberic"
                                           << "42a" << false;
        QTest::newRow("numberic absent") << "numberic" << QString() << false;
        // mobileNumber refuses 170 even though validateUserPhone accepts it.
        QTest::newRow("mobile carrier") << "mobileNumber"
                                        << "13412345678" << true;
        QTest::newRow("mobile 170") << "mobileNumber"
                                    << "17012345678" << false;
        // validPhone accepts 199 but refuses a number starting 12.
        QTest::newRow("valid phone 199") << "validPhone"
                                         << "19912345678" << true;
        QTest::newRow("valid phone 12") << "validPhone"
                                        << "12912345678" << false;
        // A mixed-case local part, a quoted local part containing a space, and a bracketed IP
        // domain all pass, while a second @ or an empty domain fails.
        QTest::newRow("email plain") << "email"
                                     << "Member.One@Example.com" << true;
        QTest::newRow("email quoted") << "email"
                                      << "\"a b\"@example.com" << true;
        QTest::newRow("email ip") << "email"
                                  << "a@[192.168.0.1]" << true;
        QTest::newRow("email two ats") << "email"
                                       << "a@b@example.com" << false;
        QTest::newRow("email no domain") << "email"
                                         << "a@" << false;
        QTest::newRow("website https") << "website"
                                       << "https://korvel.example/x" << true;
        QTest::newRow("website ftp") << "website"
                                     << "ftp://korvel.example" << false;
        // Length 5 with ideographs passes, 4 characters is too short and 21 too long; a leading
        // dot or an inner space is refused whatever the length.
        QTest::newRow("name ok") << "userNameRefused" << QStringLiteral("张三abc") << false;
        QTest::newRow("name short") << "userNameRefused"
                                    << "abcd" << true;
        QTest::newRow("name long") << "userNameRefused" << QString(21, u'a') << true;
        QTest::newRow("name starts with dot") << "userNameRefused"
                                              << ".abcde" << true;
        QTest::newRow("name with blank") << "userNameRefused"
                                         << "abc de" << true;
        // Ideographs, underscore, letters and digits are allowed, while a symbol such as ! makes
        // the text refused, and so does an empty string.
        QTest::newRow("valid input mixed") << "validInput" << QStringLiteral("张_a1") << false;
        QTest::newRow("valid input symbol") << "validInput"
                                            << "a!" << true;
        QTest::newRow("valid input empty") << "validInput"
                                           << "" << true;
        QTest::newRow("has point") << "hasCharacter"
                                   << "1.5" << true;
        QTest::newRow("no point") << "hasCharacter"
                                  << "15" << false;
        QTest::newRow("digit string empty") << "digitString"
                                            << "" << true;
        QTest::newRow("digit string letters") << "digitString"
                                              << "12a" << false;
        // isEmail finds an address anywhere inside the text, unlike the whole-string email check.
        QTest::newRow("isEmail anywhere") << "isEmail"
                                          << "mail me: a@b.cn now" << true;
        // Among the 15 prefixes, 154 is refused and 151 accepted.
        QTest::newRow("isMobile 154") << "isMobile"
                                      << "15412345678" << false;
        QTest::newRow("isMobile 151") << "isMobile"
                                      << "15112345678" << true;
    }

    void textChecks()
    {
        QFETCH(QString, check);
        QFETCH(QString, text);
        QFETCH(bool, expected);
        // Free functions and static members are wrapped in std::function so that one table can
        // dispatch by name. The contains check makes a misspelt key in a data row fail plainly,
        // because value() would otherwise return an empty function that throws when called.
        const QHash<QString, std::function<bool(const QString &)>> checks{
            {"chinese", isChinese},
            {"number", isNumber},
            {"numberic", Utility::isNumberic},
            {"mobileNumber", Utility::isMobileNumber},
            {"validPhone", Utility::isValidPhoneNumber},
            {"email", Utility::isValidEmail},
            {"website", Utility::isValidWebSite},
            {"userNameRefused", Utility::validateUserName},
            {"validInput", Utility::isValidInput},
            {"hasCharacter", Utility::hasCharacter},
            {"digitString", Utility::isDigitString},
            {"isEmail", isEmail},
            {"isMobile", isMobile},
        };
        QVERIFY(checks.contains(check));
        QCOMPARE(checks.value(check)(text), expected);
    }

    void containmentAndLists()
    {
        AppHarness h;
        // isContainsString must answer the same under system versions 7.1 and 8.0, each set
        // through Device, and an empty needle is never contained.
        for (const QString &version : {QStringLiteral("7.1"), QStringLiteral("8.0")}) {
            Device::setSystemVersion(version);
            QVERIFY(isContainsString(QStringLiteral("杭州市"), QStringLiteral("杭州")));
            QVERIFY(!isContainsString(QStringLiteral("杭州市"), QString("")));
            QVERIFY(!isContainsString(QStringLiteral("杭州市"), QStringLiteral("上海")));
        }
        QVERIFY(containsString(QStringLiteral("杭州市"), QStringLiteral("州市")));
        QVERIFY(!containsString(QStringLiteral("杭州市"), QString("")));
        // Exactly one leading character is dropped, and an empty string stays empty instead of
        // failing.
        QCOMPARE(stringDeleteFirstChar(QStringLiteral(",3,7,12")), QStringLiteral("3,7,12"));
        QCOMPARE(stringDeleteFirstChar(QString("")), QString(""));
        QVERIFY(isEmptyString(QString()));
        // Spaces and tabs count as empty but a lone line feed does not, the same split the
        // blankStrings rows make.
        QVERIFY(isEmptyString(QStringLiteral(" \t ")));
        QVERIFY(!isEmptyString(QStringLiteral("\n")));
        QVERIFY(stringLength(QStringLiteral("abc"), 3, 3));
        QVERIFY(!stringLength(QStringLiteral("abcd"), 3, 0));
        QVERIFY(!stringLength(QStringLiteral("ab"), 0, 3));
        QVERIFY(stringLength(QStringLiteral("ab"), 0, 0));
    }

    // twelveHour carries no AM or PM marker, so 14:30 and 02:30 print alike. withTime is the
    // 24-hour text from which every narrower format in dateTexts is cut.
    void dateTexts_data()
    {
        QTest::addColumn<QString>("zone");
        QTest::addColumn<qint64>("msecs");
        QTest::addColumn<QString>("twelveHour");
        QTest::addColumn<QString>("withTime");
        QTest::addColumn<QString>("weekday");
        // The first instant's week-based year is already 2015; the calendar year must win.
        QTest::newRow("eve +8") << "Asia/Shanghai" << kNewYearsEveUtc << "2014/12/31 08:00"
                                << "2014-12-31 08:00:00" << QStringLiteral("星期三");
        // 06:30 UTC plus eight hours is 14:30 on 1 January, which the twelve-hour text shows as
        // 02:30.
        QTest::newRow("morning +8") << "Asia/Shanghai" << kNewYearMorningUtc << "2015/01/01 02:30"
                                    << "2015-01-01 14:30:00" << QStringLiteral("星期四");
        // Midnight on the twelve-hour clock is written 12, not 00.
        QTest::newRow("eve UTC") << "UTC" << kNewYearsEveUtc << "2014/12/31 12:00"
                                 << "2014-12-31 00:00:00" << QStringLiteral("星期三");
        // New York is five hours behind UTC in winter, so midnight UTC on the 31st is 19:00 on the
        // 30th, a Tuesday.
        QTest::newRow("eve New York") << "America/New_York" << kNewYearsEveUtc << "2014/12/30 07:00"
                                      << "2014-12-30 19:00:00" << QStringLiteral("星期二");
    }

    void dateTexts()
    {
        QFETCH(QString, zone);
        QFETCH(qint64, msecs);
        QFETCH(QString, twelveHour);
        QFETCH(QString, withTime);
        QFETCH(QString, weekday);
        AppHarness h;
        // The instant is built in UTC, so every text below depends only on the zone given to
        // Clock, not on the machine's own zone.
        Clock::setTimeZone(QTimeZone(zone.toLatin1()));
        const QDateTime at = QDateTime::fromMSecsSinceEpoch(msecs, Qt::UTC);
        QCOMPARE(transforMillisecondToDateWith(msecs), twelveHour);
        QCOMPARE(Utility::dateHasTimeToString(at), withTime);
        QCOMPARE(defaultDateFormatter().stringFromDate(at), withTime);
        // Each narrower format is a slice of withTime: left(10) is the date, left(16) drops the
        // seconds, and mid(11, 5) is HH:mm.
        QCOMPARE(Utility::dateToString(at), withTime.left(10));
        QCOMPARE(Utility::dateToStringWithPoint(at), withTime.left(10).replace(u'-', u'.'));
        QCOMPARE(Utility::dateHasSecondToString(at), withTime.left(16));
        QCOMPARE(Utility::timeToString(at), withTime.mid(11, 5));
        QCOMPARE(Utility::weekdayofDate(at), weekday);
        QCOMPARE(Utility::dateWithWeekDay(at), withTime.left(10) + u' ' + weekday);
        // This variant takes the milliseconds as text, as they arrive in loose data.
        QCOMPARE(stringFromTimeIntervalWithDateFormatter(QString::number(msecs), "yyyy-MM-dd HH:mm:ss"),
                 withTime);
        // toInt drops leading zeros to match the M and d patterns, so 2015-01-01 gives 2015年1月1日
        // followed by a space. startsWith is used because the weekday name follows.
        const QString chineseDay = QStringLiteral("%1年%2月%3日 ")
                                       .arg(withTime.left(4))
                                       .arg(withTime.mid(5, 2).toInt())
                                       .arg(withTime.mid(8, 2).toInt());
        QVERIFY(dateFormatterWithFormat("yyyy'年'M'月'd'日' EEEE").stringFromDate(at).startsWith(chineseDay));
        // Reading a day back gives its start in the same zone.
        const QDateTime day = Utility::stringToDate(withTime.left(10));
        QVERIFY(day.isValid());
        QCOMPARE(Utility::dateHasTimeToString(day), withTime.left(10) + " 00:00:00");
        // Day-first text with slashes is not an accepted format.
        QVERIFY(!Utility::stringToDate(QStringLiteral("31/12/2014")).isValid());
    }

    // A time past what 64 bits of milliseconds count names no day at all,
    // rather than one 292 million years back.
    void timesPastTheClockShowNoDate_data()
    {
        QTest::addColumn<QString>("milliseconds");
        // The largest qint64 itself is refused, not only values beyond it.
        QTest::newRow("the last 64-bit number") << "9223372036854775807";
        QTest::newRow("past 64 bits") << "20261215123456789012";
        // The exponent rows never parse as whole numbers, so only the function taking text is
        // checked for them.
        QTest::newRow("far past") << "1e30";
        QTest::newRow("far before") << "-1e30";
    }
    void timesPastTheClockShowNoDate()
    {
        QFETCH(QString, milliseconds);
        AppHarness h;
        QCOMPARE(stringFromTimeIntervalWithDateFormatter(milliseconds, "yyyy-MM-dd HH:mm:ss"), QString());
        bool whole = false;
        // transforMillisecondToDateWith takes a qint64, so it is only called for rows whose text
        // converts exactly. Of the four rows, only the first passes toLongLong.
        const qint64 count = milliseconds.toLongLong(&whole);
        if (whole)
            QCOMPARE(transforMillisecondToDateWith(count), QString());
    }

    void dotNetDates()
    {
        AppHarness h;
        // The /Date(...)/ prefix matches in any case, and an offset is added to the instant: +0830
        // adds 8 * 3600 + 30 * 60 seconds.
        QCOMPARE(Utility::mfDateFromDotNetJSONString("/Date(1420093800000)/").toSecsSinceEpoch(), 1420093800);
        QCOMPARE(Utility::mfDateFromDotNetJSONString("/date(1420093800000+0830)/").toSecsSinceEpoch(),
                 1420093800 + 8 * 3600 + 30 * 60);
        // -1000 ms is one second before 1970, and the -0100 offset takes off another 3600 seconds.
        QCOMPARE(Utility::mfDateFromDotNetJSONString("/DATE(-1000-0100)/").toSecsSinceEpoch(), -1 - 3600);
        // The fraction of a second survives, before and after 1970.
        QCOMPARE(Utility::mfDateFromDotNetJSONString("/Date(1420093800123)/").toMSecsSinceEpoch(),
                 1420093800123LL);
        // -1500 ms plus one hour is 3598500 ms, so the half second is kept even for negative
        // inputs.
        QCOMPARE(Utility::mfDateFromDotNetJSONString("/Date(-1500+0100)/").toMSecsSinceEpoch(),
                 -1500LL + 3600000LL);
        // Adding the offset to the largest qint64 would overflow, and the result must then be
        // invalid.
        QVERIFY(!Utility::mfDateFromDotNetJSONString("/Date(9223372036854775807+0100)/").isValid());
        QVERIFY(!Utility::mfDateFromDotNetJSONString("/Date(abc)/").isValid());
        // A trailing line feed after the closing slash rejects the whole string, so the pattern
        // must match the full text.
        QVERIFY(!Utility::mfDateFromDotNetJSONString("/Date(1)/\n").isValid());
        QVERIFY(!Utility::mfDateFromDotNetJSONString(QString()).isValid());
    }

    void blankStrings_data()
    {
        // Only absent values, nulls, and strings that are empty, made of spaces or tabs, or
        // exactly <null> count as blank. A line feed, a space before <null>, and non-string values
        // such as 0, false or empty containers do not.
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<bool>("blank");
        QTest::newRow("absent") << QVariant() << true;
        QTest::newRow("null text") << QVariant(QString()) << true;
        QTest::newRow("json null") << QVariant::fromValue(nullptr) << true;
        QTest::newRow("empty") << QVariant(QString("")) << true;
        QTest::newRow("spaces") << QVariant(QString("   ")) << true;
        QTest::newRow("tab") << QVariant(QString("\t")) << true;
        QTest::newRow("<null>") << QVariant(QString("<null>")) << true;
        QTest::newRow("line feed") << QVariant(QString("\n")) << false;
        QTest::newRow("blank <null>") << QVariant(QString(" <null>")) << false;
        QTest::newRow("zero text") << QVariant(QString("0")) << false;
        QTest::newRow("number") << QVariant(qint64(0)) << false;
        QTest::newRow("bool") << QVariant(false) << false;
        QTest::newRow("dictionary") << QVariant(QVariantMap{}) << false;
        QTest::newRow("list") << QVariant(QVariantList{}) << false;
    }

    void blankStrings()
    {
        QFETCH(QVariant, value);
        QFETCH(bool, blank);
        QCOMPARE(BaseInfo::isBlankString(value), blank);
    }

    void emojiCodes_data()
    {
        // The third column counts UTF-16 code units: code points above 0xFFFF need a surrogate
        // pair, and the others need one unit. Lone surrogates, values past 0x10FFFF and negatives
        // give an empty string.
        QTest::addColumn<int>("code");
        QTest::addColumn<QByteArray>("utf8");
        QTest::addColumn<int>("utf16Units");
        QTest::newRow("smile") << 0x1F604 << QByteArray("\xF0\x9F\x98\x84") << 2;
        QTest::newRow("plane 2") << 0x20000 << QByteArray("\xF0\xA0\x80\x80") << 2;
        QTest::newRow("last") << 0x10FFFF << QByteArray("\xF4\x8F\xBF\xBF") << 2;
        QTest::newRow("white smile") << 0x263A << QByteArray("\xE2\x98\xBA") << 1;
        QTest::newRow("copyright") << 0xA9 << QByteArray("\xC2\xA9") << 1;
        QTest::newRow("ascii") << 0x41 << QByteArray("A") << 1;
        QTest::newRow("surrogate") << 0xD83D << QByteArray("") << 0;
        QTest::newRow("past the end") << 0x110000 << QByteArray("") << 0;
        QTest::newRow("negative") << -1 << QByteArray("") << 0;
    }

    void emojiCodes()
    {
        QFETCH(int, code);
        QFETCH(QByteArray, utf8);
        QFETCH(int, utf16Units);
        const QString s = BaseInfo::emojiWithCode(code);
        QCOMPARE(s.toUtf8(), utf8);
        QCOMPARE(int(s.size()), utf16Units);
        // Even for refused codes the result is empty but not null.
        QVERIFY(!s.isNull());
    }

    void digestsAndEncodings()
    {
        AppHarness h;
        QCOMPARE(md5(QByteArray("")), QStringLiteral("d41d8cd98f00b204e9800998ecf8427e"));
        QCOMPARE(sha1(QStringLiteral("abc")), QStringLiteral("a9993e364706816aba3e25717850c26c9cd0d89d"));
        QCOMPARE(Utility::stringWithMD5(QStringLiteral("abc")),
                 QStringLiteral("900150983CD24FB0D6963F7D28E17F72"));
        // stringWithMD5 returns upper-case hex and MD5Digest lower-case. Only MD5Digest logs, as
        // the single captured line shows.
        QCOMPARE(MD5Digest(QStringLiteral("abc")), QStringLiteral("900150983cd24fb0d6963f7d28e17f72"));
        QCOMPARE(h.logLines(), QStringList{"MD5 Result = 900150983cd24fb0d6963f7d28e17f72"});
        // secret + keys sorted without regard to case, each followed by its value + secret
        QCOMPARE(Utility::dictionaryToMD5String(QVariantMap{{"b", 2}, {"A", "x"}}, "s"),
                 Utility::stringWithMD5(QStringLiteral("sAxb2s")));
        // A flag signs as its number, "1", like every other reader of loose values.
        QCOMPARE(Utility::dictionaryToMD5String(QVariantMap{{"on", true}, {"r", 0.5}}, "s"),
                 Utility::stringWithMD5(QStringLiteral("son1r0.5s")));
        // A UUID's 128 bits as 32 hex characters, without separators.
        QCOMPARE(Utility::generateUUID().size(), 32);
        // Each UTF-16 unit is written in hex without padding: A is 41, 中 is 4e2d, and the line
        // feed is a.
        QCOMPARE(Utility::stringToHex(QStringLiteral("A中\n")), QStringLiteral("414e2da"));

        QCOMPARE(base64EncodedString(QStringLiteral("张三")), QStringLiteral("5byg5LiJ"));
        // Empty input encodes to a null string, not an empty one.
        QVERIFY(base64EncodedString(QByteArray()).isNull());
        // Whitespace inside the input is skipped when decoding.
        QCOMPARE(base64DecodedString(QStringLiteral("5byg\n 5LiJ")), QStringLiteral("张三"));
        QCOMPARE(decodeBase64String(QStringLiteral("YWI=")), QByteArray("ab"));
        // Decoding is strict: a character outside the alphabet, padding in the middle, or too much
        // padding each yield null.
        QVERIFY(decodeBase64String(QStringLiteral("YW*I")).isNull());
        QVERIFY(decodeBase64String(QStringLiteral("Y=WI")).isNull());
        QVERIFY(decodeBase64String(QStringLiteral("YWI===")).isNull());

        // Percent-encoding works on UTF-8 bytes and writes a space as %20, with & and = encoded as
        // well.
        QCOMPARE(Utility::encodeString(QStringLiteral("a b&c=张")), QStringLiteral("a%20b%26c%3D%E5%BC%A0"));
        QCOMPARE(Utility::decodeString(QStringLiteral("a%20b%26c%3D%E5%BC%A0")), QStringLiteral("a b&c=张"));
    }

    void htmlAndQueryTexts()
    {
        // Traced: <p> becomes a carriage return, &nbsp; a space, <br /> a line feed, #red is
        // removed, &ldquo; and &rdquo; become curly quotes, </p> is removed, &middot; becomes a
        // dot, and &quot; a straight quote.
        QCOMPARE(Utility::getHTMLChangge(
                     QStringLiteral("<p>a&nbsp;b<br />c#red&ldquo;q&rdquo;</p>&middot;&quot;")),
                 QStringLiteral("\ra b\nc\u201Cq\u201D.\""));
        // Null input gives null output.
        QVERIFY(Utility::getHTMLChangge(QString()).isNull());
        // Tags are stripped and the ends trimmed, while the inner spaces stay.
        QCOMPARE(stringByDeleteHTMLTags(QStringLiteral("  <b>粗</b> text <i>x</i>\n")),
                 QStringLiteral("粗 text x"));
        // Keys come out in key order, as QVariantMap keeps them, and values are not
        // percent-encoded. With true the base and a question mark lead the pairs.
        QCOMPARE(Utility::queryStringWithBase("http://h/p", QVariantMap{{"b", 2}, {"a", "x y"}}, true),
                 QStringLiteral("http://h/p?a=x y&b=2"));
        // false is written as 0, and with false no base or question mark is added.
        QCOMPARE(Utility::queryStringWithBase("", QVariantMap{{"a", 1}, {"b", false}}, false),
                 QStringLiteral("a=1&b=0"));
        // Only 0 through 10 have names; 11 gives null.
        QCOMPARE(Utility::chinaNum(0), QStringLiteral("零"));
        QCOMPARE(Utility::chinaNum(10), QStringLiteral("十"));
        QVERIFY(Utility::chinaNum(11).isNull());
        QCOMPARE(Utility::trimString(QStringLiteral(" \n x y \r\n")), QStringLiteral("x y"));
    }

    void stateReaders()
    {
        AppHarness h;
        // The uid is stored as an integer and read back as text.
        Preferences::standardUserDefaults().setInteger(42, "uid");
        QCOMPARE(Utility::getUserId(), QStringLiteral("42"));
        // An empty bundle version falls back to 1.0.
        Device::setBundleVersion(QString(""));
        QCOMPARE(Utility::currentBundleVersion(), QStringLiteral("1.0"));
        Device::setSystemVersion("6.1");
        QVERIFY(!Utility::isIOS7());
        Device::setSystemVersion("7.1");
        QVERIFY(Utility::isIOS7());
        // 86400 + 7200 + 180 + 4 = 93784 seconds ahead reads as 1 day, 2 hours, 3 minutes and 4
        // seconds.
        QCOMPARE(Utility::intervalSinceNow(Clock::now().addSecs(86400 + 2 * 3600 + 3 * 60 + 4)),
                 QStringLiteral("距离闹钟提醒还有1天2小时3分钟4秒"));
        QVERIFY(Utility::dataFilePath().endsWith("/cityInfo.plist"));
        QCOMPARE(pathByAppendDcumentPath("a.jpg"), documentPath() + "/a.jpg");
    }

    void textMeasurement()
    {
        QFont font;
        font.setPixelSize(14);
        QLabel label;
        // An empty string measures zero both ways, whatever the width.
        QCOMPARE(getTextSizeWithFont(&label, font, 100, QString()), QSizeF(0, 0));
        const QSizeF one = getTextSizeWithFont(&label, font, 1000, QStringLiteral("短"));
        const QString longText = QString(40, QChar(0x4E2D)) + QStringLiteral(" and some words to wrap");
        // Forty ideographs plus words in a 100-pixel width must wrap to at least three times the
        // height of a single-character line.
        const QSizeF many = getTextSizeWithFont(&label, font, 100, longText);
        QVERIFY(many.width() <= 100);
        QVERIFY(many.height() >= 3 * one.height());
        // Both height helpers given a size must return, as float, exactly the height the label
        // measure reports.
        QCOMPARE(hieghtWithFont(longText, font, QSizeF(100, 100000)), float(many.height()));
        QCOMPARE(heightWithFont(longText, font, QSizeF(100, 100000), Qt::ElideRight), float(many.height()));
        QCOMPARE(heightWithFont(longText, font, 100.0f), 0.0f);
        const QSizeF line = size_With_Font(QStringLiteral("abc"), font);
        QVERIFY(line.width() > 0 && line.height() > 0);
    }

    void viewFactoriesAndFrames()
    {
        // A null QColor background turns into transparent, and alignment argument 1 gives
        // horizontal centring.
        auto *label = BaseInfo::lableWithFrame(QRectF(10, 20, 100, 30), "名字", 14, Qt::red, 1, QColor());
        QCOMPARE(label->geometry(), QRect(10, 20, 100, 30));
        QCOMPARE(label->text(), QStringLiteral("名字"));
        QCOMPARE(label->font().pixelSize(), 14);
        QCOMPARE(label->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
        QCOMPARE(label->property("backgroundColor").value<QColor>(), QColor(Qt::transparent));
        QVERIFY(!label->wordWrap());
        // The frame helpers return float edges: right = 10 + 100 = 110 and bottom = 20 + 30 = 50.
        QCOMPARE(::left(label), 10.0f);
        QCOMPARE(::right(label), 110.0f);
        QCOMPARE(::top(label), 20.0f);
        QCOMPARE(::bottom(label), 50.0f);
        QCOMPARE(::width(label), 100.0f);
        QCOMPARE(::height(label), 30.0f);

        // Only the normal image is given, so the background image stays null.
        auto *button = BaseInfo::buttonWithFrame(QRectF(0, 0, 60, 30), 15, Qt::white, "确定", QPixmap(8, 8),
                                                 QPixmap(), QPixmap(), QColor());
        QCOMPARE(button->text(), QStringLiteral("确定"));
        QCOMPARE(button->backgroundColor(), QColor(Qt::transparent));
        QVERIFY(!button->image().isNull());
        // The selected state falls back to the normal image when it has none.
        QVERIFY(!button->image(StateButton::State::Selected).isNull());
        QVERIFY(button->backgroundImage().isNull());

        auto *field =
            BaseInfo::textFieldWithFrame(QRectF(0, 0, 200, 40), 16, Qt::black, 0, "手机号", Qt::white);
        QCOMPARE(field->placeholderText(), QStringLiteral("手机号"));
        QVERIFY(!field->hasFrame());
        QCOMPARE(field->property("backgroundColor").value<QColor>(), QColor(Qt::white));
        // An invalid colour gives a transparent background property, as with the label.
        auto *clearField =
            BaseInfo::textFieldWithFrame(QRectF(0, 0, 200, 40), 16, Qt::black, 2, "", QColor());
        QCOMPARE(clearField->property("backgroundColor").value<QColor>(), QColor(Qt::transparent));

        // A frame 0.5 high at y 0.5, a hairline. An image view sets no background property, does
        // not fill its background, and lets mouse events through.
        auto *image = BaseInfo::imageIVWithFrame(QRectF(0, 0.5, 320, 0.5), QPixmap(), false, QColor());
        QVERIFY(!image->property("backgroundColor").isValid());
        QVERIFY(!image->autoFillBackground());
        QVERIFY(image->testAttribute(Qt::WA_TransparentForMouseEvents));
        // A half-point line still gets painted.
        QVERIFY(image->geometry().height() >= 1);

        QWidget parent;
        // First called on a parent with no children, so an empty parent must be handled.
        removeAllSubviews(&parent);
        label->setParent(&parent);
        button->setParent(&parent);
        field->setParent(&parent);
        removeAllSubviews(&parent);
        QVERIFY(parent.findChildren<QWidget *>(Qt::FindDirectChildrenOnly).isEmpty());
        // clearField and image were never parented, so the test deletes them itself.
        delete clearField;
        delete image;
        // Processes any deletions queued with deleteLater so far, so they run before the test
        // returns.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void selectedButtonShowsItsOwnState()
    {
        StateButton button;
        button.setTitle(QStringLiteral("关注"));
        button.setTitle(QStringLiteral("已关注"), StateButton::State::Selected);
        button.setTitleColor(Qt::gray);
        // The normal title shows while the button is unselected.
        QCOMPARE(button.text(), QStringLiteral("关注"));
        button.setSelected(true);
        QCOMPARE(button.text(), QStringLiteral("已关注"));
        // No colour of its own: the normal one serves.
        QCOMPARE(button.titleColor(StateButton::State::Selected), QColor(Qt::gray));
        // A tap does not toggle selection.
        button.click();
        QVERIFY(button.isSelected());
    }

    // Dismissal is armed by the keyboard-will-show notification and disarmed by will-hide, both
    // posted through NotificationCenter. A tap on a plain label clears focus only while armed.
    void tapAnywhereEndsEditingWhileKeyboardIsUp()
    {
        AppHarness h;
        auto *vc = new ViewController;
        // The view controller becomes the window's root, so its view, and the widgets placed in
        // it, are shown with the window.
        Window::shared().setRootViewController(vc);
        Window::shared().makeKeyAndVisible();
        auto *field = new QLineEdit(vc->view());
        field->setGeometry(10, 10, 200, 30);
        auto *blank = new QLabel(vc->view());
        blank->setGeometry(10, 100, 200, 200);
        field->show();
        blank->show();
        setupForDismissKeyboard(vc);
        // Focus only counts in an active window, so without this the first hasFocus check would
        // fail before any tap.
        Window::shared().activateWindow();
        QApplication::setActiveWindow(&Window::shared());

        // Without the keyboard up, a tap changes nothing.
        field->setFocus();
        // Focus changes arrive as events, so they are processed before checking.
        h.processEvents();
        QVERIFY(field->hasFocus());
        h.tapAt(blank, QPoint(5, 5));
        QVERIFY(field->hasFocus());

        NotificationCenter::defaultCenter().post(QString::fromLatin1(kKeyboardWillShowNotification));
        h.tapAt(blank, QPoint(5, 5));
        QVERIFY(!field->hasFocus());

        NotificationCenter::defaultCenter().post(QString::fromLatin1(kKeyboardWillHideNotification));
        field->setFocus();
        h.processEvents();
        h.tapAt(blank, QPoint(5, 5));
        QVERIFY(field->hasFocus());
    }

    void pictureTools_data()
    {
        QTest::addColumn<QSizeF>("size");
        QTest::addColumn<QSizeF>("fit");
        // Oversized rows keep their aspect ratio: 2000 by 1000 scales by 0.54 and 600 by 1200 by
        // 0.6, while 1000 by 700 is returned unchanged.
        QTest::newRow("wide") << QSizeF(2000, 1000) << QSizeF(1080, 540);
        QTest::newRow("square") << QSizeF(1000, 1000) << QSizeF(720, 720);
        QTest::newRow("within") << QSizeF(1000, 700) << QSizeF(1000, 700);
        QTest::newRow("tall") << QSizeF(600, 1200) << QSizeF(360, 720);
    }

    void pictureTools()
    {
        QFETCH(QSizeF, size);
        QFETCH(QSizeF, fit);
        QCOMPARE(fitCropSize(size), fit);
        // A solid image at a tenth of the size, such as 200 by 100 for the wide row, is enough to
        // check output sizes and JPEG output.
        QImage image(size.toSize() / 10, QImage::Format_RGB32);
        image.fill(Qt::green);
        QCOMPARE(scaledToSize(image, QSizeF(33, 17)).size(), QSize(33, 17));
        QCOMPARE(cropInRect(image, QRectF(1, 1, 5, 5)).size(), QSize(5, 5));
        // JPEG data begins with the start-of-image marker FF D8.
        QVERIFY(jpegData(image).startsWith("\xFF\xD8"));
        // A null image gives null data.
        QVERIFY(jpegDataFromImage(QImage()).isNull());
    }
};

// Provides main for UtilitiesTest. The moc include must follow it because the Q_OBJECT class is
// declared in this .cpp file.
KORVEL_TEST_MAIN(UtilitiesTest)
#include "tst_utilities.moc"
