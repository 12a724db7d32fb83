#pragma once

// The built program started as a person starts it, from outside: a home
// folder of its own (so each start is a first launch unless the test says
// otherwise), its output read as it comes, and signals as a session sends them.

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTest>
#include <csignal>
#include <functional>
#include <sys/stat.h>

class ProgramRun
{
public:
    // The test's environment with `home` as the home folder and no folders or
    // settings file named apart from it.
    static QProcessEnvironment environment(const QString &home)
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("HOME"), home);
        env.insert(QStringLiteral("TMPDIR"), home + QStringLiteral("/tmp"));
        QDir(home).mkpath(QStringLiteral("tmp"));
        for (const char *name : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "KORVEL_CONFIG"})
            env.remove(QString::fromLatin1(name));
        return env;
    }

    ProgramRun(const QProcessEnvironment &env, const QStringList &arguments)
        : ProgramRun(QStringLiteral(KORVEL_PROGRAM_PATH), env, arguments)
    {}
    // Another program (a shell that ends by becoming the app), and what the
    // child does before it runs it (such as taking another user's rights).
    ProgramRun(const QString &program, const QProcessEnvironment &env, const QStringList &arguments,
               const std::function<void()> &beforeStart = {})
    {
        m_process.setProgram(program);
        m_process.setArguments(arguments);
        m_process.setProcessEnvironment(env);
        if (beforeStart)
            m_process.setChildProcessModifier(beforeStart);
        m_process.setProcessChannelMode(QProcess::MergedChannels);
        m_process.start();
        m_process.waitForStarted(30000);
    }
    ~ProgramRun()
    {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished(10000);
        }
    }
    ProgramRun(const ProgramRun &) = delete;
    ProgramRun &operator=(const ProgramRun &) = delete;

    bool running() const { return m_process.state() != QProcess::NotRunning; }
    qint64 pid() const { return m_process.processId(); }
    // After it ended: its exit code, -1 when it crashed.
    int exitCode() const
    {
        return m_process.exitStatus() == QProcess::NormalExit ? m_process.exitCode() : -1;
    }
    // Everything it has written so far (standard output and error).
    QString output()
    {
        m_output += m_process.readAll();
        return QString::fromUtf8(m_output);
    }

    // Lets the test's own event loop run (a fake back end answers meanwhile)
    // until the condition holds or the time is up.
    static bool waitUntil(const std::function<bool()> &condition, int timeoutMs = 60000)
    {
        QElapsedTimer clock;
        clock.start();
        while (!condition()) {
            if (clock.elapsed() > timeoutMs)
                return false;
            QTest::qWait(20);
        }
        return true;
    }
    // Until the output holds the text; false when the program ended or the time ran out first.
    bool waitForOutput(const QString &text, int timeoutMs = 60000)
    {
        waitUntil([&] { return output().contains(text) || !running(); }, timeoutMs);
        return output().contains(text);
    }
    // Sends a signal as a session or a terminal does; true when it then left of
    // itself with exit code 0.
    bool signalAndWait(int signal)
    {
        if (!running())
            return false;
        ::kill(pid_t(m_process.processId()), signal);
        return waitForCleanExit();
    }
    bool waitForCleanExit(int timeoutMs = 60000)
    {
        if (running() && !m_process.waitForFinished(timeoutMs))
            return false;
        output();
        return m_process.exitStatus() == QProcess::NormalExit && m_process.exitCode() == 0;
    }
    QString exitDescription() const
    {
        const QString status = QStringLiteral("exit status %1, code %2")
                                   .arg(m_process.exitStatus() == QProcess::NormalExit ? "normal" : "crashed")
                                   .arg(m_process.exitCode());
        // A start that never happened says why.
        return m_process.error() == QProcess::FailedToStart ? status + ", " + m_process.errorString()
                                                            : status;
    }

    // Mode bits (and whether it is a socket) of a path, without following a link.
    static bool isSocket(const QString &path)
    {
        struct stat st;
        return ::lstat(QFile::encodeName(path).constData(), &st) == 0 && S_ISSOCK(st.st_mode);
    }
    // Whether a live socket listens at the path. The file appears at bind, a
    // moment before the app listens on it, and a killed app's file stays with
    // no one behind it: only the kernel's list of listening sockets tells. It
    // is read rather than connected to, which would take one of the few
    // connections the app lets in.
    static bool isListening(const QString &path)
    {
        QFile sockets(QStringLiteral("/proc/net/unix"));
        if (!sockets.open(QIODevice::ReadOnly))
            return false;
        const QByteArray wanted = QFile::encodeName(QDir::cleanPath(path));
        constexpr unsigned kAcceptsConnections = 0x10000; // __SO_ACCEPTCON
        sockets.readLine();                               // the heading
        for (QByteArray line = sockets.readLine(); !line.isEmpty(); line = sockets.readLine()) {
            // Num RefCount Protocol Flags Type St Inode Path
            const QList<QByteArray> fields = line.trimmed().split(' ');
            if (fields.size() >= 8 && fields.last() == wanted &&
                (fields.at(3).toUInt(nullptr, 16) & kAcceptsConnections))
                return true;
        }
        return false;
    }
    // Until the app listens at the socket (it has launched), or it ended.
    static bool waitForListening(ProgramRun &app, const QString &socket)
    {
        waitUntil([&] { return isListening(socket) || !app.running(); });
        return app.running() && isListening(socket);
    }
    static int modeOf(const QString &path)
    {
        struct stat st;
        return ::lstat(QFile::encodeName(path).constData(), &st) == 0 ? int(st.st_mode & 07777) : -1;
    }

private:
    QProcess m_process;
    QByteArray m_output;
};
