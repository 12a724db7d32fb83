/*
 * Tests that the current answer pipeline, which turns a response body into a QVariant, cleans
 * HTML-style escapes and real breaks, null-strips records and reads typed values, gives the same
 * results as OldAnswerPipeline and as fixed expectations. Each data-driven slot has a `_data`
 * function that declares columns and rows, and the slot fetches them with QFETCH.
 * compareWithBefore is the shared check: it reads one body through JsonHandler, through the old
 * pipeline and, for valid UTF-8, through JsonReader's one-pass reader, and requires
 * OldAnswerPipeline::identical to hold. Fixture bodies under the backend answers directory are
 * checked unchanged and again after seeded random damage. The last slots cover form encoding,
 * clean-up of XML-wrapped text and text measurement.
 */
#include "net/BBExtensions.h"
#include "net/Common.h"
#include "net/Form.h"
#include "net/JsonHandler.h"
#include "net/JsonReader.h"
#include "platform/LooseValue.h"
#include "support/TestMain.h"

#include "OldAnswerPipeline.h"

#include <QDirIterator>
#include <QJsonDocument>
#include <QRandomGenerator>
#include <QStringDecoder>
#include <limits>

// Registering the getter function type lets typedGetters_data put lambdas in a data column and
// lets typedGetters QFETCH them back.
Q_DECLARE_METATYPE(std::function<QVariant(const QVariantMap &)>)

class TestAnswerPipeline : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void cleanUp_data();
    void cleanUp();
    void answerFromBody_data();
    void answerFromBody();
    void sameAnswersAsBefore_data();
    void sameAnswersAsBefore();
    void wholeNumbersPastSixtyFourBitsKeepTheirDigits_data();
    void wholeNumbersPastSixtyFourBitsKeepTheirDigits();
    void textsAreCleanedInOnePass_data();
    void textsAreCleanedInOnePass();
    void sameRecordsAsBeforeOverTheFixtureWorld();
    void sameAnswersAsBeforeOnDamagedFixtures();
    void utf8CheckAgreesWithTheTextDecoder();
    void nullStrip();
    void nullStripOfWhatIsNoDictionary_data();
    void nullStripOfWhatIsNoDictionary();
    void typedGetters_data();
    void typedGetters();
    void formEncoding();
    void dotNetText();
    void textSize();
};

// Each row pairs a raw text with its expected cleaned text, and all three clean-up entry points
// must produce it. The rows pin down a single pass: "&amp;lt;" ends as "&lt;" rather than "<", yet
// "&amp;nbsp;" ends as a blank. Real \r, \n and \t are dropped while a literal backslash-n pair
// stays. Upper-case escapes and escapes without a semicolon are left as they are.
void TestAnswerPipeline::cleanUp_data()
{
    QTest::addColumn<QString>("raw");
    QTest::addColumn<QString>("cleaned");
    QTest::newRow("tag name") << "&lt;b&gt;bold&lt;/b&gt;"
                              << "<b>bold</b>";
    QTest::newRow("double-escaped lt stays escaped once") << "&amp;lt;"
                                                          << "&lt;";
    QTest::newRow("double-escaped nbsp ends as a blank") << "a&amp;nbsp;b"
                                                         << "a b";
    QTest::newRow("nbsp") << "a&nbsp;b"
                          << "a b";
    QTest::newRow("amp once") << "&amp;amp;"
                              << "&amp;";
    QTest::newRow("real breaks and tabs go") << "a\r\nb\tc\nd"
                                             << "abcd";
    QTest::newRow("escaped break untouched") << "a\\nb"
                                             << "a\\nb";
    QTest::newRow("empty") << ""
                           << "";
    QTest::newRow("doubly escaped nbsp alone") << "&amp;nbsp;"
                                               << " ";
    QTest::newRow("escaped tag") << "&lt;b&gt;"
                                 << "<b>";
    QTest::newRow("doubly escaped tag stays escaped once") << "&amp;lt;b&amp;gt;"
                                                           << "&lt;b&gt;";
    QTest::newRow("trebly escaped nbsp") << "&amp;amp;nbsp;"
                                         << "&amp;nbsp;";
    // Traced: the first "&amp;" gives "&", and the following "&amp;nbsp;" is a doubly escaped
    // blank that gives " ", so the result is "& ".
    QTest::newRow("amp before a doubly escaped nbsp") << "&amp;&amp;nbsp;"
                                                      << "& ";
    QTest::newRow("bare ampersands around escapes") << "&&lt;&&gt;&"
                                                    << "&<&>&";
    QTest::newRow("escape at the start") << "&lt;x"
                                         << "<x";
    QTest::newRow("escape at the end") << "x&gt;"
                                       << "x>";
    QTest::newRow("nbsp at the end") << "x&nbsp;"
                                     << "x ";
    QTest::newRow("lone ampersand") << "&"
                                    << "&";
    // A cut escape with no semicolon is kept as it stands, but a complete "&amp;" in front of a
    // cut nbsp still decodes, giving "&nbsp".
    QTest::newRow("cut escape at the end") << "a&amp"
                                           << "a&amp";
    QTest::newRow("cut nbsp after amp") << "&amp;nbsp"
                                        << "&nbsp";
    QTest::newRow("amp at the end") << "tail &amp;"
                                    << "tail &";
    // Breaks count as removed before escapes are matched, so "&l\nt;" still decodes to "<", and a
    // tab inside "&amp;" works the same way.
    QTest::newRow("escape split by a line break") << "&l\nt;"
                                                  << "<";
    QTest::newRow("doubly escaped nbsp split by breaks") << "&amp;\r\nnbsp;"
                                                         << " ";
    QTest::newRow("amp split by a tab") << "&am\tp;lt;"
                                        << "&lt;";
    QTest::newRow("upper case is no escape") << "&LT;&Amp;"
                                             << "&LT;&Amp;";
    QTest::newRow("missing semicolon") << "&ltb&nbspc"
                                       << "&ltb&nbspc";
    QTest::newRow("chinese around escapes") << "你&lt;好&gt;&nbsp;世界&amp;"
                                            << "你<好> 世界&";
}

void TestAnswerPipeline::cleanUp()
{
    QFETCH(QString, raw);
    QFETCH(QString, cleaned);
    QCOMPARE(ignoreHTMLSpecialString(raw), cleaned);
    QCOMPARE(OldAnswerPipeline::ignoreHTMLSpecialString(raw), cleaned);
    // The byte version is compared on UTF-8 encodings, so the Chinese row also checks that
    // multi-byte characters around escapes pass through unchanged.
    QCOMPARE(ignoreHTMLSpecialBytes(raw.toUtf8()), cleaned.toUtf8());
}

// An empty expectedJson means answerFromBody must return an invalid QVariant. Only a top-level
// object or list counts as an answer; bare scalars, null, HTML, syntax errors and malformed or
// truncated UTF-8 all give nothing.
void TestAnswerPipeline::answerFromBody_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QByteArray>("expectedJson"); // empty: nothing

    QTest::newRow("envelope") << QByteArray(R"({"status":1,"data":{"id":10001},"msg":"ok"})")
                              << QByteArray(R"({"status":1,"data":{"id":10001},"msg":"ok"})");
    QTest::newRow("top-level list") << QByteArray("[1,2]") << QByteArray("[1,2]");
    QTest::newRow("escapes cleaned inside texts")
        << QByteArray(R"({"msg":"&lt;a&gt; &amp;lt; x&amp;nbsp;y"})")
        << QByteArray(R"({"msg":"<a> &lt; x y"})");
    // A raw line break inside a string is not valid JSON, but the clean-up removes it before
    // parsing, so the pieces of text run together.
    QTest::newRow("real line break inside a text runs together")
        << QByteArray("{\"msg\":\"line1\nline2\ttab\"}") << QByteArray(R"({"msg":"line1line2tab"})");
    QTest::newRow("escaped line break decodes")
        << QByteArray(R"({"msg":"a\nb"})") << QByteArray(R"({"msg":"a\nb"})");
    QTest::newRow("chinese") << QByteArray(R"({"msg":"登录成功"})") << QByteArray(R"({"msg":"登录成功"})");
    // This id is 2^53 + 1, which a double cannot hold, so the row only passes if the id stays an
    // exact integer and matches QJsonDocument's reading.
    QTest::newRow("64-bit id exact") << QByteArray(R"({"id":9007199254740993})")
                                     << QByteArray(R"({"id":9007199254740993})");
    QTest::newRow("bare number") << QByteArray("1") << QByteArray();
    QTest::newRow("bare text") << QByteArray("\"ok\"") << QByteArray();
    QTest::newRow("null") << QByteArray("null") << QByteArray();
    QTest::newRow("empty body") << QByteArray() << QByteArray();
    QTest::newRow("html page") << QByteArray("<html><body>404</body></html>") << QByteArray();
    QTest::newRow("syntax error") << QByteArray(R"({"status":1,)") << QByteArray();
    QTest::newRow("invalid utf-8") << QByteArray("{\"msg\":\"\xC3\x28\"}") << QByteArray();
    QTest::newRow("truncated utf-8") << QByteArray("{\"msg\":\"\xE4\xB8\"}") << QByteArray();
}

void TestAnswerPipeline::answerFromBody()
{
    QFETCH(QByteArray, body);
    QFETCH(QByteArray, expectedJson);
    const QVariant answer = JsonHandler::answerFromBody(body);
    if (expectedJson.isEmpty()) {
        QVERIFY(!answer.isValid());
        return;
    }
    QCOMPARE(answer, QJsonDocument::fromJson(expectedJson).toVariant());
}

namespace {

// Builds a bracket nesting of the given depth; for example nested(3, '[', ']') gives "[[[]]]".
QByteArray nested(int depth, char open, char close)
{
    return QByteArray(depth, open) + QByteArray(depth, close);
}

QString shown(const QByteArray &body)
{
    // Keeps the first 120 bytes and percent-encodes everything except blanks and JSON punctuation,
    // so failure messages stay readable even for damaged or non-UTF-8 bodies.
    return QString::fromLatin1(body.left(120).toPercentEncoding(" {}[]\":,.-+"));
}

// The pipeline against the old one; and its one-pass reading on its own,
// which may refuse more (the pipeline then cleans the whole answer first) but
// must never give anything else.
void compareWithBefore(const QByteArray &body, bool mustReadInOnePass = false)
{
    const QVariant now = JsonHandler::answerFromBody(body);
    const QVariant before = OldAnswerPipeline::answerFromBody(body);
    QString where;
    QVERIFY2(OldAnswerPipeline::identical(now, before, &where),
             qPrintable(QStringLiteral("%1 for %2").arg(where, shown(body))));
    // The one-pass reader is tried only on valid UTF-8, so invalid bodies are checked through the
    // full pipeline alone.
    if (!body.isValidUtf8())
        return;
    // A single leading byte-order mark is sliced off first, as text decoding would drop it. A
    // second mark stays for the reader to deal with.
    const QVariant onePass =
        JsonReader::readUncleanedAnswer(body.startsWith("\xEF\xBB\xBF") ? body.sliced(3) : body);
    // An invalid one-pass result is allowed unless mustReadInOnePass is set, because the pipeline
    // can still clean the whole answer and read it again. A valid one-pass result must always
    // match the old answer.
    if (onePass.isValid() || mustReadInOnePass)
        QVERIFY2(OldAnswerPipeline::identical(onePass, before, &where),
                 qPrintable(QStringLiteral("one pass: %1 for %2").arg(where, shown(body))));
}

// Every map of the answer, as a screen reaches it.
void forEachMap(const QVariant &v, const std::function<void(const QVariant &)> &visit)
{
    // Walks depth first, visiting each map before its children. Lists are recursed into but never
    // passed to visit, and scalars are ignored.
    if (v.typeId() == QMetaType::QVariantMap) {
        visit(v);
        for (const QVariant &child : v.toMap())
            forEachMap(child, visit);
    } else if (v.typeId() == QMetaType::QVariantList) {
        for (const QVariant &child : v.toList())
            forEachMap(child, visit);
    }
}

// Collects every *.json file under the answers directory, including subdirectories. A file that
// fails to open is skipped without notice, which is why callers check for an empty list.
QList<QByteArray> fixtureBodies()
{
    QList<QByteArray> bodies;
    QDirIterator it(QStringLiteral(KORVEL_TEST_BACKEND_DIR "/answers"), {"*.json"}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile f(it.next());
        if (f.open(QIODevice::ReadOnly))
            bodies.append(f.readAll());
    }
    return bodies;
}

} // namespace

// Each row is just a body compared through compareWithBefore, so no expected value is needed. The
// rows aim at places where the two readers could split: byte-order marks, numbers at and beyond
// the 64-bit and double limits, short literals, string escapes, malformed structure, nesting
// depth, clean-up interactions and UTF-8 edge cases.
void TestAnswerPipeline::sameAnswersAsBefore_data()
{
    QTest::addColumn<QByteArray>("body");
    const auto row = [](const char *name, const QByteArray &body) { QTest::newRow(name) << body; };
    // Byte-order marks: text decoding drops one at the very start, the JSON reader one more.
    row("bom", "\xEF\xBB\xBF{\"a\":1}");
    row("two boms", "\xEF\xBB\xBF\xEF\xBB\xBF{\"a\":1}");
    row("bom after a line break", "\n\xEF\xBB\xBF{\"a\":1}");
    row("bom alone", "\xEF\xBB\xBF");
    row("two boms and a short list", "\xEF\xBB\xBF\xEF\xBB\xBF[]");
    row("bom at the end", "[]\xEF\xBB\xBF");
    // Numbers.
    for (const char *n : {"0",
                          "-0",
                          "-0.0",
                          "2.0",
                          "2.50",
                          "1e3",
                          "1E+3",
                          "1e-3",
                          "1.",
                          ".5",
                          "-.5",
                          "-",
                          "1e",
                          "01",
                          "00",
                          "-01",
                          "9223372036854775807",
                          "9223372036854775808",
                          "-9223372036854775808",
                          "-9223372036854775809",
                          "9223372036854775807.0",
                          "-9223372036854775808.0",
                          "123456789012345678",
                          "1234567890123456789",
                          "1e400",
                          "-1e400",
                          "1e-400",
                          "4.9e-324",
                          "0.1",
                          "39.9087",
                          "1.7976931348623157e308",
                          "18446744073709551616",
                          "1e18",
                          "1e19",
                          "+1",
                          "1.5e+2",
                          "0e0",
                          "1.000000000000000000001",
                          "9007199254740993.0"})
        QTest::newRow(qPrintable(QStringLiteral("number %1").arg(n))) << QByteArray("[") + n + "]";
    // A number cut off by the end of input, or followed by a letter, tests where number scanning
    // stops.
    row("number at the end", "[1");
    row("number then a letter", "[1x]");
    // Literals, with the reader's length rule.
    for (const char *v :
         {"[null]", "[nul]", "[null", "[true]", "[tru]", "[true", "[false]", "[fals]", "[false", "[nullx]",
          "[ null ]", "{\"a\":null}", "{\"a\":nul}", "[true,false,null]", "[NULL]"})
        QTest::newRow(v) << QByteArray(v);
    // Strings and their escapes.
    row("unicode escapes", R"(["\u4e2d\u6587"])");
    row("lone high surrogate", R"(["\ud800"])");
    row("surrogate pair", R"(["\ud83d\ude00"])");
    row("short unicode escape", R"(["\u12"])");
    row("bad hex", R"(["\uzzzz"])");
    row("lenient escapes", R"(["\a\q\/\"\\"])");
    row("escaped multi-byte lead", "[\"\\\xC3\xA9\"]");
    row("backslash at the end", "[\"\\");
    row("unterminated string", "[\"abc");
    row("string at the very end", "[\"abc\"");
    row("control character", "[\"a\x01z\"]");
    row("nul character", QByteArray("[\"a\0z\"]", 7));
    row("escaped key", R"({"a\u0062":1})");
    row("duplicate keys", R"({"a":1,"a":2})");
    row("duplicate keys apart", R"({"a":1,"b":2,"a":3})");
    row("unsorted keys", R"({"b":1,"a":2,"c":{"z":0,"y":[]}})");
    row("chinese keys", R"({"中":1,"a":2,"文":"字"})");
    row("keys across the surrogate range", "{\"\xEE\x80\x80\":1,\"\xF0\x9F\x98\x80\":2}");
    row("empty key", R"({"":1})");
    // Structure.
    for (const char *v : {"[]",         "{}",    "[ ]",    "{ }",       "[,]",      "[1,]",
                          "{\"a\":1,}", "{,}",   "[1 2]",  "{\"a\" 1}", "{\"a\":}", "{\"a\"}",
                          "[]x",        "[] ",   "  []  ", "x[]",       "[[[]]]",   "{\"a\":[{\"b\":{}}]}",
                          "[\"a\":1]",  "{1:2}", "[}",     "{]",        "[[]",      "[]]",
                          "{\"a\":1}}"})
        QTest::newRow(v) << QByteArray(v);
    // The list rows sit on either side of 1024 levels, so the readers must agree just inside and
    // just past a nesting limit.
    row("deepest lists", nested(1024, '[', ']'));
    row("too deep lists", nested(1025, '[', ']'));
    // 1023 object levels plus the inner list make 1024 levels, and 1024 plus the list make 1025,
    // matching the two list rows above.
    row("deep objects", QByteArray("{\"a\":").repeated(1023) + "[]" + QByteArray("}").repeated(1023));
    row("too deep objects", QByteArray("{\"a\":").repeated(1024) + "[]" + QByteArray("}").repeated(1024));
    // What the clean-up does to the text before it is read.
    row("escapes in a text", R"({"a":"&lt;&gt;&amp;&nbsp;"})");
    row("escaped quotes stay escaped", "{&quot;a&quot;:1}");
    row("escaped page", "&lt;html&gt;");
    row("escape after the document", R"({"a":"x"}&lt;)");
    row("escaped slash inside a tag", R"(["&lt;\/b&gt;"])");
    row("escape turning into a quote", R"(["&amp;quot;"])");
    row("breaks between tokens", "[\n1,\r\n2\t]");
    row("break inside a text", "[\"a\nb\"]");
    row("backslash before a break", "[\"\\\nn\"]");
    row("ampersand before a backslash", "[\"&\\u0026lt;\"]");
    row("escaped blank between values", "[1,&nbsp;2]");
    row("doubly escaped blank after a value", "[1&amp;nbsp;]");
    row("escaped blank after a text", "{\"a\":\"x\"&nbsp;}");
    row("break inside a literal", "{\"a\":tr\nue}");
    row("break inside a number", "[1\n2]");
    row("break inside an exponent", "[1e\r\n5]");
    row("backslash, break, two quotes", "[\"a\\\n\"\"]");
    row("escaped ampersand escape", "[\"\\&amp;\"]");
    row("backslash before an escaped tag", "[\"\\&lt;b&gt;\"]");
    row("escapes in a key", "{\"k&amp;ey\":1,\"k&lt;\":2}");
    row("break in a key", "{\"k\ney\":1,\"key\":2}");
    row("ampersand closing a text", "[\"a&\",\"&amp\"]");
    row("escape right after a text", "[\"&amp;\"&nbsp;]");
    row("unicode escape split by a break", "[\"\\u00\n41\"]");
    // UTF-8.
    row("cut sequence", "[\"\xC3\"]");
    row("encoded surrogate", "[\"\xED\xA0\x80\"]");
    row("beyond the last code point", "[\"\xF4\x90\x80\x80\"]");
    row("overlong nul", "[\"\xC0\x80\"]");
    row("noncharacter", "[\"\xEF\xBF\xBE\"]");
    row("emoji", "[\"\xF0\x9F\x98\x80\"]");
    row("break inside a sequence", "[\"\xE4\xB8\n\xAD\"]");
    row("bad byte first", "\xFF[]");
    row("letter outside a text", "[\xC3\xA9]");
    row("no-break space after the document", "[1]\xC2\xA0");
    // Not a document.
    for (const char *v : {"1", "\"x\"", "null", "true", " ", "\n\t", "[", "{"})
        QTest::newRow(qPrintable(QStringLiteral("bare %1").arg(QString::fromLatin1(v).toHtmlEscaped())))
            << QByteArray(v);
    row("empty", QByteArray());
}

void TestAnswerPipeline::sameAnswersAsBefore()
{
    QFETCH(QByteArray, body);
    compareWithBefore(body);
}

// Integers outside qint64 are expected back as a QString of their digits. Integers inside qint64
// stay qint64, and any value with a fraction or exponent becomes a double.
void TestAnswerPipeline::wholeNumbersPastSixtyFourBitsKeepTheirDigits_data()
{
    QTest::addColumn<QByteArray>("number");
    QTest::addColumn<QVariant>("read");
    QTest::addColumn<QString>("text"); // as a screen reads it from the record
    const auto kept = [](const char *digits) {
        QTest::newRow(digits) << QByteArray(digits) << QVariant(QString::fromLatin1(digits))
                              << QString::fromLatin1(digits);
    };
    kept("9223372036854775808");
    kept("-9223372036854775809");
    kept("18446744073709551616");
    kept("20261215123456789012");
    kept("-20261215123456789012");
    kept("123456789012345678901234567890123456789012345678901234567890");
    // What 64 bits hold stays a number, and so does anything with a fraction
    // or an exponent, whatever its size.
    QTest::newRow("the last 64-bit number")
        << QByteArray("9223372036854775807") << QVariant(std::numeric_limits<qint64>::max())
        << "9223372036854775807";
    QTest::newRow("the lowest 64-bit number")
        << QByteArray("-9223372036854775808") << QVariant(std::numeric_limits<qint64>::min())
        << "-9223372036854775808";
    // As a double the value keeps only about 17 significant digits, so its text form is
    // "20261215123456790000" rather than the original digits.
    QTest::newRow("past 64 bits with a fraction")
        << QByteArray("20261215123456789012.0") << QVariant(20261215123456789012.0) << "20261215123456790000";
    QTest::newRow("past 64 bits with an exponent")
        << QByteArray("2026121512345678901200e-2") << QVariant(20261215123456789012.0)
        << "20261215123456790000";
}

void TestAnswerPipeline::wholeNumbersPastSixtyFourBitsKeepTheirDigits()
{
    QFETCH(QByteArray, number);
    QFETCH(QVariant, read);
    QFETCH(QString, text);
    // The number appears both as an object value and as a list element, so both places are checked
    // against the same expectation.
    const QByteArray body = R"({"status":1,"data":)" + number + R"(,"list":[)" + number + "]}";
    // QJsonDocument's reading is the numeric reference: whatever type the new readers return,
    // LooseValue must turn it into the same double and integer.
    const QVariant before = QJsonDocument::fromJson(body).toVariant().toMap().value("data");
    // The full pipeline, the reader on a cleaned answer and the reader before clean-up must all
    // return the same value and type.
    const QList<QPair<const char *, QVariant>> readings = {
        {"the answer", JsonHandler::answerFromBody(body)},
        {"a cleaned answer", JsonReader::read(body)},
        {"an answer before its clean-up", JsonReader::readUncleanedAnswer(body)}};
    for (const auto &[how, answer] : readings) {
        const QVariantMap map = answer.toMap();
        for (const QVariant &value : {map.value("data"), map.value("list").toList().value(0)}) {
            // Type and value are checked separately, so a row that expects digit text fails if a
            // number comes back instead, and the other way round.
            QVERIFY2(value.typeId() == read.typeId() && value == read,
                     qPrintable(QStringLiteral("%1: %2").arg(how, value.toString())));
            // Read as a number, it is what it always was.
            QCOMPARE(LooseValue::real(value), before.toDouble());
            QCOMPARE(LooseValue::integer(value), LooseValue::integer(before));
        }
        // Both the null-stripping copy and LooseValue::textForKey must give the expected text,
        // including the rounded text for large doubles.
        QCOMPARE(dictionaryIngoreNullWithDictionary(answer).value("data").toString(), text);
        QCOMPARE(LooseValue::textForKey(map, "data"), text);
    }
}

// Every row must be readable by the old pipeline, which the slot checks first, and must also be
// read by the one-pass reader itself, since the slot passes mustReadInOnePass as true.
void TestAnswerPipeline::textsAreCleanedInOnePass_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::newRow("escapes") << QByteArray(R"({"a":"&lt;b&gt;&amp;lt;&amp;nbsp;x&nbsp;"})");
    QTest::newRow("breaks") << QByteArray("{\"a\":\"li\r\nne\t\",\n\"b\":[1,\n2]}");
    // In C these escapes give four backslashes, which JSON reads as two, followed by a real break
    // that the clean-up removes. The reader must pair backslashes correctly to know the string is
    // still open.
    QTest::newRow("escaped backslash before a break") << QByteArray("[\"a\\\\\\\\\n\",1]");
    QTest::newRow("backslash, break, escaped quote") << QByteArray("[\"a\\\\\n\\\"b\"]");
    // Only after "&amp;" and the tab are cleaned do the backslashes and "u0041" form their final
    // escapes, so the one-pass reader must clean while it scans.
    QTest::newRow("escape made whole by the clean-up") << QByteArray("[\"\\\\&amp;\",\"\\\\u00\t41\"]");
    QTest::newRow("cleaned key") << QByteArray("{\"k&amp;\ney\":\"v\"}");
    QTest::newRow("lone ampersands") << QByteArray(R"(["&","a&","&amp","& ;"])");
}

void TestAnswerPipeline::textsAreCleanedInOnePass()
{
    QFETCH(QByteArray, body);
    QVERIFY(OldAnswerPipeline::answerFromBody(body).isValid());
    compareWithBefore(body, true);
}

void TestAnswerPipeline::sameRecordsAsBeforeOverTheFixtureWorld()
{
    const QList<QByteArray> bodies = fixtureBodies();
    QVERIFY(!bodies.isEmpty());
    for (const QByteArray &body : bodies) {
        // Well-formed answers, all read in one pass.
        compareWithBefore(body, true);
        // Stops at the first failing body so one bad fixture does not flood the log with repeated
        // failures.
        if (QTest::currentTestFailed())
            return;
        // Every record as a screen reads it, after the null-stripping copy.
        forEachMap(JsonHandler::answerFromBody(body), [](const QVariant &map) {
            QString where;
            QVERIFY2(OldAnswerPipeline::identical(dictionaryIngoreNullWithDictionary(map),
                                                  OldAnswerPipeline::dictionaryIngoreNullWithDictionary(map),
                                                  &where),
                     qPrintable(where));
        });
    }
}

void TestAnswerPipeline::sameAnswersAsBeforeOnDamagedFixtures()
{
    // Fixture answers with random damage of the kinds that matter to the
    // pipeline: escapes, breaks, quotes, brackets, cut UTF-8, numbers.
    const QList<QByteArray> pieces = {
        "&amp;", "&lt;", "&gt;", "&nbsp;", "&", "\\", "\"", "\n", "\t", "\xC3", "\xE4", "\xB8",         "{",
        "[",     "]",    "}",    ",",      ":", "0",  "-",  "e",  ".",  "null", "\\u",  "\xEF\xBB\xBF", " "};
    // A fixed seed makes the damage repeat identically on every run, so a failure can be
    // reproduced.
    QRandomGenerator random(20261213);
    const QList<QByteArray> bodies = fixtureBodies();
    // Runs 40 rounds over every fixture, with 1 to 3 edits per body. Each edit either removes 1 to
    // 4 bytes, inserts a piece, truncates, or overwrites one byte.
    for (int round = 0; round < 40; ++round) {
        // The body is taken by value, so edits start again from the clean fixture each round and
        // never pile up.
        for (QByteArray body : bodies) {
            // The loop stops once the body is empty, because no position can be drawn from it.
            for (int edits = 1 + random.bounded(3); edits > 0 && !body.isEmpty(); --edits) {
                const qsizetype at = random.bounded(body.size());
                switch (random.bounded(4)) {
                case 0:
                    body.remove(at, 1 + random.bounded(4));
                    break;
                case 1:
                    body.insert(at, pieces.at(random.bounded(pieces.size())));
                    break;
                case 2:
                    body.truncate(at);
                    break;
                default:
                    // An overwrite uses only a piece's first byte, so multi-byte pieces contribute
                    // their lead byte alone, for example 0xEF from the byte-order mark.
                    body[at] = pieces.at(random.bounded(pieces.size())).at(0);
                    break;
                }
            }
            compareWithBefore(body);
            if (QTest::currentTestFailed())
                return;
        }
    }
}

// Tries every lead byte, followed by 0, 1, 2 or 3 bytes taken from a tail set of 69 bytes.
// Three-byte checks run only for leads from 0xE0, and four-byte checks only for leads from 0xF0,
// using three fourth bytes.
void TestAnswerPipeline::utf8CheckAgreesWithTheTextDecoder()
{
    // The pipeline checks UTF-8 with QByteArray::isValidUtf8 where it used to
    // decode with QStringDecoder: every short sequence must get the same verdict.
    const auto decoderAccepts = [](const QByteArray &bytes) {
        // Stateless makes the decoder report a sequence cut off at the end as an error rather than
        // keep it for more input, which matches isValidUtf8's verdict on cut sequences.
        QStringDecoder decoder(QStringDecoder::Utf8, QStringConverter::Flag::Stateless);
        const QString text = decoder.decode(bytes);
        Q_UNUSED(text);
        return !decoder.hasError();
    };
    const auto check = [&](std::initializer_list<char> chars) {
        const QByteArray bytes(chars.begin(), qsizetype(chars.size()));
        if (bytes.isValidUtf8() != decoderAccepts(bytes))
            QFAIL(qPrintable("verdicts differ on " + bytes.toHex(' ')));
    };
    // The length is given explicitly so the leading NUL byte is kept. These five bytes are the
    // tails that are not continuation bytes, and the loop below adds every continuation byte from
    // 0x80 to 0xBF.
    QByteArray tails("\x00\x41\x7F\xC0\xFF", 5);
    for (int b = 0x80; b <= 0xBF; ++b)
        tails.append(char(b));
    for (int lead = 0; lead < 256; ++lead) {
        const char l = char(lead);
        check({l});
        for (char a : tails) {
            check({l, a});
            // Leads below 0xE0 cannot start a sequence longer than two bytes, so longer checks are
            // skipped for them.
            if (lead < 0xE0)
                continue;
            for (char b : tails) {
                check({l, a, b});
                if (lead >= 0xF0)
                    for (char c : {'\x80', '\xBF', '\x41'})
                        check({l, a, b, c});
            }
        }
        // QFAIL inside the lambda returns only from the lambda, so the failure is checked after
        // each lead to end the test.
        if (QTest::currentTestFailed())
            return;
    }
}

// The top-level null becomes an empty text, numbers and booleans become their text ("1" and "0"
// for true and false), and the keys stay the same. Nested maps and lists are copied as they are.
void TestAnswerPipeline::nullStrip()
{
    const QVariant answer = JsonHandler::JSONValue(
        R"({"a":null,"b":5,"c":true,"d":{"x":null,"y":7},"e":[null,1],"f":"text","g":false,"h":2.5,"i":-12})");
    const QVariantMap in = answer.toMap();
    const QVariantMap out = dictionaryIngoreNullWithDictionary(answer);
    QCOMPARE(out.keys(), in.keys());
    QCOMPARE(out.value("a"), QVariant(QStringLiteral("")));
    // The value must be an empty string, not a null one. formEncoding shows that a null QString is
    // dropped from a form while an empty one is sent.
    QVERIFY(!out.value("a").toString().isNull()); // an empty text, so it is sent as a field
    QCOMPARE(out.value("b"), QVariant(QStringLiteral("5")));
    QCOMPARE(out.value("c"), QVariant(QStringLiteral("1")));
    QCOMPARE(out.value("g"), QVariant(QStringLiteral("0")));
    QCOMPARE(out.value("h"), QVariant(QStringLiteral("2.5")));
    QCOMPARE(out.value("i"), QVariant(QStringLiteral("-12")));
    QCOMPARE(out.value("f"), QVariant(QStringLiteral("text")));
    // Nested records come over as they were, their nulls and numbers included.
    QCOMPARE(out.value("d"), in.value("d"));
    QCOMPARE(out.value("d").toMap().value("x").typeId(), int(QMetaType::Nullptr));
    QCOMPARE(out.value("e"), in.value("e"));
}

// Any input that is not a map gives an empty map, and reading "status" from it falls back to 0.
void TestAnswerPipeline::nullStripOfWhatIsNoDictionary_data()
{
    QTest::addColumn<QVariant>("input");
    QTest::newRow("nothing") << QVariant();
    QTest::newRow("null") << QVariant::fromValue(nullptr);
    QTest::newRow("list") << QVariant(QVariantList{1, 2});
    QTest::newRow("text") << QVariant(QStringLiteral("{}"));
    QTest::newRow("number") << QVariant(1);
}

void TestAnswerPipeline::nullStripOfWhatIsNoDictionary()
{
    QFETCH(QVariant, input);
    const QVariantMap out = dictionaryIngoreNullWithDictionary(input);
    QVERIFY(out.isEmpty());
    QCOMPARE(integerForKey(out, "status"), 0);
}

void TestAnswerPipeline::typedGetters_data()
{
    using Getter = std::function<QVariant(const QVariantMap &)>;
    // An invalid stored value means the key is not inserted at all, which is different from the
    // row that stores a null.
    QTest::addColumn<QVariant>("stored"); // invalid: key absent
    QTest::addColumn<Getter>("getter");
    QTest::addColumn<QVariant>("expected");

    const Getter integer = [](const QVariantMap &d) { return QVariant(integerForKey(d, "k")); };
    const Getter longLong = [](const QVariantMap &d) { return QVariant(longLongForKey(d, "k")); };
    const Getter boolean = [](const QVariantMap &d) { return QVariant(boolForKey(d, "k")); };
    const Getter dbl = [](const QVariantMap &d) { return QVariant(doubleForKey(d, "k")); };
    const Getter flt = [](const QVariantMap &d) { return QVariant(CGFloatForKey(d, "k")); };
    const Getter uchar8 = [](const QVariantMap &d) { return QVariant(uint(unsignedCharForKey(d, "k"))); };
    const Getter rect = [](const QVariantMap &d) { return QVariant(CGRectForKey(d, "k")); };

    QTest::newRow("int from text") << QVariant("42") << integer << QVariant(42);
    // Leading blanks are skipped and parsing stops at the first non-digit, so " 12abc" gives 12,
    // while "abc" gives 0.
    QTest::newRow("int from leading digits") << QVariant(" 12abc") << integer << QVariant(12);
    QTest::newRow("int from words") << QVariant("abc") << integer << QVariant(0);
    // A double is truncated toward zero: 3.7 gives 3.
    QTest::newRow("int from double") << QVariant(3.7) << integer << QVariant(3);
    QTest::newRow("int absent") << QVariant() << integer << QVariant(0);
    QTest::newRow("int from null") << QVariant::fromValue(nullptr) << integer << QVariant(0);
    QTest::newRow("int from a list") << QVariant(QVariantList{1}) << integer << QVariant(0);
    QTest::newRow("long long exact") << QVariant("9007199254740993") << longLong
                                     << QVariant(qint64(9007199254740993LL));
    QTest::newRow("bool YES") << QVariant("YES") << boolean << QVariant(true);
    QTest::newRow("bool true") << QVariant("true") << boolean << QVariant(true);
    QTest::newRow("bool 0") << QVariant("0") << boolean << QVariant(false);
    // "007" is true while "0" is false, so the whole text is considered and not only its first
    // character.
    QTest::newRow("bool 007") << QVariant("007") << boolean << QVariant(true);
    QTest::newRow("bool no") << QVariant("no") << boolean << QVariant(false);
    QTest::newRow("bool number") << QVariant(2) << boolean << QVariant(true);
    QTest::newRow("bool absent") << QVariant() << boolean << QVariant(false);
    QTest::newRow("double from text") << QVariant("39.9087abc") << dbl << QVariant(39.9087);
    QTest::newRow("double exponent") << QVariant("1e3") << dbl << QVariant(1000.0);
    QTest::newRow("CGFloat") << QVariant("1.5") << flt << QVariant(1.5f);
    // 257 does not fit in eight bits, so it wraps to 257 - 256 = 1.
    QTest::newRow("unsigned char wraps") << QVariant(257) << uchar8 << QVariant(1u);
    QTest::newRow("rect") << QVariant(QRectF(1, 2, 3, 4)) << rect << QVariant(QRectF(1, 2, 3, 4));
    QTest::newRow("rect absent") << QVariant() << rect << QVariant(QRectF());
}

void TestAnswerPipeline::typedGetters()
{
    using Getter = std::function<QVariant(const QVariantMap &)>;
    QFETCH(QVariant, stored);
    QFETCH(Getter, getter);
    QFETCH(QVariant, expected);
    QVariantMap d;
    if (stored.isValid())
        d.insert("k", stored);
    QCOMPARE(getter(d), expected);
}

void TestAnswerPipeline::formEncoding()
{
    Form form;
    // The expected encoding shows the UTF-8 bytes of the Chinese characters as %XX, the blank as
    // %20 and "+", "&", "=", "/", "?" and "%" all escaped.
    form.set("name", QStringLiteral("张三 +1&x=y"));
    form.set("absent", QString());
    form.set("empty", QStringLiteral(""));
    form.set("sign", QStringLiteral("a+b/c?d%"));
    // Only three fields are kept, because "absent" was set to a null QString. The empty text
    // stays, and fields keep the order in which they were set.
    QCOMPARE(form.fields().size(), 3);
    QCOMPARE(form.urlEncoded(),
             QByteArray("name=%E5%BC%A0%E4%B8%89%20%2B1%26x%3Dy&empty=&sign=a%2Bb%2Fc%3Fd%25"));
    QCOMPARE(form.describeNames(), QStringLiteral("{name, empty, sign}"));
}

void TestAnswerPipeline::dotNetText()
{
    // The string wrapper, the backslash, the newline, the CDATA markers and the tags inside them
    // are all removed, leaving "abcd". Malformed markup gives a null QString.
    QCOMPARE(ignoreDotNetSpecialString("<string>a\\b\nc<![CDATA[<br>d<p>]]></string>"),
             QStringLiteral("abcd"));
    QVERIFY(ignoreDotNetSpecialString("not xml <").isNull());
}

void TestAnswerPipeline::textSize()
{
    QFont font;
    font.setPixelSize(14);
    // An empty text measures 0 by 0 whatever the width.
    QCOMPARE(getTextSizeWithFont(font, 100, QString()), QSizeF(0, 0));
    const QString text = QStringLiteral("一段比较长的文字，需要在窄的宽度里换成好几行来显示");
    const QSizeF narrow = getTextSizeWithFont(font, 80, text);
    const QSizeF wide = getTextSizeWithFont(font, 1000, text);
    // Wrapping at 80 pixels must stay within that width and take more lines, and so more height,
    // than laying the text out at 1000 pixels.
    QVERIFY(narrow.width() <= 80);
    QVERIFY(narrow.height() > wide.height());
}

// The macro provides the test's main. The moc include is needed because the Q_OBJECT class is
// declared in this .cpp file.
KORVEL_TEST_MAIN(TestAnswerPipeline)
#include "tst_answerpipeline.moc"
