/*
 * Drives the shared network handler against a FakeBackend started afresh for each test. The tests
 * check what reaches the wire for form posts, multipart uploads and GET queries. They check how
 * HTTP status and injected faults route each request to exactly one callback, and how the
 * indicator and show-HUD count follow requests. They also cover cancellation, the in-flight cap,
 * log redaction, downloads, the back end's fixtures and the harness's idle wait. Most requests go
 * through send(), which records each callback into an Outcome; the test then waits on that Outcome
 * through the harness's event loop.
 */
#include "app/DataHander.h"
#include "net/BBExtensions.h"
#include "net/BVNetwokAPI.h"
#include "net/BVNetworkHandler.h"
#include "net/Envelope.h"
#include "net/RequestIndicator.h"
#include "platform/Clock.h"
#include "platform/ImageLoader.h"
#include "platform/MainQueue.h"
#include "platform/NavigationController.h"
#include "platform/NotificationCenter.h"
#include "platform/ProgressHud.h"
#include "platform/Settings.h"
#include "platform/ViewController.h"
#include "platform/Window.h"
#include "support/AppHarness.h"
#include "support/FakeBackend.h"
#include "support/TestMain.h"
#include "support/TestPictures.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <memory>

using Fault = FakeBackend::Fault;
// QTest data columns and QFETCH need registered metatypes, so the fault enum and the check
// function are declared here.
Q_DECLARE_METATYPE(FakeBackend::Fault)
Q_DECLARE_METATYPE(std::function<bool(const QVariant &)>)

namespace {

// Counts the callbacks rather than flagging them, so a test can prove exactly one of the two ran;
// done() turns true after the first of either.
struct Outcome
{
    int successes = 0;
    int failures = 0;
    QVariant answer;
    NetworkError error;
    bool done() const { return successes + failures > 0; }
};

BVNetworkHandler &handler()
{
    return BVNetworkHandler::sharedInstance();
}

// The indicator counts as shown exactly while the data handler holds a global indicator object.
bool indicatorShown()
{
    return DataHander::sharedDataHander()->globalIndicator() != nullptr;
}

// A screen that remembers what its request brought.
class AnswerScreen : public ViewController
{
public:
    // Filled by the success callback in poppedScreenStillGetsItsAnswer, which also raises calls;
    // the screen object must therefore still exist when the answer arrives.
    QVariant answer;
    int calls = 0;
};

// Base answer that faultModes serves for /app/record.html before each fault applies. The checks
// there read back its member record (id 10001, score 2.5) and the second of its two list rows.
const char *kRecord =
    R"({"status":1,"msg":"ok","data":{"member":{"id":10001,"name":"李","vip":true,"score":2.5,
"tags":["a","b"]},"list":[{"id":1,"title":"first"},{"id":2,"title":"second"}]}})";

} // namespace

class TestNetworkHandler : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void formPostOnTheWire();
    void multipartUpload();
    void missingUploadFileIsNeverSent();
    void httpStatusDecidesTheRoad_data();
    void httpStatusDecidesTheRoad();
    void successIsTheNumberOrTheTextOne_data();
    void successIsTheNumberOrTheTextOne();
    void faultModes_data();
    void faultModes();
    void connectionRefused();
    void timeOutInSecondsFromTheSettings();
    void indicatorEndsWithTheFirstRequest();
    void plainRequestStillHidesTheIndicator();
    void requestFromSuccessCallbackLosesItsIndicator();
    void callbacksRunBeforeUnregistering();
    void cancelForDelegate();
    void atMostFourInFlight();
    void poppedScreenStillGetsItsAnswer();
    void logShowsAddressesOnly();
    void getVariantIsEscaped();
    void downloadVariant();
    void fakeBackendServesFixturesAndPictures();
    void fakeBackendPicksAnswerVariantsByField();
    void harnessIdleWaitsForAllTheAppAsked_data();
    void harnessIdleWaitsForAllTheAppAsked();

private:
    // Returns whatever conURL returns: 0 without a delegate (formPostOnTheWire), hashOf(delegate)
    // with one (cancelForDelegate). The callbacks hold a raw Outcome pointer, so the Outcome must
    // outlive the request, or the request must be removed, as cleanup() does.
    quint32 send(const QString &path, const Form &form, Outcome *out, bool showHUD = false,
                 QObject *delegate = nullptr, int type = BVNetworkItem::TypePost);
    // Returns false if neither callback has run within ms milliseconds of event processing.
    bool waitFor(const Outcome &out, int ms = 5000)
    {
        return m_h->waitUntil([&] { return out.done(); }, ms);
    }

    // Harness and back end are rebuilt in every init(). m_dir lives as long as the test object and
    // holds the files that uploads read.
    std::unique_ptr<AppHarness> m_h;
    std::unique_ptr<FakeBackend> m_fb;
    QTemporaryDir m_dir;
};

void TestNetworkHandler::init()
{
    m_h = std::make_unique<AppHarness>();
    // The app installs its indicator at start-up; these tests run the client without booting it.
    RequestIndicator::install(DataHander::sharedDataHander());
    // The fake back end listens on its own address. Every request built with urlFor reaches it
    // only because baseUrl is set to that address right after.
    m_fb = std::make_unique<FakeBackend>();
    QVERIFY(m_fb->start());
    Settings::instance().set("baseUrl", m_fb->baseUrl());
    // A short 500 ms limit keeps time-out faults fast. Tests that need another limit override it:
    // timeOutInSecondsFromTheSettings sets 0, harnessIdleWaitsForAllTheAppAsked sets 30000.
    Settings::instance().set("timeoutMs", 500);
}

void TestNetworkHandler::cleanup()
{
    // A test that failed early may leave requests whose callbacks point into
    // its finished frame: cancel them, so none runs.
    const auto left = handler().networkItems();
    // Iterates over a copy taken before the loop, since each removeItem shrinks the handler's own
    // list.
    for (BVNetworkItem *item : left)
        handler().removeItem(item);
    // Lets events queued by the removals run while the back end still exists. The back end is
    // destroyed before the harness.
    m_h->processEvents();
    m_fb.reset();
    m_h.reset();
}

quint32 TestNetworkHandler::send(const QString &path, const Form &form, Outcome *out, bool showHUD,
                                 QObject *delegate, int type)
{
    // urlFor joins the path onto the baseUrl setting. The back end therefore sees its /korvel base
    // followed by the path, as the target check in formPostOnTheWire shows.
    return handler().conURL(
        BVNetwokAPI::urlFor(path), type, form, delegate, showHUD,
        [out](const QVariant &a) {
            ++out->successes;
            out->answer = a;
        },
        [out](const NetworkError &e) {
            ++out->failures;
            out->error = e;
        });
}

void TestNetworkHandler::formPostOnTheWire()
{
    Form form;
    form.set("name", QStringLiteral("张三 +1&x=y"));
    // A null QString is left out of the body entirely, while an empty string is still sent as
    // "empty=".
    form.set("absent", QString());
    form.set("empty", QStringLiteral(""));
    Outcome out;
    // No delegate was given, so the returned handle is 0.
    QCOMPARE(send("/app/form.html", form, &out), 0u);
    QVERIFY(waitFor(out));
    QCOMPARE(out.successes, 1);
    const FakeBackend::Request r = m_fb->lastRequest();
    QCOMPARE(r.method, QStringLiteral("POST"));
    QCOMPARE(r.target, QStringLiteral("/korvel/app/form.html"));
    QCOMPARE(r.contentType, QStringLiteral("application/x-www-form-urlencoded; charset=utf-8"));
    // Values are percent-encoded UTF-8. A space becomes %20, not +, and the literal +, & and = are
    // escaped (%2B, %26, %3D) so they cannot split or fake a field.
    QCOMPARE(r.body, QByteArray("name=%E5%BC%A0%E4%B8%89%20%2B1%26x%3Dy&empty="));
    const QList<QPair<QString, QString>> fields{{"name", QStringLiteral("张三 +1&x=y")}, {"empty", ""}};
    // The back end decodes the body again; the decoded pairs must match what was set, in order,
    // with the null field still absent.
    QCOMPARE(r.fields, fields);
}

void TestNetworkHandler::multipartUpload()
{
    // A non-ASCII name containing + checks that the part's file name survives the multipart header
    // unchanged.
    const QString path = m_dir.filePath(QStringLiteral("张三+照片.png"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // Starts with the PNG signature, which is what makes image/png the expected content type. A
    // trailing CRLF and "--" imitate a boundary start, and the part must still come back byte for
    // byte.
    const QByteArray bytes =
        QByteArray("\x89PNG\r\n\x1a\n", 8) + QByteArray(70000, '\x01') + QByteArray("\r\n--", 4);
    file.write(bytes);
    file.close();

    Form form;
    form.set("memberId", "10001");
    form.set("file", path);
    form.set("note", QStringLiteral("备注 +"));
    Outcome out;
    send("/app/member/upload.html", form, &out);
    QVERIFY(waitFor(out));
    QCOMPARE(out.successes, 1);
    const FakeBackend::Request r = m_fb->lastRequest();
    QVERIFY(r.isMultipart());
    // The "file" field held a path, so it travels as a file part; only the other two fields appear
    // among the text fields.
    const QList<QPair<QString, QString>> fields{{"memberId", "10001"}, {"note", QStringLiteral("备注 +")}};
    QCOMPARE(r.fields, fields);
    QCOMPARE(r.files.size(), 1);
    QCOMPARE(r.files.at(0).name, QStringLiteral("file"));
    QCOMPARE(r.files.at(0).fileName, QStringLiteral("张三+照片.png"));
    QCOMPARE(r.files.at(0).contentType, QStringLiteral("image/png"));
    QCOMPARE(r.files.at(0).data, bytes);
}

void TestNetworkHandler::missingUploadFileIsNeverSent()
{
    Form form;
    form.set("memberId", "10001");
    form.set("file", m_dir.filePath("gone.jpg"));
    Outcome out;
    // showHUD is true so the test can check below that the indicator goes away on this failure
    // path too.
    send("/app/member/upload.html", form, &out, true);
    // The item is registered even though its file is missing.
    QCOMPARE(handler().networkItems().size(), 1);
    QVERIFY(!out.done()); // reported later, never from inside the call
    QVERIFY(waitFor(out));
    QCOMPARE(out.failures, 1);
    QCOMPARE(out.successes, 0);
    QCOMPARE(out.error.kind, NetworkError::MissingFile);
    // The failure unregisters the item and drops the indicator like any other ending.
    QVERIFY(handler().networkItems().isEmpty());
    QVERIFY(!indicatorShown());

    // A later request is the first thing the back end sees.
    Outcome next;
    send("/app/after.html", Form(), &next);
    QVERIFY(waitFor(next));
    // Only one request was ever recorded, which shows the upload never reached the back end.
    QCOMPARE(m_fb->requests().size(), 1);
    QCOMPARE(m_fb->lastRequest().path, QStringLiteral("/app/after.html"));
}

// Only a 2xx exchange is an answer; any other status is a failure whatever
// its body says, an envelope with "status" 1 included.
void TestNetworkHandler::httpStatusDecidesTheRoad_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<bool>("answered");
    QTest::addColumn<QVariant>("expected");
    QTest::newRow("404 html") << 404 << QByteArray("<html><body>Not Found</body></html>") << false
                              << QVariant();
    QTest::newRow("500 html") << 500 << QByteArray("<html><body>&lt;error&gt;</body></html>") << false
                              << QVariant();
    QTest::newRow("404 with json") << 404 << QByteArray(R"({"status":0,"msg":"gone"})") << false
                                   << QVariant();
    QTest::newRow("500 saying success")
        << 500 << QByteArray(R"({"status":1,"msg":"支付成功","data":"K1"})") << false << QVariant();
    QTest::newRow("503 saying success") << 503 << QByteArray(R"({"status":"1"})") << false << QVariant();
    // The answer is cleaned before the callback sees it: &lt;b&gt; becomes <b>, the newline is
    // dropped, and &amp;nbsp; ends up as one space, giving "<b> ".
    QTest::newRow("200 cleaned") << 200 << QByteArray("{\"status\":1,\"msg\":\"&lt;b&gt;\n&amp;nbsp;\"}")
                                 << true << QVariant(QVariantMap{{"status", 1}, {"msg", "<b> "}});
    QTest::newRow("201 json") << 201 << QByteArray(R"({"status":1})") << true
                              << QVariant(QVariantMap{{"status", 1}});
    // An empty 2xx body still takes the success road, with an invalid QVariant as the answer.
    QTest::newRow("200 empty") << 200 << QByteArray() << true << QVariant();
}

void TestNetworkHandler::httpStatusDecidesTheRoad()
{
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(bool, answered);
    QFETCH(QVariant, expected);
    m_fb->setAnswer("/app/x.html", body, status);
    Outcome out;
    send("/app/x.html", Form(), &out, true);
    QVERIFY(waitFor(out));
    // The indicator hide and the unregistering happen after the callback returns (see
    // callbacksRunBeforeUnregistering), so they are given a turn here before the checks.
    m_h->processEvents();
    QCOMPARE(out.successes, answered ? 1 : 0);
    QCOMPARE(out.failures, answered ? 0 : 1);
    if (!answered)
        QCOMPARE(out.error.kind, NetworkError::HttpStatus);
    // On every failure row the answer stays invalid, because no success callback wrote it.
    QCOMPARE(out.answer.isValid(), expected.isValid());
    if (expected.isValid())
        QCOMPARE(out.answer.toMap(), expected.toMap());
    QVERIFY(handler().networkItems().isEmpty());
    QVERIFY(!indicatorShown());
}

// "status" says success as the number 1 or the text "1"; whatever else a
// loose reading would also take for 1 is a damaged answer.
void TestNetworkHandler::successIsTheNumberOrTheTextOne_data()
{
    QTest::addColumn<QByteArray>("status");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<int>("read");
    QTest::newRow("1") << QByteArray("1") << true << 1;
    // 1.0 is an exact integer and counts as 1.
    QTest::newRow("1.0") << QByteArray("1.0") << true << 1;
    QTest::newRow("text 1") << QByteArray("\"1\"") << true << 1;
    // 1.9 is not truncated to 1: it reads as 0 and is not success.
    QTest::newRow("1.9") << QByteArray("1.9") << false << 0;
    QTest::newRow("1e300") << QByteArray("1e300") << false << 0;
    // 2^32 + 1 would wrap to 1 in 32 bits; here it reads as 0 instead.
    QTest::newRow("2^32 + 1") << QByteArray("4294967297") << false << 0;
    QTest::newRow("text 1abc") << QByteArray("\"1abc\"") << false << 0;
    QTest::newRow("text 1.0") << QByteArray("\"1.0\"") << false << 0;
    QTest::newRow("text with blank") << QByteArray("\" 1\"") << false << 0;
    QTest::newRow("true") << QByteArray("true") << false << 0;
    QTest::newRow("list") << QByteArray("[1]") << false << 0;
    QTest::newRow("0") << QByteArray("0") << false << 0;
    // 2 is read as 2 but is not success. In every other failing row here, status() falls back to
    // 0.
    QTest::newRow("2") << QByteArray("2") << false << 2;
}

void TestNetworkHandler::successIsTheNumberOrTheTextOne()
{
    QFETCH(QByteArray, status);
    QFETCH(bool, ok);
    QFETCH(int, read);
    m_fb->setAnswer("/app/x.html", QByteArray(R"({"status":)") + status + R"(,"msg":"m"})");
    Outcome out;
    send("/app/x.html", Form(), &out);
    QVERIFY(waitFor(out));
    // The envelope's "status" never changes the road: every row reaches the success callback, and
    // only Envelope judges the value.
    QCOMPARE(out.successes, 1);
    const Envelope envelope(out.answer);
    QCOMPARE(envelope.ok(), ok);
    QCOMPARE(envelope.status(), read);
}

void TestNetworkHandler::faultModes_data()
{
    using Check = std::function<bool(const QVariant &)>;
    QTest::addColumn<Fault>("fault");
    QTest::addColumn<int>("failureKind"); // -1: the success callback runs
    QTest::addColumn<Check>("check");

    // Success rows that should arrive with no usable answer at all.
    const Check nothing = [](const QVariant &a) { return !a.isValid(); };
    // Failure rows carry an empty Check; faultModes never calls it.
    QTest::newRow("time-out") << Fault::Timeout << int(NetworkError::Timeout) << Check();
    QTest::newRow("closed connection") << Fault::CloseConnection << int(NetworkError::Connection) << Check();
    QTest::newRow("404 html") << Fault::Html404 << int(NetworkError::HttpStatus) << Check();
    QTest::newRow("500 html") << Fault::Html500 << int(NetworkError::HttpStatus) << Check();
    QTest::newRow("500 json") << Fault::Json500 << int(NetworkError::HttpStatus) << Check();
    // Undecodable text and a bare JSON value still count as answered, but with an invalid answer.
    QTest::newRow("invalid utf-8") << Fault::InvalidUtf8 << -1 << nothing;
    QTest::newRow("bare value") << Fault::BareValue << -1 << nothing;
    // Both oversized variants must fail as TooLarge against the 64 KiB cap that faultModes sets.
    QTest::newRow("oversized") << Fault::Oversized << int(NetworkError::TooLarge) << Check();
    QTest::newRow("oversized, no length")
        << Fault::OversizedNoLength << int(NetworkError::TooLarge) << Check();
    // What a screen reads through the null-stripping copy, record by record.
    QTest::newRow("nulls everywhere") << Fault::NullsEverywhere << -1 << Check([](const QVariant &a) {
        // The checks read through dictionaryIngoreNullWithDictionary at each level, as a screen
        // would. Nulls come back as empty strings, while integerForKey still reads "status" as 1.
        const QVariantMap top = dictionaryIngoreNullWithDictionary(a);
        const QVariantMap member = dictionaryIngoreNullWithDictionary(
            dictionaryIngoreNullWithDictionary(top.value("data")).value("member"));
        const QVariantMap row = dictionaryIngoreNullWithDictionary(
            dictionaryIngoreNullWithDictionary(top.value("data")).value("list").toList().value(1));
        return integerForKey(top, "status") == 1 && top.value("msg") == "" && member.value("name") == "" &&
               member.value("id") == "" && row.value("title") == "";
    });
    QTest::newRow("wrong types") << Fault::WrongTypes << -1 << Check([](const QVariant &a) {
        // Wrongly typed values come back as text from the null-stripping copy: the id as "10001",
        // the boolean as "true", the score as "2.5".
        const QVariantMap top = dictionaryIngoreNullWithDictionary(a);
        const QVariantMap member = dictionaryIngoreNullWithDictionary(
            dictionaryIngoreNullWithDictionary(top.value("data")).value("member"));
        return integerForKey(top, "status") == 1 && member.value("id") == "10001" &&
               member.value("name") == "1" && member.value("vip") == "true" && member.value("score") == "2.5";
    });
    QTest::newRow("swapped containers") << Fault::SwappedContainers << -1 << Check([](const QVariant &a) {
        // When "data" is a list where a map belongs, the null-stripping copy yields an empty map,
        // while the raw answer still holds the list.
        const QVariantMap data =
            dictionaryIngoreNullWithDictionary(dictionaryIngoreNullWithDictionary(a).value("data"));
        return data.isEmpty() && a.toMap().value("data").typeId() == QMetaType::QVariantList;
    });
}

// Every misbehaviour of the back end reaches exactly one callback, the
// indicator goes and the item is unregistered.
void TestNetworkHandler::faultModes()
{
    using Check = std::function<bool(const QVariant &)>;
    QFETCH(Fault, fault);
    QFETCH(int, failureKind);
    QFETCH(Check, check);
    // The cap is 64 KiB and the oversized answer is 512 KiB, eight times larger.
    Settings::instance().set("maxAnswerBytes", 64 * 1024);
    m_fb->setOversizedBytes(512 * 1024);
    m_fb->setAnswer("/app/record.html", QByteArray(kRecord));
    m_fb->setFault("/app/record.html", fault);

    Outcome out;
    send("/app/record.html", Form(), &out, true);
    QVERIFY(waitFor(out));
    m_h->processEvents();
    // Exactly one callback per fault, whichever road it takes.
    QCOMPARE(out.successes + out.failures, 1);
    if (failureKind >= 0) {
        QCOMPARE(out.failures, 1);
        QCOMPARE(int(out.error.kind), failureKind);
    } else {
        QCOMPARE(out.successes, 1);
        QVERIFY(check(out.answer));
    }
    QVERIFY(handler().networkItems().isEmpty());
    // The show-HUD count must return to 0 on every road, not just the indicator object.
    QCOMPARE(handler().showHUDReqCount(), 0u);
    QVERIFY(!indicatorShown());
}

void TestNetworkHandler::connectionRefused()
{
    const QString path = "/app/x.html";
    // With the back end stopped, nothing accepts the connection, and the failure must be of kind
    // Connection.
    m_fb->stop();
    Outcome out;
    send(path, Form(), &out, true);
    QVERIFY(waitFor(out));
    QCOMPARE(out.failures, 1);
    QCOMPARE(out.error.kind, NetworkError::Connection);
    // The indicator is dropped after the failure callback returns, so events are processed before
    // checking it.
    m_h->processEvents();
    QVERIFY(!indicatorShown());
}

void TestNetworkHandler::timeOutInSecondsFromTheSettings()
{
    // With timeoutMs at 0, the test expects the limit to come from timeoutSeconds: 1 second, well
    // inside the 8000 ms wait.
    Settings::instance().set("timeoutMs", 0);
    Settings::instance().set("timeoutSeconds", 1);
    m_fb->setFault("/app/x.html", Fault::Timeout);
    Outcome out;
    send("/app/x.html", Form(), &out);
    QVERIFY(waitFor(out, 8000));
    QCOMPARE(out.failures, 1);
    QCOMPARE(out.error.kind, NetworkError::Timeout);
}

void TestNetworkHandler::indicatorEndsWithTheFirstRequest()
{
    QObject observer;
    int shows = 0, hides = 0;
    // Counts the show_hud and hide_hud notifications separately from the indicator object itself.
    NotificationCenter::defaultCenter().addObserver(&observer, "show_hud",
                                                    [&](const QVariant &) { ++shows; });
    NotificationCenter::defaultCenter().addObserver(&observer, "hide_hud",
                                                    [&](const QVariant &) { ++hides; });
    // Delaying the slow answer by 400 ms guarantees the fast request ends first.
    m_fb->setDelay("/app/slow.html", 400);

    Outcome slow;
    bool fastDone = false, shownDuringFast = false;
    handler().conURL(BVNetwokAPI::urlFor("/app/fast.html"), BVNetworkItem::TypePost, Form(), nullptr, true,
                     [&](const QVariant &) {
                         shownDuringFast = indicatorShown();
                         fastDone = true;
                     },
                     {});
    send("/app/slow.html", Form(), &slow, true);
    // Both requests count toward showHUDReqCount, but only the first one posts show_hud.
    QCOMPARE(handler().showHUDReqCount(), 2u);
    QCOMPARE(shows, 1);

    QVERIFY(m_h->waitUntil([&] { return fastDone; }));
    // The fast request's own callback still sees the indicator; it goes only after that callback
    // returns.
    QVERIFY(shownDuringFast);
    QVERIFY(!slow.done());
    QVERIFY(!indicatorShown()); // one hide ends it, though a request still runs
    QCOMPARE(handler().showHUDReqCount(), 1u);
    // Worked sequence: the count falls from 2 to 1 when the fast request ends, removing the
    // indicator without posting hide_hud. It falls from 1 to 0 when the slow one ends, posting
    // hide_hud once.
    QCOMPARE(hides, 0);

    QVERIFY(waitFor(slow));
    QCOMPARE(handler().showHUDReqCount(), 0u);
    QCOMPARE(shows, 1);
    QCOMPARE(hides, 1);
}

void TestNetworkHandler::plainRequestStillHidesTheIndicator()
{
    m_fb->setDelay("/app/slow.html", 400);
    Outcome shown, plain;
    send("/app/slow.html", Form(), &shown, true);
    send("/app/plain.html", Form(), &plain, false);
    // The plain request asked for no HUD, so only the slow one is counted.
    QCOMPARE(handler().showHUDReqCount(), 1u);
    QVERIFY(waitFor(plain));
    QVERIFY(!shown.done());
    // Even a request without a HUD removes the indicator when it ends, while the count stays at 1
    // for the slow request.
    QVERIFY(!indicatorShown());
    QCOMPARE(handler().showHUDReqCount(), 1u);
}

void TestNetworkHandler::requestFromSuccessCallbackLosesItsIndicator()
{
    m_fb->setDelay("/app/second.html", 400);
    Outcome second;
    bool firstDone = false;
    handler().conURL(BVNetwokAPI::urlFor("/app/first.html"), BVNetworkItem::TypePost, Form(), nullptr, false,
                     [&](const QVariant &) {
                         firstDone = true;
                         // Sent from inside the first request's success callback, before that
                         // request's own cleanup has run.
                         send("/app/second.html", Form(), &second, true);
                     },
                     {});
    QVERIFY(m_h->waitUntil([&] { return firstDone; }));
    QVERIFY(!second.done());
    // The second request is counted and still running, yet the indicator is already gone.
    QCOMPARE(handler().showHUDReqCount(), 1u);
    QVERIFY(!indicatorShown()); // the hide after the first callback ran after the second's show
    QVERIFY(waitFor(second));
}

void TestNetworkHandler::callbacksRunBeforeUnregistering()
{
    int seenItems = -1;
    bool seenIndicator = false;
    bool done = false;
    handler().conURL(BVNetwokAPI::urlFor("/app/x.html"), BVNetworkItem::TypePost, Form(), nullptr, true,
                     [&](const QVariant &) {
                         // Read inside the callback: the item is still registered and the
                         // indicator still up, so both steps follow the callback.
                         seenItems = int(handler().networkItems().size());
                         seenIndicator = indicatorShown();
                         done = true;
                     },
                     {});
    QVERIFY(m_h->waitUntil([&] { return done; }));
    QCOMPARE(seenItems, 1);
    QVERIFY(seenIndicator);
    QVERIFY(handler().networkItems().isEmpty());
    QVERIFY(!indicatorShown());

    // The same order on the failure path; a missing success callback is skipped.
    m_fb->setFault("/app/late.html", Fault::Timeout);
    seenItems = -1;
    done = false;
    handler().conURL(BVNetwokAPI::urlFor("/app/late.html"), BVNetworkItem::TypePost, Form(), nullptr, true,
                     {}, [&](const NetworkError &) {
                         seenItems = int(handler().networkItems().size());
                         seenIndicator = indicatorShown();
                         done = true;
                     });
    QVERIFY(m_h->waitUntil([&] { return done; }));
    QCOMPARE(seenItems, 1);
    QVERIFY(seenIndicator);
    QVERIFY(handler().networkItems().isEmpty());
    QVERIFY(!indicatorShown());
}

void TestNetworkHandler::cancelForDelegate()
{
    QObject owner, stranger;
    m_fb->setDelay("/app/slow.html", 300);
    auto out = std::make_shared<Outcome>();
    const quint32 hash = send("/app/slow.html", Form(), out.get(), true, &owner);
    QVERIFY(hash != 0);
    // A request with a delegate returns that delegate's hash, which is how cancelForDelegate finds
    // it.
    QCOMPARE(hash, BVNetworkHandler::hashOf(&owner));
    m_h->processEvents();
    QVERIFY(indicatorShown());

    // A delegate with no requests cancels nothing and returns false.
    QVERIFY(!handler().cancelForDelegate(&stranger));
    QVERIFY(handler().cancelForDelegate(&owner));
    QVERIFY(handler().networkItems().isEmpty());
    QCOMPARE(handler().showHUDReqCount(), 0u);
    // A second cancel finds nothing left and returns false.
    QVERIFY(!handler().cancelForDelegate(&owner));

    // Time for the cancelled answer to have come: nothing reaches the caller,
    // and the indicator it showed stays.
    Outcome later;
    // 500 ms is longer than the cancelled request's 300 ms delay, so its answer would have arrived
    // by now.
    m_fb->setDelay("/app/later.html", 500);
    send("/app/later.html", Form(), &later);
    QVERIFY(waitFor(later));
    QVERIFY(!out->done());
}

void TestNetworkHandler::atMostFourInFlight()
{
    m_fb->setDelay("/app/slow.html", 300);
    Outcome outs[6];
    for (int i = 0; i < 6; ++i) {
        Form form;
        form.set("n", QString::number(i));
        send("/app/slow.html", form, &outs[i]);
    }
    QCOMPARE(handler().networkItems().size(), 6);
    // All six are registered, but only four are sent; the other two wait their turn.
    QCOMPARE(handler().inFlightCount(), 4);
    // The back end really receives four before any answer is back.
    QVERIFY(m_fb->waitForRequests(4));
    QCOMPARE(handler().inFlightCount(), 4);
    QVERIFY(m_h->waitUntil([&] {
        for (const Outcome &o : outs)
            if (!o.done())
                return false;
        return true;
    }));
    const auto requests = m_fb->requests();
    QCOMPARE(requests.size(), 6);
    QStringList firstFour;
    // The first four may arrive in any order, so they are sorted before the compare.
    for (int i = 0; i < 4; ++i)
        firstFour << requests.at(i).field("n");
    firstFour.sort();
    QCOMPARE(firstFour, QStringList({"0", "1", "2", "3"}));
    // The queued two go out in the order they were sent.
    QCOMPARE(requests.at(4).field("n"), QStringLiteral("4"));
    QCOMPARE(requests.at(5).field("n"), QStringLiteral("5"));
}

void TestNetworkHandler::poppedScreenStillGetsItsAnswer()
{
    auto *root = new ViewController;
    auto *nav = new NavigationController(root);
    // A window with a navigation stack gives the screen a real push and pop.
    Window::shared().setRootViewController(nav);
    Window::shared().makeKeyAndVisible();
    auto *screen = new AnswerScreen;
    nav->pushViewController(screen, false);
    m_h->processEvents();

    m_fb->setAnswer("/app/new/myCenter.html", QByteArray(R"({"status":1,"data":{"balance":"88"}})"));
    m_fb->setDelay("/app/new/myCenter.html", 200);
    // QPointer turns null once the screen is deleted, which is how the end of its life is
    // observed.
    QPointer<AnswerScreen> guard(screen);
    QString balanceSeen;
    BVNetwokAPI::personalCenterWithMemberID(
        "10001",
        [screen, hold = screen->keepAlive(), &balanceSeen](const QVariant &answer) {
            screen->answer = answer;
            ++screen->calls;
            balanceSeen = dictionaryIngoreNullWithDictionary(
                              dictionaryIngoreNullWithDictionary(screen->answer).value("data"))
                              .value("balance")
                              .toString();
        },
        {}, true);
    nav->popViewControllerAnimated(false);
    m_h->processEvents();
    QVERIFY(guard);
    // Popping disposes the screen but does not delete it while its request is pending.
    QVERIFY(guard->isDisposed());

    // The screen goes once its request has ended, not before.
    QVERIFY(m_h->waitUntil([&] { return guard.isNull(); }));
    // The balance is read through the null-stripping copy, which is only possible because the
    // screen still existed when the answer came.
    QCOMPARE(balanceSeen, QStringLiteral("88"));
}

void TestNetworkHandler::logShowsAddressesOnly()
{
    Outcome login, reg, post;
    // Three API calls whose fields hold a password, a code, a phone number and user text, none of
    // which may reach the log.
    BVNetwokAPI::loginByUserName(
        "13812345678", "abc123+pw", "39.9", "116.4", [&](const QVariant &) { ++login.successes; }, {}, false);
    BVNetwokAPI::registRequestNumber(
        "13812345678", "654321", "abc123+pw", "", "tok", "IOS", [&](const QVariant &) { ++reg.successes; },
        {}, false);
    BVNetwokAPI::addFormuMagessWithheadimage(
        "h.png", "10001", QStringLiteral("小李"), "1", {"a.png"}, {"a_s.png"}, QStringLiteral("秘密内容"),
        "0", "0", [&](const QVariant &) { ++post.successes; }, {}, false);
    QVERIFY(m_h->waitUntil([&] { return login.done() && reg.done() && post.done(); }));

    const QStringList log = m_h->logLines();
    // The log carries the full address behind the prefixes these calls use.
    QVERIFY(log.contains(".....url == " + m_fb->baseUrl() + "/app/new/login.html"));
    QVERIFY(log.contains(",,,,,,,,," + m_fb->baseUrl() + "/app/regiest.html"));
    // A parameter listing shows key names only, never their values.
    QVERIFY(log.contains(
        "params = {headimg, member, sex, nickname, imgs, simgs, content, anonymous, appointments}"));
    // Checks every log line against each secret value, including the password's leading part on
    // its own.
    for (const QString &line : log)
        for (const char *secret : {"abc123", "654321", "13812345678", "秘密", "小李"})
            QVERIFY2(!line.contains(QString::fromUtf8(secret)), qPrintable(line));
}

void TestNetworkHandler::getVariantIsEscaped()
{
    Form form;
    form.set("q", "a&b=c d+#");
    form.set("e", "");
    Outcome out;
    send("/app/get.html", form, &out, false, nullptr, BVNetworkItem::TypeGet);
    QVERIFY(waitFor(out));
    const FakeBackend::Request r = m_fb->lastRequest();
    QCOMPARE(r.method, QStringLiteral("GET"));
    // The query is escaped the same way as a form body: &, =, space, + and # all become percent
    // codes, and the empty field stays as "e=".
    QCOMPARE(r.target, QStringLiteral("/korvel/app/get.html?q=a%26b%3Dc%20d%2B%23&e="));
    const QList<QPair<QString, QString>> fields{{"q", "a&b=c d+#"}, {"e", ""}};
    QCOMPARE(r.fields, fields);
    // The escaped query must not appear in the log either.
    for (const QString &line : m_h->logLines())
        QVERIFY(!line.contains("a%26b"));
}

void TestNetworkHandler::downloadVariant()
{
    // Entities, a newline and a non-UTF-8 byte must come back untouched, unlike the cleaning
    // conURL applies to answers.
    const QByteArray raw("&lt;raw&gt;\n\xff bytes");
    m_fb->setAnswer("/app/file.bin", raw);
    QStringList events;
    QByteArray got;
    handler().downloadURL(
        BVNetwokAPI::urlFor("/app/file.bin"), nullptr, [&] { events << "start"; },
        [&](const QByteArray &body) {
            events << "success";
            got = body;
        },
        [&](const NetworkError &) { events << "failure"; });
    // Downloads never count toward the show-HUD count.
    QCOMPARE(handler().showHUDReqCount(), 0u);
    QVERIFY(m_h->waitUntil([&] { return events.size() == 2; }));
    // The start callback fires before success, and the failure callback never fires.
    QCOMPARE(events, QStringList({"start", "success"}));
    QCOMPARE(got, raw);
    // Downloads are sent as POST too.
    QCOMPARE(m_fb->lastRequest().method, QStringLiteral("POST"));
    QVERIFY(handler().networkItems().isEmpty());
    QVERIFY(!indicatorShown());
}

void TestNetworkHandler::fakeBackendServesFixturesAndPictures()
{
    // Picture addresses in the answers point at this very back end.
    const QByteArray login = m_fb->answerFor("/app/new/login.html");
    // The fixture's address placeholder is replaced with the running back end's own address.
    QVERIFY(!login.contains("{{BASE}}"));
    QVERIFY(login.contains(m_fb->baseUrl().toUtf8() + "/pictures/"));

    QFile picture(FakeBackend::defaultBackendDir() + "/pictures/avatar_10001.png");
    QVERIFY(picture.open(QIODevice::ReadOnly));
    QByteArray got;
    bool done = false;
    handler().downloadURL(
        m_fb->baseUrl() + "/pictures/avatar_10001.png", nullptr, {},
        [&](const QByteArray &body) {
            got = body;
            done = true;
        },
        [&](const NetworkError &) { done = true; });
    QVERIFY(m_h->waitUntil([&] { return done; }));
    QCOMPARE(got, picture.readAll());

    // Outside the base path, or climbing out of the fixtures: an HTML 404.
    Outcome outside, climbing;
    // Swapping the /korvel base segment for /other aims at a path outside the back end's base.
    handler().conURL(
        m_fb->baseUrl().replace("/korvel", "/other") + "/app/new/login.html", BVNetworkItem::TypePost, Form(),
        nullptr, false, [&](const QVariant &a) { ++outside.successes, outside.answer = a; },
        [&](const NetworkError &e) { ++outside.failures, outside.error = e; });
    // The ".." segments try to climb out of the fixture directory.
    send("/pictures/../../CMakeLists.txt", Form(), &climbing);
    QVERIFY(m_h->waitUntil([&] { return outside.done() && climbing.done(); }));
    QCOMPARE(outside.error.kind, NetworkError::HttpStatus);
    QCOMPARE(climbing.error.kind, NetworkError::HttpStatus);
    QCOMPARE(outside.successes + climbing.successes, 0);
}

void TestNetworkHandler::fakeBackendPicksAnswerVariantsByField()
{
    QTemporaryDir dir;
    QVERIFY(QDir().mkpath(dir.path() + "/answers/app"));
    const auto write = [&](const QString &name, const QByteArray &body) {
        QFile f(dir.path() + "/answers/app/" + name);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(body);
    };
    // File names pick variants: after the path, @ introduces field=value pairs joined by &, and a
    // file with no pairs is the default.
    write("list.html.json", R"({"status":1,"data":"page one"})");
    write("list.html@pageNo=2.json", R"({"status":1,"data":"page two"})");
    write("list.html@pageNo=2&type=b.json", R"({"status":1,"data":"page two of b"})");
    FakeBackend fb(dir.path());
    QVERIFY(fb.start());
    // Points requests at this second back end; m_fb keeps running but is no longer asked.
    Settings::instance().set("baseUrl", fb.baseUrl());
    const auto dataFor = [&](const Form &form) {
        Outcome out;
        send("/app/list.html", form, &out);
        waitFor(out);
        return out.answer.toMap().value("data").toString();
    };
    // No file matches pageNo=1, so the default answers.
    QCOMPARE(dataFor({{"pageNo", "1"}}), QStringLiteral("page one"));
    QCOMPARE(dataFor({{"pageNo", "2"}}), QStringLiteral("page two"));
    // The order of fields in the form does not matter when matching.
    QCOMPARE(dataFor({{"type", "b"}, {"pageNo", "2"}}), QStringLiteral("page two of b"));
    // type=a matches no variant, so the file matching only pageNo=2 answers, not the default.
    QCOMPARE(dataFor({{"type", "a"}, {"pageNo", "2"}}), QStringLiteral("page two"));
    QCOMPARE(dataFor({}), QStringLiteral("page one"));
}

// The tests that check what a screen did not send once the app is idle lean on
// waitForIdle having waited for everything the app had on the way. A row is a
// chain of work, each step started when the one before it ended: a request
// answered late, a picture fetched late, a queued call.
void TestNetworkHandler::harnessIdleWaitsForAllTheAppAsked_data()
{
    QTest::addColumn<QStringList>("steps");
    QTest::newRow("an answer on its way") << QStringList{"request"};
    QTest::newRow("a picture on its way") << QStringList{"picture"};
    QTest::newRow("a request sent from a queued call") << QStringList{"queued", "request"};
    QTest::newRow("a request its answer sends") << QStringList{"request", "request"};
    QTest::newRow("a picture its answer asks for") << QStringList{"request", "picture"};
    QTest::newRow("a request its answer sends from a queued call")
        << QStringList{"request", "queued", "request"};
}

void TestNetworkHandler::harnessIdleWaitsForAllTheAppAsked()
{
    QFETCH(QStringList, steps);
    // Late enough that an answer comes only to a loop that waits for it, and
    // never so late that the client gives up first.
    m_fb->setLatency(150, 150);
    Settings::instance().set("timeoutMs", 30000);
    // Each row gets its own picture paths, built from its data tag with spaces turned into dashes,
    // so rows never share an answer.
    const QString pictures =
        QStringLiteral("/pictures/idle-%1-").arg(QTest::currentDataTag()).replace(' ', '-');
    // What each step's end is called in the list of what ended.
    const auto nameOf = [&](int i) {
        const QString step = steps.at(i);
        const QString what = step == "request" ? "answer" : step == "picture" ? "picture" : "queued call";
        // Example: for {"request", "queued", "request"} the names are "answer 1", "queued call 2"
        // and "answer 3".
        return QStringLiteral("%1 %2").arg(what).arg(i + 1);
    };
    QStringList awaited;
    for (int i = 0; i < steps.size(); ++i)
        awaited.append(nameOf(i));
    QStringList ended;
    // What is still on its way when the test ends early is dropped with it:
    // pictures and queued calls by their context, requests by cleanup().
    QObject context;
    // Each step starts the next one from its own completion, so the idle wait has to see the whole
    // chain. A failed request does not continue the chain, which leaves later names missing.
    std::function<void(int)> start = [&](int i) {
        if (i == steps.size())
            return;
        const QString step = steps.at(i);
        const QString name = nameOf(i);
        if (step == "request") {
            handler().conURL(
                BVNetwokAPI::urlFor("/app/idle.html"), BVNetworkItem::TypePost, Form(), nullptr, false,
                [&, i, name](const QVariant &) {
                    ended.append(name);
                    start(i + 1);
                },
                [&, name](const NetworkError &) { ended.append(name + " failed"); });
        } else if (step == "picture") {
            const QString path = pictures + QString::number(i + 1) + ".png";
            // Serves a freshly made 6 by 4 green PNG at the row's picture path.
            m_fb->setAnswer(path, pngOfColour(6, 4, Qt::green));
            ImageLoader::shared().load(ImageLoader::urlFromString(m_fb->baseUrl() + path), &context,
                                       [&, i, name](const QImage &image) {
                                           ended.append(image.isNull() ? name + " failed" : name);
                                           start(i + 1);
                                       });
        } else {
            MainQueue::async(&context, [&, i, name] {
                ended.append(name);
                start(i + 1);
            });
        }
    };
    // Captured so the final compare can show that waitForIdle did not move the clock.
    const qint64 clock = Clock::currentMSecsSinceEpoch();
    start(0);

    // Must return only once every step in the chain has ended.
    QVERIFY(m_h->waitForIdle());
    QStringList missing;
    for (const QString &name : std::as_const(awaited))
        if (!ended.contains(name))
            missing.append(name);
    QVERIFY2(missing.isEmpty(), qPrintable("not waited for: " + missing.join(", ") + "; ended: " +
                                           (ended.isEmpty() ? QStringLiteral("nothing") : ended.join(", "))));
    // What waits on the clock is the test's to move.
    QCOMPARE(Clock::currentMSecsSinceEpoch(), clock);
}

KORVEL_TEST_MAIN(TestNetworkHandler)
#include "tst_networkhandler.moc"
