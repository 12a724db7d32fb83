/*
 * Checks how JSON member records become the account classes' text fields: star-sign lookup by
 * month and day, the detail and user-detail records, the combined member answer with its gift list
 * and latest post, and relation labels. Inputs are built with the json helper, so values arrive
 * exactly as a QVariantMap from QJsonDocument carries them. Each data-driven test pairs an _data
 * function, which declares columns and rows, with a body that fetches them under the same names
 * and types. initTestCase fixes the clock's zone first, because every date expectation depends on
 * it.
 */
#include "account/LastPQModel.h"
#include "account/MemberRelation.h"
#include "account/PersionalDetailInfo.h"
#include "account/PersionalInfo.h"
#include "account/StarSign.h"
#include "account/UserDetail.h"
#include "platform/Clock.h"
#include "platform/Log.h"
#include "platform/LooseValue.h"

#include "support/TestMain.h"

#include <QJsonDocument>
#include <QtTest>

// Member dictionaries as the JSON reader hands them over.
static QVariantMap json(const char *text)
{
    // Text that fails to parse, or whose top level is not an object, gives an empty map, because
    // toMap on an invalid or list variant is empty.
    return QJsonDocument::fromJson(QByteArray(text)).toVariant().toMap();
}

// Example: jsonValue("null") parses {"v":null} and returns the null variant stored under v, which
// the data-null row relies on. An object text returns a map variant, so callers that take a
// QVariant get the wrapped shape.
static QVariant jsonValue(const char *text)
{
    // Wrap so bare values (null, text, numbers) parse too.
    return json(QByteArray("{\"v\":").append(text).append('}').constData()).value(QStringLiteral("v"));
}

// QtTest runs each X_data before the X it feeds, and runs initTestCase once before every other
// slot.
class TestMemberRecords : public QObject
{
    Q_OBJECT
private slots:
    // The birthday, month, day and registration expectations are all computed in this zone. The
    // before-1970 row only lands in the new year because this zone is ahead of UTC.
    void initTestCase() { Clock::setTimeZone(QTimeZone("Asia/Shanghai")); }

    void starSign_data();
    void starSign();
    void starSignDateErrors_data();
    void starSignDateErrors();

    void detailInfoCopiesEveryKey();
    void detailInfoLeavesMissingKeysAndAttentionEmpty();

    void userDetailTexts();
    void userDetailDates_data();
    void userDetailDates();

    void memberDetailAnswer();
    void oddAnswersGiveEmptyParts_data();
    void oddAnswersGiveEmptyParts();
    void latestPostKeepsNumbersAsSent();

    void relationTexts_data();
    void relationTexts();
};

// Builds boundary rows from a table: for each month, the day before its sign starts expects the
// earlier sign, and the first day expects the new one. Example: {2, 19, ...} adds row "2-18" with
// the before text and row "2-19" with the from text.
void TestMemberRecords::starSign_data()
{
    QTest::addColumn<int>("month");
    QTest::addColumn<int>("day");
    QTest::addColumn<QString>("sign");
    // For every month the day before its sign begins and the first day of it.
    const struct
    {
        int month;
        int firstDay;
        const char *before;
        const char *from;
    } starts[] = {
        {1, 20, "魔羯", "水瓶"}, {2, 19, "水瓶", "双鱼"},  {3, 21, "双鱼", "白羊"},  {4, 20, "白羊", "金牛"},
        {5, 21, "金牛", "双子"}, {6, 22, "双子", "巨蟹"},  {7, 23, "巨蟹", "狮子"},  {8, 23, "狮子", "处女"},
        {9, 23, "处女", "天秤"}, {10, 24, "天秤", "天蝎"}, {11, 23, "天蝎", "射手"}, {12, 22, "射手", "魔羯"},
    };
    // Row names come from month and day, so every name is unique, and a failing row names the date
    // it tried.
    for (const auto &s : starts) {
        QTest::addRow("%d-%d", s.month, s.firstDay - 1)
            << s.month << s.firstDay - 1 << QString::fromUtf8(s.before);
        QTest::addRow("%d-%d", s.month, s.firstDay) << s.month << s.firstDay << QString::fromUtf8(s.from);
    }
    // The extra rows cover the sign that wraps around the year end (the first and last day of the
    // year), month ends, and a leap day, which must count as a valid date.
    QTest::newRow("1-1") << 1 << 1 << QStringLiteral("魔羯");
    QTest::newRow("1-31") << 1 << 31 << QStringLiteral("水瓶");
    QTest::newRow("2-29") << 2 << 29 << QStringLiteral("双鱼");
    QTest::newRow("3-31") << 3 << 31 << QStringLiteral("白羊");
    QTest::newRow("12-31") << 12 << 31 << QStringLiteral("魔羯");
}

// isSign starts false, so a call that returns the right text but never sets the out flag still
// fails.
void TestMemberRecords::starSign()
{
    QFETCH(int, month);
    QFETCH(int, day);
    QFETCH(QString, sign);
    bool isSign = false;
    QCOMPARE(StarSign::getAstroWithMonth(month, day, &isSign), sign);
    QVERIFY(isSign);
}

void TestMemberRecords::starSignDateErrors_data()
{
    QTest::addColumn<int>("month");
    QTest::addColumn<int>("day");
    QTest::addColumn<QString>("error");
    const QString outOfRange = QStringLiteral("错误日期格式!");
    const QString february = QStringLiteral("错误日期格式!!");
    const QString shortMonth = QStringLiteral("错误日期格式!!!");
    QTest::newRow("month 0") << 0 << 10 << outOfRange;
    QTest::newRow("month 13") << 13 << 1 << outOfRange;
    QTest::newRow("negative") << -1 << -1 << outOfRange;
    QTest::newRow("day 0") << 5 << 0 << outOfRange;
    QTest::newRow("day 32") << 5 << 32 << outOfRange;
    QTest::newRow("feb 30") << 2 << 30 << february;
    QTest::newRow("feb 31") << 2 << 31 << february;
    QTest::newRow("apr 31") << 4 << 31 << shortMonth;
    QTest::newRow("jun 31") << 6 << 31 << shortMonth;
    QTest::newRow("sep 31") << 9 << 31 << shortMonth;
    QTest::newRow("nov 31") << 11 << 31 << shortMonth;
}

// isSign starts true, so the test proves the call clears it. On error the returned string is the
// error text itself rather than a sign.
void TestMemberRecords::starSignDateErrors()
{
    QFETCH(int, month);
    QFETCH(int, day);
    QFETCH(QString, error);
    bool isSign = true;
    QCOMPARE(StarSign::getAstroWithMonth(month, day, &isSign), error);
    QVERIFY(!isSign);
}

// Every field comes back as a string. Numbers become their decimal text (42 gives "42", 1.5 gives
// "1.5", and the millisecond values keep every digit with no exponent), and true becomes "1".
void TestMemberRecords::detailInfoCopiesEveryKey()
{
    const QVariantMap member = json(R"({
        "id": 42, "name": "小美", "gender": 1, "age": 25, "birthday": 632678400000,
        "create_date": 1421225220000, "Constellation": "水瓶", "emotional": "单身", "job": "设计",
        "home": "杭州", "visits": "西湖", "interest": "跑步,摄影", "signature": null, "note": "备注",
        "personage_explain": "说明", "img1": "http://p/1.jpg", "img2": "", "img3": "http://p/3.jpg",
        "img4": "", "imgisnum": 3, "relation": 2, "vek_number": 100234, "vek_currency": 88,
        "completion": true, "phone": 13800000000, "distance": 1.5, "recommend_member": "r",
        "source": "s", "silence": 0, "frend": 1, "for_attention": 0})");
    const PersionalDetailInfo info = PersionalDetailInfo::detailInfoData(member);
    QCOMPARE(info.userId(), QStringLiteral("42"));
    QCOMPARE(info.name(), QStringLiteral("小美"));
    QCOMPARE(info.gender(), QStringLiteral("1"));
    QCOMPARE(info.age(), QStringLiteral("25"));
    QCOMPARE(info.birthday(), QStringLiteral("632678400000"));
    QCOMPARE(info.create_date(), QStringLiteral("1421225220000"));
    QCOMPARE(info.constellation(), QStringLiteral("水瓶"));
    QCOMPARE(info.emotional(), QStringLiteral("单身"));
    QCOMPARE(info.job(), QStringLiteral("设计"));
    QCOMPARE(info.home(), QStringLiteral("杭州"));
    QCOMPARE(info.visits(), QStringLiteral("西湖"));
    QCOMPARE(info.interest(), QStringLiteral("跑步,摄影"));
    // A JSON null must give an empty but non-null string. The next test shows that a missing key
    // gives a null string instead.
    QCOMPARE(info.signature(), QString(""));
    QVERIFY(!info.signature().isNull());
    QCOMPARE(info.note(), QStringLiteral("备注"));
    QCOMPARE(info.personage_explain(), QStringLiteral("说明"));
    QCOMPARE(info.img1(), QStringLiteral("http://p/1.jpg"));
    QCOMPARE(info.img2(), QString(""));
    QCOMPARE(info.img3(), QStringLiteral("http://p/3.jpg"));
    QCOMPARE(info.img4(), QString(""));
    QCOMPARE(info.imgisnum(), QStringLiteral("3"));
    QCOMPARE(info.relation(), QStringLiteral("2"));
    QCOMPARE(info.vek_number(), QStringLiteral("100234"));
    QCOMPARE(info.vek_currency(), QStringLiteral("88"));
    QCOMPARE(info.completion(), QStringLiteral("1"));
    QCOMPARE(info.phone(), QStringLiteral("13800000000"));
    QCOMPARE(info.distance(), QStringLiteral("1.5"));
    QCOMPARE(info.recommend_member(), QStringLiteral("r"));
    QCOMPARE(info.source(), QStringLiteral("s"));
    QCOMPARE(info.silence(), QStringLiteral("0"));
    QCOMPARE(info.frend(), QStringLiteral("1"));
    QCOMPARE(info.for_attention(), QStringLiteral("0"));
}

// Absent keys leave null strings. The attention field stays null even though the input has an
// "attention" key, and the unknown tags list is ignored without error.
void TestMemberRecords::detailInfoLeavesMissingKeysAndAttentionEmpty()
{
    const PersionalDetailInfo info =
        PersionalDetailInfo::detailInfoData(json(R"({"attention": "1", "name": "阿强", "tags": [1]})"));
    QCOMPARE(info.name(), QStringLiteral("阿强"));
    QVERIFY(info.attention().isNull());
    QVERIFY(info.userId().isNull());
    QVERIFY(info.distance().isNull());
    QVERIFY(info.constellation().isNull());
}

// UserDetail applies the same text conversions under other names. A missing key shows as the
// literal "(null)" rather than as empty text.
void TestMemberRecords::userDetailTexts()
{
    const QVariantMap member = json(R"({
        "id": 42, "name": "小美", "gender": 1, "age": 25, "home": "杭州", "emotional": "单身",
        "vek_number": 100234, "note": "备注", "interest": "跑步", "job": "设计", "signature": "",
        "personage_explain": "说明", "visits": "西湖", "phone": "13800000000",
        "img1": "http://p/1.jpg", "img2": "", "img4": "http://p/4.jpg"})");
    const UserDetail detail = UserDetail::initWithNSDistionary(member);
    QCOMPARE(detail.name(), QStringLiteral("小美"));
    QCOMPARE(detail.age(), QStringLiteral("25"));
    QCOMPARE(detail.ID(), QStringLiteral("42"));
    QCOMPARE(detail.labelSex(), QStringLiteral("1"));
    QCOMPARE(detail.homeAddress(), QStringLiteral("杭州"));
    QCOMPARE(detail.emotional(), QStringLiteral("单身"));
    QCOMPARE(detail.vekNumber(), QStringLiteral("100234"));
    QCOMPARE(detail.noteDetail(), QStringLiteral("备注"));
    QCOMPARE(detail.instrest(), QStringLiteral("跑步"));
    QCOMPARE(detail.jobDetail(), QStringLiteral("设计"));
    QCOMPARE(detail.signature(), QString(""));
    QCOMPARE(detail.personalExplian(), QStringLiteral("说明"));
    QCOMPARE(detail.visitsAddress(), QStringLiteral("西湖"));
    QCOMPARE(detail.phoneNumber(), QStringLiteral("13800000000"));
    // imageArray follows img1..img4 in order. The empty img2 stays empty and the absent img3
    // becomes "(null)", so positions never shift.
    QCOMPARE(detail.imageArray(), QStringList({QStringLiteral("http://p/1.jpg"), QString(""),
                                               QStringLiteral("(null)"), QStringLiteral("http://p/4.jpg")}));

    // An empty map sets every checked text to "(null)" and still gives four image entries.
    const UserDetail empty = UserDetail::initWithNSDistionary({});
    QCOMPARE(empty.name(), QStringLiteral("(null)"));
    QCOMPARE(empty.signature(), QStringLiteral("(null)"));
    QCOMPARE(empty.imageArray(), QStringList(4, QStringLiteral("(null)")));
}

// Each row gives a member map plus the expected birthday text, star-sign month and day, sign and
// registration date. birthday and create_date are epoch milliseconds, sent as numbers or as text.
// Missing, zero, empty and non-numeric values all fall back to epoch zero, which in the test zone
// gives month "01", day "01" and the sign for that day.
void TestMemberRecords::userDetailDates_data()
{
    QTest::addColumn<QVariantMap>("member");
    QTest::addColumn<QString>("birthday");
    QTest::addColumn<QString>("month");
    QTest::addColumn<QString>("day");
    QTest::addColumn<QString>("sign");
    QTest::addColumn<QString>("registered");
    QTest::newRow("no birthday") << QVariantMap() << "1970-01-01"
                                 << "01"
                                 << "01"
                                 << "魔羯"
                                 << "1970-01-01";
    QTest::newRow("birthday 0") << json(R"({"birthday": 0, "create_date": 1421225220000})") << "1970-01-01"
                                << "01"
                                << "01"
                                << "魔羯"
                                << "2015-01-14";
    QTest::newRow("19 January") << json(R"({"birthday": 632678400000})") << "1990-01-19"
                                << "01"
                                << "19"
                                << "魔羯"
                                << "1970-01-01";
    // Digit text is read like the number. This row is 86400000 ms (one day) later than the
    // previous one and crosses the sign boundary that starSign_data tests.
    QTest::newRow("20 January as text") << json(R"({"birthday": "632764800000"})") << "1990-01-20"
                                        << "01"
                                        << "20"
                                        << "水瓶"
                                        << "1970-01-01";
    // An empty string and non-numeric text both behave like a missing key.
    QTest::newRow("stripped null") << json(R"({"birthday": "", "create_date": "abc"})") << "1970-01-01"
                                   << "01"
                                   << "01"
                                   << "魔羯"
                                   << "1970-01-01";
    // An hour before the epoch in UTC is already 1 January in China.
    QTest::newRow("before 1970") << json(R"({"birthday": -3600000})") << "1970-01-01"
                                 << "01"
                                 << "01"
                                 << "魔羯"
                                 << "1970-01-01";
}

// The month and day texts are fed back through LooseValue::integer into getAstroWithMonth. This
// checks that the padded texts still parse to the right sign. The construction must also log a
// line naming the day it used.
void TestMemberRecords::userDetailDates()
{
    QFETCH(QVariantMap, member);
    QFETCH(QString, birthday);
    QFETCH(QString, month);
    QFETCH(QString, day);
    QFETCH(QString, sign);
    QFETCH(QString, registered);
    QStringList log;
    Log::setSink([&log](const QString &line) { log.append(line); });
    const UserDetail detail = UserDetail::initWithNSDistionary(member);
    // The sink lambda captures log by reference, so it has to be cleared before log goes out of
    // scope at the end of the slot.
    Log::setSink({});
    QCOMPARE(detail.brithday(), birthday);
    QCOMPARE(detail.constellatoryMonth(), month);
    QCOMPARE(detail.constellatoryDay(), day);
    QCOMPARE(detail.creatData(), registered);
    QCOMPARE(StarSign::getAstroWithMonth(int(LooseValue::integer(detail.constellatoryMonth())),
                                         int(LooseValue::integer(detail.constellatoryDay()))),
             sign);
    QVERIFY(log.contains(QStringLiteral("星座的日期：%1").arg(day)));
}

// One answer holds three parts: member feeds persionModel, list feeds giftList row by row, and msg
// feeds lastModel. Gift rows turn TYPE and num into text, with a null num and the absent image
// name both becoming empty text. lastModel keeps numbers as variants, which the test reads back
// with toInt and toLongLong.
void TestMemberRecords::memberDetailAnswer()
{
    const PersionalInfo info = PersionalInfo::persionalData(json(R"({
        "member": {"id": 42, "name": "小美", "age": 25, "attention": "1"},
        "list": [{"TYPE": 3, "num": 2}, {"TYPE": 15, "num": null}],
        "msg": {"content": "今天", "create_date": 1421225220000, "headimg": "http://p/h.jpg", "id": 9,
                "imgs": "http://p/a.jpg,http://p/b.jpg", "nickname": "小美", "number": 12}})"));
    QCOMPARE(info.giftList().size(), 2);
    QCOMPARE(info.giftList().at(0).type(), QStringLiteral("3"));
    QCOMPARE(info.giftList().at(0).count(), QStringLiteral("2"));
    QCOMPARE(info.giftList().at(0).imagename(), QString(""));
    QCOMPARE(info.giftList().at(1).type(), QStringLiteral("15"));
    QCOMPARE(info.giftList().at(1).count(), QString(""));
    QCOMPARE(info.persionModel().userId(), QStringLiteral("42"));
    QCOMPARE(info.persionModel().age(), QStringLiteral("25"));
    QVERIFY(info.persionModel().attention().isNull());
    QCOMPARE(info.lastModel().content(), QStringLiteral("今天"));
    QCOMPARE(info.lastModel().imgs(), QStringLiteral("http://p/a.jpg,http://p/b.jpg"));
    QCOMPARE(info.lastModel().number().toInt(), 12);
    QCOMPARE(info.lastModel().pqId().toInt(), 9);
    QCOMPARE(info.lastModel().create_date().toLongLong(), 1421225220000LL);
}

// Each row feeds persionalData an answer with the wrong shape. A part is used only when its key
// holds the expected kind: member and msg must be maps, and list must be a list. A list keeps
// every row, even null and text rows (three gifts expected), and a top-level value that is not a
// map yields no parts.
void TestMemberRecords::oddAnswersGiveEmptyParts_data()
{
    QTest::addColumn<QVariant>("data");
    QTest::addColumn<int>("gifts");
    QTest::addColumn<bool>("hasMember");
    QTest::addColumn<bool>("hasPost");
    QTest::newRow("member null") << QVariant(json(R"({"member": null, "list": [], "msg": null})")) << 0
                                 << false << false;
    QTest::newRow("member text") << QVariant(json(R"({"member": "none", "list": null})")) << 0 << false
                                 << false;
    QTest::newRow("member list") << QVariant(json(R"({"member": [{"id": 1}], "list": "x"})")) << 0 << false
                                 << false;
    QTest::newRow("list null") << QVariant(json(R"({"member": {"id": 1}, "list": null})")) << 0 << true
                               << false;
    QTest::newRow("list dictionary") << QVariant(json(R"({"member": {"id": 1}, "list": {"TYPE": 1}})")) << 0
                                     << true << false;
    QTest::newRow("odd rows kept in place")
        << QVariant(json(R"({"list": [null, "x", {"TYPE": 1, "num": 1}]})")) << 3 << false << false;
    QTest::newRow("msg text") << QVariant(json(R"({"member": {"id": 1}, "msg": "nothing"})")) << 0 << true
                              << false;
    QTest::newRow("msg list") << QVariant(json(R"({"msg": [1]})")) << 0 << false << false;
    // A map with null content and a text id still counts as a post. Its id stays as the text "7"
    // and its content becomes empty.
    QTest::newRow("msg post") << QVariant(json(R"({"msg": {"content": null, "id": "7"}})")) << 0 << false
                              << true;
    QTest::newRow("data null") << jsonValue("null") << 0 << false << false;
    QTest::newRow("data text") << QVariant(QStringLiteral("<html>")) << 0 << false << false;
    QTest::newRow("data list") << jsonValue("[{\"member\": {\"id\": 1}}]") << 0 << false << false;
}

// A member counts as present only when userId is non-null, since missing keys leave null strings.
void TestMemberRecords::oddAnswersGiveEmptyParts()
{
    QFETCH(QVariant, data);
    QFETCH(int, gifts);
    QFETCH(bool, hasMember);
    QFETCH(bool, hasPost);
    const PersionalInfo info = PersionalInfo::persionalData(data);
    QCOMPARE(info.giftList().size(), gifts);
    QCOMPARE(!info.persionModel().userId().isNull(), hasMember);
    const LastPQModel post = info.lastModel();
    // Whatever the post, its texts are texts (never null) so screens can show them.
    QVERIFY(!post.content().isNull() && !post.headimg().isNull() && !post.imgs().isNull() &&
            !post.nickname().isNull());
    QCOMPARE(post.content(), QString(""));
    // Without a post, id and number default to integer 0 and create_date stays invalid, so a
    // missing time can be told apart from time zero with isValid.
    if (hasPost) {
        QCOMPARE(post.pqId(), QVariant(QStringLiteral("7")));
    } else {
        QCOMPARE(post.pqId(), QVariant(0));
        QCOMPARE(post.number(), QVariant(0));
        QVERIFY(!post.create_date().isValid());
    }
}

// lastPQModel keeps each value's original type. A numeric id stays a non-string variant, a text id
// and number stay QString, and a missing create_date stays invalid rather than becoming 0.
void TestMemberRecords::latestPostKeepsNumbersAsSent()
{
    const LastPQModel asNumbers =
        LastPQModel::lastPQModel(jsonValue(R"({"id": 9, "number": 3, "create_date": 5})"));
    QVERIFY(asNumbers.pqId().typeId() != QMetaType::QString);
    QCOMPARE(asNumbers.pqId().toInt(), 9);
    const LastPQModel asText = LastPQModel::lastPQModel(jsonValue(R"({"id": "9", "number": "3"})"));
    QCOMPARE(asText.pqId(), QVariant(QStringLiteral("9")));
    QCOMPARE(asText.number(), QVariant(QStringLiteral("3")));
    QVERIFY(!asText.create_date().isValid());
}

// Codes 0 to 3 map to four labels. Other numbers, a missing value, empty text and non-numeric text
// all give an empty label, and surrounding spaces are ignored ("padded").
void TestMemberRecords::relationTexts_data()
{
    QTest::addColumn<QString>("relation");
    QTest::addColumn<QString>("text");
    QTest::newRow("0") << "0"
                       << "互粉";
    QTest::newRow("1") << "1"
                       << "关注";
    QTest::newRow("2") << "2"
                       << "粉丝";
    QTest::newRow("3") << "3"
                       << "陌生人";
    QTest::newRow("5") << "5"
                       << "";
    QTest::newRow("-1") << "-1"
                        << "";
    QTest::newRow("padded") << " 2 "
                            << "粉丝";
    QTest::newRow("missing") << QString() << "";
    QTest::newRow("stripped null") << ""
                                   << "";
    QTest::newRow("not a number") << "abc"
                                  << "";
}

// Each code is checked twice: once passed directly, and once read from a member map through
// detailInfoData, which must give the same label. A null relation leaves the key out of the map,
// so the missing-key path is covered too.
void TestMemberRecords::relationTexts()
{
    QFETCH(QString, relation);
    QFETCH(QString, text);
    QCOMPARE(MemberRelation::relationText(relation), text);
    // The relation read from a member record gives the same text.
    QVariantMap member;
    if (!relation.isNull())
        member.insert(QStringLiteral("relation"), relation);
    QCOMPARE(MemberRelation::relationText(PersionalDetailInfo::detailInfoData(member).relation()), text);
}

KORVEL_TEST_MAIN(TestMemberRecords)
#include "tst_member_records.moc"
