/*
 * Starts and quits the app under the driver, hands addresses to the running app, and lists the
 * registered commands. start checks all its fields and converts the preferences before
 * driver.launch runs its setup callback. That callback layers the settings, optionally stores a
 * fixture login and writes the preferences. Once the app runs, start opens the addresses found in
 * its arguments one at a time, as main() does, and can then wait for the launch to settle. open
 * applies the same address test that the command line uses.
 */
#include "LaunchCommands.h"

#include "CommandError.h"
#include "Driver.h"
#include "DriverArgs.h"
#include "DriverJson.h"

#include "support/AppHarness.h"
#include "support/FakeBackend.h"
#include "support/FixtureLogin.h"

#include "platform/Device.h"
#include "platform/Preferences.h"
#include "platform/Settings.h"
#include "shell/AppDelegate.h"
#include "shell/KorvelApplication.h"
#include "shell/OpenedAddressChannel.h"

#include <QJsonArray>

namespace {

// One minute, in milliseconds.
constexpr qint64 kOwnBackendTimeoutMs = 60000;

// The settings of this start: the driver's settings file, a --config among the
// arguments (read as the app reads it), the command's own settings, and always
// the back end the driver talks to.
void applySettings(Driver &driver, const QStringList &arguments, const QJsonObject &settings)
{
    Settings &s = Settings::instance();
    const QString config = driver.options().configPath;
    if (!config.isEmpty()) {
        // A synthetic "--config <path>" argument list is read the same way the app reads its own;
        // an empty loadedPath afterwards means the file could not be read.
        KorvelApplication::loadSettings({QStringLiteral("--config"), config});
        if (s.loadedPath().isEmpty())
            fail(QStringLiteral("cannot read the settings file %1").arg(config));
    }
    // Only the first --config counts, and its file is the next argument; a trailing --config gives
    // an empty name, and load reports that no file was named.
    const int named = int(arguments.indexOf(QStringLiteral("--config")));
    if (named >= 0) {
        QString error;
        if (!s.load(arguments.value(named + 1), &error))
            fail(QStringLiteral("\"args\": %1")
                     .arg(error.isEmpty() ? QStringLiteral("--config names no file") : error));
        // After the file loads, the whole argument list is also read as the app would read it.
        KorvelApplication::loadSettings(arguments);
    }
    // The driver's own back end answers at once unless a script makes it late, but on
    // a machine busy with other work the app's one thread may not read an answer within
    // the app's ten seconds: its requests get a minute, unless a settings file or the
    // start names a time-out.
    if (driver.backend() && config.isEmpty() && named < 0 && !settings.contains("timeoutMs") &&
        !settings.contains("timeoutSeconds"))
        s.set("timeoutMs", kOwnBackendTimeoutMs);
    // The command's own settings come after both files, so they win over them.
    for (auto it = settings.begin(); it != settings.end(); ++it)
        s.set(it.key(), DriverJson::toVariant(it.value()));
    // Headless runs have no position source unless the settings name one.
    if (!s.value("positionSource").isValid() || s.string("positionSource") == QLatin1String("system"))
        s.set("positionSource", "none");
    // The back end URL is set last, so no file or command setting can point the app away from the
    // driver's back end.
    s.set("baseUrl", driver.backendUrl());
}

QJsonObject start(Driver &driver, const QJsonObject &c)
{
    DriverArgs::allowOnly(c, {"login", "settle", "args", "prefs", "keep", "size", "settings"});
    const bool login = DriverArgs::optionalBool(c, "login");
    const bool settle = DriverArgs::optionalBool(c, "settle");
    const bool keep = DriverArgs::optionalBool(c, "keep");
    const QStringList args = DriverArgs::optionalStringList(c, "args");
    // The default size is 320 × 568; the device screen size is changed only when a size is given.
    const QSize size = c.contains("size") ? DriverArgs::requireSize(c, "size") : QSize(320, 568);
    if (c.contains("prefs") && !c.value("prefs").isObject())
        fail(QStringLiteral("\"prefs\" must be an object of preference keys"));
    if (c.contains("settings") && !c.value("settings").isObject())
        fail(QStringLiteral("\"settings\" must be an object of setting names"));
    const QJsonObject prefsIn = c.value("prefs").toObject();
    const QJsonObject settings = c.value("settings").toObject();
    // A setting that would move the back end fails before anything is launched.
    if (settings.contains("baseUrl"))
        fail(QStringLiteral("\"settings\" cannot move the back end: the driver's is %1")
                 .arg(driver.backendUrl()));
    // Checked whole before the running app is touched.
    QVariantMap prefs;
    for (auto it = prefsIn.begin(); it != prefsIn.end(); ++it)
        prefs.insert(it.key(), DriverJson::preference(it.key(), it.value()));
    // argv[0] stands for the program name, so "--config" and any addresses sit at argument
    // positions, as they would for main().
    QStringList argv{QStringLiteral("korvel")};
    argv += args;

    // The setup callback runs inside launch and uses the locals of this call by reference.
    driver.launch(
        size, keep,
        [&] {
            applySettings(driver, argv, settings);
            if (c.contains("size"))
                Device::setScreenSize(size);
            if (login) {
                // A non-empty error from storing the fixture login fails the start.
                const QString error =
                    FixtureLogin::store(FixtureLogin::answer(driver.backend(), driver.backendUrl()));
                if (!error.isEmpty())
                    fail(error);
            }
            Preferences &p = Preferences::standardUserDefaults();
            for (auto it = prefs.begin(); it != prefs.end(); ++it)
                p.setObject(it.value(), it.key());
            // All preferences are written to disk together after the last one is set.
            p.synchronize();
        },
        argv);

    AppHarness &h = driver.harness();
    // Addresses on the command line are opened once the app runs, as main() does.
    QJsonArray opened;
    // Events are processed after each address, so one address's screens are in place before the
    // next address is opened; each result is recorded.
    for (const QString &address : OpenedAddressChannel::addressesIn(argv)) {
        const bool handled = AppDelegate::sharedInstance()->openURL(address);
        h.processEvents();
        opened.append(QJsonObject{{"address", address}, {"handled", handled}});
    }
    // Settling happens after the addresses have been opened.
    if (settle)
        h.settleLaunch();
    // The reported back end is read from Settings, so it is the URL that applySettings wrote.
    QJsonObject out{{"backend", Settings::instance().string("baseUrl")},
                    {"stack", QJsonArray::fromStringList(h.screenStack())},
                    {"dataFolder", driver.dataFolder()}};
    if (!opened.isEmpty())
        out.insert("opened", opened);
    return out;
}

QJsonObject quit(Driver &driver, const QJsonObject &c)
{
    DriverArgs::allowOnly(c, {});
    // The app is quit first, and the driver itself after it.
    driver.quitApp();
    driver.requestQuit();
    return {};
}

QJsonObject open(Driver &driver, const QJsonObject &c)
{
    DriverArgs::allowOnly(c, {"url", "source"});
    const QString url = DriverArgs::requireString(c, "url");
    const QString source = DriverArgs::optionalString(c, "source");
    // The same test the command line and the local socket apply.
    if (OpenedAddressChannel::addressesIn({QString(), url}).isEmpty())
        fail(QStringLiteral("\"url\" is not an address the app takes (\"scheme:...\", at most %1 bytes)")
                 .arg(OpenedAddressChannel::kMaxAddressBytes));
    // An empty source is passed through when "source" is missing.
    const bool handled = AppDelegate::sharedInstance()->openURL(url, source);
    driver.harness().processEvents();
    return {{"url", url}, {"handled", handled}};
}

QJsonObject help(Driver &driver, const QJsonObject &c)
{
    DriverArgs::allowOnly(c, {"command"});
    QJsonObject usage;
    const QString only = DriverArgs::optionalString(c, "command");
    // An unknown command name fails; otherwise the usage of that one command, or of every command,
    // is returned.
    if (!only.isEmpty() && !driver.command(only))
        fail(QStringLiteral("no command \"%1\"").arg(only));
    for (const QString &name : driver.commandNames())
        if (only.isEmpty() || name == only)
            usage.insert(name, driver.command(name)->usage);
    return {{"commands", usage}};
}

} // namespace

void LaunchCommands::registerAll(Driver &driver)
{
    Driver *d = &driver;
    driver.registerCommand(
        "start", {[d](const QJsonObject &c) { return start(*d, c); }, false,
                  "[login] [settle] [keep] [args: [text]] [prefs: {key: value | {type, value}}] "
                  "[size: [w, h]] [settings: {name: value}]: a new app (keep: the last one's data)"});
    driver.registerCommand(
        "quit", {[d](const QJsonObject &c) { return quit(*d, c); }, false, "quits the app and the driver"});
    driver.registerCommand("open", {[d](const QJsonObject &c) { return open(*d, c); }, true,
                                    "url [source]: hands an address to the running app"});
    driver.registerCommand("help", {[d](const QJsonObject &c) { return help(*d, c); }, false,
                                    "[command]: the commands and their fields"});
}
