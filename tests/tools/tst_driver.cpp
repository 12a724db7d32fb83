#include "support/TestMain.h"

#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

namespace {

// One korvel-driver process, talked to line by line as a script does.
class DriverSession
{
public:
    explicit DriverSession(const QStringList &arguments = {})
    {
        m_process.setProgram(QStringLiteral(KORVEL_DRIVER_PATH));
        m_process.setArguments(arguments);
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_process.start();
    }
    ~DriverSession()
    {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished(5000);
        }
    }

    bool started() { return m_process.waitForStarted(10000); }

    // Sends one line and returns the answer line, parsed; an empty object when
    // none came or it was not a JSON object.
    QJsonObject send(const QByteArray &line)
    {
        m_process.write(line + '\n');
        m_process.waitForBytesWritten(5000);
        while (!m_process.canReadLine())
            if (!m_process.waitForReadyRead(60000))
                return {};
        m_lastLine = m_process.readLine().trimmed();
        m_transcript.append(m_lastLine);
        return QJsonDocument::fromJson(m_lastLine).object();
    }
    QJsonObject send(const QJsonObject &command)
    {
        return send(QJsonDocument(command).toJson(QJsonDocument::Compact));
    }

    // Closes stdin and waits for the process to end; its exit code, or -1.
    int finish()
    {
        m_process.closeWriteChannel();
        if (!m_process.waitForFinished(30000) || m_process.exitStatus() != QProcess::NormalExit)
            return -1;
        return m_process.exitCode();
    }
    bool exitedCleanly()
    {
        return m_process.waitForFinished(30000) && m_process.exitStatus() == QProcess::NormalExit &&
               m_process.exitCode() == 0;
    }
    QByteArray lastLine() const { return m_lastLine; }
    QByteArray transcript() const { return m_transcript.join('\n'); }
    QByteArray remainingOutput() { return m_process.readAllStandardOutput(); }

private:
    QProcess m_process;
    QByteArray m_lastLine;
    QList<QByteArray> m_transcript;
};

QStringList texts(const QJsonValue &v)
{
    QStringList out;
    for (const QJsonValue &item : v.toArray())
        out.append(item.toString());
    return out;
}

#define ANSWER_OK(answer, session) QVERIFY2((answer).value("ok").toBool(), (session).lastLine().constData())

} // namespace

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
};

void DriverTest::walksTheLoginRoad()
{
    DriverSession d;
    QVERIFY(d.started());

    QJsonObject a = d.send(QJsonObject{{"cmd", "start"}});
    ANSWER_OK(a, d);
    QVERIFY2(a.value("backend").toString().startsWith("http://127.0.0.1:"), d.lastLine().constData());
    QCOMPARE(texts(a.value("stack")), QStringList{"LoginViewController"});

    // The first launch: the intro lies over the splash, which lies over the login screen.
    a = d.send(QJsonObject{{"cmd", "screen"}});
    ANSWER_OK(a, d);
    QCOMPARE(a.value("top").toString(), QStringLiteral("LoginViewController"));
    QCOMPARE(a.value("title").toString(), QStringLiteral("登录"));
    const QStringList overlays = texts(a.value("overlays"));
    QVERIFY2(overlays.indexOf("bufferView") >= 0 &&
                 overlays.indexOf("lanchView") > overlays.indexOf("bufferView"),
             d.lastLine().constData());

    a = d.send("this is not a command");
    QCOMPARE(a.value("ok").toBool(true), false);
    QVERIFY2(a.value("error").toString().startsWith("not JSON"), d.lastLine().constData());

    a = d.send(QJsonObject{{"cmd", "tap"}, {"target", "noSuchButton"}});
    QCOMPARE(a.value("ok").toBool(true), false);
    QVERIFY2(a.value("error").toString().contains("noSuchButton"), d.lastLine().constData());

    a = d.send(QJsonObject{{"cmd", "closeIntro"}});
    ANSWER_OK(a, d);
    QVERIFY(a.value("closed").toBool());
    a = d.send(QJsonObject{{"cmd", "tap"}, {"target", "splashLoginButton"}});
    ANSWER_OK(a, d);
    ANSWER_OK(d.send(QJsonObject{{"cmd", "advance"}, {"ms", 400}}), d);
    a = d.send(QJsonObject{{"cmd", "screen"}});
    QVERIFY2(!texts(a.value("overlays")).contains("bufferView"), d.lastLine().constData());

    a = d.send(QJsonObject{{"cmd", "type"}, {"target", "phoneField"}, {"text", "13812345678"}});
    ANSWER_OK(a, d);
    QCOMPARE(a.value("length").toInt(), 11);
    a = d.send(QJsonObject{{"cmd", "type"}, {"target", "passwordField"}, {"text", "abc123"}});
    ANSWER_OK(a, d);
    QCOMPARE(a.value("length").toInt(), 6);
    // By its visible text, as a person reads the button.
    a = d.send(QJsonObject{{"cmd", "tap"}, {"target", "登录"}});
    ANSWER_OK(a, d);
    QCOMPARE(a.value("tapped").toString(), QStringLiteral("loginButton"));

    a = d.send(QJsonObject{{"cmd", "wait"}, {"ms", 10000}, {"top", "HomeViewController"}});
    ANSWER_OK(a, d);
    QVERIFY2(a.value("met").toBool(), d.lastLine().constData());
    ANSWER_OK(d.send(QJsonObject{{"cmd", "advance"}, {"ms", 1000}}), d);
    a = d.send(QJsonObject{{"cmd", "screen"}});
    QCOMPARE(texts(a.value("stack")), (QStringList{"LoginViewController", "ZYMenuController"}));
    QCOMPARE(a.value("content").toObject().value("class").toString(), QStringLiteral("HomeViewController"));
    QCOMPARE(a.value("content").toObject().value("title").toString(), QStringLiteral("Korvel"));

    a = d.send(QJsonObject{{"cmd", "requests"}});
    ANSWER_OK(a, d);
    // The home screen asks for its merchants and rolls after the login.
    QJsonObject login;
    for (const QJsonValue &r : a.value("requests").toArray())
        if (r.toObject().value("path").toString() == QStringLiteral("/app/new/login.html"))
            login = r.toObject();
    QCOMPARE(login.value("path").toString(), QStringLiteral("/app/new/login.html"));
    QCOMPARE(login.value("fields").toArray().at(0).toArray(), (QJsonArray{"phone", "13812345678"}));
    QCOMPARE(login.value("fields").toArray().at(1).toArray(), (QJsonArray{"password", "***"}));

    a = d.send(QJsonObject{{"cmd", "prefs"}});
    ANSWER_OK(a, d);
    const QJsonObject prefs = a.value("prefs").toObject();
    QCOMPARE(prefs.value("login").toString(), QStringLiteral("1"));
    QCOMPARE(prefs.value("USERPHONE").toString(), QStringLiteral("13812345678"));
    QCOMPARE(prefs.value("USERNAME").toString(), QStringLiteral("林小雨"));

    QTemporaryDir dir;
    const QString file = dir.filePath("shots/home.png");
    a = d.send(QJsonObject{{"cmd", "shot"}, {"file", file}});
    ANSWER_OK(a, d);
    QCOMPARE(a.value("file").toString(), file);
    const QImage shot(file);
    QCOMPARE(shot.size(), QSize(320, 568));

    ANSWER_OK(d.send(QJsonObject{{"cmd", "quit"}}), d);
    QVERIFY(d.exitedCleanly());
    // The password went in, but never comes back out.
    QVERIFY(!d.transcript().contains("abc123"));
}

void DriverTest::badInputAnswersAnErrorAndKeepsGoing_data()
{
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<QString>("error");

    QTest::newRow("not JSON") << QByteArray("tap loginButton") << "not JSON";
    QTest::newRow("not an object") << QByteArray("[\"start\"]") << "a command is a JSON object";
    QTest::newRow("no cmd") << QByteArray("{\"target\":\"x\"}") << "missing \"cmd\"";
    QTest::newRow("cmd not text") << QByteArray("{\"cmd\":7}") << "missing \"cmd\"";
    QTest::newRow("unknown") << QByteArray("{\"cmd\":\"fly\"}") << "unknown command \"fly\"";
    QTest::newRow("tap without target") << QByteArray("{\"cmd\":\"tap\"}") << "missing \"target\"";
    QTest::newRow("target not text") << QByteArray("{\"cmd\":\"tap\",\"target\":3}")
                                     << "\"target\" must be a text";
    QTest::newRow("type without text")
        << QByteArray("{\"cmd\":\"type\",\"target\":\"phoneField\"}") << "missing \"text\"";
    QTest::newRow("type into a button")
        << QByteArray("{\"cmd\":\"type\",\"target\":\"loginButton\",\"text\":\"x\"}") << "not a text field";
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
}

void DriverTest::badInputAnswersAnErrorAndKeepsGoing()
{
    QFETCH(QByteArray, line);
    QFETCH(QString, error);
    DriverSession d;
    QVERIFY(d.started());
    ANSWER_OK(d.send(QJsonObject{{"cmd", "start"}, {"settle", true}}), d);

    const QJsonObject a = d.send(line);
    QCOMPARE(a.value("ok").toBool(true), false);
    QVERIFY2(a.value("error").toString().contains(error), d.lastLine().constData());

    const QJsonObject after = d.send(QJsonObject{{"cmd", "screen"}});
    ANSWER_OK(after, d);
    QCOMPARE(after.value("top").toString(), QStringLiteral("LoginViewController"));
    // End of input is a clean quit.
    QCOMPARE(d.finish(), 0);
}

void DriverTest::replacedAnswerReachesTheApp()
{
    DriverSession d;
    QVERIFY(d.started());
    // Before start the app is not there to drive, but the back end is.
    QJsonObject a = d.send(QJsonObject{{"cmd", "screen"}});
    QCOMPARE(a.value("ok").toBool(true), false);
    QVERIFY2(a.value("error").toString().contains("start"), d.lastLine().constData());
    ANSWER_OK(d.send(QJsonObject{{"cmd", "answer"},
                                 {"path", "/app/new/login.html"},
                                 {"json", QJsonObject{{"status", 0}, {"msg", "密码错误"}}}}),
              d);

    ANSWER_OK(d.send(QJsonObject{{"cmd", "start"}, {"settle", true}}), d);
    // Chinese arrives whole, as an input method delivers it.
    a = d.send(QJsonObject{{"cmd", "type"}, {"target", "请输入手机号"}, {"text", "林小雨"}});
    ANSWER_OK(a, d);
    QCOMPARE(a.value("length").toInt(), 3);
    ANSWER_OK(d.send(QJsonObject{
                  {"cmd", "type"}, {"target", "phoneField"}, {"text", "13812345678"}, {"clear", true}}),
              d);
    ANSWER_OK(d.send(QJsonObject{{"cmd", "type"}, {"target", "passwordField"}, {"text", "abc123"}}), d);
    ANSWER_OK(d.send(QJsonObject{{"cmd", "tap"}, {"target", "loginButton"}}), d);
    a = d.send(QJsonObject{{"cmd", "wait"}, {"ms", 10000}, {"until", "idle"}});
    QVERIFY2(a.value("met").toBool(), d.lastLine().constData());

    a = d.send(QJsonObject{{"cmd", "toasts"}});
    ANSWER_OK(a, d);
    QCOMPARE(texts(a.value("toasts")), QStringList{"用户名或密码错误, 请重新输入"});
    a = d.send(QJsonObject{{"cmd", "screen"}});
    QCOMPARE(texts(a.value("stack")), QStringList{"LoginViewController"});
    a = d.send(QJsonObject{{"cmd", "prefs"}, {"key", "login"}});
    ANSWER_OK(a, d);
    QVERIFY(a.value("value").isNull());
    QCOMPARE(d.finish(), 0);
}

void DriverTest::loggedInStartOpensTheHomeScreen()
{
    DriverSession d;
    QVERIFY(d.started());
    QJsonObject a = d.send(QJsonObject{{"cmd", "start"}, {"login", true}});
    ANSWER_OK(a, d);
    QCOMPARE(texts(a.value("stack")), QStringList{"ZYMenuController"});
    // No intro for a member who has been here before; the splash leaves on its own.
    a = d.send(QJsonObject{{"cmd", "screen"}});
    QVERIFY2(!texts(a.value("overlays")).contains("lanchView"), d.lastLine().constData());
    ANSWER_OK(d.send(QJsonObject{{"cmd", "advance"}, {"ms", 3500}}), d);
    a = d.send(QJsonObject{{"cmd", "screen"}});
    QVERIFY2(!texts(a.value("overlays")).contains("bufferView"), d.lastLine().constData());
    QCOMPARE(a.value("content").toObject().value("class").toString(), QStringLiteral("HomeViewController"));

    a = d.send(QJsonObject{{"cmd", "prefs"}, {"key", "USERID"}});
    QCOMPARE(a.value("value").toString(), QStringLiteral("10001"));
    a = d.send(QJsonObject{{"cmd", "closeIntro"}});
    QCOMPARE(a.value("ok").toBool(true), false);
    QCOMPARE(d.finish(), 0);
}

void DriverTest::runningBackEndRefusesAnswerAndRequests()
{
    DriverSession d({"--backend", "http://127.0.0.1:9/korvel"});
    QVERIFY(d.started());
    QJsonObject a =
        d.send(QJsonObject{{"cmd", "answer"}, {"path", "/app/new/login.html"}, {"json", QJsonObject{}}});
    QCOMPARE(a.value("ok").toBool(true), false);
    QVERIFY2(a.value("error").toString().contains("http://127.0.0.1:9/korvel"), d.lastLine().constData());
    a = d.send(QJsonObject{{"cmd", "requests"}});
    QCOMPARE(a.value("ok").toBool(true), false);
    a = d.send(QJsonObject{{"cmd", "start"}});
    ANSWER_OK(a, d);
    QCOMPARE(a.value("backend").toString(), QStringLiteral("http://127.0.0.1:9/korvel"));
    QCOMPARE(d.finish(), 0);

    // A settings file naming a back end works like --backend.
    QTemporaryDir dir;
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

    for (const QStringList &arguments : {QStringList{"--backend", "file:///etc/passwd"},
                                         QStringList{"--config", dir.filePath("missing.json")}}) {
        DriverSession refused(arguments);
        QVERIFY(refused.started());
        QCOMPARE(refused.finish(), 2);
    }
}

KORVEL_TEST_MAIN(DriverTest)
#include "tst_driver.moc"
