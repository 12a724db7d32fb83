/*
 * Drives a korvel-driver process the way a script does: one JSON command per line on its stdin,
 * one JSON answer per line on its stdout, checked against the activity and game screens. Session
 * starts the driver when constructed, send writes one command and blocks until a whole answer line
 * arrives, and the destructor kills a driver that is still running. Each test first sends a
 * "start" with login and settle that must succeed, then walks to the screen under test. It ends
 * with "quit", whose ok answer shows the driver still serves commands after the one checked.
 */
#include "support/TestMain.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>

// The driver's commands of the activity and game screens, talked to as a script does.
namespace {

// How long one answer may take: a machine busy with other work can hold a
// driver's start for minutes, and CTest's time-out still catches one that hangs.
constexpr int kAnswerWaitMs = 300000;

class Session
{
public:
    Session()
    {
        m_process.setProgram(QStringLiteral(KORVEL_DRIVER_PATH));
        // The driver's stderr goes straight to the test's stderr, so stdout carries only answer
        // lines and readLine never meets diagnostics mixed into them.
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_process.start();
    }
    ~Session()
    {
        // After a successful "quit" the driver has normally exited, so it is only killed when a
        // test stopped early; waitForFinished then reaps it for up to 5 s.
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished(5000);
        }
    }
    QJsonObject send(const QByteArray &line)
    {
        m_process.write(line + '\n');
        m_process.waitForBytesWritten(5000);
        // readyRead can deliver part of a line, so this loops until a full line is buffered. A
        // time-out returns an empty object, whose missing "ok" fails the caller's check instead of
        // letting the test hang.
        while (!m_process.canReadLine())
            if (!m_process.waitForReadyRead(kAnswerWaitMs))
                return {};
        // The raw line is kept so failure messages can show what the driver actually said; trimmed
        // drops the newline.
        m_last = m_process.readLine().trimmed();
        // A line that is not a JSON object gives an empty object.
        return QJsonDocument::fromJson(m_last).object();
    }
    QByteArray last() const { return m_last; }

private:
    QProcess m_process;
    QByteArray m_last;
};

} // namespace

class GameCommandsTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Each row is one command line plus a piece of text that the driver's error must contain.
    void badCommandsAnswerWhy_data()
    {
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<QString>("error");
        QTest::newRow("activity without id") << QByteArray(R"({"cmd":"activity"})") << "missing \"id\"";
        QTest::newRow("stroke of one point")
            << QByteArray(R"({"cmd":"stroke","target":"scratchView","points":[[1,1]]})") << "at least two";
        QTest::newRow("stroke with a bad point")
            << QByteArray(R"({"cmd":"stroke","target":"scratchView","points":[[1,1],["a",2]]})")
            << "every point is [x, y]";
        QTest::newRow("page without a page")
            << QByteArray(R"({"cmd":"page","url":"testapp:1"})") << "shows no web page";
        // With "space" the refusal names the arrow keys, while "up" in the next row is refused for
        // the missing page, so key names are checked before the page is.
        QTest::newRow("keys of no arrow")
            << QByteArray(R"({"cmd":"keys","keys":["space"]})") << "is not one of left, right, up, down";
        QTest::newRow("keys without a page")
            << QByteArray(R"({"cmd":"keys","keys":["up"]})") << "shows no web page";
    }
    void badCommandsAnswerWhy()
    {
        QFETCH(QByteArray, line);
        QFETCH(QString, error);
        Session s;
        QVERIFY(s.send(R"({"cmd":"start","login":true,"settle":true})").value("ok").toBool());
        // Setup answers are not checked here; the check on the command under test covers any setup
        // that went wrong.
        s.send(R"({"cmd":"activity","id":"305"})");
        s.send(R"({"cmd":"wait","until":"idle"})");
        // The stroke's points are checked on the scratch card itself.
        if (line.contains("stroke")) {
            s.send(R"({"cmd":"tap","target":"立即参加"})");
            s.send(R"({"cmd":"wait","until":"idle"})");
            s.send(R"({"cmd":"advance","ms":1500})");
        }
        const QJsonObject answer = s.send(line);
        // toBool(true) makes a missing "ok", as in the empty object of a time-out, count as
        // success, so such an answer fails this check rather than passing as a refusal.
        QVERIFY2(!answer.value("ok").toBool(true) && answer.value("error").toString().contains(error),
                 s.last().constData());
        // "quit" answering ok shows the refusal left the driver working.
        QVERIFY(s.send(R"({"cmd":"quit"})").value("ok").toBool());
    }

    // Without the web engine the page runs no script: arrow keys are refused, a
    // report the page would send still reaches the game screen.
    void pageAndKeysOnTheGame()
    {
        Session s;
        QVERIFY(s.send(R"({"cmd":"start","login":true,"settle":true})").value("ok").toBool());
        // Reaches the game: tile3, the first row of exerciseTable, the labelled start button, with
        // the virtual clock advanced 600 ms between screens.
        s.send(R"({"cmd":"tap","target":"tile3"})");
        s.send(R"({"cmd":"wait","until":"idle"})");
        s.send(R"({"cmd":"tap","target":"exerciseTable","row":0})");
        s.send(R"({"cmd":"wait","until":"idle"})");
        s.send(R"({"cmd":"advance","ms":600})");
        s.send(R"({"cmd":"tap","target":"开始游戏"})");
        s.send(R"({"cmd":"advance","ms":600})");
        // With no scripts running, arrow keys are refused outright.
        QJsonObject a = s.send(R"({"cmd":"keys","keys":["up","left"]})");
        QVERIFY2(a.value("error").toString().contains("runs no scripts"), s.last().constData());
        a = s.send(R"({"cmd":"page","url":"testapp:2048"})");
        QVERIFY2(a.value("ok").toBool(), s.last().constData());
        // Waiting until an alert reports "met" once the page's report has reached the game screen
        // and raised one.
        a = s.send(R"({"cmd":"wait","until":"alert"})");
        QVERIFY2(a.value("met").toBool(), s.last().constData());
        QVERIFY(s.send(R"({"cmd":"quit"})").value("ok").toBool());
    }
};

KORVEL_TEST_MAIN(GameCommandsTest)
#include "tst_game_commands.moc"
