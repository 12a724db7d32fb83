// One running app per member's data folder, told from outside: the built
// program started on one home from sessions with different runtime folders
// (or none), killed, and started again and again in quick succession.

#include "ProgramRun.h"
#include "support/TestMain.h"

#include <QDir>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocalSocket>
#include <QTemporaryDir>
#include <sys/stat.h>

namespace {

// A member's home, and the sessions that start the app on it.
struct Home
{
    // A short home: a socket's path has room for 107 bytes.
    QTemporaryDir home{QStringLiteral("/tmp/korvel-h-XXXXXX")};

    Home()
    {
        QFile f(home.filePath("config.json"));
        if (f.open(QIODevice::WriteOnly))
            f.write(QJsonDocument(QJsonObject{{"baseUrl", "http://127.0.0.1:9/korvel"}}).toJson());
    }
    // A session whose runtime folder is `runtime` below home (created private);
    // an empty name: a session without one (su, a shared network home).
    QProcessEnvironment session(const QString &runtime) const
    {
        QProcessEnvironment env = ProgramRun::environment(home.path());
        env.insert("KORVEL_NO_WEBENGINE", "1");
        env.insert("KORVEL_CONFIG", home.filePath("config.json"));
        env.remove("XDG_RUNTIME_DIR");
        if (!runtime.isEmpty()) {
            QDir(home.path()).mkpath(runtime);
            ::chmod(QFile::encodeName(home.filePath(runtime)).constData(), 0700);
            env.insert("XDG_RUNTIME_DIR", home.filePath(runtime));
        }
        return env;
    }
    // Where a session's app listens for opened addresses.
    QString socket(const QString &runtime) const
    {
        return home.filePath(
            (runtime.isEmpty() ? QStringLiteral(".local/share/korvel/korvel/run") : runtime) +
            QStringLiteral("/korvel-addresses"));
    }
    QString lock() const { return home.filePath(".local/share/korvel/korvel/korvel.lock"); }
};

// Until the app listens (it has launched), or it ended. A socket a killed
// app left there answers no one, so only an answer counts.
bool waitForListening(ProgramRun &app, const QString &socket)
{
    const auto listening = [&] {
        if (!ProgramRun::isSocket(socket))
            return false;
        QLocalSocket probe;
        probe.connectToServer(socket);
        const bool answered = probe.waitForConnected(1000);
        probe.abort();
        return answered;
    };
    ProgramRun::waitUntil([&] { return listening() || !app.running(); });
    return app.running() && listening();
}

bool waitForEnd(ProgramRun &app)
{
    return ProgramRun::waitUntil([&] { return !app.running(); });
}

const QString kAddress = QStringLiteral("wxtest0123456789://oauth?code=1");

} // namespace

class OneAppPerDataFolderTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // A second start on the same data folder leaves with its message whatever
    // its session's runtime folder; its addresses reach the running app where
    // its socket is in reach, and otherwise the start says it could not hand
    // them over and fails.
    void aSecondStartOnTheSameDataLeaves_data()
    {
        QTest::addColumn<QString>("first"); // runtime folder below home; empty: none
        QTest::addColumn<QString>("second");
        QTest::addColumn<bool>("reachable"); // the second finds the first's socket
        QTest::newRow("one session") << "run"
                                     << "run" << true;
        QTest::newRow("another runtime folder") << "run"
                                                << "run2" << false;
        QTest::newRow("the second without a runtime folder") << "run" << QString() << false;
        QTest::newRow("the first without a runtime folder") << QString() << "run" << false;
        QTest::newRow("neither with a runtime folder") << QString() << QString() << true;
    }
    void aSecondStartOnTheSameDataLeaves()
    {
        QFETCH(QString, first);
        QFETCH(QString, second);
        QFETCH(bool, reachable);
        Home member;
        ProgramRun app(member.session(first), {});
        QVERIFY2(waitForListening(app, member.socket(first)),
                 qPrintable(app.exitDescription() + '\n' + app.output()));
        QVERIFY(QFileInfo::exists(member.lock()));

        ProgramRun again(member.session(second), {});
        QVERIFY2(waitForEnd(again), qPrintable(again.output()));
        QVERIFY2(again.waitForCleanExit(), qPrintable(again.exitDescription() + '\n' + again.output()));
        QVERIFY2(again.output().contains("the app is already running"), qPrintable(again.output()));
        QVERIFY(app.running());

        ProgramRun sharing(member.session(second), {kAddress});
        QVERIFY2(waitForEnd(sharing), qPrintable(sharing.output()));
        if (reachable) {
            QVERIFY2(sharing.waitForCleanExit(),
                     qPrintable(sharing.exitDescription() + '\n' + sharing.output()));
            QVERIFY2(app.waitForOutput("sharing: openUrl scheme=wxtest0123456789"), qPrintable(app.output()));
        } else {
            QVERIFY2(!sharing.waitForCleanExit(),
                     qPrintable(sharing.exitDescription() + '\n' + sharing.output()));
            QVERIFY2(sharing.output().contains("opened addresses: cannot reach the running app"),
                     qPrintable(sharing.output()));
            QVERIFY(!app.output().contains("sharing: openUrl"));
        }
        // Whatever the second session found, the first keeps its socket.
        QVERIFY(ProgramRun::isSocket(member.socket(first)));
        if (second != first)
            QVERIFY(!QFileInfo::exists(member.socket(second)));

        QVERIFY2(app.signalAndWait(SIGTERM), qPrintable(app.exitDescription() + '\n' + app.output()));
        QVERIFY(!QFileInfo::exists(member.lock()));
    }

    // An app killed where it stood leaves its lock behind; the next start,
    // from any session, takes it over and runs.
    void aKilledAppsLockIsTakenOver_data()
    {
        QTest::addColumn<QString>("next"); // the next start's runtime folder
        QTest::newRow("the same session") << "run";
        QTest::newRow("another session") << "run2";
    }
    void aKilledAppsLockIsTakenOver()
    {
        QFETCH(QString, next);
        Home member;
        {
            ProgramRun killed(member.session("run"), {});
            QVERIFY2(waitForListening(killed, member.socket("run")), qPrintable(killed.output()));
            QVERIFY(!killed.signalAndWait(SIGKILL));
            QVERIFY(!killed.running());
        }
        QVERIFY(QFileInfo::exists(member.lock()));

        ProgramRun app(member.session(next), {});
        QVERIFY2(waitForListening(app, member.socket(next)),
                 qPrintable(app.exitDescription() + '\n' + app.output()));
        QVERIFY2(!app.output().contains("already running"), qPrintable(app.output()));
        ProgramRun again(member.session(next), {});
        QVERIFY2(again.waitForCleanExit(), qPrintable(again.exitDescription() + '\n' + again.output()));
        QVERIFY2(again.output().contains("the app is already running"), qPrintable(again.output()));
        QVERIFY2(app.signalAndWait(SIGTERM), qPrintable(app.exitDescription() + '\n' + app.output()));
        QVERIFY(!QFileInfo::exists(member.lock()));
    }

    // A start right after the app left is the app, every time.
    void quickRelaunchesEachRun()
    {
        Home member;
        for (int i = 0; i < 12; ++i) {
            ProgramRun app(member.session("run"), {});
            QVERIFY2(waitForListening(app, member.socket("run")),
                     qPrintable(
                         QStringLiteral("start %1: %2\n%3").arg(i).arg(app.exitDescription(), app.output())));
            QVERIFY2(!app.output().contains("already running"), qPrintable(app.output()));
            QVERIFY2(app.signalAndWait(SIGTERM), qPrintable(app.exitDescription() + '\n' + app.output()));
        }
        QVERIFY(!QFileInfo::exists(member.lock()));
    }
};

KORVEL_TEST_MAIN(OneAppPerDataFolderTest)
#include "tst_one_app_per_data_folder.moc"
