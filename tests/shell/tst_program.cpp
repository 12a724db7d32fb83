#include "ProgramRun.h"
#include "support/FakeBackend.h"
#include "support/TestMain.h"

#include "platform/Settings.h"

#include <QDir>
#include <QTemporaryDir>
#include <unistd.h>

namespace {

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

QByteArray settingsFor(const QString &baseUrl)
{
    return QStringLiteral(R"({"baseUrl": "%1"})").arg(baseUrl).toUtf8();
}

// Names in the folder that start with "korvel".
QStringList korvelNamesIn(const QString &folder)
{
    return QDir(folder).entryList({"korvel*"}, QDir::AllEntries | QDir::System | QDir::Hidden);
}

} // namespace

// The real program, started and stopped from outside as a person and a
// desktop session do.
class ProgramTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Where the settings come from: the back end they name is the one the
    // first launch talks to.
    void settingsFileIsFoundWhereTheReadmeSays_data()
    {
        // Files (relative to the home folder) holding the fake back end's address;
        // "decoy:" files name a back end that is not there.
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<QStringList>("variables"); // NAME=value, value relative to home
        QTest::addColumn<QStringList>("arguments");
        QTest::newRow("~/.config/korvel/korvel.json")
            << QStringList{".config/korvel/korvel.json"} << QStringList() << QStringList();
        QTest::newRow("under XDG_CONFIG_HOME")
            << QStringList{"xdg/korvel/korvel.json", "decoy:.config/korvel/korvel.json"}
            << QStringList{"XDG_CONFIG_HOME=xdg"} << QStringList();
        QTest::newRow("KORVEL_CONFIG before it")
            << QStringList{"elsewhere.json", "decoy:.config/korvel/korvel.json"}
            << QStringList{"KORVEL_CONFIG=elsewhere.json"} << QStringList();
        QTest::newRow("--config before both")
            << QStringList{"chosen.json", "decoy:elsewhere.json", "decoy:.config/korvel/korvel.json"}
            << QStringList{"KORVEL_CONFIG=elsewhere.json"} << QStringList{"--config", "chosen.json"};
    }
    void settingsFileIsFoundWhereTheReadmeSays()
    {
        QFETCH(QStringList, files);
        QFETCH(QStringList, variables);
        QFETCH(QStringList, arguments);
        FakeBackend fb;
        QVERIFY(fb.start());
        QTemporaryDir home;
        for (const QString &file : std::as_const(files)) {
            const bool decoy = file.startsWith("decoy:");
            const QString path = home.filePath(decoy ? file.mid(6) : file);
            QVERIFY(writeFile(path, settingsFor(decoy ? "http://127.0.0.1:9/korvel" : fb.baseUrl())));
        }
        QProcessEnvironment env = ProgramRun::environment(home.path());
        env.insert("KORVEL_NO_WEBENGINE", "1");
        for (const QString &v : std::as_const(variables))
            env.insert(v.section('=', 0, 0), home.filePath(v.section('=', 1)));
        for (QString &a : arguments)
            if (a.endsWith(".json"))
                a = home.filePath(a);

        ProgramRun app(env, arguments);
        QVERIFY2(ProgramRun::waitUntil([&] { return !fb.requests().isEmpty() || !app.running(); }),
                 qPrintable(app.output()));
        QVERIFY2(!fb.requests().isEmpty(), qPrintable(app.exitDescription() + '\n' + app.output()));
        QVERIFY2(!app.output().contains("127.0.0.1:9/"), qPrintable(app.output()));
        QVERIFY2(app.signalAndWait(SIGTERM), qPrintable(app.exitDescription() + '\n' + app.output()));
    }

    // A settings file over the size limit is refused as too large, not read
    // as far as the limit and then found broken at the cut.
    void anOversizedSettingsFileIsRefusedAsSuch_data()
    {
        QTest::addColumn<qint64>("size");
        QTest::addColumn<QByteArray>("ending"); // after a long text
        QTest::addColumn<bool>("read");
        QTest::newRow("at the limit") << Settings::kMaxFileBytes << QByteArray("\"}") << true;
        QTest::newRow("a text running over the limit")
            << Settings::kMaxFileBytes + 1024 << QByteArray("\"}") << false;
        QTest::newRow("a newline over the limit")
            << Settings::kMaxFileBytes + 1 << QByteArray("\"}\n") << false;
    }
    void anOversizedSettingsFileIsRefusedAsSuch()
    {
        QFETCH(qint64, size);
        QFETCH(QByteArray, ending);
        QFETCH(bool, read);
        FakeBackend fb;
        QVERIFY(fb.start());
        QTemporaryDir home;
        // No raw string here: moc reads one holding an odd number of quotes as
        // a string running on, and loses every test function after it.
        const QByteArray head =
            QStringLiteral("{\"baseUrl\": \"%1\", \"notes\": \"").arg(fb.baseUrl()).toUtf8();
        const QByteArray file = head + QByteArray(size - head.size() - ending.size(), 'x') + ending;
        QVERIFY(writeFile(home.filePath("korvel.json"), file));
        QProcessEnvironment env = ProgramRun::environment(home.path());
        env.insert("KORVEL_NO_WEBENGINE", "1");
        env.insert("KORVEL_CONFIG", home.filePath("korvel.json"));

        ProgramRun app(env, {});
        const QString tooLarge = QStringLiteral("settings: %1 is too large (more than %2 bytes); using the "
                                                "built-in defaults")
                                     .arg(home.filePath("korvel.json"))
                                     .arg(Settings::kMaxFileBytes);
        if (read) {
            QVERIFY2(ProgramRun::waitUntil([&] { return !fb.requests().isEmpty() || !app.running(); }),
                     qPrintable(app.output()));
            QVERIFY2(!fb.requests().isEmpty(), qPrintable(app.exitDescription() + '\n' + app.output()));
        } else {
            QVERIFY2(app.waitForOutput(tooLarge), qPrintable(app.exitDescription() + '\n' + app.output()));
        }
        QVERIFY2(!app.output().contains("unterminated"), qPrintable(app.output()));
        QVERIFY2(app.signalAndWait(SIGTERM), qPrintable(app.exitDescription() + '\n' + app.output()));
    }

    // The socket a second start hands its addresses through is the user's
    // alone, outside the shared temporary folder, and goes with the app.
    void openedAddressSocketIsTheUsersAlone_data()
    {
        QTest::addColumn<QString>("runtime"); // XDG_RUNTIME_DIR below home, its mode; empty: unset
        QTest::addColumn<int>("runtimeMode");
        QTest::addColumn<QString>("socketFolder"); // below home
        QTest::addColumn<int>("leaveBy");
        QTest::newRow("runtime folder, the session ends") << "run" << 0700 << "run" << int(SIGTERM);
        QTest::newRow("no runtime folder, Ctrl+C")
            << QString() << 0 << ".local/share/korvel/korvel/run" << int(SIGINT);
        QTest::newRow("runtime folder others can enter")
            << "run" << 0755 << ".local/share/korvel/korvel/run" << int(SIGHUP);
    }
    void openedAddressSocketIsTheUsersAlone()
    {
        QFETCH(QString, runtime);
        QFETCH(int, runtimeMode);
        QFETCH(QString, socketFolder);
        QFETCH(int, leaveBy);
        // A short home: a socket's path has room for 107 bytes, which a
        // home deep in the build tree (a checkout's path, the test's own
        // folder, the app's data folder) can outgrow.
        QTemporaryDir home(QStringLiteral("/tmp/korvel-h-XXXXXX"));
        QProcessEnvironment env = ProgramRun::environment(home.path());
        env.insert("KORVEL_NO_WEBENGINE", "1");
        env.remove("XDG_RUNTIME_DIR");
        if (!runtime.isEmpty()) {
            QVERIFY(QDir(home.path()).mkpath(runtime));
            QVERIFY(::chmod(QFile::encodeName(home.filePath(runtime)).constData(), mode_t(runtimeMode)) == 0);
            env.insert("XDG_RUNTIME_DIR", home.filePath(runtime));
        }
        QVERIFY(writeFile(home.filePath("config.json"), settingsFor("http://127.0.0.1:9/korvel")));
        env.insert("KORVEL_CONFIG", home.filePath("config.json"));
        const QString socket = home.filePath(socketFolder + "/korvel-addresses");

        ProgramRun first(env, {});
        QVERIFY2(ProgramRun::waitForListening(first, socket),
                 qPrintable(first.exitDescription() + '\n' + first.output()));
        QCOMPARE(ProgramRun::modeOf(home.filePath(socketFolder)) & 077, 0);
        QCOMPARE(korvelNamesIn(home.filePath("tmp")), QStringList());

        // A second start hands its address to the first and leaves.
        ProgramRun second(env, {"wxtest0123456789://oauth?code=1"});
        QVERIFY2(second.waitForCleanExit(), qPrintable(second.exitDescription() + '\n' + second.output()));
        QVERIFY2(first.waitForOutput("sharing: openUrl scheme=wxtest0123456789"), qPrintable(first.output()));

        QVERIFY2(first.signalAndWait(leaveBy), qPrintable(first.exitDescription() + '\n' + first.output()));
        QVERIFY(!QFileInfo::exists(socket));
        QCOMPARE(korvelNamesIn(home.filePath(socketFolder)), QStringList());
    }
};

KORVEL_TEST_MAIN(ProgramTest)
#include "tst_program.moc"
