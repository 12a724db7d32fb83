// One running app per member's data folder, told from outside: the built
// program started on one home from sessions with different runtime folders
// (or none), killed, and started again and again in quick succession, and
// started over the lock files that crashes, a shared home and a run with
// other rights leave behind.

#include "ProgramRun.h"
#include "support/TestMain.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QDirIterator>
#include <QHostAddress>
#include <QImage>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLockFile>
#include <QScopeGuard>
#include <QSet>
#include <QSysInfo>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QtEndian>
#include <cstring>
#include <fcntl.h>
#include <grp.h>
#include <memory>
#include <spawn.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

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

bool waitForEnd(ProgramRun &app)
{
    return ProgramRun::waitUntil([&] { return !app.running(); });
}

const QString kAddress = QStringLiteral("wxtest0123456789://oauth?code=1");
const QString kPaymentReturn =
    QStringLiteral("Korvel://safepay/?%7B%22memo%22%3A%7B%22ResultStatus%22%3A%229000%22%7D%7D");

// The program's name as a lock file records it.
QByteArray programName()
{
    return QFileInfo(QStringLiteral(KORVEL_PROGRAM_PATH)).fileName().toUtf8();
}

// A process id no process has: ids stay below the largest the kernel gives.
qint64 idOfNoProcess()
{
    QFile f(QStringLiteral("/proc/sys/kernel/pid_max"));
    return f.open(QIODevice::ReadOnly) ? f.readAll().trimmed().toLongLong() : 0;
}

// Clock ticks after boot when a process started (field 22 of /proc/<pid>/stat).
qint64 startTicksOf(qint64 pid)
{
    QFile f(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray stat = f.readAll();
    return stat.mid(stat.lastIndexOf(')') + 2).split(' ').value(19).toLongLong();
}

const QByteArray kEarlierBoot = "00000000-0000-4000-8000-000000000000";

// A lock file's lines as the app writes them: process id, program, host,
// machine id, boot id, then the start time where one is given (the previous
// version wrote none).
QByteArray lockLines(qint64 pid, const QByteArray &bootId, qint64 startTicks,
                     const QByteArray &host = QSysInfo::machineHostName().toUtf8(),
                     const QByteArray &machineId = QSysInfo::machineUniqueId())
{
    QByteArray lines = QByteArray::number(pid) + '\n' + programName() + '\n' + host + '\n' + machineId +
                       '\n' + bootId + '\n';
    if (startTicks >= 0)
        lines += QByteArray::number(startTicks) + '\n';
    return lines;
}

// A lock file as a run left it, last written `secsAgo` seconds ago.
bool leaveLock(const QString &path, const QByteArray &content, int secsAgo = 0)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(content) != content.size() || !f.flush())
        return false;
    return secsAgo == 0 ||
           f.setFileTime(QDateTime::currentDateTime().addSecs(-secsAgo), QFileDevice::FileModificationTime);
}

QByteArray contentOf(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(cannot be read)");
}

qint64 lockedPid(const QString &lock)
{
    return contentOf(lock).split('\n').value(0).toLongLong();
}

// Root's rights ignore a file's mode: where the tests run as root, the app
// runs as "nobody", on a home handed to it, so a file only root may open is
// one the member cannot open, as after a start with sudo.
constexpr uid_t kNobody = 65534;
bool testsRunAsRoot()
{
    return ::geteuid() == 0;
}
std::function<void()> asMember()
{
    if (!testsRunAsRoot())
        return {};
    return [] {
        // In the child, before the program runs.
        if (::setgroups(0, nullptr) != 0 || ::setgid(kNobody) != 0 || ::setuid(kNobody) != 0)
            ::_exit(127);
    };
}
void handToMember(const QString &home)
{
    if (!testsRunAsRoot())
        return;
    ::lchown(QFile::encodeName(home).constData(), kNobody, kNobody);
    QDirIterator it(home, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        ::lchown(QFile::encodeName(it.next()).constData(), kNobody, kNobody);
}

// Just enough of a viewer of the remote screen a VNC display serves (the
// protocol's version 3.3, no password, raw pixels) to see what it shows and
// press a key on it.
class ScreenViewer
{
public:
    // Until the display answers, or the app ended first.
    bool connect(quint16 port, ProgramRun &app)
    {
        ProgramRun::waitUntil([&] {
            if (!app.running())
                return true;
            m_socket.abort();
            m_socket.connectToHost(QHostAddress::LocalHost, port);
            return m_socket.waitForConnected(1000);
        });
        if (m_socket.state() != QAbstractSocket::ConnectedState || read(12) != "RFB 003.003\n")
            return false;
        m_socket.write("RFB 003.003\n");
        if (qFromBigEndian<quint32>(read(4).constData()) != 1) // no password
            return false;
        m_socket.write(QByteArray(1, '\1')); // shared
        const QByteArray init = read(24);
        if (init.size() != 24)
            return false;
        m_size =
            QSize(qFromBigEndian<quint16>(init.constData()), qFromBigEndian<quint16>(init.constData() + 2));
        read(qFromBigEndian<quint32>(init.constData() + 20)); // the display's name
        // Pixels of 32 bits, little-endian, a byte each of red, green and blue.
        QByteArray format(20, '\0');
        format[4] = 32;
        format[5] = 24;
        format[7] = 1;
        for (int max : {8, 10, 12})
            qToBigEndian<quint16>(255, format.data() + max);
        format[14] = 16;
        format[15] = 8;
        m_socket.write(format);
        m_socket.write(QByteArray::fromHex("0200000100000000")); // raw pixels only
        return m_socket.waitForBytesWritten(5000) || m_socket.bytesToWrite() == 0;
    }
    // The whole screen as the display shows it now; a null picture when it
    // did not answer.
    QImage picture()
    {
        QByteArray request = QByteArray::fromHex("0300") + QByteArray(8, '\0');
        qToBigEndian<quint16>(quint16(m_size.width()), request.data() + 6);
        qToBigEndian<quint16>(quint16(m_size.height()), request.data() + 8);
        m_socket.write(request);
        const QByteArray head = read(4);
        if (head.size() != 4 || head[0] != 0)
            return {};
        QImage screen(m_size, QImage::Format_RGB32);
        screen.fill(Qt::black);
        for (int n = qFromBigEndian<quint16>(head.constData() + 2); n > 0; --n) {
            const QByteArray rect = read(12);
            if (rect.size() != 12 || qFromBigEndian<qint32>(rect.constData() + 8) != 0)
                return {};
            const QRect r(
                qFromBigEndian<quint16>(rect.constData()), qFromBigEndian<quint16>(rect.constData() + 2),
                qFromBigEndian<quint16>(rect.constData() + 4), qFromBigEndian<quint16>(rect.constData() + 6));
            for (int y = r.top(); y <= r.bottom(); ++y) {
                const QByteArray line = read(qint64(r.width()) * 4);
                if (line.size() != qint64(r.width()) * 4 || !screen.rect().contains(r))
                    return {};
                std::memcpy(screen.scanLine(y) + r.left() * 4, line.constData(), size_t(line.size()));
            }
        }
        return screen;
    }
    // A key pressed and let go, by its X keysym.
    void press(quint32 keysym)
    {
        for (char down : {1, 0}) {
            QByteArray event = QByteArray::fromHex("04") + QByteArray(7, '\0');
            event[1] = down;
            qToBigEndian<quint32>(keysym, event.data() + 4);
            m_socket.write(event);
        }
        m_socket.waitForBytesWritten(5000);
    }

private:
    QByteArray read(qint64 bytes)
    {
        QByteArray got;
        const QDeadlineTimer patience(30000);
        while (got.size() < bytes && !patience.hasExpired()) {
            if (m_socket.bytesAvailable() == 0 && !m_socket.waitForReadyRead(int(patience.remainingTime())))
                break;
            got += m_socket.read(bytes - got.size());
        }
        return got;
    }

    QTcpSocket m_socket;
    QSize m_size;
};

// A port no one listens on, for the display to serve.
quint16 freePort()
{
    QTcpServer probe;
    return probe.listen(QHostAddress::LocalHost, 0) ? probe.serverPort() : 0;
}

// A window stands on the screen: something other than the empty screen's
// black, with lines and letters of more than one colour in it.
bool windowDrawn(const QImage &screen)
{
    QSet<QRgb> colours;
    for (int y = 0; y < screen.height(); y += 2) {
        for (int x = 0; x < screen.width(); x += 2)
            colours.insert(screen.pixel(x, y));
    }
    colours.remove(qRgb(0, 0, 0));
    return colours.size() >= 3;
}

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
        QVERIFY2(ProgramRun::waitForListening(app, member.socket(first)),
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
            QVERIFY2(ProgramRun::waitForListening(killed, member.socket("run")), qPrintable(killed.output()));
            QVERIFY(!killed.signalAndWait(SIGKILL));
            QVERIFY(!killed.running());
        }
        QVERIFY(QFileInfo::exists(member.lock()));

        ProgramRun app(member.session(next), {});
        QVERIFY2(ProgramRun::waitForListening(app, member.socket(next)),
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
            QVERIFY2(ProgramRun::waitForListening(app, member.socket("run")),
                     qPrintable(
                         QStringLiteral("start %1: %2\n%3").arg(i).arg(app.exitDescription(), app.output())));
            QVERIFY2(!app.output().contains("already running"), qPrintable(app.output()));
            QVERIFY2(app.signalAndWait(SIGTERM), qPrintable(app.exitDescription() + '\n' + app.output()));
        }
        QVERIFY(!QFileInfo::exists(member.lock()));
    }

    // The previous version reads the lock with Qt's lock file: after a
    // downgrade it finds the running app's lock in the lines it knows, and
    // keeps out.
    void theRunningAppsLockReadsAsThePreviousVersionReadsIt()
    {
        Home member;
        ProgramRun app(member.session("run"), {});
        QVERIFY2(ProgramRun::waitForListening(app, member.socket("run")), qPrintable(app.output()));
        QLockFile previous(member.lock());
        previous.setStaleLockTime(0);
        qint64 pid = 0;
        QString host, program;
        QVERIFY(previous.getLockInfo(&pid, &host, &program));
        QCOMPARE(pid, app.pid());
        QCOMPARE(host, QSysInfo::machineHostName());
        QCOMPARE(program.toUtf8(), programName());
        QVERIFY(!previous.tryLock(0));
        QCOMPARE(previous.error(), QLockFile::LockFailedError);
        QVERIFY2(app.signalAndWait(SIGTERM), qPrintable(app.exitDescription() + '\n' + app.output()));
        QVERIFY(!QFileInfo::exists(member.lock()));
    }

    // A lock no run holds, as crashes and restarts leave it: taken over where
    // the run it names is surely gone, kept where that run may still be the
    // app.
    void aLockNoRunHoldsIsJudgedByTheRunItNames_data()
    {
        // What the lock names: "content": the bytes given; "gone": no process;
        // "itself": the very start that finds it; "tests": this test program;
        // "app": a live run of the app on another home; "unreaped": an app
        // that ended and whose parent has not yet taken its exit.
        QTest::addColumn<QString>("names");
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<bool>("thisBoot"); // else the boot id of an earlier boot
        QTest::addColumn<QString>("start"); // the start time recorded: none, "its", "another"
        QTest::addColumn<int>("writtenSecsAgo");
        QTest::addColumn<bool>("takenOver");
        QTest::addColumn<QStringList>("addresses"); // the start carries them
        const QStringList none;
        QTest::newRow("empty (a power cut just after a launch)")
            << "content" << QByteArray() << true << "" << 0 << true << none;
        QTest::newRow("empty, the start carrying a sharing platform's return")
            << "content" << QByteArray() << true << "" << 0 << true << QStringList{kAddress};
        QTest::newRow("no process id in it")
            << "content" << QByteArray("\xff\xfe\x00\x01korvel\n", 9) << true << "" << 0 << true << none;
        QTest::newRow("its process runs no more")
            << "gone" << QByteArray() << true << "" << 0 << true << none;
        QTest::newRow("its process ended, not yet reaped")
            << "unreaped" << QByteArray() << true << "its" << 0 << true << none;
        QTest::newRow("its process id is this start's own (reused after a restart)")
            << "itself" << QByteArray() << true << "" << 0 << true << none;
        QTest::newRow("its process id runs another program")
            << "tests" << QByteArray() << true << "" << 0 << true << none;
        QTest::newRow("its process id is an app started after the lock was written")
            << "app" << QByteArray() << true << "" << 3600 << true << none;
        QTest::newRow("its process id is an app of another start time")
            << "app" << QByteArray() << true << "another" << 0 << true << none;
        QTest::newRow("written before the machine restarted")
            << "app" << QByteArray() << false << "its" << 0 << true << none;
        QTest::newRow("a running app's own lines, as the previous version wrote them")
            << "app" << QByteArray() << true << "" << 0 << false << none;
        QTest::newRow("a running app's own lines")
            << "app" << QByteArray() << true << "its" << 0 << false << none;
    }
    void aLockNoRunHoldsIsJudgedByTheRunItNames()
    {
        QFETCH(QString, names);
        QFETCH(QByteArray, content);
        QFETCH(bool, thisBoot);
        QFETCH(QString, start);
        QFETCH(int, writtenSecsAgo);
        QFETCH(bool, takenOver);
        QFETCH(QStringList, addresses);
        Home member;
        Home elsewhere;
        std::unique_ptr<ProgramRun> running;
        qint64 pid = 0;
        qint64 unreapedTicks = -1;
        if (names == "app") {
            running = std::make_unique<ProgramRun>(elsewhere.session("run"), QStringList{});
            QVERIFY2(ProgramRun::waitForListening(*running, elsewhere.socket("run")),
                     qPrintable(running->output()));
            pid = running->pid();
        } else if (names == "gone") {
            pid = idOfNoProcess();
        } else if (names == "tests") {
            pid = QCoreApplication::applicationPid();
        } else if (names == "unreaped") {
            // The app killed at once, and left unreaped: its id stays taken by
            // a process that runs nothing.
            char *argv[] = {const_cast<char *>(KORVEL_PROGRAM_PATH), nullptr};
            pid_t child = 0;
            QCOMPARE(::posix_spawn(&child, KORVEL_PROGRAM_PATH, nullptr, nullptr, argv, environ), 0);
            pid = child;
            unreapedTicks = startTicksOf(pid);
            ::kill(child, SIGKILL);
            siginfo_t info;
            QCOMPARE(::waitid(P_PID, id_t(child), &info, WEXITED | WNOWAIT), 0);
        }
        const auto reap = qScopeGuard([&] {
            if (names == "unreaped")
                ::waitpid(pid_t(pid), nullptr, 0);
        });
        const QByteArray bootId = thisBoot ? QSysInfo::bootUniqueId() : kEarlierBoot;
        const qint64 ticks = names == "unreaped"  ? unreapedTicks
                             : start == "its"     ? startTicksOf(pid)
                             : start == "another" ? startTicksOf(pid) + 1
                                                  : -1;
        if (names != "content")
            content = lockLines(pid, bootId, ticks);

        std::unique_ptr<ProgramRun> app;
        if (names == "itself") {
            // A shell writes the lock under its own process id and then becomes
            // the app, which finds its own id in the lock.
            QVERIFY(QDir().mkpath(QFileInfo(member.lock()).absolutePath()));
            app = std::make_unique<ProgramRun>(
                QStringLiteral("/bin/sh"), member.session("run"),
                QStringList{"-c",
                            "printf '%s\\n%s\\n%s\\n%s\\n%s\\n' \"$$\" \"$1\" "
                            "\"$2\" \"$3\" \"$4\" > \"$5\" && exec \"$6\"",
                            "sh", QString::fromUtf8(programName()), QSysInfo::machineHostName(),
                            QString::fromLatin1(QSysInfo::machineUniqueId()), QString::fromLatin1(bootId),
                            member.lock(), QStringLiteral(KORVEL_PROGRAM_PATH)});
        } else {
            QVERIFY(leaveLock(member.lock(), content, writtenSecsAgo));
            app = std::make_unique<ProgramRun>(member.session("run"), addresses);
        }
        if (takenOver) {
            QVERIFY2(ProgramRun::waitForListening(*app, member.socket("run")),
                     qPrintable(app->exitDescription() + '\n' + app->output()));
            QVERIFY2(!app->output().contains("already running"), qPrintable(app->output()));
            QCOMPARE(lockedPid(member.lock()), app->pid());
            if (!addresses.isEmpty())
                QVERIFY2(app->waitForOutput("sharing: openUrl scheme=wxtest0123456789"),
                         qPrintable(app->output()));
            QVERIFY2(app->signalAndWait(SIGTERM), qPrintable(app->exitDescription() + '\n' + app->output()));
            QVERIFY(!QFileInfo::exists(member.lock()));
        } else {
            QVERIFY2(app->waitForCleanExit(), qPrintable(app->exitDescription() + '\n' + app->output()));
            QVERIFY2(app->output().contains("the app is already running"), qPrintable(app->output()));
            QCOMPARE(contentOf(member.lock()), content);
        }
        if (running)
            QVERIFY2(running->signalAndWait(SIGTERM), qPrintable(running->output()));
    }

    // A lock that names another machine is that machine's to give up: the
    // start is refused, says which machine, which file and what to do, and
    // leaves the lock as it was. A start carrying an address says it is not opened.
    void aLockOfAnotherMachineRefusesTheStart_data()
    {
        QTest::addColumn<QByteArray>("host");
        QTest::addColumn<QByteArray>("machineId");
        QTest::addColumn<QStringList>("addresses");
        QTest::addColumn<QString>("named"); // how the refusal names the machine
        QTest::newRow("another machine's name")
            << QByteArray("korvel-elsewhere") << QByteArray() << QStringList() << "\"korvel-elsewhere\"";
        QTest::newRow("another machine's name, with a payment return")
            << QByteArray("korvel-elsewhere") << QByteArray() << QStringList{kPaymentReturn}
            << "\"korvel-elsewhere\"";
        QTest::newRow("another machine's id under this machine's name")
            << QSysInfo::machineHostName().toUtf8() << QByteArray("0123456789abcdef0123456789abcdef")
            << QStringList() << "machine id 0123456789abcdef0123456789abcdef";
    }
    void aLockOfAnotherMachineRefusesTheStart()
    {
        QFETCH(QByteArray, host);
        QFETCH(QByteArray, machineId);
        QFETCH(QStringList, addresses);
        QFETCH(QString, named);
        if (!machineId.isEmpty() && QSysInfo::machineUniqueId().isEmpty())
            QSKIP("this machine has no machine id to tell another one's from");
        Home member;
        // Its process id runs nothing here: that says nothing of the other machine.
        const QByteArray content = lockLines(idOfNoProcess(), QSysInfo::bootUniqueId(), -1, host, machineId);
        QVERIFY(leaveLock(member.lock(), content));
        ProgramRun app(member.session("run"), addresses);
        QVERIFY2(waitForEnd(app), qPrintable(app.output()));
        QVERIFY2(app.exitCode() == 1, qPrintable(app.exitDescription() + '\n' + app.output()));
        const QString said = app.output();
        for (const QString &part : {named, member.lock(), QStringLiteral("delete")})
            QVERIFY2(said.contains(part), qPrintable(part + " is not in:\n" + said));
        QVERIFY2(!said.contains("already running"), qPrintable(said));
        if (!addresses.isEmpty())
            QVERIFY2(said.contains("not opened"), qPrintable(said));
        QCOMPARE(contentOf(member.lock()), content);
        QVERIFY(!QFileInfo::exists(member.socket("run")));
    }

    // A lock the member cannot open, as a start with sudo leaves it: the
    // kernel still tells whether a run holds it. Taken over when none does and
    // its folder lets the member remove it; otherwise the start says which file
    // to remove and how.
    void aLockTheMemberCannotOpen_data()
    {
        QTest::addColumn<bool>("readable");       // a gone run's lines the member can read
        QTest::addColumn<bool>("held");           // a run with other rights holds it
        QTest::addColumn<bool>("folderWritable"); // the member may remove files in its folder
        QTest::addColumn<QString>("outcome");     // "taken over", "running", "refused"
        QTest::newRow("no run holds it") << false << false << true << "taken over";
        QTest::newRow("a run with other rights holds it") << false << true << true << "running";
        QTest::newRow("in a folder the member cannot write") << false << false << false << "refused";
        QTest::newRow("a gone run's lock in a folder the member cannot write")
            << true << false << false << "refused";
    }
    void aLockTheMemberCannotOpen()
    {
        QFETCH(bool, readable);
        QFETCH(bool, held);
        QFETCH(bool, folderWritable);
        QFETCH(QString, outcome);
        if (!folderWritable && !testsRunAsRoot())
            QSKIP("a folder the member cannot write needs another user to own it: run the tests as root");
        Home member;
        const QProcessEnvironment session = member.session("run");
        const QString folder = QFileInfo(member.lock()).absolutePath();
        QVERIFY(QDir().mkpath(folder));
        handToMember(member.home.path());
        // Written by the tests' user: root's own, or the member's file made unreadable.
        const QByteArray content = lockLines(idOfNoProcess(), QSysInfo::bootUniqueId(), -1);
        QVERIFY(leaveLock(member.lock(), content));
        const int holder = ::open(QFile::encodeName(member.lock()).constData(), O_RDONLY | O_CLOEXEC);
        QVERIFY(holder >= 0);
        const auto release = qScopeGuard([holder] { ::close(holder); });
        if (held)
            QCOMPARE(::flock(holder, LOCK_EX | LOCK_NB), 0);
        if (!readable)
            QVERIFY(QFile::setPermissions(member.lock(), {}));
        if (!folderWritable) {
            QCOMPARE(::chown(QFile::encodeName(folder).constData(), 0, 0), 0);
            QVERIFY(QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                      QFileDevice::ExeOwner | QFileDevice::ReadOther |
                                                      QFileDevice::ExeOther));
        }

        ProgramRun app(QStringLiteral(KORVEL_PROGRAM_PATH), session, {}, asMember());
        if (outcome == "taken over") {
            QVERIFY2(ProgramRun::waitForListening(app, member.socket("run")),
                     qPrintable(app.exitDescription() + '\n' + app.output()));
            QCOMPARE(lockedPid(member.lock()), app.pid());
            QVERIFY2(app.signalAndWait(SIGTERM), qPrintable(app.exitDescription() + '\n' + app.output()));
            QVERIFY(!QFileInfo::exists(member.lock()));
            return;
        }
        QVERIFY2(waitForEnd(app), qPrintable(app.output()));
        const QString said = app.output();
        if (outcome == "running") {
            QVERIFY2(app.exitCode() == 0, qPrintable(app.exitDescription() + '\n' + said));
            QVERIFY2(said.contains("the app is already running"), qPrintable(said));
        } else {
            QVERIFY2(app.exitCode() == 1, qPrintable(app.exitDescription() + '\n' + said));
            for (const QString &part :
                 {member.lock(), QStringLiteral("sudo rm"), QStringLiteral("belongs to root")})
                QVERIFY2(said.contains(part), qPrintable(part + " is not in:\n" + said));
        }
        QVERIFY(QFileInfo::exists(member.lock()));
        QVERIFY(!QFileInfo::exists(member.socket("run")));
    }

    // Started from the desktop, a refused start is told in a window, which
    // waits for the member; started as the tests start it, without a screen,
    // the log alone says it (every refusal above leaves at once).
    void aRefusedStartIsToldInAWindowOnAScreen()
    {
        Home member;
        QVERIFY(leaveLock(member.lock(),
                          lockLines(idOfNoProcess(), QSysInfo::bootUniqueId(), -1, "korvel-elsewhere", {})));
        const quint16 port = freePort();
        QVERIFY(port != 0);
        QProcessEnvironment session = member.session("run");
        session.insert("QT_QPA_PLATFORM", QStringLiteral("vnc:size=320x568:port=%1").arg(port));
        ProgramRun app(session, {});
        ScreenViewer viewer;
        QVERIFY2(viewer.connect(port, app), qPrintable(app.exitDescription() + '\n' + app.output()));
        QImage screen;
        ProgramRun::waitUntil([&] {
            screen = viewer.picture();
            return windowDrawn(screen) || !app.running();
        });
        QVERIFY2(app.running() && windowDrawn(screen),
                 qPrintable("no window: " + app.exitDescription() + '\n' + app.output()));
        QVERIFY2(app.output().contains("korvel-elsewhere"), qPrintable(app.output()));
        // The member answers it; the start leaves, refused.
        viewer.press(0xff0d); // Return
        QVERIFY2(waitForEnd(app), qPrintable(app.output()));
        QVERIFY2(app.exitCode() == 1, qPrintable(app.exitDescription() + '\n' + app.output()));
    }
};

KORVEL_TEST_MAIN(OneAppPerDataFolderTest)
#include "tst_one_app_per_data_folder.moc"
