/*
 * Holds the command table and the lifetime of the app under test, and turns JSON command lines
 * into JSON answers. The constructor starts a FakeBackend unless an external back-end URL was
 * given, then lets each command group register its commands. handleLine parses a line, and handle
 * looks up the command, checks that the app is running if needed, and turns a CommandError into an
 * "ok": false answer. launch and quitApp create and destroy the AppHarness, keeping data folders,
 * the virtual clock and log lines across runs. Launch hooks run before every boot.
 */
#include "Driver.h"

#include "ChatCommands.h"
#include "CommandError.h"
#include "CommerceCommands.h"
#include "DeviceCommands.h"
#include "FeedCommands.h"
#include "GameCommands.h"
#include "GestureCommands.h"
#include "KitCommands.h"
#include "LaunchCommands.h"
#include "NetworkCommands.h"
#include "ScreenCommands.h"
#include "WidgetCommands.h"

#include "support/AppHarness.h"
#include "support/FakeBackend.h"

#include "net/BVNetworkHandler.h"
#include "platform/Clock.h"
#include "shell/AppDelegate.h"

#include <QDir>
#include <QJsonDocument>

Driver::Driver(const Options &options) : m_options(options)
{
    if (m_options.backendUrl.isEmpty()) {
        m_backend = std::make_unique<FakeBackend>();
        // A fake back end that fails to start is dropped, which makes ready() false.
        if (!m_backend->start())
            m_backend.reset();
        else
            m_backend->setLatency(m_options.latencyMin, m_options.latencyMax);
    }
    LaunchCommands::registerAll(*this);
    ScreenCommands::registerAll(*this);
    WidgetCommands::registerAll(*this);
    GestureCommands::registerAll(*this);
    NetworkCommands::registerAll(*this);
    KitCommands::registerAll(*this);
    DeviceCommands::registerAll(*this);
    ChatCommands::registerAll(*this);
    CommerceCommands::registerAll(*this);
    FeedCommands::registerAll(*this);
    GameCommands::registerAll(*this);
}

Driver::~Driver()
{
    // The app harness is destroyed before the fake back end, whatever order the members are
    // declared in.
    m_harness.reset();
    m_backend.reset();
}

bool Driver::ready() const
{
    return (!m_options.backendUrl.isEmpty() || m_backend != nullptr) && m_dataRoot.isValid();
}

QString Driver::backendUrl() const
{
    return m_backend ? m_backend->baseUrl() : m_options.backendUrl;
}

void Driver::registerCommand(const QString &name, Command command)
{
    // The duplicate check only fires where Q_ASSERT_X is compiled in; otherwise a second
    // registration replaces the first.
    Q_ASSERT_X(!m_commands.contains(name), "Driver::registerCommand", "a command registered twice");
    m_commands.insert(name, std::move(command));
}

QStringList Driver::commandNames() const
{
    QStringList names = m_commands.keys();
    names.sort();
    return names;
}

const Driver::Command *Driver::command(const QString &name) const
{
    const auto it = m_commands.constFind(name);
    return it == m_commands.constEnd() ? nullptr : &it.value();
}

void Driver::onLaunch(std::function<void()> hook)
{
    m_launchHooks.push_back(std::move(hook));
}

QByteArray Driver::handleLine(const QByteArray &line, bool *quit)
{
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(line, &error);
    QJsonObject out;
    if (error.error != QJsonParseError::NoError) {
        out = {{"ok", false}, {"error", QStringLiteral("not JSON: %1").arg(error.errorString())}};
    } else if (!doc.isObject()) {
        out = {{"ok", false}, {"error", QStringLiteral("a command is a JSON object with \"cmd\"")}};
    } else {
        out = handle(doc.object(), quit);
    }
    // Every outcome, including unparsable input, becomes one compact JSON object.
    return QJsonDocument(out).toJson(QJsonDocument::Compact);
}

QJsonObject Driver::handle(const QJsonObject &command, bool *quit)
{
    const QJsonValue cmdValue = command.value("cmd");
    if (!cmdValue.isString())
        return {{"ok", false}, {"error", QStringLiteral("missing \"cmd\"")}};
    const QString cmd = cmdValue.toString();
    const Command *entry = this->command(cmd);
    if (!entry)
        return {{"ok", false},
                {"cmd", cmd},
                {"error", QStringLiteral("unknown command \"%1\" (\"help\" lists them)").arg(cmd)}};
    // Commands that need the app are refused here, before they run, when no harness exists.
    if (entry->needsApp && !m_harness)
        return {{"ok", false},
                {"cmd", cmd},
                {"error", QStringLiteral("the app is not running: send {\"cmd\":\"start\"} first")}};

    // The flag is reset before each command, so only a quit requested by this command sets *quit.
    m_quitRequested = false;
    QJsonObject out;
    try {
        out = entry->run(command);
        // "ok" and "cmd" are inserted after the command runs, so they replace any same-named keys
        // the command returned.
        out.insert("ok", true);
        out.insert("cmd", cmd);
    } catch (const CommandError &e) {
        out = {{"ok", false}, {"cmd", cmd}, {"error", e.message}};
    }
    if (quit && m_quitRequested)
        *quit = true;
    return out;
}

AppHarness &Driver::harness()
{
    // Throwing a CommandError lets any command body call harness() and have a stopped app come
    // back as its error answer.
    if (!m_harness)
        fail(QStringLiteral("the app is not running: send {\"cmd\":\"start\"} first"));
    return *m_harness;
}

FakeBackend &Driver::ownBackend(const QString &what)
{
    if (!m_backend)
        fail(QStringLiteral("%1 needs the driver's own back end; this driver talks to %2")
                 .arg(what, m_options.backendUrl));
    return *m_backend;
}

void Driver::quitApp()
{
    if (!m_harness)
        return;
    // What the system tells the app when it quits.
    AppDelegate::sharedInstance()->applicationWillTerminate();
    m_harness->processEvents();
    m_earlierLog += m_harness->logLines();
    m_harness.reset();
}

void Driver::launch(QSize screen, bool keep, const std::function<void()> &beforeBoot,
                    const QStringList &arguments)
{
    if (keep && m_dataFolder.isEmpty())
        fail(QStringLiteral("nothing to keep: no app has run in this driver yet"));
    // A relaunch goes on from the moment the last run ended.
    const qint64 lastMoment = keep && m_harness ? Clock::currentMSecsSinceEpoch() : 0;
    quitApp();
    if (!keep) {
        // Each fresh launch gets a new folder: the first is app-1, then app-2, and so on.
        m_dataFolder = m_dataRoot.filePath(QStringLiteral("app-%1").arg(++m_launches));
        if (!QDir().mkpath(m_dataFolder))
            fail(QStringLiteral("cannot make the data folder %1").arg(m_dataFolder));
    }
    m_harness = std::make_unique<AppHarness>(screen, m_dataFolder);
    if (lastMoment > 0)
        Clock::useVirtualTime(lastMoment);
    try {
        if (beforeBoot)
            beforeBoot();
        // Setup and hooks run after the harness exists but before boot, so fakes are in place
        // before app code starts. If either throws, the app never boots, and its log is kept.
        for (const auto &hook : m_launchHooks)
            hook();
    } catch (const CommandError &) {
        m_earlierLog += m_harness->logLines();
        m_harness.reset();
        throw;
    }
    m_harness->boot(arguments);
}

void Driver::letSentRequestsArrive()
{
    if (!m_harness || !m_backend)
        return;
    // Every request the app has made has reached the back end once the back end
    // holds as many unanswered ones as the app has open; answered ones leave as
    // the app reads them. Held ones keep waiting ones from starting: bounded.
    BVNetworkHandler &network = BVNetworkHandler::sharedInstance();
    // Does nothing without a harness or with an external back end. The wait ends once the app has
    // no more open requests than the fake holds, or when the 3000 bound runs out.
    m_harness->waitUntil([&] { return network.networkItems().size() <= m_backend->heldCount(); }, 3000);
}

QStringList Driver::takeLog()
{
    // Lines from earlier runs come first. Both stores are cleared, so each line is returned only
    // once.
    QStringList lines = m_earlierLog;
    m_earlierLog.clear();
    if (m_harness) {
        lines += m_harness->logLines();
        m_harness->clearLog();
    }
    return lines;
}
