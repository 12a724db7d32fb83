#include "ProgramRun.h"
#include "support/TestMain.h"

#include <QTemporaryDir>
#include <unistd.h>

// The first launch shows the intro page, the first page the web engine is
// asked for. Run as root (as the CI does), the engine ends the whole process
// unless its sandbox is switched off; the start must survive that either way.
class WebFirstLaunchTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void firstLaunchAsRootReachesTheIntro_data()
    {
        // Variables set ("NAME=value") or removed ("-NAME") for the program.
        QTest::addColumn<QStringList>("variables");
        // What the log must say about the pages; empty: they show in the engine.
        QTest::addColumn<QString>("why");
        const QString sandboxOn = QStringLiteral("does not run as root with its sandbox on");
        QTest::newRow("sandbox on") << QStringList{"-QTWEBENGINE_DISABLE_SANDBOX"} << sandboxOn;
        QTest::newRow("the switch quoted into another one")
            << QStringList{"-QTWEBENGINE_DISABLE_SANDBOX",
                           "QTWEBENGINE_CHROMIUM_FLAGS=\"--disable-gpu --no-sandbox\""}
            << sandboxOn;
        QTest::newRow("the engine's switch")
            << QStringList{"-QTWEBENGINE_DISABLE_SANDBOX",
                           "QTWEBENGINE_CHROMIUM_FLAGS=--disable-gpu --no-sandbox"}
            << QString();
        QTest::newRow("sandbox switched off") << QStringList{"QTWEBENGINE_DISABLE_SANDBOX=1"} << QString();
        QTest::newRow("no engine module")
            << QStringList{"QTWEBENGINE_DISABLE_SANDBOX=1", "KORVEL_PLUGIN_PATH=<empty>"}
            << QStringLiteral("no web engine module");
    }
    void firstLaunchAsRootReachesTheIntro()
    {
        if (::geteuid() != 0)
            QSKIP("the engine refuses only a root user; this machine runs the tests as another");
        QFETCH(QStringList, variables);
        QFETCH(QString, why);
        QTemporaryDir home;
        QTemporaryDir empty;
        QProcessEnvironment env = ProgramRun::environment(home.path());
        env.remove("KORVEL_NO_WEBENGINE");
        // No back end answers: the intro needs none.
        QFile config(home.filePath("config.json"));
        QVERIFY(config.open(QIODevice::WriteOnly));
        config.write("{\"baseUrl\": \"http://127.0.0.1:9/korvel\"}");
        config.close();
        env.insert("KORVEL_CONFIG", config.fileName());
        for (const QString &v : std::as_const(variables)) {
            if (v.startsWith('-'))
                env.remove(v.mid(1));
            else
                env.insert(v.section('=', 0, 0), QString(v.section('=', 1)).replace("<empty>", empty.path()));
        }

        ProgramRun app(env, {});
        QVERIFY2(app.waitForOutput("qrc:/demo.html"),
                 qPrintable(app.exitDescription() + '\n' + app.output()));
        // Alive beyond the page's first load (the engine, when it dies, takes the process with it).
        QVERIFY2(!ProgramRun::waitUntil([&] { return !app.running(); }, 3000),
                 qPrintable(app.exitDescription() + '\n' + app.output()));
        const QString log = app.output();
        if (why.isEmpty()) {
            QVERIFY2(!log.contains("pages show as rich text"), qPrintable(log));
        } else {
            QVERIFY2(log.contains(why), qPrintable(log));
            QVERIFY2(log.contains("pages show as rich text"), qPrintable(log));
        }
        QVERIFY2(app.signalAndWait(SIGTERM), qPrintable(app.exitDescription() + '\n' + app.output()));
    }
};

KORVEL_TEST_MAIN(WebFirstLaunchTest)
#include "tst_web_first_launch.moc"
