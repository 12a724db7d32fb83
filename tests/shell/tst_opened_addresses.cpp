// One running app per member's data, told from outside: the built program
// started again and again as a person, a desktop or a browser handing back a
// payment starts it, with the socket between the runs looked at from outside.

#include "ProgramRun.h"
#include "support/TestMain.h"

#include "shell/OpenedAddressChannel.h"

#include <QDir>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocalServer>
#include <QLocalSocket>
#include <QTemporaryDir>
#include <QUrl>
#include <cstring>
#include <memory>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <vector>

namespace {

// A member's home of its own, with a private runtime folder for the socket.
struct Member
{
    // A short home: a socket's path has room for 107 bytes.
    QTemporaryDir home{QStringLiteral("/tmp/korvel-h-XXXXXX")};
    QProcessEnvironment env;

    // `socketSetting`: the "openedAddressSocket" setting; null leaves it out,
    // "HOME" in it stands for the home folder.
    explicit Member(const QString &socketSetting = QString())
    {
        env = ProgramRun::environment(home.path());
        env.insert("KORVEL_NO_WEBENGINE", "1");
        QDir(home.path()).mkpath("run");
        ::chmod(QFile::encodeName(runFolder()).constData(), 0700);
        env.insert("XDG_RUNTIME_DIR", runFolder());
        QJsonObject settings{{"baseUrl", "http://127.0.0.1:9/korvel"}};
        if (!socketSetting.isNull())
            settings.insert("openedAddressSocket", QString(socketSetting).replace("HOME", home.path()));
        QFile f(home.filePath("config.json"));
        if (f.open(QIODevice::WriteOnly))
            f.write(QJsonDocument(settings).toJson());
        env.insert("KORVEL_CONFIG", f.fileName());
    }
    QString runFolder() const { return home.filePath("run"); }
    QString socket(const QString &name = QStringLiteral("korvel-addresses")) const
    {
        return runFolder() + QLatin1Char('/') + name;
    }
};

ino_t inodeOf(const QString &path)
{
    struct stat st;
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_ino : 0;
}

// Until it ended, with the test's own event loop running meanwhile (a listener
// of the test's may have to answer it).
bool waitForEnd(ProgramRun &app)
{
    return ProgramRun::waitUntil([&] { return !app.running(); });
}

// What the local sharing kit logs when the app opens an address of that scheme.
QString openedLine(const QString &scheme)
{
    return QStringLiteral("sharing: openUrl scheme=%1,").arg(scheme);
}

// A success from the payment service whose signature verifies with no key.
const QString kSignature = QStringLiteral("c2lnbmVkIGJ5IG5vIG9uZQ==");
QString unverifiedPaymentReturn()
{
    const QString result = QStringLiteral("partner=\"2088000000000000\"&out_trade_no=\"K1\"&success=\"true\"&"
                                          "sign_type=\"RSA\"&sign=\"%1\"")
                               .arg(kSignature);
    const QJsonObject memo{{"ResultStatus", "9000"}, {"memo", ""}, {"result", result}};
    const QByteArray json = QJsonDocument(QJsonObject{{"memo", memo}}).toJson(QJsonDocument::Compact);
    return QStringLiteral("Korvel://safepay/?") + QString::fromLatin1(QUrl::toPercentEncoding(json));
}

} // namespace

class OpenedAddressesTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // A second start finds the running app: without an address it says so and
    // leaves the app its socket; with one it hands it over and leaves.
    void aSecondStartLeavesTheRunningAppItsSocket()
    {
        Member member;
        ProgramRun first(member.env, {});
        QVERIFY2(ProgramRun::waitForListening(first, member.socket()),
                 qPrintable(first.exitDescription() + '\n' + first.output()));
        const ino_t socket = inodeOf(member.socket());

        ProgramRun again(member.env, {});
        QVERIFY2(waitForEnd(again), qPrintable(again.output()));
        QVERIFY2(again.waitForCleanExit(), qPrintable(again.exitDescription() + '\n' + again.output()));
        QVERIFY2(again.output().contains("the app is already running"), qPrintable(again.output()));
        QCOMPARE(inodeOf(member.socket()), socket);
        QVERIFY(first.running());

        ProgramRun sharing(member.env, {"wxtest0123456789://oauth?code=1"});
        QVERIFY2(waitForEnd(sharing), qPrintable(sharing.output()));
        QVERIFY2(sharing.waitForCleanExit(), qPrintable(sharing.exitDescription() + '\n' + sharing.output()));
        QVERIFY2(sharing.output().contains("opened addresses: the running app took 1 addresses"),
                 qPrintable(sharing.output()));
        QVERIFY2(first.waitForOutput(openedLine("wxtest0123456789")), qPrintable(first.output()));

        // The payment service's return reaches the running app, not a second one.
        ProgramRun payment(member.env, {unverifiedPaymentReturn()});
        QVERIFY2(waitForEnd(payment), qPrintable(payment.output()));
        QVERIFY2(payment.waitForCleanExit(), qPrintable(payment.exitDescription() + '\n' + payment.output()));
        QVERIFY2(first.waitForOutput("payment result not accepted: its signature does not verify"),
                 qPrintable(first.output()));
        QVERIFY(!first.output().contains(kSignature));
        QCOMPARE(inodeOf(member.socket()), socket);

        QVERIFY2(first.signalAndWait(SIGTERM), qPrintable(first.exitDescription() + '\n' + first.output()));
        QVERIFY(!QFileInfo::exists(member.socket()));
    }

    // Callers that take every connection the app holds and say nothing keep
    // it busy; starts handing addresses over meanwhile are each acknowledged,
    // and each address is opened exactly once.
    void busyPeersEachHandOverOnce()
    {
        Member member;
        ProgramRun first(member.env, {});
        QVERIFY2(ProgramRun::waitForListening(first, member.socket()),
                 qPrintable(first.exitDescription() + '\n' + first.output()));
        std::vector<std::unique_ptr<QLocalSocket>> silent;
        for (int i = 0; i < OpenedAddressChannel::kMaxConnections; ++i) {
            silent.push_back(std::make_unique<QLocalSocket>());
            silent.back()->connectToServer(member.socket());
            QVERIFY(silent.back()->waitForConnected(10000));
        }

        std::vector<std::unique_ptr<ProgramRun>> peers;
        for (int i = 0; i < 6; ++i)
            peers.push_back(std::make_unique<ProgramRun>(
                member.env, QStringList{QStringLiteral("korvelpeer%1://return?n=%1").arg(i)}));
        for (auto &peer : peers) {
            QVERIFY2(waitForEnd(*peer), qPrintable(peer->output()));
            QVERIFY2(peer->waitForCleanExit(), qPrintable(peer->exitDescription() + '\n' + peer->output()));
        }
        for (int i = 0; i < 6; ++i) {
            const QString line = openedLine(QStringLiteral("korvelpeer%1").arg(i));
            QVERIFY2(first.waitForOutput(line), qPrintable(first.output()));
            QCOMPARE(first.output().count(line), 1);
        }
        QVERIFY2(first.signalAndWait(SIGTERM), qPrintable(first.exitDescription() + '\n' + first.output()));
    }

    // A start that hands addresses to a listener that never acknowledges them
    // says so and fails, whatever the listener does instead.
    void aHandOverNobodyAcknowledgesFails_data()
    {
        QTest::addColumn<QByteArray>("answer"); // written after the empty line, then the connection closes
        QTest::addColumn<QString>("line");
        QTest::newRow("closes without a word")
            << QByteArray() << "opened addresses: the running app did not acknowledge the hand-over";
        QTest::newRow("an answer it does not know")
            << QByteArray("yes\n") << "opened addresses: the running app did not acknowledge the hand-over";
        QTest::newRow("took none of them")
            << QByteArray("ok 0\n") << "opened addresses: the running app took 0 of 1 addresses";
    }
    void aHandOverNobodyAcknowledgesFails()
    {
        QFETCH(QByteArray, answer);
        QFETCH(QString, line);
        Member member;
        QLocalServer listener;
        QVERIFY(listener.listen(member.socket()));
        QByteArray heard;
        connect(&listener, &QLocalServer::newConnection, &listener, [&] {
            QLocalSocket *caller = listener.nextPendingConnection();
            connect(caller, &QLocalSocket::readyRead, caller, [&, caller] {
                heard += caller->readAll();
                if (heard.endsWith("\n\n")) {
                    caller->write(answer);
                    caller->flush();
                    caller->disconnectFromServer();
                }
            });
        });

        ProgramRun start(member.env, {"wxtest0123456789://oauth?code=1"});
        QVERIFY2(waitForEnd(start), qPrintable(start.output()));
        QVERIFY2(!start.waitForCleanExit(), qPrintable(start.exitDescription() + '\n' + start.output()));
        QVERIFY2(start.output().contains(line), qPrintable(start.output()));
        // The addresses went as they always did: one a line.
        QVERIFY(heard.startsWith("wxtest0123456789://oauth?code=1\n"));
    }

    // A socket left by a run that ended without leaving cleanly answers no one:
    // the next start replaces it and listens there.
    void aSocketNoAppListensOnIsReplaced()
    {
        Member member;
        const QByteArray path = QFile::encodeName(member.socket());
        const int dead = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address = {};
        address.sun_family = AF_UNIX;
        std::memcpy(address.sun_path, path.constData(), size_t(path.size()));
        QVERIFY(::bind(dead, reinterpret_cast<const sockaddr *>(&address), sizeof address) == 0);
        ::close(dead);
        QVERIFY(ProgramRun::isSocket(member.socket()));
        QLocalSocket nobody;
        nobody.connectToServer(member.socket());
        QVERIFY(!nobody.waitForConnected(10000));

        ProgramRun app(member.env, {});
        QVERIFY2(app.waitForOutput("opened addresses: replacing a socket no app listens on"),
                 qPrintable(app.exitDescription() + '\n' + app.output()));
        QVERIFY2(ProgramRun::waitForListening(app, member.socket()), qPrintable(app.output()));
        QLocalSocket someone;
        someone.connectToServer(member.socket());
        QVERIFY(someone.waitForConnected(10000));
        someone.abort();

        ProgramRun sharing(member.env, {"wxtest0123456789://oauth?code=2"});
        QVERIFY2(waitForEnd(sharing), qPrintable(sharing.output()));
        QVERIFY2(sharing.waitForCleanExit(), qPrintable(sharing.exitDescription() + '\n' + sharing.output()));
        QVERIFY2(app.waitForOutput(openedLine("wxtest0123456789")), qPrintable(app.output()));
        QVERIFY2(app.signalAndWait(SIGTERM), qPrintable(app.exitDescription() + '\n' + app.output()));
        QVERIFY(!QFileInfo::exists(member.socket()));
    }

    // At its exit an app removes the socket it made, never one that took its place.
    void anAppLeavesAnotherSocketInPlace()
    {
        Member member;
        ProgramRun app(member.env, {});
        QVERIFY2(ProgramRun::waitForListening(app, member.socket()),
                 qPrintable(app.exitDescription() + '\n' + app.output()));
        QVERIFY(QFile::remove(member.socket()));
        QLocalServer other;
        QVERIFY(other.listen(member.socket()));
        const ino_t others = inodeOf(member.socket());
        QVERIFY2(app.signalAndWait(SIGTERM), qPrintable(app.exitDescription() + '\n' + app.output()));
        QVERIFY(ProgramRun::isSocket(member.socket()));
        QCOMPARE(inodeOf(member.socket()), others);
    }

    // The setting names a socket in the runtime folder; any other name is
    // refused and the app (and every later start, reading the same setting)
    // meets at the usual socket instead.
    void theSocketSettingNamesAFileInTheRuntimeFolder_data()
    {
        QTest::addColumn<QString>("setting");
        QTest::addColumn<QString>("planted"); // a file of the member's in the runtime folder
        QTest::addColumn<QString>("socket");  // the socket's name in the runtime folder
        QTest::addColumn<QString>("absent");  // below home: nothing may be made there (empty: no such place)
        QTest::newRow("a name of its own") << "korvel-mine" << QString() << "korvel-mine"
                                           << "run/korvel-addresses";
        QTest::newRow("a folder below") << "sub/mine" << QString() << "korvel-addresses"
                                        << "run/sub";
        QTest::newRow("an absolute path") << "HOME/elsewhere" << QString() << "korvel-addresses"
                                          << "elsewhere";
        QTest::newRow("a way out") << "../escaped" << QString() << "korvel-addresses"
                                   << "escaped";
        QTest::newRow("a file that is no socket") << "notes"
                                                  << "notes"
                                                  << "korvel-addresses" << QString();
    }
    void theSocketSettingNamesAFileInTheRuntimeFolder()
    {
        QFETCH(QString, setting);
        QFETCH(QString, planted);
        QFETCH(QString, socket);
        QFETCH(QString, absent);
        Member member(setting);
        const QByteArray keep("the member's own notes\n");
        if (!planted.isEmpty()) {
            QFile f(member.socket(planted));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(keep);
        }
        const bool refused = socket != setting;
        const QString refusal = QStringLiteral("opened addresses: the socket name \"%1\" is refused")
                                    .arg(setting)
                                    .replace("HOME", member.home.path());

        ProgramRun app(member.env, {});
        QVERIFY2(ProgramRun::waitForListening(app, member.socket(socket)),
                 qPrintable(app.exitDescription() + '\n' + app.output()));
        ProgramRun sharing(member.env, {"wxtest0123456789://oauth?code=3"});
        QVERIFY2(waitForEnd(sharing), qPrintable(sharing.output()));
        QVERIFY2(sharing.waitForCleanExit(), qPrintable(sharing.exitDescription() + '\n' + sharing.output()));
        QVERIFY2(app.waitForOutput(openedLine("wxtest0123456789")), qPrintable(app.output()));
        QCOMPARE(app.output().contains(refusal), refused);
        QCOMPARE(sharing.output().contains(refusal), refused);
        QVERIFY2(app.signalAndWait(SIGTERM), qPrintable(app.exitDescription() + '\n' + app.output()));

        QVERIFY(!QFileInfo::exists(member.socket(socket)));
        if (!absent.isEmpty())
            QVERIFY(!QFileInfo::exists(member.home.filePath(absent)));
        if (!planted.isEmpty()) {
            QFile f(member.socket(planted));
            QVERIFY(f.open(QIODevice::ReadOnly));
            QCOMPARE(f.readAll(), keep);
        }
    }
};

KORVEL_TEST_MAIN(OpenedAddressesTest)
#include "tst_opened_addresses.moc"
