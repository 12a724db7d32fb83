/*
 * Runs the built dev-server tool as a child process, the way scripts use it. The first test starts
 * it on port 0 and reads the base address it prints as its first output line. It then sends one
 * login form post through the shared network handler and stops the server. The second test checks
 * that a non-numeric port makes the process exit with code 2.
 */
#include "net/BVNetworkHandler.h"
#include "platform/Settings.h"
#include "support/AppHarness.h"
#include "support/TestMain.h"

#include <QFileInfo>
#include <QProcess>

// korvel-devserver as scripts use it: start on a port, read the base address
// from the first line, talk to it, stop it.
class TestDevServer : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void servesOnTheChosenPort();
    void refusesABadPort();

private:
    static QString program() { return QStringLiteral(KORVEL_TEST_OUTPUT_DIR "/../tools/korvel-devserver"); }
};

void TestDevServer::servesOnTheChosenPort()
{
    QVERIFY2(QFileInfo(program()).isExecutable(), qPrintable(program()));
    AppHarness h;
    QProcess server;
    // With port 0 the address is not known beforehand, so it has to be read back from the server's
    // output.
    server.start(program(), {"--port", "0", "--quiet"});
    QVERIFY(server.waitForStarted());
    // Spins the harness's event loop until a whole line is buffered, so readLine never returns a
    // partial address.
    QVERIFY(h.waitUntil([&] { return server.canReadLine(); }));
    const QString base = QString::fromUtf8(server.readLine()).trimmed();
    QVERIFY2(base.startsWith("http://127.0.0.1:") && base.endsWith("/korvel"), qPrintable(base));

    Settings::instance().set("baseUrl", base);
    QVariant answer;
    bool done = false;
    Form form;
    form.set("phone", "13812345678");
    BVNetworkHandler::sharedInstance().conURL(
        base + "/app/new/login.html", BVNetworkItem::TypePost, form, nullptr, false,
        [&](const QVariant &a) {
            answer = a;
            done = true;
        },
        [&](const NetworkError &) { done = true; });
    QVERIFY(h.waitUntil([&] { return done; }));
    // A "status" of 1 in the answer map is the envelope's success mark.
    QCOMPARE(answer.toMap().value("status").toInt(), 1);

    server.terminate();
    QVERIFY(server.waitForFinished(60000));
}

void TestDevServer::refusesABadPort()
{
    QProcess server;
    // "http" is not a number, so the server must reject the argument.
    server.start(program(), {"--port", "http"});
    QVERIFY(server.waitForFinished(60000));
    QCOMPARE(server.exitCode(), 2);
}

KORVEL_TEST_MAIN(TestDevServer)
#include "tst_devserver.moc"
