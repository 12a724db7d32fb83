/*
 * Checks how feed JSON rows become post, detail, gift and reply records, and how millisecond times
 * become text in UTC+8. initTestCase fixes the clock's zone before any slot runs, so every time
 * case reads against UTC+8. Each _data slot fills a table, and the slot of the same name fetches
 * one row per run with QFETCH and checks it. Most record checks turn on the difference between a
 * JSON null, a missing key, text and a number, read back through the records' QString and QVariant
 * getters.
 */
#include "FeedSteps.h"
#include "support/TestMain.h"

#include "app/Pictures.h"
#include "feed/FeedDate.h"
#include "feed/FeedPictures.h"
#include "feed/PQDetailModel.h"
#include "feed/PQModel.h"
#include "feed/ReplayModel.h"
#include "platform/Clock.h"

#include <QtTest>

using feed::chinaTime;
using feed::json;

// The post records and the feed's times: how rows become records, how a JSON
// null, a number and a missing key read, and how milliseconds are written.
class PostRecordsTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Must run before the time cases: their expected texts assume UTC+8, where 16:00 UTC is
    // already midnight of the next day.
    void initTestCase() { Clock::setTimeZone(QTimeZone("Asia/Shanghai")); }

    // The row tag and its value are the same text, so a failing row names the missing picture.
    void everyPictureTheFeedNamesIsOurs_data()
    {
        QTest::addColumn<QString>("name");
        // Names are kept exactly as spelled, odd spellings included, because each row looks its
        // name up verbatim and a respelled entry would test a different name.
        for (const char *name : {"nav_r",
                                 "publish",
                                 "coment",
                                 "gift_y",
                                 "love_y",
                                 "tile",
                                 "hide",
                                 "headImage",
                                 "man",
                                 "woman",
                                 "date",
                                 "pelmo",
                                 "report",
                                 "smallBtn",
                                 "comment",
                                 "gift_w",
                                 "collect_select",
                                 "share_b",
                                 "klove",
                                 "tile_b",
                                 "sendLoveButton",
                                 "thredButton",
                                 "love",
                                 "redRight",
                                 "webwxgetmsgimg",
                                 "normal",
                                 "select",
                                 "loveImage",
                                 "publish_b",
                                 "psd_addHeadImage",
                                 "psd_deleteImage",
                                 "psd_deance",
                                 "psd_tongxunlu",
                                 "psd_weixin",
                                 "psd_QQ",
                                 "psd_needs",
                                 "psd_star",
                                 "psd_addimage",
                                 "psd_serachBgimage",
                                 "psd_seratch",
                                 "psd_redRight",
                                 "psd_Header",
                                 "psd_golob",
                                 "psd_hottea",
                                 "psd_downImage",
                                 "psd_greyRight",
                                 "psd_redeYuanFen",
                                 "psd_massgae",
                                 "psd_gif",
                                 "psd_love",
                                 "psd_boardImage",
                                 "p01_shouye_beijing",
                                 "love_r",
                                 "love_red"})
            QTest::newRow(name) << QString::fromLatin1(name);
    }
    void everyPictureTheFeedNamesIsOurs()
    {
        QFETCH(QString, name);
        // The name doubles as the failure message; being listed is not enough, since the next line
        // also needs the picture to decode at 20x20.
        QVERIFY2(Pictures::exists(name), qPrintable(name));
        QVERIFY(!FeedPictures::image(name, QSize(20, 20)).isNull());
    }

    // Rows pair a JSON row with the memberId text expected: "member" is taken when it holds a
    // usable value, and "memberId" is used when "member" is null, the text "<null>", whitespace
    // only, or a list; with neither usable the result is "0".
    void memberOfARow_data()
    {
        QTest::addColumn<QString>("row");
        QTest::addColumn<QString>("memberId");
        // Both keys hold numbers, so "member" wins and 15 is read rather than 20.
        QTest::newRow("member first") << R"({"member":15,"memberId":20})"
                                      << "15";
        QTest::newRow("null member") << R"({"member":null,"memberId":20})"
                                     << "20";
        // The text "<null>" counts as no value, and a memberId given as the text "20" reads the
        // same as the number 20.
        QTest::newRow("<null> member") << R"({"member":"<null>","memberId":"20"})"
                                       << "20";
        QTest::newRow("blank member") << R"({"member":"  \t","memberId":20})"
                                      << "20";
        QTest::newRow("neither") << R"({"nickname":"x"})"
                                 << "0";
        QTest::newRow("both blank") << R"({"member":"","memberId":null})"
                                    << "0";
        QTest::newRow("list member") << R"({"member":[1],"memberId":7})"
                                     << "7";
        // A bare null or a bare string is no object, so no key can be read and the fallback "0"
        // results.
        QTest::newRow("null row") << "null"
                                  << "0";
        QTest::newRow("text row") << R"("501")"
                                  << "0";
    }
    void memberOfARow()
    {
        QFETCH(QString, row);
        QFETCH(QString, memberId);
        // The row text is parsed by json and the record built by pqModel; memberId is compared as
        // text, so numbers are expected in their decimal form.
        QCOMPARE(PQModel::pqModel(json(row.toUtf8())).memberId(), memberId);
    }

    // One row covers a number, a null, numeric text, a bool, a comma list, a long number and keys
    // that are absent.
    void fieldsOfARow()
    {
        const PQModel m = PQModel::pqModel(json(R"({"id":501,"love":5,"content":null,"reply":"3",)"
                                                R"("imgs":"http://a/1.png,http://a/2.png","gender":true,)"
                                                R"("nickname":"晴","create_date":1797127200000})"));
        // Numbers read as their decimal text, so 501 becomes "501", while the text "3" for reply
        // stays "3".
        QCOMPARE(m.pqId(), QStringLiteral("501"));
        QCOMPARE(m.love(), QStringLiteral("5"));
        QCOMPARE(m.replys(), QStringLiteral("3"));
        // A JSON true reads as "1" for gender.
        QCOMPARE(m.gender(), QStringLiteral("1"));
        // The 13-digit millisecond number comes back whole as text, with no exponent or rounding.
        QCOMPARE(m.create_date(), QStringLiteral("1797127200000"));
        // A null is an empty text; a missing key no value at all.
        QVERIFY(!m.content().isNull());
        QVERIFY(m.content().isEmpty());
        // "tread" and "anonymous" are absent keys, so these give a null QString, unlike "content"
        // which was an explicit null.
        QVERIFY(m.tread().isNull());
        QVERIFY(m.anonymous().isNull());
        // The comma-joined "imgs" text is split in order into two addresses.
        QCOMPARE(m.pictures(), (QStringList{"http://a/1.png", "http://a/2.png"}));
        // A null QString gives an empty list, but an empty QString gives a list holding one empty
        // text.
        QCOMPARE(PQModel::pictures(QString()), QStringList());
        QCOMPARE(PQModel::pictures(QStringLiteral("")), QStringList{""});
    }

    // Each row gives the input as a QVariant, a pattern constant from FeedDate and the text
    // expected in UTC+8.
    void postTime_data()
    {
        QTest::addColumn<QVariant>("milliseconds");
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QString>("text");
        // 16:00 UTC plus eight hours is 00:00 on the next day, so this instant already falls in
        // the following year in UTC+8.
        const qint64 newYear = QDateTime(QDate(2014, 12, 31), QTime(16, 0), Qt::UTC).toMSecsSinceEpoch();
        const qint64 beforeNewYear =
            QDateTime(QDate(2014, 12, 28), QTime(16, 0), Qt::UTC).toMSecsSinceEpoch();
        QTest::newRow("new year in UTC+8") << QVariant(newYear) << FeedDate::kPostTime << "2015/01/01 00:00";
        // The calendar year, never the week's year, in the days around New Year.
        QTest::newRow("calendar year")
            << QVariant(beforeNewYear) << FeedDate::kPostTime << "2014/12/29 00:00";
        // Milliseconds given as decimal text are formatted the same as the number.
        QTest::newRow("as text") << QVariant(QString::number(newYear)) << FeedDate::kPostTime
                                 << "2015/01/01 00:00";
        // Zero is the epoch, shown as 08:00 in UTC+8; non-numeric text and a null fall back to
        // that same epoch text.
        QTest::newRow("zero") << QVariant(0) << FeedDate::kPostTime << "1970/01/01 08:00";
        QTest::newRow("not a number") << QVariant("abc") << FeedDate::kPostTime << "1970/01/01 08:00";
        QTest::newRow("null") << QVariant::fromValue(nullptr) << FeedDate::kPostTime << "1970/01/01 08:00";
        // chinaTime builds the instant from UTC+8 fields, so the same fields come back; 15:05
        // checks the 24-hour clock rather than 3:05.
        QTest::newRow("24-hour clock")
            << QVariant(chinaTime(2026, 12, 1, 15, 5)) << FeedDate::kPostTime << "2026/12/01 15:05";
        // kGiverTime writes the year as two digits.
        QTest::newRow("givers") << QVariant(chinaTime(2015, 1, 14, 16, 47)) << FeedDate::kGiverTime
                                << "15/01/14 16:47";
        QTest::newRow("clock") << QVariant(chinaTime(2026, 12, 1, 21, 7)) << FeedDate::kClock << "21:07";
        QTest::newRow("day and clock")
            << QVariant(chinaTime(2026, 1, 9, 10, 52)) << FeedDate::kDayAndClock << "01/09 10:52";
        // kDay gives dashes and no time; 00:30 in UTC+8 is still the previous day in UTC, yet the
        // local day is printed.
        QTest::newRow("day") << QVariant(chinaTime(2026, 12, 1, 0, 30)) << FeedDate::kDay << "2026-12-01";
    }
    void postTime()
    {
        QFETCH(QVariant, milliseconds);
        QFETCH(QString, pattern);
        QFETCH(QString, text);
        QCOMPARE(FeedDate::text(milliseconds, pattern), text);
    }

    // Rows give the "fromu" object text and the memberId expected: a null memberId falls back to
    // "id", a present one wins, and an absent one stays an invalid QVariant.
    void detailAuthor_data()
    {
        QTest::addColumn<QString>("fromu");
        QTest::addColumn<QVariant>("memberId");
        QTest::newRow("null memberId takes id") << R"({"memberId":null,"id":57})" << QVariant(57);
        QTest::newRow("memberId wins") << R"({"memberId":12,"id":57})" << QVariant(12);
        QTest::newRow("absent stays absent") << R"({"id":57})" << QVariant();
        QTest::newRow("text stays text") << R"({"memberId":"12","id":57})" << QVariant("12");
    }
    void detailAuthor()
    {
        QFETCH(QString, fromu);
        QFETCH(QVariant, memberId);
        // The fragment is spliced into a document with empty "gift" and "replyList", so only the
        // author's fields vary between rows.
        const PQDetailModel detail = PQDetailModel::detailPQ(
            json(("{\"fromu\":" + fromu + ",\"gift\":[],\"replyList\":[]}").toUtf8()));
        // Presence is compared first, then the value as text only, so the rows check validity and
        // digits rather than the variant's type.
        QCOMPARE(detail.memberId().isValid(), memberId.isValid());
        if (memberId.isValid())
            QCOMPARE(detail.memberId().toString(), memberId.toString());
    }

    // One detail document with a null, numeric text and a number under "fromu", a gift with a null
    // type, and a reply with a null name.
    void detailKeepsJsonValues()
    {
        const PQDetailModel detail = PQDetailModel::detailPQ(
            json(R"({"fromu":{"love":null,"tread":"7","gift":2},)"
                 R"("gift":[{"type":13,"count":2},{"type":null,"count":1}],)"
                 R"("replyList":[{"id":9001,"name":null,"content":"好","memberId":10004,)"
                 R"("create_date":1797127200000}]})"));
        // A null stays a null, not an empty text, and prints as 0.
        QVERIFY(detail.love().isValid());
        // The null survives as a QVariant holding std::nullptr_t, so its typeId is
        // QMetaType::Nullptr.
        QCOMPARE(detail.love().typeId(), int(QMetaType::Nullptr));
        // countText prints a null as "0", the text "7" as "7", the number 2 as "2", and an invalid
        // QVariant as "0".
        QCOMPARE(PQDetailModel::countText(detail.love()), QStringLiteral("0"));
        QCOMPARE(PQDetailModel::countText(detail.thred()), QStringLiteral("7"));
        QCOMPARE(PQDetailModel::countText(detail.gift()), QStringLiteral("2"));
        QCOMPARE(PQDetailModel::countText(QVariant()), QStringLiteral("0"));
        // integerValue reads the text "7" as the integer 7.
        QCOMPARE(PQDetailModel::integerValue(detail.thred()), 7);

        QCOMPARE(detail.giftArray().size(), 2);
        // Gift types read as text: 13 becomes "13", and the null type compares equal to an empty
        // text.
        QCOMPARE(detail.giftArray().at(0).type(), QStringLiteral("13"));
        QCOMPARE(detail.giftArray().at(1).type(), QStringLiteral(""));
        QCOMPARE(detail.replyList().size(), 1);
        const ReplayModel reply = detail.replyList().first();
        QCOMPARE(reply.reviewId(), QStringLiteral("9001"));
        // Unlike the detail's "love", a reply's null name becomes a non-null empty QString.
        QVERIFY(!reply.name().isNull());
        QVERIFY(reply.name().isEmpty());
        // The reply's numeric memberId and create_date come back as their decimal text.
        QCOMPARE(reply.memberId(), QStringLiteral("10004"));
        QCOMPARE(reply.create_date(), QStringLiteral("1797127200000"));
    }

    // Each row is a data document shaped wrongly in its own way: a bare null, "fromu" as a list or
    // text, the two lists as objects or text, and list entries that are not objects.
    void detailOfOddAnswers_data()
    {
        QTest::addColumn<QString>("data");
        QTest::newRow("null data") << "null";
        QTest::newRow("fromu is a list") << R"({"fromu":[1,2],"gift":[],"replyList":[]})";
        QTest::newRow("fromu is text") << R"({"fromu":"x","gift":{},"replyList":"y"})";
        QTest::newRow("lists are objects") << R"({"fromu":null,"gift":{"type":1},"replyList":{"id":1}})";
        QTest::newRow("entries are not objects") << R"({"fromu":{},"gift":[null,3],"replyList":["x",null]})";
    }
    void detailOfOddAnswers()
    {
        QFETCH(QString, data);
        const PQDetailModel detail = PQDetailModel::detailPQ(json(data.toUtf8()));
        // "love" may be absent or a null; either way countText gives "0".
        QVERIFY(!detail.love().isValid() || detail.love().isNull());
        QCOMPARE(PQDetailModel::countText(detail.love()), QStringLiteral("0"));
        // Entries that are not objects read as empty records rather than crash.
        for (const GiftModel &gift : detail.giftArray())
            QVERIFY(gift.type().isNull());
        // Both loops pass when no entries are built, so a row checks only that building the record
        // completes and that any entries it holds are empty.
        for (const ReplayModel &reply : detail.replyList())
            QVERIFY(reply.content().isNull());
    }
};

// The moc include that follows is required because Q_OBJECT is declared inside a .cpp file.
KORVEL_TEST_MAIN(PostRecordsTest)
#include "tst_post_records.moc"
