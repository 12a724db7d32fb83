/*
 * Runs the driver as a child process and talks to it over standard input and output, one JSON
 * command per line and one JSON answer line back, then checks what each answer reports.
 * DriverSession owns one such process: send writes a line, waits for one whole answer line,
 * records it and parses it, while finish and exitedCleanly end the process and read its exit code.
 * Most test slots start their own session and follow the order a script would: start, waits and
 * clock advances, then taps and reads. The bad-input rows instead share one session through
 * m_shared until cleanupTestCase drops it, and the last test runs the driver with --script.
 */
#include "support/TestMain.h"

#include "commerce/ZbarVIew.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPainter>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QUrl>
#include <memory>

namespace {

// How long one answer may take: a machine busy with other work can hold a
// driver's start for minutes, and CTest's time-out still catches one that hangs.
constexpr int kAnswerWaitMs = 300000;

// One korvel-driver process, talked to line by line as a script does.
class DriverSession
{
public:
    // Launches the driver at once with the given command-line arguments. Whether the launch worked
    // is asked separately through started, which every test checks before its first send.
    explicit DriverSession(const QStringList &arguments = {})
    {
        m_process.setProgram(QStringLiteral(KORVEL_DRIVER_PATH));
        m_process.setArguments(arguments);
        // Only stderr is forwarded to the test's own stderr, so stdout carries nothing but answer
        // lines for send to read; a diagnostic printed by the driver cannot be mistaken for an
        // answer.
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_process.start();
    }
    // A session left running by a failed check is killed instead of outliving the test; the 5 s
    // wait reaps the process before QProcess is destroyed.
    ~DriverSession()
    {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished(5000);
        }
    }

    // Waits up to a minute for the program to launch; writing to a process that never started
    // would only produce the empty answer of a timed-out send.
    bool started() { return m_process.waitForStarted(60000); }

    // Sends one line and returns the answer line, parsed; an empty object when
    // none came or it was not a JSON object.
    QJsonObject send(const QByteArray &line)
    {
        // The driver reads one command per line, so the newline ends the command. The JSON
        // overload below sends compact JSON, which holds no newline of its own, so one object is
        // always one line.
        m_process.write(line + '\n');
        m_process.waitForBytesWritten(5000);
        // readyRead can deliver part of a line, so the loop keeps waiting until a whole line is
        // buffered. Each wait may last kAnswerWaitMs; a silent gap that long gives up with an
        // empty object and leaves lastLine and the transcript at the previous answer.
        while (!m_process.canReadLine())
            if (!m_process.waitForReadyRead(kAnswerWaitMs))
                return {};
        // Only the first buffered line is taken; a further line that arrived in the same chunk
        // stays buffered for the next send or for remainingOutput.
        m_lastLine = m_process.readLine().trimmed();
        m_transcript.append(m_lastLine);
        // Text that is not JSON, or JSON whose top level is an array, parses to an empty object,
        // so a caller then sees no "ok" key at all.
        return QJsonDocument::fromJson(m_lastLine).object();
    }
    QJsonObject send(const QJsonObject &command)
    {
        // Builds the same one-line form a script file would hold, then goes through the byte
        // overload so both paths share the waiting and the transcript.
        return send(QJsonDocument(command).toJson(QJsonDocument::Compact));
    }

    // Closes stdin and waits for the process to end; its exit code, or -1.
    int finish()
    {
        // Closing stdin is how a test says it has no more commands; the driver is expected to exit
        // by itself then. A crash or a timeout gives -1, which never equals 0 or the code 2 that
        // refused arguments produce.
        m_process.closeWriteChannel();
        if (!m_process.waitForFinished(kAnswerWaitMs) || m_process.exitStatus() != QProcess::NormalExit)
            return -1;
        return m_process.exitCode();
    }
    // Used after an explicit quit, while stdin is still open: true only for a normal exit with
    // code 0 within kAnswerWaitMs.
    bool exitedCleanly()
    {
        return m_process.waitForFinished(kAnswerWaitMs) && m_process.exitStatus() == QProcess::NormalExit &&
               m_process.exitCode() == 0;
    }
    // The trimmed text of the most recent answer, used as the failure message of most checks so a
    // failing run shows exactly what the driver said.
    QByteArray lastLine() const { return m_lastLine; }
    // Every answer line received, joined with newlines. Only answers are recorded, never the
    // commands sent, so a secret typed by a command shows up here only if the driver echoed it
    // back.
    QByteArray transcript() const { return m_transcript.join('\n'); }
    // Whatever stdout still holds beyond the lines that send has taken, returned without waiting.
    QByteArray remainingOutput() { return m_process.readAllStandardOutput(); }

private:
    // One driver process per session; its stdin takes commands and its stdout gives answers.
    QProcess m_process;
    QByteArray m_lastLine;
    // Appended once per answer received, in order; a timed-out send adds nothing.
    QList<QByteArray> m_transcript;
};

// Turns a JSON array of strings into a QStringList. A non-array value gives an empty list and a
// non-string item becomes an empty string, so a comparison against an expected list fails instead
// of crashing.
QStringList texts(const QJsonValue &v)
{
    QStringList out;
    for (const QJsonValue &item : v.toArray())
        out.append(item.toString());
    return out;
}

// A missing or non-boolean "ok" reads as false, so the empty object of a timed-out send fails the
// check; the raw answer line becomes the failure text.
#define ANSWER_OK(answer, session) QVERIFY2((answer).value("ok").toBool(), (session).lastLine().constData())
// The answer of a command that must fail, with the words its error must hold.
#define ANSWER_FAILS(answer, session, words)                                                                 \
    do {                                                                                                     \
        const QJsonObject failed_ = (answer);                                                                \
        QVERIFY2(!failed_.value("ok").toBool(true) && failed_.value("error").toString().contains(words),     \
                 (session).lastLine().constData());                                                          \
    } while (0)

// Builds a command from its name and optional fields. "cmd" is inserted last, so a "cmd" already
// in fields is overwritten. Taking fields by value lets a caller pass a brace list straight in.
QJsonObject cmd(const char *name, QJsonObject fields = {})
{
    fields.insert("cmd", QString::fromLatin1(name));
    return fields;
}

// Every name in the answer's list of objects under key.
QStringList namesIn(const QJsonValue &list, const QString &key)
{
    // Items that are not objects or lack the key add empty strings, so the result keeps the
    // answer's length and an extra or missing entry still shows in a comparison.
    QStringList out;
    for (const QJsonValue &item : list.toArray())
        out.append(item.toObject().value(key).toString());
    return out;
}

// "kit.call" of every journal entry of a "kits" answer.
QStringList kitCalls(const QJsonObject &answer)
{
    // Joins kit and call with a dot, so an entry with kit "sharing" and call "register" reads
    // "sharing.register"; a missing part becomes an empty string around the dot.
    QStringList out;
    for (const QJsonValue &item : answer.value("calls").toArray())
        out.append(item.toObject().value("kit").toString() + "." + item.toObject().value("call").toString());
    return out;
}

} // namespace

// Each private slot is one QtTest case, run in declaration order; the slot ending in _data
// supplies the rows for the slot of the same name.
class DriverTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void walksTheLoginRoad();
    void badInputAnswersAnErrorAndKeepsGoing_data();
    void badInputAnswersAnErrorAndKeepsGoing();
    void replacedAnswerReachesTheApp();
    void loggedInStartOpensTheHomeScreen();
    void runningBackEndRefusesAnswerAndRequests();
    void helpListsEveryCommand();
    void readmeDescribesEveryCommand();
    void waitsForTheAppNotForTheClock();
    void preferencesGoInBeforeStartAndStayAcrossStarts();
    void getReadsWhatAPersonSees();
    void tapReachesOnlyWhatAFingerCan();
    void aTapAtAPointIsAFingerOnTheWindow();
    void listsShowRowsAndTakeRowTaps();
    void readingRowsLeavesTheListWhereItIs();
    void gesturesMoveTheScreen();
    void notificationsLogAndPosts();
    void addressesReachTheRunningApp();
    void answersAndFaultsApplyFromTheMomentGiven();
    void secretsNeverLeaveTheDriver();
    void kitsArePlayedByTheDriver();
    void deviceHardwareIsPlayedByTheDriver();
    void scriptsStopAtTheFirstMismatch();
    // Runs once after every slot; resetting the pointer destroys the session shared by the
    // bad-input rows, whose destructor kills the driver if it still runs.
    void cleanupTestCase() { m_shared.reset(); }

private:
    // Null until the first bad-input row creates it; every later row reuses the same running app,
    // so one process has to survive every bad line in turn.
    std::unique_ptr<DriverSession> m_shared;
};

// Follows a first launch from the intro to the home screen in one session, checking what each step
// reports. The steps depend on order: each tap only works once the overlay that covered its target
// has gone.
void DriverTest::walksTheLoginRoad()
{
    DriverSession d;
    QVERIFY(d.started());

    // A fresh start answers with the local back end the app is pointed at and with the navigation
    // stack, which holds only the login screen on a new installation.
    QJsonObject a = d.send(QJsonObject{{"cmd", "start"}});
    ANSWER_OK(a, d);
    QVERIFY2(a.value("backend").toString().startsWith("http://127.0.0.1:"), d.lastLine().constData());
    QCOMPARE(texts(a.value("stack")), QStringList{"LoginViewController"});

    // The first launch: the intro lies over the splash, which lies over the login screen.
    a = d.send(QJsonObject{{"cmd", "screen"}});
    ANSWER_OK(a, d);
    QCOMPARE(a.value("top").toString(), QStringLiteral("LoginViewController"));
    QCOMPARE(a.value("title").toString(), QStringLiteral("登录"));
    // The test takes overlays as ordered bottom to top: the intro's index being greater than the
    // splash's means the intro lies above it. A missing splash gives -1 and fails the first half
    // of the check.
    const QStringList overlays = texts(a.value("overlays"));
    QVERIFY2(overlays.indexOf("bufferView") >= 0 &&
                 overlays.indexOf("lanchView") > overlays.indexOf("bufferView"),
             d.lastLine().constData());

    // A line that is not JSON gets an error answer, not an exit; every later command in this
    // session relies on the process still running.
    a = d.send("this is not a command");
    QCOMPARE(a.value("ok").toBool(true), false);
    QVERIFY2(a.value("error").toString().startsWith("not JSON"), d.lastLine().constData());

    // Tapping an unknown name fails, and the error repeats the name so a script author sees which
    // target was wrong.
    a = d.send(QJsonObject{{"cmd", "tap"}, {"target", "noSuchButton"}});
    QCOMPARE(a.value("ok").toBool(true), false);
    QVERIFY2(a.value("error").toString().contains("noSuchButton"), d.lastLine().constData());

    // "closed" confirms the intro was actually there to close; the logged-in test below expects
    // closeIntro to fail when none is shown.
    a = d.send(QJsonObject{{"cmd", "closeIntro"}});
    ANSWER_OK(a, d);
    QVERIFY(a.value("closed").toBool());
    // The launch's loading indicator covers the splash until its requests end.
    ANSWER_OK(d.send(QJsonObject{{"cmd", "wait"}, {"until", "idle"}}), d);
    // advance moves the app's own clock forward by the given milliseconds, so the splash's leaving
    // animation runs without the test waiting in real time.
    a = d.send(QJsonObject{{"cmd", "tap"}, {"target", "splashLoginButton"}});
    ANSWER_OK(a, d);
    ANSWER_OK(d.send(QJsonObject{{"cmd", "advance"}, {"ms", 400}}), d);
    a = d.send(QJsonObject{{"cmd", "screen"}});
    QVERIFY2(!texts(a.value("overlays")).contains("bufferView"), d.lastLine().constData());

    // "length" is the number of characters the field now holds: eleven digits typed into an empty
    // field give 11.
    a = d.send(QJsonObject{{"cmd", "type"}, {"target", "phoneField"}, {"text", "13812345678"}});
    ANSWER_OK(a, d);
    QCOMPARE(a.value("length").toInt(), 11);
    a = d.send(QJsonObject{{"cmd", "type"}, {"target", "passwordField"}, {"text", "abc123"}});
    ANSWER_OK(a, d);
    QCOMPARE(a.value("length").toInt(), 6);
    // By its visible text, as a person reads the button.
    a = d.send(QJsonObject{{"cmd", "tap"}, {"target", "登录"}});
    ANSWER_OK(a, d);
    // A target given as visible text is resolved to a widget, and the answer names the widget that
    // was found, here the form's login button.
    QCOMPARE(a.value("tapped").toString(), QStringLiteral("loginButton"));

    // wait with "top" blocks until that screen is in front; "met" tells whether it happened, while
    // "ok" only says the command itself was valid.
    a = d.send(QJsonObject{{"cmd", "wait"}, {"top", "HomeViewController"}});
    ANSWER_OK(a, d);
    QVERIFY2(a.value("met").toBool(), d.lastLine().constData());
    ANSWER_OK(d.send(QJsonObject{{"cmd", "advance"}, {"ms", 1000}}), d);
    a = d.send(QJsonObject{{"cmd", "screen"}});
    // After login the stack keeps the login screen at its root with the menu container above it,
    // and the home screen is reported as that container's content.
    QCOMPARE(texts(a.value("stack")), (QStringList{"LoginViewController", "ZYMenuController"}));
    QCOMPARE(a.value("content").toObject().value("class").toString(), QStringLiteral("HomeViewController"));
    QCOMPARE(a.value("content").toObject().value("title").toString(), QStringLiteral("Korvel"));

    a = d.send(QJsonObject{{"cmd", "requests"}});
    ANSWER_OK(a, d);
    // The home screen asks for its merchants and rolls after the login.
    QJsonObject login;
    // Scans the recorded requests for the login path, keeping the last match; if none was sent,
    // login stays empty and the path comparison below fails, naming the gap.
    for (const QJsonValue &r : a.value("requests").toArray())
        if (r.toObject().value("path").toString() == QStringLiteral("/app/new/login.html"))
            login = r.toObject();
    QCOMPARE(login.value("path").toString(), QStringLiteral("/app/new/login.html"));
    // Fields come as [name, value] pairs in sending order; the phone number is kept readable while
    // the password is shown as "***".
    QCOMPARE(login.value("fields").toArray().at(0).toArray(), (QJsonArray{"phone", "13812345678"}));
    QCOMPARE(login.value("fields").toArray().at(1).toArray(), (QJsonArray{"password", "***"}));

    // After a successful login the app has stored the login flag, the phone number and the
    // member's name from the back end's answer.
    a = d.send(QJsonObject{{"cmd", "prefs"}});
    ANSWER_OK(a, d);
    const QJsonObject prefs = a.value("prefs").toObject();
    QCOMPARE(prefs.value("login").toString(), QStringLiteral("1"));
    QCOMPARE(prefs.value("USERPHONE").toString(), QStringLiteral("13812345678"));
    QCOMPARE(prefs.value("USERNAME").toString(), QStringLiteral("林小雨"));

    QTemporaryDir dir;
    // The file lies in a subfolder that does not exist yet, so the shot command is expected to
    // create it; the size matches the default 320 × 568 screen.
    const QString file = dir.filePath("shots/home.png");
    a = d.send(QJsonObject{{"cmd", "shot"}, {"file", file}});
    ANSWER_OK(a, d);
    QCOMPARE(a.value("file").toString(), file);
    const QImage shot(file);
    QCOMPARE(shot.size(), QSize(320, 568));

    // quit leaves stdin open, so exitedCleanly is used rather than finish to confirm a normal exit
    // with code 0.
    ANSWER_OK(d.send(QJsonObject{{"cmd", "quit"}}), d);
    QVERIFY(d.exitedCleanly());
    // The password went in, but never comes back out.
    QVERIFY(!d.transcript().contains("abc123"));
}

// Each row is one bad line and a fragment its error must contain. Checking with contains rather
// than equality keeps a row valid when the driver adds more detail to the message.
void DriverTest::badInputAnswersAnErrorAndKeepsGoing_data()
{
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<QString>("error");

    QTest::newRow("not JSON") << QByteArray("tap loginButton") << "not JSON";
    QTest::newRow("not an object") << QByteArray("[\"start\"]") << "a command is a JSON object";
    QTest::newRow("no cmd") << QByteArray("{\"target\":\"x\"}") << "missing \"cmd\"";
    // A "cmd" that is not a string is treated the same as no "cmd" at all.
    QTest::newRow("cmd not text") << QByteArray("{\"cmd\":7}") << "missing \"cmd\"";
    QTest::newRow("unknown") << QByteArray("{\"cmd\":\"fly\"}") << "unknown command \"fly\"";
    QTest::newRow("tap without target") << QByteArray("{\"cmd\":\"tap\"}") << "missing \"target\"";
    QTest::newRow("target not text") << QByteArray("{\"cmd\":\"tap\",\"target\":3}")
                                     << "\"target\" must be a text";
    QTest::newRow("type without text")
        << QByteArray("{\"cmd\":\"type\",\"target\":\"phoneField\"}") << "missing \"text\"";
    QTest::newRow("type into a button")
        << QByteArray("{\"cmd\":\"type\",\"target\":\"loginButton\",\"text\":\"x\"}") << "not a text field";
    // "ms" must be a whole, non-negative number: both -5 and 1.5 are refused with the same message
    // start.
    QTest::newRow("negative advance") << QByteArray("{\"cmd\":\"advance\",\"ms\":-5}") << "\"ms\" must be";
    QTest::newRow("fractional advance") << QByteArray("{\"cmd\":\"advance\",\"ms\":1.5}") << "\"ms\" must be";
    QTest::newRow("wait for nothing known")
        << QByteArray("{\"cmd\":\"wait\",\"ms\":10,\"until\":\"forever\"}") << "\"until\" takes";
    QTest::newRow("answer without body")
        << QByteArray("{\"cmd\":\"answer\",\"path\":\"/app/x.html\"}") << "missing \"json\"";
    QTest::newRow("answer with bad status")
        << QByteArray("{\"cmd\":\"answer\",\"path\":\"/app/x.html\",\"json\":{},\"status\":42}")
        << "\"status\"";
    QTest::newRow("start with bad args") << QByteArray("{\"cmd\":\"start\",\"args\":[1]}") << "\"args\"";
    QTest::newRow("shot without file") << QByteArray("{\"cmd\":\"shot\"}") << "missing \"file\"";
    // Unknown fields are refused rather than ignored, so a misspelt option in a script fails
    // loudly instead of silently having no effect.
    QTest::newRow("misspelt field") << QByteArray(R"({"cmd":"screen","colour":1})")
                                    << "unknown field \"colour\"";
    QTest::newRow("get nothing") << QByteArray(R"({"cmd":"get","target":"noSuch"})")
                                 << "nothing visible is named or shows \"noSuch\"";
    // "row" only applies to lists; on a button the error names the widget's class.
    QTest::newRow("row of a button") << QByteArray(R"({"cmd":"tap","target":"loginButton","row":0})")
                                     << "is a StateButton, not a list";
    QTest::newRow("control without row")
        << QByteArray(R"({"cmd":"tap","target":"loginButton","control":"x"})")
        << "\"control\" names a control inside a row";
    // "at" is checked against the screen size, which is 320 × 568 when start gives no "size".
    QTest::newRow("tap off screen") << QByteArray(R"({"cmd":"tap","at":[999,10]})")
                                    << "\"at\" lies outside the 320 × 568 screen";
    // "target" and "at" are alternatives; giving both is refused instead of one being preferred.
    QTest::newRow("tap at a point and a target")
        << QByteArray(R"({"cmd":"tap","target":"loginButton","at":[10,10]})") << "give \"target\" or \"at\"";
    QTest::newRow("tap at a word") << QByteArray(R"({"cmd":"tap","at":"here"})") << "\"at\" must be [x, y]";
    QTest::newRow("drag nowhere") << QByteArray(R"({"cmd":"drag","target":"loginButton"})") << "give \"by\"";
    QTest::newRow("drag off screen") << QByteArray(R"({"cmd":"drag","from":[999,10],"by":[1,1]})")
                                     << "lies outside the 320 × 568 screen";
    QTest::newRow("swipe sideways") << QByteArray(
                                           R"({"cmd":"swipe","target":"loginButton","direction":"sideways"})")
                                    << "\"direction\" takes";
    QTest::newRow("pull a button") << QByteArray(R"({"cmd":"pull","target":"loginButton"})")
                                   << "does not refresh when pulled down";
    // A press of 9e9 ms is refused by the same range check as a negative advance.
    QTest::newRow("longpress forever")
        << QByteArray(R"({"cmd":"longpress","target":"loginButton","ms":9e9})") << "\"ms\" must be";
    QTest::newRow("unknown fault") << QByteArray(R"({"cmd":"answer","path":"/app/x.html","fault":"explode"})")
                                   << "\"fault\" takes";
    // The "*" path, which stands for every path, only takes a fault, not a JSON body.
    QTest::newRow("body for every path")
        << QByteArray(R"({"cmd":"answer","path":"*","json":{}})") << "\"*\" takes a fault";
    QTest::newRow("match unsent") << QByteArray(
                                         R"({"cmd":"match","path":"/app/none.html","field":"a","value":"b"})")
                                  << "no request to /app/none.html";
    // A typed preference is checked when start reads it: the text "x" cannot be stored as a float,
    // and a null value is refused.
    QTest::newRow("preference of a wrong type")
        << QByteArray(R"({"cmd":"start","prefs":{"a":{"type":"float","value":"x"}}})")
        << "preference \"a\": a float cannot be \"x\"";
    QTest::newRow("preference without value")
        << QByteArray(R"({"cmd":"start","prefs":{"a":null}})") << "preference \"a\" has no value";
    QTest::newRow("tiny screen") << QByteArray(R"({"cmd":"start","size":[10,10]})") << "\"size\" must be";
    // Settings may not point the app at a different back end once the driver has chosen one.
    QTest::newRow("moving the back end")
        << QByteArray(R"({"cmd":"start","settings":{"baseUrl":"http://example.com"}})")
        << "cannot move the back end";
    QTest::newRow("open no address") << QByteArray(R"({"cmd":"open","url":"hello"})") << "not an address";
    QTest::newRow("share unasked") << QByteArray(R"({"cmd":"share","state":"success"})")
                                   << "no share is waiting";
    QTest::newRow("share maybe") << QByteArray(R"({"cmd":"share","state":"maybe"})") << "\"state\" takes";
    QTest::newRow("pay unasked") << QByteArray(R"({"cmd":"pay","status":9000})") << "no payment is waiting";
    QTest::newRow("points below zero")
        << QByteArray(R"({"cmd":"points","points":-1})") << "\"points\" must be";
    QTest::newRow("push a number") << QByteArray(R"({"cmd":"push","payload":3})")
                                   << "\"payload\" must be an object";
    QTest::newRow("pick nothing") << QByteArray(R"({"cmd":"pick"})") << "give \"file\"";
    QTest::newRow("pick a missing file")
        << QByteArray(R"({"cmd":"pick","file":"/no/such/picture.png"})") << "is not a picture";
    QTest::newRow("scan nothing") << QByteArray(R"({"cmd":"scan"})") << "give \"text\"";
    // A scan with text but no scanner screen open is refused; the shared app sits on the login
    // screen, so none is reading.
    QTest::newRow("scan without a scanner")
        << QByteArray(R"({"cmd":"scan","text":"#ORDER:1,2,3,4,5"})") << "no scanner is reading codes";
    // A fix is a [latitude, longitude] pair, and a latitude of 200 lies outside the valid range.
    QTest::newRow("fix off the globe")
        << QByteArray(R"({"cmd":"location","fix":[200,0]})") << "\"fix\" must be";
    QTest::newRow("location of nothing") << QByteArray(R"({"cmd":"location"})") << "give \"fix\"";
    QTest::newRow("geocoder of nonsense")
        << QByteArray(R"({"cmd":"location","geocoder":7})") << "\"geocoder\" takes";
    QTest::newRow("post without name") << QByteArray(R"({"cmd":"post"})") << "missing \"name\"";
    QTest::newRow("feed screen unknown")
        << QByteArray(R"({"cmd":"feedScreen","screen":"lobby"})") << "\"screen\" takes";
    // "olderPost" needs a post given as an object: a missing post and the number 505 get the same
    // error.
    QTest::newRow("older post without its post")
        << QByteArray(R"({"cmd":"feedScreen","screen":"olderPost"})") << "\"olderPost\" needs \"post\"";
    QTest::newRow("older post of a number")
        << QByteArray(R"({"cmd":"feedScreen","screen":"olderPost","post":505})")
        << "\"olderPost\" needs \"post\"";
    // "post" goes only with the "olderPost" screen, and with any other screen it is refused.
    QTest::newRow("post for the hub")
        << QByteArray(R"({"cmd":"feedScreen","screen":"findFriends","post":{"id":1}})")
        << "go with \"olderPost\" only";
    QTest::newRow("help on nothing") << QByteArray(R"({"cmd":"help","command":"fly"})")
                                     << "no command \"fly\"";
}

// Sends one bad line per row to the shared session, then proves the app is still usable and still
// on the login screen.
void DriverTest::badInputAnswersAnErrorAndKeepsGoing()
{
    QFETCH(QByteArray, line);
    QFETCH(QString, error);
    // One app takes every bad line in turn: none of them may stop it.
    if (!m_shared) {
        m_shared = std::make_unique<DriverSession>();
        QVERIFY(m_shared->started());
        ANSWER_OK(m_shared->send(QJsonObject{{"cmd", "start"}, {"settle", true}}), *m_shared);
    }
    DriverSession &d = *m_shared;

    const QJsonObject a = d.send(line);
    // toBool(true) makes an answer without "ok" count as success, so only an explicit false passes
    // this check.
    QCOMPARE(a.value("ok").toBool(true), false);
    QVERIFY2(a.value("error").toString().contains(error), d.lastLine().constData());

    // A follow-up screen command must still succeed; none of the bad lines may move the app off
    // the login screen.
    const QJsonObject after = d.send(QJsonObject{{"cmd", "screen"}});
    ANSWER_OK(after, d);
    QCOMPARE(after.value("top").toString(), QStringLiteral("LoginViewController"));
}

// Replaces the login answer before the app starts and checks that the app reacts to that
// replacement: an error toast and no stored login.
void DriverTest::replacedAnswerReachesTheApp()
{
    DriverSession d;
    QVERIFY(d.started());
    // Before start the app is not there to drive, but the back end is.
    QJsonObject a = d.send(QJsonObject{{"cmd", "screen"}});
    QCOMPARE(a.value("ok").toBool(true), false);
    QVERIFY2(a.value("error").toString().contains("start"), d.lastLine().constData());
    // The back end exists before the app does, so an answer can be installed ahead of the launch
    // that will ask for it.
    ANSWER_OK(d.send(QJsonObject{{"cmd", "answer"},
                                 {"path", "/app/new/login.html"},
                                 {"json", QJsonObject{{"status", 0}, {"msg", "密码错误"}}}}),
              d);

    ANSWER_OK(d.send(QJsonObject{{"cmd", "start"}, {"settle", true}}), d);
    // Chinese arrives whole, as an input method delivers it.
    a = d.send(QJsonObject{{"cmd", "type"}, {"target", "请输入手机号"}, {"text", "林小雨"}});
    ANSWER_OK(a, d);
    QCOMPARE(a.value("length").toInt(), 3);
    // "clear" empties the field before typing, so the phone number replaces the name typed above.
    ANSWER_OK(d.send(QJsonObject{
                  {"cmd", "type"}, {"target", "phoneField"}, {"text", "13812345678"}, {"clear", true}}),
              d);
    ANSWER_OK(d.send(QJsonObject{{"cmd", "type"}, {"target", "passwordField"}, {"text", "abc123"}}), d);
    ANSWER_OK(d.send(QJsonObject{{"cmd", "tap"}, {"target", "loginButton"}}), d);
    // Idle is reached once the login request has been answered and its results shown.
    a = d.send(QJsonObject{{"cmd", "wait"}, {"until", "idle"}});
    QVERIFY2(a.value("met").toBool(), d.lastLine().constData());

    a = d.send(QJsonObject{{"cmd", "toasts"}});
    ANSWER_OK(a, d);
    // The toast shows the app's own wording, not the msg of the installed answer, and the stack
    // stays at the login screen.
    QCOMPARE(texts(a.value("toasts")), QStringList{"用户名或密码错误, 请重新输入"});
    a = d.send(QJsonObject{{"cmd", "screen"}});
    QCOMPARE(texts(a.value("stack")), QStringList{"LoginViewController"});
    // The login flag was never written, so reading its key gives null.
    a = d.send(QJsonObject{{"cmd", "prefs"}, {"key", "login"}});
    ANSWER_OK(a, d);
    QVERIFY(a.value("value").isNull());
    QCOMPARE(d.finish(), 0);
}

// Starts as a member who has logged in before and checks that the app opens straight to the home
// screen.
void DriverTest::loggedInStartOpensTheHomeScreen()
{
    DriverSession d;
    QVERIFY(d.started());
    // With "login" the first screen in the stack is the menu container, not the login screen.
    QJsonObject a = d.send(QJsonObject{{"cmd", "start"}, {"login", true}});
    ANSWER_OK(a, d);
    QCOMPARE(texts(a.value("stack")), QStringList{"ZYMenuController"});
    // No intro for a member who has been here before; the splash leaves on its own.
    a = d.send(QJsonObject{{"cmd", "screen"}});
    QVERIFY2(!texts(a.value("overlays")).contains("lanchView"), d.lastLine().constData());
    // 3500 ms of app time is enough for the splash to leave by itself, with no tap.
    ANSWER_OK(d.send(QJsonObject{{"cmd", "advance"}, {"ms", 3500}}), d);
    a = d.send(QJsonObject{{"cmd", "screen"}});
    QVERIFY2(!texts(a.value("overlays")).contains("bufferView"), d.lastLine().constData());
    QCOMPARE(a.value("content").toObject().value("class").toString(), QStringLiteral("HomeViewController"));

    a = d.send(QJsonObject{{"cmd", "prefs"}, {"key", "USERID"}});
    // The stored member id is the one the driver supplies for a logged-in start.
    QCOMPARE(a.value("value").toString(), QStringLiteral("10001"));
    // No intro is shown for a returning member, so closeIntro fails.
    a = d.send(QJsonObject{{"cmd", "closeIntro"}});
    QCOMPARE(a.value("ok").toBool(true), false);
    QCOMPARE(d.finish(), 0);
}

// Points the driver at an outside back end and checks which commands lose their meaning, then that
// bad arguments end the driver with code 2.
void DriverTest::runningBackEndRefusesAnswerAndRequests()
{
    DriverSession d({"--backend", "http://127.0.0.1:9/korvel"});
    QVERIFY(d.started());
    // With a back end the driver does not serve, installing answers is refused and the error names
    // the configured address.
    QJsonObject a =
        d.send(QJsonObject{{"cmd", "answer"}, {"path", "/app/new/login.html"}, {"json", QJsonObject{}}});
    QCOMPARE(a.value("ok").toBool(true), false);
    QVERIFY2(a.value("error").toString().contains("http://127.0.0.1:9/korvel"), d.lastLine().constData());
    // The driver keeps no record of requests to a back end it does not serve, so requests is
    // refused too.
    a = d.send(QJsonObject{{"cmd", "requests"}});
    QCOMPARE(a.value("ok").toBool(true), false);
    // The app itself still starts and reports the configured back end.
    a = d.send(QJsonObject{{"cmd", "start"}});
    ANSWER_OK(a, d);
    QCOMPARE(a.value("backend").toString(), QStringLiteral("http://127.0.0.1:9/korvel"));
    QCOMPARE(d.finish(), 0);

    // A settings file naming a back end works like --backend.
    QTemporaryDir dir;
    // The settings file gives the same base address as --backend, plus a one-second time-out.
    const QString config = dir.filePath("korvel.json");
    QFile f(config);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(R"({"baseUrl": "http://127.0.0.1:9/korvel", "timeoutSeconds": 1})");
    f.close();
    DriverSession configured({"--config", config});
    QVERIFY(configured.started());
    a = configured.send(QJsonObject{{"cmd", "start"}});
    QCOMPARE(a.value("backend").toString(), QStringLiteral("http://127.0.0.1:9/korvel"));
    a = configured.send(QJsonObject{{"cmd", "requests"}});
    QCOMPARE(a.value("ok").toBool(true), false);
    QCOMPARE(configured.finish(), 0);

    // Each argument set is expected to make the driver exit with code 2 before reading any
    // command: a file address as the back end, a settings file that is missing, and two malformed
    // latency values.
    for (const QStringList &arguments :
         {QStringList{"--backend", "file:///etc/passwd"},
          QStringList{"--config", dir.filePath("missing.json")}, QStringList{"--latency", "soon"},
          QStringList{"--latency", "800-100"}}) {
        DriverSession refused(arguments);
        QVERIFY(refused.started());
        // finish closes stdin and collects the exit code; a process that kept running would give
        // -1 here.
        QCOMPARE(refused.finish(), 2);
    }
}

// Checks that help lists each of these commands with a non-empty description. Commands beyond the
// list do not fail here; the README test catches any help entry without a description row.
void DriverTest::helpListsEveryCommand()
{
    DriverSession d;
    QVERIFY(d.started());
    const QJsonObject a = d.send(cmd("help"));
    ANSWER_OK(a, d);
    const QJsonObject commands = a.value("commands").toObject();
    const QStringList expected{
        "advance", "alerts",  "answer",        "closeIntro", "drag", "friendRequest", "get",
        "help",    "kits",    "list",          "location",   "log",  "longpress",     "mapState",
        "match",   "message", "notifications", "open",       "pay",  "pick",          "points",
        "post",    "prefs",   "pull",          "push",       "quit", "requests",      "scan",
        "screen",  "share",   "sharePanel",    "shake",      "shot", "start",         "swipe",
        "system",  "tap",     "toasts",        "type",       "wait"};
    // qPrintable(name) makes a failure say which command is missing or lacks a description.
    for (const QString &name : expected) {
        QVERIFY2(commands.contains(name), qPrintable(name));
        QVERIFY2(!commands.value(name).toString().isEmpty(), qPrintable(name));
    }
    QCOMPARE(d.finish(), 0);
}

void DriverTest::readmeDescribesEveryCommand()
{
    // The README lies in the source tree, found through KORVEL_SOURCE_DIR rather than relative to
    // the build folder.
    QFile readme(QStringLiteral(KORVEL_SOURCE_DIR "/tools/korvel-driver/README.md"));
    QVERIFY2(readme.open(QIODevice::ReadOnly | QIODevice::Text), qPrintable(readme.fileName()));
    // A command is described by a table row that starts with its name.
    const QString text = QString::fromUtf8(readme.readAll());
    // MultilineOption makes ^ match at each line start, so every table row of the form "| `name`
    // |" is found; only letters are captured, so a name holding other characters would not count
    // as described.
    static const QRegularExpression row(QStringLiteral("^\\| `([A-Za-z]+)` \\|"),
                                        QRegularExpression::MultilineOption);
    QSet<QString> described;
    for (auto it = row.globalMatch(text); it.hasNext();)
        described.insert(it.next().captured(1));

    DriverSession d;
    QVERIFY(d.started());
    const QJsonObject a = d.send(cmd("help"));
    ANSWER_OK(a, d);
    const QJsonObject commands = a.value("commands").toObject();
    QStringList undescribed;
    // Checked both ways: every command help lists needs a README row, and every README row must
    // name a command help still lists.
    for (const QString &name : commands.keys())
        if (!described.contains(name))
            undescribed.append(name);
    QVERIFY2(undescribed.isEmpty(),
             qPrintable("README.md has no row for: " + undescribed.join(QStringLiteral(", "))));
    QStringList gone;
    for (const QString &name : described)
        if (!commands.contains(name))
            gone.append(name);
    QVERIFY2(gone.isEmpty(), qPrintable("README.md describes commands help does not list: " +
                                        gone.join(QStringLiteral(", "))));
    QCOMPARE(d.finish(), 0);
}

// Delays and stalls back-end answers to check that waits follow the app's state, and that refusals
// say what is pending and what to wait for.
void DriverTest::waitsForTheAppNotForTheClock()
{
    DriverSession d;
    QVERIFY(d.started());
    ANSWER_OK(d.send(cmd("start", {{"login", true}, {"settle", true}})), d);
    ANSWER_OK(d.send(cmd("wait", {{"until", "idle"}})), d);
    // Every answer comes late, as from a busy back end.
    const QString list = "/app/new/business/findMainBusinessList.html";
    // "*" with a delay makes every answer come 1500 ms late; the reset further down removes it.
    ANSWER_OK(d.send(cmd("answer", {{"path", "*"}, {"delay", 1500}})), d);
    QJsonObject a = d.send(cmd("tap", {{"target", "热门活动商家"}}));
    ANSWER_OK(a, d);
    // Only 600 ms have passed, so the list request started by the tap is still in flight.
    ANSWER_OK(d.send(cmd("advance", {{"ms", 600}})), d);
    // Its loading indicator covers the back button, and the refusal says what to wait for.
    a = d.send(cmd("tap", {{"target", "leftButton"}}));
    ANSWER_FAILS(a, d, "covered by globalIndicator");
    ANSWER_FAILS(a, d, "in flight (");
    ANSWER_FAILS(a, d, "/korvel" + list);
    ANSWER_FAILS(a, d, "\"until\":\"idle\"");
    // The indicator is no toast.
    a = d.send(cmd("toasts"));
    // toasts still lists the indicator's text, yet wait until toast does not count it as one, and
    // fails once 200 ms of app time pass.
    QVERIFY2(texts(a.value("toasts")).contains("loading..."), d.lastLine().constData());
    ANSWER_FAILS(d.send(cmd("wait", {{"ms", 200}, {"until", "toast"}})), d,
                 "not met within 200 ms: no toast is up");
    // A control is waited for until a finger can reach it.
    a = d.send(cmd("wait", {{"target", "leftButton"}}));
    ANSWER_OK(a, d);
    QVERIFY(a.value("met").toBool());
    ANSWER_OK(d.send(cmd("tap", {{"target", "leftButton"}})), d);
    ANSWER_OK(d.send(cmd("answer", {{"path", "*"}, {"reset", true}})), d);
    ANSWER_OK(d.send(cmd("wait", {{"until", "idle"}})), d);

    // A request that never ends keeps the app from being idle, and the wait says so.
    ANSWER_OK(d.send(cmd("answer", {{"path", list}, {"fault", "timeout"}})), d);
    ANSWER_OK(d.send(cmd("tap", {{"target", "热门活动商家"}})), d);
    a = d.send(cmd("wait", {{"ms", 300}, {"until", "idle"}}));
    ANSWER_FAILS(a, d, "not met within 300 ms: ");
    ANSWER_FAILS(a, d, "in flight (");
    ANSWER_FAILS(a, d, "/korvel" + list);
    // A failed top wait names both the screen in front and the one expected.
    ANSWER_FAILS(d.send(cmd("wait", {{"ms", 100}, {"top", "HomeViewController"}})), d,
                 "the top screen is BusinessListViewController, not HomeViewController");
    // "row" on its own is refused: it only goes with a target.
    ANSWER_FAILS(d.send(cmd("wait", {{"row", 0}})), d, "go with \"target\"");

    // An answer later than the app's own ten seconds, as a busy machine can make it,
    // still counts: the driver's back end is given a minute.
    ANSWER_OK(d.send(cmd("start", {{"login", true}, {"settle", true}})), d);
    ANSWER_OK(d.send(cmd("wait", {{"until", "idle"}})), d);
    ANSWER_OK(d.send(cmd("answer", {{"path", list}, {"delay", 11000}})), d);
    // Reading the log empties it, so the check below sees only lines written after this tap.
    ANSWER_OK(d.send(cmd("log")), d);
    ANSWER_OK(d.send(cmd("tap", {{"target", "热门活动商家"}})), d);
    ANSWER_OK(d.send(cmd("wait", {{"until", "idle"}})), d);
    a = d.send(cmd("log"));
    QVERIFY2(!texts(a.value("lines")).join('\n').contains("timed out"), d.lastLine().constData());
    QCOMPARE(d.finish(), 0);
}

// Sets preferences of every kind at start, checks their stored types, and checks that a relaunch
// with "keep" sees them while a plain start does not.
void DriverTest::preferencesGoInBeforeStartAndStayAcrossStarts()
{
    DriverSession d;
    QVERIFY(d.started());
    // "keep" means reuse the last run's data, so it fails when nothing has run yet.
    ANSWER_FAILS(d.send(cmd("start", {{"keep", true}})), d, "nothing to keep");

    // Plain JSON values are stored with a type inferred from the value; an object of the form
    // {type, value} asks for that type explicitly, so "7" stays text and 3 becomes a double.
    const QJsonObject prefs{
        {"showGuide", true},
        {"name", "林小雨"},
        {"count", 7},
        {"ratio", 0.25},
        {"flag", false},
        {"list", QJsonArray{"a", 1}},
        {"dict", QJsonObject{{"k", "v"}}},
        {"digits", QJsonObject{{"type", "text"}, {"value", "7"}}},
        {"lat", QJsonObject{{"type", "float"}, {"value", 29.5}}},
        {"whole", QJsonObject{{"type", "double"}, {"value", 3}}},
        // A dictionary that looks like a typed value is given typed.
        {"shape", QJsonObject{{"type", "dictionary"}, {"value", QJsonObject{{"type", "x"}, {"value", 1}}}}},
    };
    QJsonObject a = d.send(cmd("start", {{"prefs", prefs}}));
    ANSWER_OK(a, d);
    // Each installation gets its own data folder; the relaunch below must report the same one.
    const QString folder = a.value("dataFolder").toString();
    QVERIFY(!folder.isEmpty());
    // No intro: "showGuide" was already set.
    a = d.send(cmd("screen"));
    QVERIFY2(!texts(a.value("overlays")).contains("lanchView"), d.lastLine().constData());

    // The type start is expected to have chosen for each key: a whole number becomes integer, a
    // fraction double, an array list and an object dictionary.
    const QJsonObject types{{"name", "text"},       {"count", "integer"}, {"ratio", "double"},
                            {"flag", "bool"},       {"list", "list"},     {"dict", "dictionary"},
                            {"digits", "text"},     {"lat", "float"},     {"whole", "double"},
                            {"shape", "dictionary"}};
    // Read twice, before and after the relaunch, so the same checks prove the values survived with
    // their types.
    auto checkStored = [&] {
        const QJsonObject stored = d.send(cmd("prefs"));
        QVERIFY2(stored.value("ok").toBool(), d.lastLine().constData());
        for (auto it = types.begin(); it != types.end(); ++it)
            QVERIFY2(stored.value("types").toObject().value(it.key()) == it.value(), qPrintable(it.key()));
        const QJsonObject values = stored.value("prefs").toObject();
        QCOMPARE(values.value("name").toString(), QStringLiteral("林小雨"));
        QCOMPARE(values.value("count").toInt(), 7);
        QCOMPARE(values.value("digits").toString(), QStringLiteral("7"));
        QCOMPARE(values.value("lat").toDouble(), 29.5);
        QCOMPARE(values.value("list").toArray(), (QJsonArray{"a", 1}));
        QCOMPARE(values.value("shape").toObject(), (QJsonObject{{"type", "x"}, {"value", 1}}));
    };
    checkStored();

    // A relaunch on the same data: the same folder, the same values of the same types,
    // and the clock goes on from where the last run stopped.
    ANSWER_OK(d.send(cmd("advance", {{"ms", 60000}})), d);
    a = d.send(cmd("start", {{"keep", true}}));
    ANSWER_OK(a, d);
    QCOMPARE(a.value("dataFolder").toString(), folder);
    checkStored();
    a = d.send(cmd("advance", {{"ms", 0}}));
    // The ISO text is compared as a string, which orders correctly because the format has
    // fixed-width fields.
    QVERIFY2(a.value("now").toString() >= QStringLiteral("2026-12-13T10:01:00"), d.lastLine().constData());

    // A plain start is a new installation.
    a = d.send(cmd("start"));
    QVERIFY(a.value("dataFolder").toString() != folder);
    a = d.send(cmd("prefs", {{"key", "count"}}));
    QVERIFY(a.value("value").isNull());
    a = d.send(cmd("screen"));
    QVERIFY2(texts(a.value("overlays")).contains("lanchView"), d.lastLine().constData());
    QCOMPARE(d.finish(), 0);
}

// Reads controls through get on a 375 × 667 screen and checks that each answer reports what a
// person would see: name, picture, colours, text and place.
void DriverTest::getReadsWhatAPersonSees()
{
    DriverSession d;
    QVERIFY(d.started());
    ANSWER_OK(d.send(cmd("start", {{"login", true}, {"size", QJsonArray{375, 667}}})), d);
    ANSWER_OK(d.send(cmd("advance", {{"ms", 3500}})), d);
    ANSWER_OK(d.send(cmd("wait", {{"until", "idle"}})), d);

    QJsonObject a = d.send(cmd("screen"));
    // The size given at start is reported back by screen.
    QCOMPARE(a.value("size").toArray(), (QJsonArray{375, 667}));
    a = d.send(cmd("get", {{"target", "rightButton"}}));
    ANSWER_OK(a, d);
    QCOMPARE(a.value("widget").toString(), QStringLiteral("rightButton"));
    QCOMPARE(a.value("accessibleName").toString(), QStringLiteral("菜单"));
    QCOMPARE(a.value("picture").toString(), QStringLiteral("leftArrow"));
    QCOMPARE(a.value("checked").toBool(true), false);
    QCOMPARE(a.value("visible").toBool(), true);
    QCOMPARE(a.value("reachable").toBool(), true);
    // The frame is in screen points: x 324 plus width 43 ends at 367, 8 points short of the
    // 375-point edge.
    QCOMPARE(a.value("geometry").toObject(),
             (QJsonObject{{"x", 324}, {"y", 20}, {"width", 43}, {"height", 43}}));
    // A hidden control can be read too, and says so.
    a = d.send(cmd("get", {{"target", "scanButton"}}));
    ANSWER_OK(a, d);
    QCOMPARE(a.value("visible").toBool(true), false);
    QCOMPARE(a.value("reachable").toBool(true), false);
    QCOMPARE(a.value("picture").toBool(true), true);

    // The personal centre: a red number, and a row list.
    ANSWER_OK(d.send(cmd("tap", {{"target", "tabItem4"}})), d);
    ANSWER_OK(d.send(cmd("wait", {{"until", "idle"}})), d);
    a = d.send(cmd("get", {{"target", "numberLabel"}}));
    ANSWER_OK(a, d);
    QCOMPARE(a.value("text").toString(), QStringLiteral("8810001"));
    // The member number is drawn in red, reported as "#ff0000".
    QCOMPARE(a.value("textColor").toString(), QStringLiteral("#ff0000"));
    // The member's own page: a label in rich text reads as plain text.
    ANSWER_OK(d.send(cmd("tap", {{"target", "fileButton"}})), d);
    ANSWER_OK(d.send(cmd("wait", {{"until", "idle"}})), d);
    ANSWER_OK(d.send(cmd("advance", {{"ms", 500}})), d);
    a = d.send(cmd("get", {{"target", "vekNumberLabel"}}));
    ANSWER_OK(a, d);
    // A rich-text label is reported as its plain text, without markup.
    QCOMPARE(a.value("text").toString(), QStringLiteral("Korvel号: 8810001"));
    QCOMPARE(d.finish(), 0);
}

// Puts a version offer in front of the splash and checks that nothing covered by an alert takes a
// tap, by name or by text, until the alert is gone.
void DriverTest::tapReachesOnlyWhatAFingerCan()
{
    DriverSession d;
    QVERIFY(d.started());
    const QJsonObject offer{{"status", 1},
                            {"data", QJsonObject{{"version", QJsonObject{{"status", 1},
                                                                         {"versionUrl", "http://example.com"},
                                                                         {"versionTitle", "Korvel 3"},
                                                                         {"versionContent", "新版本"}}}}}};
    // The path is copied as the app requests it, with ".html" twice.
    ANSWER_OK(d.send(cmd("answer", {{"path", "/app/version/getNewVersion.html.html"}, {"json", offer}})), d);
    // showGuide set ahead of start skips the intro, so the offer's alert lies directly over the
    // splash.
    ANSWER_OK(d.send(cmd("start", {{"prefs", QJsonObject{{"showGuide", true}}}})), d);
    QJsonObject a = d.send(cmd("wait", {{"until", "alert"}}));
    QVERIFY2(a.value("met").toBool(), d.lastLine().constData());
    ANSWER_OK(d.send(cmd("wait", {{"until", "idle"}})), d);

    // The offer lies over the splash: nothing under it takes a finger, by name or by text.
    ANSWER_FAILS(d.send(cmd("tap", {{"target", "splashLoginButton"}})), d, "covered by versionAlert");
    ANSWER_FAILS(d.send(cmd("tap", {{"target", "登录"}})), d, "covered by versionAlert");
    // get does not fail on a covered control: it reports reachable false and gives the same reason
    // a tap would.
    a = d.send(cmd("get", {{"target", "splashLoginButton"}}));
    QCOMPARE(a.value("reachable").toBool(true), false);
    QVERIFY2(a.value("unreachable").toString().contains("covered by versionAlert"), d.lastLine().constData());
    a = d.send(cmd("tap", {{"target", "暂不更新"}}));
    ANSWER_OK(a, d);
    // The button found by its text belongs to the alert and is reported as "alert button".
    QCOMPARE(a.value("tapped").toString(), QStringLiteral("alert button"));

    // The splash's button answers to its accessible name; then the splash is gone.
    a = d.send(cmd("tap", {{"target", "登录"}}));
    ANSWER_OK(a, d);
    QCOMPARE(a.value("tapped").toString(), QStringLiteral("splashLoginButton"));
    ANSWER_OK(d.send(cmd("advance", {{"ms", 400}})), d);
    // "登录" is the screen's title as well as the button's text: the button is what a finger means.
    a = d.send(cmd("tap", {{"target", "登录"}}));
    ANSWER_OK(a, d);
    QCOMPARE(a.value("tapped").toString(), QStringLiteral("loginButton"));
    QCOMPARE(a.value("class").toString(), QStringLiteral("StateButton"));
    // An empty form is refused in an alert, which again covers the screen.
    a = d.send(cmd("alerts"));
    QCOMPARE(namesIn(a.value("alerts"), "message"), QStringList{"手机号不正确"});
    // Tapping login with an empty form raises a warning alert, which covers the field until its OK
    // is tapped.
    ANSWER_FAILS(d.send(cmd("type", {{"target", "phoneField"}, {"text", "1"}})), d,
                 "covered by warningAlert");
    ANSWER_OK(d.send(cmd("tap", {{"target", "OK"}})), d);
    ANSWER_OK(d.send(cmd("type", {{"target", "phoneField"}, {"text", "1"}})), d);
    QCOMPARE(d.finish(), 0);
}

// Taps at raw window points and checks that a point reaches whatever lies there, including an
// alert whose appearance is still under way.
void DriverTest::aTapAtAPointIsAFingerOnTheWindow()
{
    DriverSession d;
    QVERIFY(d.started());
    ANSWER_OK(d.send(cmd("start", {{"settle", true}})), d);
    ANSWER_OK(d.send(cmd("wait", {{"until", "idle"}})), d);
    // The lower edge of 登录, where the refusal of an empty form has its OK.
    QJsonObject a = d.send(cmd("get", {{"target", "loginButton"}}));
    const QJsonObject g = a.value("geometry").toObject();
    // The point is the middle of the button's bottom row of pixels; a frame at x 20, y 300, 280
    // wide and 44 high gives [160, 343].
    const QJsonArray edge{g.value("x").toInt() + g.value("width").toInt() / 2,
                          g.value("y").toInt() + g.value("height").toInt() - 1};
    a = d.send(cmd("tap", {{"at", edge}}));
    ANSWER_OK(a, d);
    QCOMPARE(a.value("under").toString(), QStringLiteral("loginButton"));
    // "under" names the widget at that point and "swallowed" false means it took the tap.
    QCOMPARE(a.value("swallowed").toBool(true), false);
    QCOMPARE(a.value("at").toArray(), edge);
    a = d.send(cmd("alerts"));
    QCOMPARE(namesIn(a.value("alerts"), "message"), QStringList{"手机号不正确"});
    // A second tap at once lands on the alert that has just appeared: nobody takes it.
    a = d.send(cmd("tap", {{"at", edge}}));
    ANSWER_OK(a, d);
    QCOMPARE(a.value("under").toString(), QStringLiteral("alertButton0"));
    QCOMPARE(a.value("swallowed").toBool(), true);
    a = d.send(cmd("alerts"));
    QCOMPARE(namesIn(a.value("alerts"), "message"), QStringList{"手机号不正确"});
    // Idle includes the end of the transition, and moves the app's clock to it.
    const auto now = [&] {
        return QDateTime::fromString(d.send(cmd("advance", {{"ms", 0}})).value("now").toString(),
                                     Qt::ISODateWithMs);
    };
    const QDateTime before = now();
    ANSWER_OK(d.send(cmd("wait", {{"until", "idle"}})), d);
    // Waiting for idle includes the alert's 350 ms transition and moves the clock to its end.
    QCOMPARE(before.msecsTo(now()), 350);
    // Once the transition is over, the same point reaches the alert's button and the tap closes
    // it.
    a = d.send(cmd("tap", {{"at", edge}}));
    QCOMPARE(a.value("swallowed").toBool(true), false);
    a = d.send(cmd("alerts"));
    QCOMPARE(a.value("alerts").toArray().size(), 0);
    QCOMPARE(d.finish(), 0);
}

// Opens the city list and checks how list, get and tap address a list by row, section and a
// control inside a row.
void DriverTest::listsShowRowsAndTakeRowTaps()
{
    DriverSession d;
    QVERIFY(d.started());
    ANSWER_OK(d.send(cmd("start", {{"login", true}})), d);
    ANSWER_OK(d.send(cmd("advance", {{"ms", 3500}})), d);
    ANSWER_OK(d.send(cmd("wait", {{"until", "idle"}})), d);
    ANSWER_OK(d.send(cmd("tap", {{"target", "切换城市"}})), d);
    ANSWER_OK(d.send(cmd("advance", {{"ms", 600}})), d);

    QJsonObject a = d.send(cmd("list", {{"target", "cityTable"}}));
    ANSWER_OK(a, d);
    // The list answers with sections, each carrying a title and rows, and each row the texts it
    // shows.
    const QJsonArray sections = a.value("sections").toArray();
    QCOMPARE(sections.size(), 1);
    QCOMPARE(sections.at(0).toObject().value("title").toString(), QStringLiteral("热门城市"));
    QStringList cities;
    for (const QJsonValue &row : sections.at(0).toObject().value("rows").toArray())
        cities += texts(row.toObject().value("texts"));
    QCOMPARE(cities, (QStringList{"金华市", "义乌市", "丽水市", "衢州市"}));
    // A cell names its list as well.
    a = d.send(cmd("list", {{"target", "cityCell"}}));
    QCOMPARE(a.value("list").toString(), QStringLiteral("cityTable"));

    a = d.send(cmd("get", {{"target", "cityTable"}, {"row", 1}}));
    ANSWER_OK(a, d);
    QCOMPARE(texts(a.value("texts")), QStringList{"义乌市"});
    // Out-of-range rows and sections are refused with the counts that exist, so a script sees the
    // list's real size.
    ANSWER_FAILS(d.send(cmd("get", {{"target", "cityTable"}, {"row", 9}})), d,
                 "has no row 9 in section 0 (it has 4)");
    ANSWER_FAILS(d.send(cmd("get", {{"target", "cityTable"}, {"section", 2}, {"row", 0}})), d,
                 "has no section 2");
    // A control is looked for only inside the given row; the text of another row's city is not
    // found in row 1.
    ANSWER_FAILS(d.send(cmd("tap", {{"target", "cityTable"}, {"row", 1}, {"control", "丽水市"}})), d,
                 "in row 1 of cityTable");

    // A control inside a row: the city's text in row 1.
    ANSWER_OK(d.send(cmd("notifications")), d);
    a = d.send(cmd("tap", {{"target", "cityTable"}, {"row", 1}, {"control", "义乌市"}}));
    ANSWER_OK(a, d);
    ANSWER_OK(d.send(cmd("advance", {{"ms", 600}})), d);
    a = d.send(cmd("notifications"));
    // Tapping the city in row 1 posts selectCity with the city's name as its object.
    QCOMPARE(namesIn(a.value("notifications"), "name"), QStringList{"selectCity"});
    QCOMPARE(a.value("notifications").toArray().at(0).toObject().value("object").toString(),
             QStringLiteral("义乌市"));
    QCOMPARE(d.finish(), 0);
}

// A script reads every row of a list a person has dragged part way: nothing
// it reads moves what the window shows, and each row is reported where the
// list lays it, the rows not built beyond the list's edges and out of reach.
void DriverTest::readingRowsLeavesTheListWhereItIs()
{
    // Pictures taken before and after reading the rows go to this folder.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    DriverSession d;
    QVERIFY(d.started());
    // A ranking of 40 without pictures, so nothing arrives late between two pictures.
    constexpr int kRows = 40;
    QJsonArray ranking;
    for (int i = 0; i < kRows; ++i)
        ranking.append(QJsonObject{{"memberId", 20000 + i},
                                   {"name", QStringLiteral("会员%1").arg(i + 1)},
                                   {"rank", 9000 - i * 100},
                                   {"createDate", "2026-12-12 22:10:05"}});
    // The ranking answer is installed before start so the app's first request for it hears these
    // rows.
    ANSWER_OK(
        d.send(cmd(
            "answer",
            {{"path", "/app/system/officialRankList.html"},
             {"json", QJsonObject{{"status", 1},
                                  {"msg", "查询成功"},
                                  {"data", QJsonObject{{"myInfo", QJsonObject{{"rank", 2048}, {"number", 4}}},
                                                       {"list", ranking}}}}}})),
        d);
    ANSWER_OK(d.send(cmd("start", {{"login", true}, {"settle", true}})), d);
    ANSWER_OK(d.send(cmd("wait", {{"until", "idle"}})), d);
    // These taps and waits lead to the screen holding rankTable, letting each transition end
    // before the next tap.
    ANSWER_OK(d.send(cmd("tap", {{"target", "tile3"}})), d);
    ANSWER_OK(d.send(cmd("wait", {{"until", "idle"}})), d);
    ANSWER_OK(d.send(cmd("tap", {{"target", "exerciseTable"}, {"row", 0}})), d);
    ANSWER_OK(d.send(cmd("wait", {{"until", "idle"}})), d);
    ANSWER_OK(d.send(cmd("advance", {{"ms", 1000}})), d);
    ANSWER_OK(d.send(cmd("wait", {{"until", "idle"}})), d);

    // Two drags down the ranking, as in the member's hand.
    for (int i = 0; i < 2; ++i) {
        ANSWER_OK(d.send(cmd("drag", {{"target", "rankTable"}, {"by", QJsonArray{0, -200}}, {"steps", 10}})),
                  d);
        ANSWER_OK(d.send(cmd("advance", {{"ms", 1000}})), d);
    }
    ANSWER_OK(d.send(cmd("wait", {{"until", "idle"}})), d);
    QJsonObject a = d.send(cmd("get", {{"target", "rankTable"}}));
    ANSWER_OK(a, d);
    const QJsonObject frame = a.value("geometry").toObject();
    // The list's own frame, against which each row's place is judged below.
    const QRect list(frame.value("x").toInt(), frame.value("y").toInt(), frame.value("width").toInt(),
                     frame.value("height").toInt());
    const QString before = dir.filePath("before.png");
    // The picture taken before any row is read is what the window must still show afterwards.
    ANSWER_OK(d.send(cmd("shot", {{"file", before}})), d);

    QList<QRect> rows;
    QList<bool> reachable;
    // Every row is read, built or not, and must carry the right member's name.
    for (int r = 0; r < kRows; ++r) {
        a = d.send(cmd("get", {{"target", "rankTable"}, {"row", r}}));
        ANSWER_OK(a, d);
        QVERIFY2(texts(a.value("texts")).contains(QStringLiteral("会员%1").arg(r + 1)),
                 d.lastLine().constData());
        const QJsonObject g = a.value("geometry").toObject();
        rows.append(QRect(g.value("x").toInt(), g.value("y").toInt(), g.value("width").toInt(),
                          g.value("height").toInt()));
        reachable.append(a.value("reachable").toBool());
        // A control inside a row the list has not built is read where it lies too.
        a = d.send(cmd("get", {{"target", "rankTable"}, {"row", r}, {"control", "leftBtn"}}));
        ANSWER_OK(a, d);
        // The first three rows are not checked for text in leftBtn; from row 3 on it holds the
        // rank number r + 1.
        if (r >= 3)
            QCOMPARE(a.value("text").toString(), QString::number(r + 1));
        const QJsonObject b = a.value("geometry").toObject();
        // The control's top-left corner must lie inside its row, so a control is reported where
        // its row is laid out.
        QVERIFY2(rows.last().contains(QPoint(b.value("x").toInt(), b.value("y").toInt())),
                 d.lastLine().constData());
    }
    const QString after = dir.filePath("after.png");
    ANSWER_OK(d.send(cmd("shot", {{"file", after}})), d);
    // The picture after all those reads must be identical to the one before: reading a row never
    // scrolls it into view.
    QCOMPARE(QImage(after), QImage(before));

    // The list is where the drags left it: its first rows lie above it.
    QVERIFY2(rows.first().bottom() < list.top(),
             qPrintable(QStringLiteral("row 0 at %1").arg(rows.first().y())));
    int shown = 0;
    for (int r = 0; r < kRows; ++r) {
        const QString at = QStringLiteral("row %1 at %2, list %3 to %4")
                               .arg(r)
                               .arg(rows.at(r).y())
                               .arg(list.top())
                               .arg(list.bottom());
        // Each row begins where the row before it ends, built or not.
        if (r > 0)
            QVERIFY2(rows.at(r).top() == rows.at(r - 1).bottom() + 1, qPrintable(at));
        QVERIFY2(rows.at(r).height() == rows.first().height(), qPrintable(at));
        // A row a finger reaches shows in the list; one out of it is reached by none.
        if (!rows.at(r).intersects(list))
            QVERIFY2(!reachable.at(r), qPrintable(at));
        else if (reachable.at(r))
            ++shown;
    }
    QVERIFY(shown >= 3);
    // What the window draws there is that row: the rank each row shows in its
    // place, over the white of the row.
    const QImage picture(before);
    // Only rows from 3 on that lie wholly inside the list and are reachable are checked in the
    // picture.
    for (int r = 3; r < kRows; ++r) {
        if (!reachable.at(r) || !list.contains(rows.at(r)))
            continue;
        a = d.send(cmd("get", {{"target", "rankTable"}, {"row", r}, {"control", "leftBtn"}}));
        const QJsonObject b = a.value("geometry").toObject();
        const QRect place(b.value("x").toInt(), b.value("y").toInt(), b.value("width").toInt(),
                          b.value("height").toInt());
        int inked = 0;
        // Counts pixels darker than gray 200 in the rank's frame; the test expects drawn digits to
        // leave some, while the white row behind them leaves none.
        for (int y = place.top(); y <= place.bottom(); ++y)
            for (int x = place.left(); x <= place.right(); ++x)
                inked += qGray(picture.pixel(x, y)) < 200;
        QVERIFY2(
            inked > 0,
            qPrintable(
                QStringLiteral("row %1's rank is not drawn at %2,%3").arg(r).arg(place.x()).arg(place.y())));
    }
    QCOMPARE(d.finish(), 0);
}

// Checks drags, swipes, long presses and shakes against the home screen's drawer and a list
// without pull actions.
void DriverTest::gesturesMoveTheScreen()
{
    DriverSession d;
    QVERIFY(d.started());
    ANSWER_OK(d.send(cmd("start", {{"login", true}})), d);
    ANSWER_OK(d.send(cmd("advance", {{"ms", 3500}})), d);
    ANSWER_OK(d.send(cmd("wait", {{"until", "idle"}})), d);
    // The drawer is judged open when rightButton reports itself checked.
    auto drawerOpen = [&] {
        return d.send(cmd("get", {{"target", "rightButton"}})).value("checked").toBool();
    };

    // A drag of 50 points falls back; 60 opens the drawer.
    QJsonObject a = d.send(cmd("drag", {{"from", QJsonArray{160, 300}}, {"by", QJsonArray{-50, 0}}}));
    ANSWER_OK(a, d);
    QCOMPARE(a.value("to").toArray(), (QJsonArray{110, 300}));
    ANSWER_OK(d.send(cmd("advance", {{"ms", 400}})), d);
    QVERIFY(!drawerOpen());
    // "to" gives the end point directly, here from the content view to x 60, and that drag opens
    // the drawer.
    ANSWER_OK(d.send(cmd("drag", {{"target", "contentView"}, {"to", QJsonArray{60, 300}}})), d);
    ANSWER_OK(d.send(cmd("advance", {{"ms", 400}})), d);
    QVERIFY(drawerOpen());
    ANSWER_OK(d.send(cmd("tap", {{"target", "rightButton"}})), d);
    ANSWER_OK(d.send(cmd("advance", {{"ms", 400}})), d);
    QVERIFY(!drawerOpen());

    // A swipe to the left across the home screen opens it too.
    a = d.send(cmd("swipe", {{"target", "contentView"}, {"direction", "left"}}));
    ANSWER_OK(a, d);
    ANSWER_OK(d.send(cmd("advance", {{"ms", 400}})), d);
    QVERIFY(drawerOpen());
    ANSWER_OK(d.send(cmd("tap", {{"target", "rightButton"}})), d);
    ANSWER_OK(d.send(cmd("advance", {{"ms", 400}})), d);

    // A long press on a button without a long-press gesture is still a press: it clicks on release,
    // after the app's clock has run while the finger stayed down.
    const auto now = [&] {
        return QDateTime::fromString(d.send(cmd("advance", {{"ms", 0}})).value("now").toString(),
                                     Qt::ISODateWithMs);
    };
    const QDateTime before = now();
    a = d.send(cmd("longpress", {{"target", "rightButton"}, {"ms", 800}}));
    ANSWER_OK(a, d);
    QCOMPARE(a.value("pressed").toString(), QStringLiteral("rightButton"));
    QCOMPARE(before.msecsTo(now()), 800);
    ANSWER_OK(d.send(cmd("advance", {{"ms", 400}})), d);
    QVERIFY(drawerOpen());

    // The shake goes to the screen in front.
    a = d.send(cmd("shake"));
    ANSWER_OK(a, d);
    QCOMPARE(a.value("screen").toString(), QStringLiteral("ZYMenuController"));

    // A list without pull actions says so rather than pretending.
    ANSWER_OK(d.send(cmd("tap", {{"target", "rightButton"}})), d);
    ANSWER_OK(d.send(cmd("advance", {{"ms", 400}})), d);
    ANSWER_OK(d.send(cmd("tap", {{"target", "切换城市"}})), d);
    ANSWER_OK(d.send(cmd("advance", {{"ms", 600}})), d);
    // pull is refused in each direction, each with its own message, on a list that has no refresh
    // or load-more action.
    ANSWER_FAILS(d.send(cmd("pull", {{"target", "cityTable"}})), d, "does not refresh when pulled down");
    ANSWER_FAILS(d.send(cmd("pull", {{"target", "cityTable"}, {"direction", "up"}})), d,
                 "does not load more when pulled up");
    a = d.send(cmd("shake"));
    QCOMPARE(a.value("screen").toString(), QStringLiteral("CityViewController"));
    QCOMPARE(d.finish(), 0);
}

// Checks that notifications and log lines are each given once and then cleared, and that posted
// notifications change the app as the app's own posts would.
void DriverTest::notificationsLogAndPosts()
{
    DriverSession d;
    QVERIFY(d.started());
    ANSWER_OK(d.send(cmd("start", {{"login", true}})), d);
    ANSWER_OK(d.send(cmd("wait", {{"until", "idle"}})), d);
    // The launch's own posts, then nothing until something is posted.
    QJsonObject a = d.send(cmd("notifications"));
    // The first read holds what the launch posted; the second read is empty.
    QVERIFY2(namesIn(a.value("notifications"), "name").contains("appear"), d.lastLine().constData());
    a = d.send(cmd("notifications"));
    QCOMPARE(a.value("notifications").toArray().size(), 0);

    a = d.send(cmd("log"));
    ANSWER_OK(a, d);
    QVERIFY2(texts(a.value("lines")).contains("versionhome = 1.0"), d.lastLine().constData());
    a = d.send(cmd("log"));
    QCOMPARE(a.value("lines").toArray().size(), 0);

    // A posted notification comes back once in the next notifications read with its name and
    // object as given.
    ANSWER_OK(d.send(cmd("post", {{"name", "selectCity"}, {"object", "义乌市"}})), d);
    a = d.send(cmd("notifications"));
    QCOMPARE(a.value("notifications").toArray(),
             (QJsonArray{QJsonObject{{"name", "selectCity"}, {"object", "义乌市"}}}));
    // A tab switch as a tab bar posts it, with a new screen of that tab.
    ANSWER_OK(d.send(cmd("post", {{"name", "tabbar"}, {"object", QJsonObject{{"screen", "PelmoTab"}}}})), d);
    a = d.send(cmd("screen"));
    QCOMPARE(texts(a.value("stack")), QStringList{"PelmoForumViewController"});
    a = d.send(cmd("notifications"));
    QCOMPARE(a.value("notifications")
                 .toArray()
                 .at(0)
                 .toObject()
                 .value("object")
                 .toObject()
                 .value("class")
                 .toString(),
             QStringLiteral("PelmoForumViewController"));
    ANSWER_FAILS(d.send(cmd("post", {{"name", "tabbar"}, {"object", QJsonObject{{"screen", "Nowhere"}}}})), d,
                 "\"screen\" takes");
    // Log-out as the app announces it: the login screen becomes the root.
    ANSWER_OK(d.send(cmd("post", {{"name", "ZHUXIAO"}})), d);
    a = d.send(cmd("screen"));
    QCOMPARE(texts(a.value("stack")), QStringList{"LoginViewController"});
    // Lines of an app that has quit are still read once.
    ANSWER_OK(d.send(cmd("start", {{"keep", true}})), d);
    a = d.send(cmd("log"));
    QVERIFY2(texts(a.value("lines")).count("versionhome = 1.0") == 1, d.lastLine().constData());
    QCOMPARE(d.finish(), 0);
}

void DriverTest::addressesReachTheRunningApp()
{
    // A result address built from a fixed prefix and a percent-encoded JSON query holding a failed
    // payment's status and memo.
    const QString failed =
        "Korvel://safepay/?" + QString::fromLatin1(QUrl::toPercentEncoding(
                                   R"({"memo":{"ResultStatus":"4000","memo":"订单支付失败","result":""}})"));
    DriverSession d;
    QVERIFY(d.started());
    // open needs a running app, so it fails before start.
    ANSWER_FAILS(d.send(cmd("open", {{"url", failed}})), d, "not running");
    // Addresses in start's args are opened at launch and reported under "opened" with whether the
    // app handled them.
    QJsonObject a =
        d.send(cmd("start", {{"settle", true}, {"args", QJsonArray{"--exit-after-ms", "5", failed}}}));
    ANSWER_OK(a, d);
    QCOMPARE(a.value("opened").toArray(), (QJsonArray{QJsonObject{{"address", failed}, {"handled", true}}}));
    a = d.send(cmd("alerts"));
    // The alert joins the status code and the memo of the failed payment on two lines.
    QCOMPARE(namesIn(a.value("alerts"), "message"), QStringList{"状态代码：4000\n信息：订单支付失败"});
    ANSWER_OK(d.send(cmd("tap", {{"target", "确定"}})), d);

    a = d.send(cmd("open", {{"url", failed}}));
    ANSWER_OK(a, d);
    QCOMPARE(a.value("handled").toBool(), true);
    a = d.send(cmd("alerts"));
    QCOMPARE(namesIn(a.value("alerts"), "title"), QStringList{"提示"});
    ANSWER_OK(d.send(cmd("tap", {{"target", "确定"}})), d);
    // An address the app does not handle answers handled false, yet the sharing kit's journal
    // still records an openUrl call.
    a = d.send(cmd("open", {{"url", "wx1234567890abcdef://oauth?code=1"}, {"source", "com.tencent.xin"}}));
    QCOMPARE(a.value("handled").toBool(true), false);
    a = d.send(cmd("kits", {{"kit", "sharing"}}));
    QVERIFY2(kitCalls(a).contains("sharing.openUrl"), d.lastLine().constData());
    QCOMPARE(d.finish(), 0);
}

// Checks that an installed answer or fault takes effect only for requests sent after it, and that
// each fault reaches the login as the member would see it.
void DriverTest::answersAndFaultsApplyFromTheMomentGiven()
{
    DriverSession d;
    QVERIFY(d.started());
    const QString version = "/app/version/getNewVersion.html.html";
    const QJsonObject offer{{"status", 1},
                            {"data", QJsonObject{{"version", QJsonObject{{"status", 1},
                                                                         {"versionUrl", "http://example.com"},
                                                                         {"versionTitle", "Korvel 3"},
                                                                         {"versionContent", "新版本"}}}}}};
    // The launch has asked already: its question keeps the answer of that moment.
    ANSWER_OK(d.send(cmd("start", {{"prefs", QJsonObject{{"showGuide", true}}}})), d);
    QJsonObject a = d.send(cmd("answer", {{"path", version}, {"json", offer}}));
    ANSWER_OK(a, d);
    ANSWER_OK(d.send(cmd("wait", {{"until", "idle"}})), d);
    QCOMPARE(d.send(cmd("alerts")).value("alerts").toArray().size(), 0);
    // The next launch asks anew and hears the offer.
    ANSWER_OK(d.send(cmd("start", {{"keep", true}})), d);
    a = d.send(cmd("wait", {{"until", "alert"}}));
    QVERIFY2(a.value("met").toBool(), d.lastLine().constData());
    ANSWER_OK(d.send(cmd("answer", {{"path", version}, {"reset", true}})), d);

    // "requests clear" starts the record afresh.
    a = d.send(cmd("requests", {{"clear", true}}));
    QVERIFY(a.value("requests").toArray().size() >= 2);
    QCOMPARE(d.send(cmd("requests")).value("requests").toArray().size(), 0);

    // Faults per path, each reaching the login as the member would see it.
    struct Case
    {
        QJsonObject answer;
        QString toast;
    };
    const QString login = "/app/new/login.html";
    // Each case installs one answer or fault and names the toast the member must then see; the
    // html500 case applies to every path.
    const QList<Case> cases{
        {{{"path", login}, {"fault", "drop"}}, "网络异常, 请检查网络"},
        {{{"path", login}, {"fault", "invalidUtf8"}}, "用户名或密码错误, 请重新输入"},
        {{{"path", login}, {"fault", "oversized"}}, "网络异常, 请检查网络"},
        {{{"path", "*"}, {"fault", "html500"}}, "网络异常, 请检查网络"},
        {{{"path", login}, {"json", QJsonObject{{"status", 0}}}, {"delay", 300}},
         "用户名或密码错误, 请重新输入"},
    };
    // Dismisses the version alert and leaves the splash for the form, filling it once so each case
    // only needs a tap.
    ANSWER_OK(d.send(cmd("tap", {{"target", "暂不更新"}})), d);
    ANSWER_OK(d.send(cmd("wait", {{"until", "idle"}})), d);
    ANSWER_OK(d.send(cmd("tap", {{"target", "splashLoginButton"}})), d);
    ANSWER_OK(d.send(cmd("advance", {{"ms", 400}})), d);
    ANSWER_OK(d.send(cmd("type", {{"target", "phoneField"}, {"text", "13812345678"}})), d);
    ANSWER_OK(d.send(cmd("type", {{"target", "passwordField"}, {"text", "abc123"}})), d);
    for (const Case &c : cases) {
        QJsonObject answer = c.answer;
        answer.insert("cmd", "answer");
        a = d.send(answer);
        ANSWER_OK(a, d);
        ANSWER_OK(d.send(cmd("tap", {{"target", "loginButton"}})), d);
        // Waits for the exact toast text; a failure shows the last 3000 bytes of the transcript
        // for context.
        a = d.send(cmd("wait", {{"text", c.toast}}));
        QVERIFY2(a.value("met").toBool(), d.transcript().right(3000).constData());
        // 1500 ms of app time lets the toast go before the next case, and the reset returns the
        // path to its fixture.
        ANSWER_OK(d.send(cmd("advance", {{"ms", 1500}})), d);
        ANSWER_OK(d.send(cmd("answer", {{"path", c.answer.value("path")}, {"reset", true}})), d);
    }
    // Back to the fixtures: the login goes through.
    ANSWER_OK(d.send(cmd("tap", {{"target", "loginButton"}})), d);
    a = d.send(cmd("wait", {{"top", "HomeViewController"}}));
    QVERIFY2(a.value("met").toBool(), d.lastLine().constData());
    a = d.send(cmd("requests", {{"path", login}}));
    // Each case sent one login request and the final login one more, so five cases give six.
    QCOMPARE(a.value("requests").toArray().size(), cases.size() + 1);
    QCOMPARE(d.finish(), 0);
}

// Registers with a code and password and checks that neither is ever printed, while match still
// confirms what was sent.
void DriverTest::secretsNeverLeaveTheDriver()
{
    DriverSession d;
    QVERIFY(d.started());
    ANSWER_OK(d.send(cmd("start", {{"settle", true}})), d);
    // Registration: the SMS code and the passwords go out, but are never printed.
    ANSWER_OK(d.send(cmd("tap", {{"target", "registButton"}})), d);
    ANSWER_OK(d.send(cmd("advance", {{"ms", 500}})), d);
    ANSWER_OK(d.send(cmd("type", {{"target", "phoneField"}, {"text", "13900001111"}})), d);
    ANSWER_OK(d.send(cmd("tap", {{"target", "identifyingButton"}})), d);
    ANSWER_OK(d.send(cmd("wait", {{"until", "idle"}})), d);
    ANSWER_OK(d.send(cmd("type", {{"target", "codeField"}, {"text", "246813"}})), d);
    ANSWER_OK(d.send(cmd("type", {{"target", "passwordField"}, {"text", "pw4321"}})), d);
    ANSWER_OK(d.send(cmd("type", {{"target", "repeatPasswordField"}, {"text", "pw4321"}})), d);
    // A password field reads as empty text yet reports its length of six characters.
    QJsonObject a = d.send(cmd("get", {{"target", "passwordField"}}));
    ANSWER_OK(a, d);
    QCOMPARE(a.value("text").toString(), QString());
    QCOMPARE(a.value("length").toInt(), 6);
    ANSWER_OK(d.send(cmd("tap", {{"target", "确认"}})), d);
    ANSWER_OK(d.send(cmd("wait", {{"until", "idle"}})), d);

    a = d.send(cmd("requests", {{"path", "/app/regiest.html"}}));
    ANSWER_OK(a, d);
    const QJsonArray fields = a.value("requests").toArray().at(0).toObject().value("fields").toArray();
    QCOMPARE(fields.at(0).toArray(), (QJsonArray{"phone", "13900001111"}));
    // The code and both passwords are shown as "***" in the recorded fields; the phone number is
    // not.
    QCOMPARE(fields.at(1).toArray(), (QJsonArray{"code", "***"}));
    QCOMPARE(fields.at(2).toArray(), (QJsonArray{"pass", "***"}));
    // Whether a masked field holds a value, without the value.
    a = d.send(cmd("match", {{"path", "/app/regiest.html"}, {"field", "code"}, {"value", "246813"}}));
    QCOMPARE(a.value("matches").toBool(), true);
    a = d.send(cmd("match", {{"path", "/app/regiest.html"}, {"field", "pass"}, {"value", "wrong"}}));
    QCOMPARE(a.value("matches").toBool(true), false);
    // A field the request never carried answers present false.
    a = d.send(cmd("match", {{"path", "/app/regiest.html"}, {"field", "nothing"}, {"value", ""}}));
    QCOMPARE(a.value("present").toBool(true), false);
    // "index" picks one request among several to the same path, counted from 0.
    a = d.send(cmd("match", {{"path", "/app/sendRegistMessage.html"},
                             {"field", "phone"},
                             {"value", "13900001111"},
                             {"index", 0}}));
    QCOMPARE(a.value("matches").toBool(), true);
    // Index 5 is out of range for the requests recorded to that path, so it is refused.
    ANSWER_FAILS(
        d.send(
            cmd("match", {{"path", "/app/regiest.html"}, {"field", "code"}, {"value", "1"}, {"index", 5}})),
        d, "\"index\" must be");
    QCOMPARE(d.finish(), 0);
    // The code is searched in the form it would take closing a [name, value] pair in a requests
    // answer.
    QVERIFY(!d.transcript().contains("pw4321"));
    QVERIFY(!d.transcript().contains("246813\"]"));
}

// Checks that calls the app makes to its outside kits are journaled, and that the driver can
// answer for those kits.
void DriverTest::kitsArePlayedByTheDriver()
{
    DriverSession d;
    QVERIFY(d.started());
    ANSWER_OK(d.send(cmd("start", {{"login", true}})), d);
    ANSWER_OK(d.send(cmd("advance", {{"ms", 3500}})), d);
    ANSWER_OK(d.send(cmd("wait", {{"until", "idle"}})), d);
    // clear answers with the launch's calls and then empties the journal, so the next read is
    // empty.
    QJsonObject a = d.send(cmd("kits", {{"clear", true}}));
    ANSWER_OK(a, d);
    QVERIFY2(kitCalls(a).contains("sharing.register") && kitCalls(a).contains("map.start"),
             d.lastLine().constData());
    QCOMPARE(d.send(cmd("kits")).value("calls").toArray().size(), 0);

    // A share waits for the platform; a failure reports nothing to the back end.
    ANSWER_OK(d.send(cmd("sharePanel", {{"taskType", "97"}, {"title", "Pelmo"}})), d);
    ANSWER_OK(d.send(cmd("tap", {{"target", "新浪微博"}})), d);
    a = d.send(cmd("kits", {{"kit", "sharing"}}));
    QCOMPARE(a.value("waiting").toObject().value("shares").toInt(), 1);
    ANSWER_OK(d.send(cmd("requests", {{"clear", true}})), d);
    // A failed share reports the platform it was for and sends no request to the back end.
    a = d.send(cmd("share", {{"state", "failure"}, {"code", 5}, {"description", "网络不可用"}}));
    ANSWER_OK(a, d);
    QCOMPARE(a.value("platform").toString(), QStringLiteral("sinaWeibo"));
    ANSWER_OK(d.send(cmd("wait", {{"until", "idle"}})), d);
    QCOMPARE(d.send(cmd("requests")).value("requests").toArray().size(), 0);

    // Points, messages, friend requests, pushes and the map's states.
    ANSWER_OK(d.send(cmd("points", {{"points", 120}})), d);
    ANSWER_OK(d.send(cmd("message", {{"from", "korvel10002"}, {"text", "你好"}})), d);
    ANSWER_OK(d.send(cmd("friendRequest", {{"from", "korvel10003"}})), d);
    const QJsonObject payload{{"aps", QJsonObject{{"alert", "新消息"}}}};
    ANSWER_OK(d.send(cmd("push", {{"payload", payload}})), d);
    ANSWER_OK(d.send(cmd("mapState", {{"network", 3}})), d);
    a = d.send(cmd("kits"));
    const QStringList calls = kitCalls(a);
    // Each simulated event must appear in the journal as the call through which it reached the
    // app.
    for (const char *call :
         {"offerWall.points.reportPoints", "messaging.receive", "messaging.receiveBuddyRequest",
          "push.receive", "messaging.remoteNotification", "map.reportStates"})
        QVERIFY2(calls.contains(QLatin1String(call)), call);
    // One message received gives one unread message.
    QCOMPARE(a.value("unreadMessages").toInt(), 1);
    a = d.send(cmd("log"));
    QVERIFY2(texts(a.value("lines")).contains("onGetNetworkState 3"), d.lastLine().constData());
    a = d.send(cmd("system"));
    // toInt(-1) makes a missing badge fail, so only an explicit 0 passes.
    QCOMPARE(a.value("badge").toInt(-1), 0);
    QCOMPARE(d.finish(), 0);
}

// Plays the device's location, picture picker and camera from the driver, using pictures made
// here.
void DriverTest::deviceHardwareIsPlayedByTheDriver()
{
    QTemporaryDir dir;
    const QString picture = dir.filePath("shot.png");
    QImage red(400, 300, QImage::Format_RGB32);
    red.fill(Qt::red);
    QVERIFY(red.save(picture));
    // A text file given a .png name must be refused by pick as not a picture.
    const QString notAPicture = dir.filePath("notes.png");
    {
        QFile f(notAPicture);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("not a picture");
    }
    // A QR code, drawn large with a white margin as a camera would see it.
    const QString code = dir.filePath("code.png");
    {
        const QImage modules = ZbarVIew::qrImage("#FRIEND:10002");
        // Each module of the code is drawn 8 pixels wide with a 40-pixel white margin on each
        // side: a code 25 modules wide becomes 25 × 8 + 80 = 280 pixels.
        QImage big(modules.width() * 8 + 80, modules.height() * 8 + 80, QImage::Format_RGB32);
        big.fill(Qt::white);
        QPainter p(&big);
        p.drawImage(QRect(40, 40, modules.width() * 8, modules.height() * 8), modules);
        p.end();
        QVERIFY(big.save(code));
    }

    DriverSession d;
    QVERIFY(d.started());
    // The geocoder is set before start so the launch's first fix is answered with these states.
    ANSWER_OK(d.send(cmd("location", {{"geocoder", QJsonObject{{"states", QJsonArray{"丽水"}}}}})), d);
    ANSWER_OK(d.send(cmd("start", {{"login", true}})), d);
    ANSWER_OK(d.send(cmd("advance", {{"ms", 3500}})), d);
    ANSWER_OK(d.send(cmd("wait", {{"until", "idle"}})), d);

    // One fix per launch: the city follows the geocoder's answer.
    ANSWER_OK(d.send(cmd("notifications")), d);
    // One fix per launch: it is taken, and after 10 ms of app time the stored city follows the
    // geocoder's answer and a success notification is posted.
    QJsonObject a = d.send(cmd("location", {{"fix", QJsonArray{28.45, 119.92}}}));
    ANSWER_OK(a, d);
    ANSWER_OK(d.send(cmd("advance", {{"ms", 10}})), d);
    QCOMPARE(d.send(cmd("prefs", {{"key", "city"}})).value("value").toString(), QStringLiteral("丽水市"));
    a = d.send(cmd("notifications"));
    QVERIFY2(namesIn(a.value("notifications"), "name").contains("KLocataionSuccess"),
             d.lastLine().constData());
    // A second fix in the same launch is refused because the app is no longer locating.
    ANSWER_FAILS(d.send(cmd("location", {{"fix", QJsonArray{29.1, 119.65}}})), d, "not locating now");
    // A geocoder that fails leaves the city; the built-in table comes back with null.
    ANSWER_OK(d.send(cmd("location", {{"geocoder", QJsonObject{{"error", "no network"}}}})), d);
    ANSWER_OK(d.send(cmd("start", {{"keep", true}})), d);
    ANSWER_OK(d.send(cmd("location", {{"fix", QJsonArray{28.45, 119.92}}})), d);
    ANSWER_OK(d.send(cmd("advance", {{"ms", 10}})), d);
    QCOMPARE(d.send(cmd("prefs", {{"key", "city"}})).value("value").toString(), QStringLiteral("金华市"));
    // The stored latitude is typed float.
    QCOMPARE(d.send(cmd("prefs", {{"key", "latitude"}})).value("type").toString(), QStringLiteral("float"));
    // A null geocoder restores the built-in one, and the answer says so.
    a = d.send(cmd("location", {{"geocoder", QJsonValue()}}));
    QCOMPARE(a.value("geocoder").toString(), QStringLiteral("built-in"));
    ANSWER_OK(d.send(cmd("start", {{"keep", true}})), d);
    ANSWER_OK(d.send(cmd("location", {{"fail", "denied"}})), d);
    ANSWER_OK(d.send(cmd("advance", {{"ms", 3500}})), d);
    ANSWER_OK(d.send(cmd("wait", {{"until", "idle"}})), d);

    // The picture picker of the feedback page: answered ahead of time, then while it waits.
    ANSWER_OK(d.send(cmd("tap", {{"target", "rightButton"}})), d);
    ANSWER_OK(d.send(cmd("advance", {{"ms", 400}})), d);
    ANSWER_OK(d.send(cmd("tap", {{"target", "意见反馈"}})), d);
    ANSWER_OK(d.send(cmd("advance", {{"ms", 600}})), d);
    ANSWER_FAILS(d.send(cmd("pick", {{"file", notAPicture}})), d, "is not a picture");
    // A picture picked ahead of time is queued: answered false because no picker waits yet, and
    // its 400 × 300 size is reported.
    a = d.send(cmd("pick", {{"file", picture}}));
    ANSWER_OK(a, d);
    QCOMPARE(a.value("answered").toBool(true), false);
    QCOMPARE(a.value("picture").toArray(), (QJsonArray{400, 300}));
    ANSWER_OK(d.send(cmd("requests", {{"clear", true}})), d);
    // The tap opens the picker, which takes the queued picture at once, and the upload request
    // carries one file.
    ANSWER_OK(d.send(cmd("tap", {{"target", "addImageButotn"}})), d);
    ANSWER_OK(d.send(cmd("wait", {{"until", "idle"}})), d);
    a = d.send(cmd("requests"));
    const QJsonObject upload = a.value("requests").toArray().at(0).toObject();
    QCOMPARE(upload.value("files").toArray().size(), 1);
    ANSWER_OK(d.send(cmd("tap", {{"target", "addImageButotn"}})), d);
    // With the picker now waiting, cancel answers it and no further request is sent, so the record
    // still holds one.
    a = d.send(cmd("pick", {{"cancel", true}}));
    QCOMPARE(a.value("answered").toBool(), true);
    ANSWER_OK(d.send(cmd("wait", {{"until", "idle"}})), d);
    QCOMPARE(d.send(cmd("requests")).value("requests").toArray().size(), 1);

    // No scanner screen reads codes yet: the camera's picture is read, then refused clearly.
    ANSWER_FAILS(d.send(cmd("scan", {{"file", picture}})), d, "no QR code can be read");
    ANSWER_FAILS(d.send(cmd("scan", {{"file", code}})), d, "no scanner is reading codes");
    QCOMPARE(d.finish(), 0);
}

void DriverTest::scriptsStopAtTheFirstMismatch()
{
    QTemporaryDir dir;
    // Writes a script into the temporary folder and returns its path; the folder is removed with
    // dir at the end of the test.
    auto write = [&](const QString &name, const QByteArray &text) {
        QFile f(dir.filePath(name));
        f.open(QIODevice::WriteOnly);
        f.write(text);
        return f.fileName();
    };
    // Comment and blank lines are skipped, "expect" checks only the keys it names, and quit ends
    // the run so the last line is never read.
    const QString good = write("good.jsonl", R"(# a comment, then a blank line

{"cmd":"start","settle":true,"expect":{"stack":["LoginViewController"]}}
{"cmd":"tap","target":"noSuchButton","expect":{"ok":false}}
{"cmd":"screen","expect":{"top":"LoginViewController","overlays":[]}}
{"cmd":"quit"}
{"cmd":"screen","expect":{"top":"never read"}}
)");
    // The second line's expectation does not hold, so the run stops there with exit code 1 and
    // names the file and line.
    const QString bad = write("bad.jsonl", R"({"cmd":"start","settle":true}
{"cmd":"screen","expect":{"top":"HomeViewController"}}
{"cmd":"screen"}
)");
    // A command that fails without expecting ok false also stops the script with code 1.
    const QString failing = write("failing.jsonl", R"({"cmd":"start","settle":true}
{"cmd":"tap","target":"noSuchButton"}
)");
    struct Run
    {
        QString script;
        int code;
        QString error;
    };
    // Each run gives a script, its expected exit code, and a fragment stderr must hold; a missing
    // script gives code 2.
    for (const Run &run : {Run{good, 0, QString()}, Run{bad, 1, "bad.jsonl:2: the answer does not match"},
                           Run{failing, 1, "failing.jsonl:2: nothing visible is named or shows"},
                           Run{dir.filePath("missing.jsonl"), 2, "cannot read the script"}}) {
        QProcess p;
        p.setProgram(QStringLiteral(KORVEL_DRIVER_PATH));
        p.setArguments({"--script", run.script});
        p.start();
        QVERIFY(p.waitForFinished(kAnswerWaitMs));
        const QByteArray err = p.readAllStandardError();
        QCOMPARE(p.exitCode(), run.code);
        if (!run.error.isEmpty())
            QVERIFY2(err.contains(run.error.toUtf8()), err.constData());
        // The transcript shows each command and its answer.
        if (run.code == 0)
            QVERIFY(p.readAllStandardOutput().contains("< {\"cmd\":\"quit\",\"ok\":true}"));
    }
}

KORVEL_TEST_MAIN(DriverTest)
#include "tst_driver.moc"
