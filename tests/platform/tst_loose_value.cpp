/*
 * Checks how LooseValue reads loosely typed record values into text, signed and unsigned integers,
 * and exact digit strings. Each check is a data-driven Qt test: a `_data` function builds named
 * rows of input and expected output, and QTest runs the slot of the same name once per row. Most
 * inputs go through the two JSON helpers, so each value has the QVariant type the JSON reader
 * really produces. Rows that need types JSON never gives, such as unsigned 64-bit values, bytes,
 * NaN or infinity, build their QVariant directly.
 */
#include "platform/LooseValue.h"

#include "support/TestMain.h"

#include <QJsonDocument>
#include <QtTest>
#include <limits>

// Records as the JSON reader hands them over.
static QVariantMap json(const char *text)
{
    // Text that is not a JSON object yields an empty map, because the null document converts to an
    // invalid QVariant and that converts to an empty map.
    return QJsonDocument::fromJson(QByteArray(text)).toVariant().toMap();
}

// For example, "25" becomes {"v":25} and the value under "v" is returned. If the wrapped text
// fails to parse, the map is empty and the result is an invalid QVariant.
static QVariant jsonValue(const char *text)
{
    // Wrap so bare values (null, text, numbers) parse too.
    return json(QByteArray("{\"v\":").append(text).append('}').constData()).value(QStringLiteral("v"));
}

// The test slots are only declared here and defined below. QTest matches each slot with its
// `_data` partner by name.
class TestLooseValue : public QObject
{
    Q_OBJECT
private slots:
    void valuesReadAsTheStrippedCopyWould_data();
    void valuesReadAsTheStrippedCopyWould();
    void textForKeyTellsMissingFromEmpty_data();
    void textForKeyTellsMissingFromEmpty();
    void leadingIntegerReading_data();
    void leadingIntegerReading();
    void unsignedIntegerKeepsItsRange_data();
    void unsignedIntegerKeepsItsRange();
    void wholeNumbersKeepEveryDigit_data();
    void wholeNumbersKeepEveryDigit();
};

void TestLooseValue::valuesReadAsTheStrippedCopyWould_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("text");
    QTest::newRow("text") << jsonValue("\"小美\"") << QStringLiteral("小美");
    QTest::newRow("empty text") << jsonValue("\"\"") << QString("");
    // JSON null, lists, dictionaries and an invalid QVariant all read as empty text, never as a
    // null string.
    QTest::newRow("null") << jsonValue("null") << QString("");
    QTest::newRow("integer") << jsonValue("25") << QStringLiteral("25");
    QTest::newRow("negative") << jsonValue("-3") << QStringLiteral("-3");
    QTest::newRow("milliseconds") << jsonValue("1421225220000") << QStringLiteral("1421225220000");
    // A double with no fraction reads as plain digits with no exponent or ".0", the same text as
    // the integer row above it.
    QTest::newRow("whole double") << QVariant(1421225220000.0) << QStringLiteral("1421225220000");
    QTest::newRow("fraction") << jsonValue("1.5") << QStringLiteral("1.5");
    // Booleans read as "1" and "0", not as "true" and "false".
    QTest::newRow("true") << jsonValue("true") << QStringLiteral("1");
    QTest::newRow("false") << jsonValue("false") << QStringLiteral("0");
    QTest::newRow("list") << jsonValue("[1,2]") << QString("");
    QTest::newRow("dictionary") << jsonValue("{\"a\":1}") << QString("");
    QTest::newRow("nothing") << QVariant() << QString("");
}

void TestLooseValue::valuesReadAsTheStrippedCopyWould()
{
    QFETCH(QVariant, value);
    QFETCH(QString, text);
    const QString read = LooseValue::text(value);
    QCOMPARE(read, text);
    // Even empty results must be non-null. Only textForKey uses a null string, and only for a key
    // that is absent.
    QVERIFY(!read.isNull());
}

void TestLooseValue::textForKeyTellsMissingFromEmpty_data()
{
    QTest::addColumn<QVariantMap>("record");
    QTest::addColumn<QString>("text"); // a null QString: the key was not sent
    QTest::newRow("text") << json(R"({"name": "小美"})") << QStringLiteral("小美");
    QTest::newRow("sent empty") << json(R"({"name": ""})") << QString("");
    QTest::newRow("sent null") << json(R"({"name": null})") << QString("");
    QTest::newRow("number") << json(R"({"name": 25})") << QStringLiteral("25");
    QTest::newRow("dictionary") << json(R"({"name": {"first": "小"}})") << QString("");
    // Only a key that is absent gives a null string. A key sent as null gives empty text.
    QTest::newRow("not sent") << json(R"({"nickname": "小美"})") << QString();
}

void TestLooseValue::textForKeyTellsMissingFromEmpty()
{
    QFETCH(QVariantMap, record);
    QFETCH(QString, text);
    const QString read = LooseValue::textForKey(record, QStringLiteral("name"));
    QCOMPARE(read, text);
    // QCOMPARE treats a null QString and an empty QString as equal, so nullness is checked
    // separately.
    QCOMPARE(read.isNull(), text.isNull());
}

void TestLooseValue::leadingIntegerReading_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<qint64>("integer");
    QTest::newRow("digits") << QVariant("632678400000") << qint64(632678400000);
    // Leading blanks are skipped and the sign is taken. Reading stops at the first non-digit, so "
    // -7x" gives -7.
    QTest::newRow("blanks and sign") << QVariant("  -7x") << qint64(-7);
    QTest::newRow("trailing text") << QVariant("13abc") << qint64(13);
    QTest::newRow("no digits") << QVariant("abc") << qint64(0);
    QTest::newRow("empty") << QVariant("") << qint64(0);
    QTest::newRow("null") << jsonValue("null") << qint64(0);
    QTest::newRow("number") << jsonValue("632678400000") << qint64(632678400000);
    // Doubles are cut toward zero: 12.9 gives 12 and -12.9 gives -12.
    QTest::newRow("double") << QVariant(12.9) << qint64(12);
    QTest::newRow("negative double") << QVariant(-12.9) << qint64(-12);
    QTest::newRow("true") << jsonValue("true") << qint64(1);
    // Digit text beyond the qint64 range is clamped to the nearest limit rather than wrapped.
    QTest::newRow("overflow") << QVariant("99999999999999999999999") << std::numeric_limits<qint64>::max();
    QTest::newRow("underflow") << QVariant("-99999999999999999999999") << std::numeric_limits<qint64>::min();
    QTest::newRow("huge double") << jsonValue("1e300") << std::numeric_limits<qint64>::max();
    // Unsigned values above the qint64 maximum clamp to that maximum.
    QTest::newRow("unsigned past the signed range")
        << QVariant(std::numeric_limits<quint64>::max()) << std::numeric_limits<qint64>::max();
    QTest::newRow("unsigned long past the signed range")
        << QVariant::fromValue(std::numeric_limits<unsigned long>::max())
        << std::numeric_limits<qint64>::max();
    // A list reads as 0 even when it holds a number.
    QTest::newRow("list") << jsonValue("[5]") << qint64(0);
}

void TestLooseValue::leadingIntegerReading()
{
    QFETCH(QVariant, value);
    QFETCH(qint64, integer);
    QCOMPARE(LooseValue::integer(value), integer);
    // Screens hand over a field's text as often as a record's value.
    if (LooseValue::isText(value))
        QCOMPARE(LooseValue::integer(value.toString()), integer);
}

void TestLooseValue::unsignedIntegerKeepsItsRange_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<quint64>("integer");
    // Unlike integer, which clamps the same value (see the row "unsigned past the signed range"),
    // unsignedInteger returns the full quint64 maximum.
    QTest::newRow("unsigned") << QVariant(std::numeric_limits<quint64>::max())
                              << std::numeric_limits<quint64>::max();
    QTest::newRow("unsigned long") << QVariant::fromValue(std::numeric_limits<unsigned long>::max())
                                   << quint64(std::numeric_limits<unsigned long>::max());
    QTest::newRow("text") << QVariant("42abc") << quint64(42);
}

void TestLooseValue::unsignedIntegerKeepsItsRange()
{
    QFETCH(QVariant, value);
    QFETCH(quint64, integer);
    QCOMPARE(LooseValue::unsignedInteger(value), integer);
}

// Ids are compared by these digits: no two whole numbers may read alike,
// however far past 64 bits they lie, and within 64 bits they read as
// `integer` does.
void TestLooseValue::wholeNumbersKeepEveryDigit_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("digits");
    // within64Bits marks the rows whose digits must also equal
    // QString::number(LooseValue::integer(value)). For the other rows integer cannot give those
    // digits, so that second check is skipped.
    QTest::addColumn<bool>("within64Bits");
    QTest::newRow("digits") << QVariant("632678400000") << "632678400000" << true;
    QTest::newRow("blanks, sign, trailing text") << QVariant("  -7x") << "-7" << true;
    // A plus sign and leading zeros are dropped, so "+0042" gives "42". Zero has one spelling:
    // "000" and "-0" both give "0".
    QTest::newRow("leading zeros") << QVariant("+0042") << "42" << true;
    QTest::newRow("zeros only") << QVariant("000") << "0" << true;
    QTest::newRow("negative zero") << QVariant("-0") << "0" << true;
    QTest::newRow("no digits") << QVariant("abc") << "0" << true;
    QTest::newRow("null") << jsonValue("null") << "0" << true;
    QTest::newRow("the largest 64-bit") << QVariant("9223372036854775807") << "9223372036854775807" << true;
    // This is the qint64 maximum plus one, so integer cannot give these digits. wholeNumberText
    // must still keep every digit.
    QTest::newRow("one past it") << QVariant("9223372036854775808") << "9223372036854775808" << false;
    QTest::newRow("an order number") << QVariant("20261215123456789012") << "20261215123456789012" << false;
    QTest::newRow("another past 64 bits")
        << QVariant("30000000000000000000") << "30000000000000000000" << false;
    QTest::newRow("negative past 64 bits")
        << QVariant("-30000000000000000000x") << "-30000000000000000000" << false;
    // A QByteArray of digits is read like text.
    QTest::newRow("bytes") << QVariant(QByteArray("20261215123456789012")) << "20261215123456789012" << false;
    QTest::newRow("double") << QVariant(12.9) << "12" << true;
    QTest::newRow("negative double") << QVariant(-12.9) << "-12" << true;
    QTest::newRow("a fraction of one") << QVariant(-0.5) << "0" << true;
    // The double cannot hold this value exactly. It is written as the exact value of the stored
    // double, 20261215123456790528, not as the decimal literal in the source.
    QTest::newRow("a double past 64 bits, exactly")
        << QVariant(2.0261215123456789e19) << "20261215123456790528" << false;
    // NaN reads as "0". Infinity also reads as "0", but its row is not compared with integer.
    QTest::newRow("NaN") << QVariant(std::numeric_limits<double>::quiet_NaN()) << "0" << true;
    QTest::newRow("infinity") << QVariant(std::numeric_limits<double>::infinity()) << "0" << false;
    QTest::newRow("largest unsigned")
        << QVariant(std::numeric_limits<quint64>::max()) << "18446744073709551615" << false;
    QTest::newRow("true") << jsonValue("true") << "1" << true;
    QTest::newRow("list") << jsonValue("[5]") << "0" << true;
}

void TestLooseValue::wholeNumbersKeepEveryDigit()
{
    QFETCH(QVariant, value);
    QFETCH(QString, digits);
    QFETCH(bool, within64Bits);
    QCOMPARE(LooseValue::wholeNumberText(value), digits);
    // The second comparison runs only for rows inside the signed 64-bit range.
    if (within64Bits)
        QCOMPARE(QString::number(LooseValue::integer(value)), digits);
}

KORVEL_TEST_MAIN(TestLooseValue)
#include "tst_loose_value.moc"
