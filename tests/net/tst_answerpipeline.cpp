#include "net/BBExtensions.h"
#include "net/Common.h"
#include "net/Form.h"
#include "net/JsonHandler.h"
#include "support/TestMain.h"

#include <QJsonDocument>

Q_DECLARE_METATYPE(std::function<QVariant(const QVariantMap &)>)

class TestAnswerPipeline : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void cleanUp_data();
    void cleanUp();
    void answerFromBody_data();
    void answerFromBody();
    void nullStrip();
    void nullStripOfWhatIsNoDictionary_data();
    void nullStripOfWhatIsNoDictionary();
    void typedGetters_data();
    void typedGetters();
    void formEncoding();
    void dotNetText();
    void textSize();
};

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
}

void TestAnswerPipeline::cleanUp()
{
    QFETCH(QString, raw);
    QFETCH(QString, cleaned);
    QCOMPARE(ignoreHTMLSpecialString(raw), cleaned);
}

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
    QTest::newRow("real line break inside a text runs together")
        << QByteArray("{\"msg\":\"line1\nline2\ttab\"}") << QByteArray(R"({"msg":"line1line2tab"})");
    QTest::newRow("escaped line break decodes")
        << QByteArray(R"({"msg":"a\nb"})") << QByteArray(R"({"msg":"a\nb"})");
    QTest::newRow("chinese") << QByteArray(R"({"msg":"登录成功"})") << QByteArray(R"({"msg":"登录成功"})");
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

void TestAnswerPipeline::nullStrip()
{
    const QVariant answer = JsonHandler::JSONValue(
        R"({"a":null,"b":5,"c":true,"d":{"x":null,"y":7},"e":[null,1],"f":"text","g":false,"h":2.5,"i":-12})");
    const QVariantMap in = answer.toMap();
    const QVariantMap out = dictionaryIngoreNullWithDictionary(answer);
    QCOMPARE(out.keys(), in.keys());
    QCOMPARE(out.value("a"), QVariant(QStringLiteral("")));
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
    QTest::newRow("int from leading digits") << QVariant(" 12abc") << integer << QVariant(12);
    QTest::newRow("int from words") << QVariant("abc") << integer << QVariant(0);
    QTest::newRow("int from double") << QVariant(3.7) << integer << QVariant(3);
    QTest::newRow("int absent") << QVariant() << integer << QVariant(0);
    QTest::newRow("int from null") << QVariant::fromValue(nullptr) << integer << QVariant(0);
    QTest::newRow("int from a list") << QVariant(QVariantList{1}) << integer << QVariant(0);
    QTest::newRow("long long exact") << QVariant("9007199254740993") << longLong
                                     << QVariant(qint64(9007199254740993LL));
    QTest::newRow("bool YES") << QVariant("YES") << boolean << QVariant(true);
    QTest::newRow("bool true") << QVariant("true") << boolean << QVariant(true);
    QTest::newRow("bool 0") << QVariant("0") << boolean << QVariant(false);
    QTest::newRow("bool 007") << QVariant("007") << boolean << QVariant(true);
    QTest::newRow("bool no") << QVariant("no") << boolean << QVariant(false);
    QTest::newRow("bool number") << QVariant(2) << boolean << QVariant(true);
    QTest::newRow("bool absent") << QVariant() << boolean << QVariant(false);
    QTest::newRow("double from text") << QVariant("39.9087abc") << dbl << QVariant(39.9087);
    QTest::newRow("double exponent") << QVariant("1e3") << dbl << QVariant(1000.0);
    QTest::newRow("CGFloat") << QVariant("1.5") << flt << QVariant(1.5f);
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
    form.set("name", QStringLiteral("张三 +1&x=y"));
    form.set("absent", QString());
    form.set("empty", QStringLiteral(""));
    form.set("sign", QStringLiteral("a+b/c?d%"));
    QCOMPARE(form.fields().size(), 3);
    QCOMPARE(form.urlEncoded(),
             QByteArray("name=%E5%BC%A0%E4%B8%89%20%2B1%26x%3Dy&empty=&sign=a%2Bb%2Fc%3Fd%25"));
    QCOMPARE(form.describeNames(), QStringLiteral("{name, empty, sign}"));
}

void TestAnswerPipeline::dotNetText()
{
    QCOMPARE(ignoreDotNetSpecialString("<string>a\\b\nc<![CDATA[<br>d<p>]]></string>"),
             QStringLiteral("abcd"));
    QVERIFY(ignoreDotNetSpecialString("not xml <").isNull());
}

void TestAnswerPipeline::textSize()
{
    QFont font;
    font.setPixelSize(14);
    QCOMPARE(getTextSizeWithFont(font, 100, QString()), QSizeF(0, 0));
    const QString text = QStringLiteral("一段比较长的文字，需要在窄的宽度里换成好几行来显示");
    const QSizeF narrow = getTextSizeWithFont(font, 80, text);
    const QSizeF wide = getTextSizeWithFont(font, 1000, text);
    QVERIFY(narrow.width() <= 80);
    QVERIFY(narrow.height() > wide.height());
}

KORVEL_TEST_MAIN(TestAnswerPipeline)
#include "tst_answerpipeline.moc"
