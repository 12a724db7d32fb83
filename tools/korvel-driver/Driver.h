#pragma once

#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <functional>
#include <memory>
#include <vector>

class AppHarness;
class FakeBackend;

// Drives the app for scripts: one JSON command in, one JSON answer out. The app
// runs on the harness (its own data folder, virtual clock) against the driver's
// own fake back end, or against a running one given by address.
//
// Commands live in a table. Each subsystem registers its own in a file of its
// own (LaunchCommands, ScreenCommands, WidgetCommands, ...): a new command is
// one registerCommand() call, a new subsystem one registerAll() line in the
// constructor.
class Driver
{
public:
    struct Options
    {
        // A running back end ("http://127.0.0.1:PORT/korvel"); empty: the driver's own.
        QString backendUrl;
        // A settings file read at each start, over the built-in defaults.
        QString configPath;
        // Real milliseconds every answer of the driver's own back end is held
        // (a range: each answer its own), as on a slow line or a busy machine.
        int latencyMin = 0;
        int latencyMax = 0;
    };

    using Handler = std::function<QJsonObject(const QJsonObject &command)>;
    struct Command
    {
        Handler run;
        // Most commands act on the running app; a few (start, answer) do not need one.
        bool needsApp = true;
        // One line for "help": the fields the command takes.
        QString usage;
    };

    explicit Driver(const Options &options);
    ~Driver();
    Driver(const Driver &) = delete;
    Driver &operator=(const Driver &) = delete;

    // False when the driver's own back end cannot listen.
    bool ready() const;
    QString backendUrl() const;
    const Options &options() const { return m_options; }

    // One input line to one answer line (without the newline). Sets *quit for "quit".
    QByteArray handleLine(const QByteArray &line, bool *quit);
    // One command to its answer: {"ok":true,"cmd":...} plus the command's own
    // fields, or {"ok":false,"cmd":...,"error":...}.
    QJsonObject handle(const QJsonObject &command, bool *quit);

    void registerCommand(const QString &name, Command command);
    QStringList commandNames() const;
    const Command *command(const QString &name) const;

    // Work for each new app: runs once the new harness is made and the start's
    // settings and preferences are in place (fresh kits), before the app boots.
    void onLaunch(std::function<void()> hook);

    // --- For command handlers ---------------------------------------------
    bool isRunning() const { return m_harness != nullptr; }
    AppHarness &harness();
    // The driver's own back end, or a failed command saying why there is none.
    FakeBackend &ownBackend(const QString &what);
    FakeBackend *backend() const { return m_backend.get(); }
    // Ends "quit" and the input loop.
    void requestQuit() { m_quitRequested = true; }

    // Starts a new app (the old one quits first). The data folder is a fresh one,
    // or the last app's when keep is set. beforeBoot (settings, preferences) runs
    // before the launch hooks.
    void launch(QSize screen, bool keep, const std::function<void()> &beforeBoot,
                const QStringList &arguments);
    // Quits the running app as the system quits it, keeping its data folder.
    void quitApp();
    QString dataFolder() const { return m_dataFolder; }

    // Requests the app has already sent get the answers of the moment they were
    // sent: this lets them reach the back end before an answer changes.
    void letSentRequestsArrive();

    // The app's log lines since the last call.
    QStringList takeLog();

private:
    Options m_options;
    std::unique_ptr<FakeBackend> m_backend;
    std::unique_ptr<AppHarness> m_harness;
    QHash<QString, Command> m_commands;
    std::vector<std::function<void()>> m_launchHooks;
    QTemporaryDir m_dataRoot;
    QString m_dataFolder;
    int m_launches = 0;
    QStringList m_earlierLog;
    bool m_quitRequested = false;
};
