#pragma once

#include <QStringList>
#include <functional>

class QCoreApplication;
class QGuiApplication;

// What main() does, callable from the harness so tests boot the app the same way.
class KorvelApplication
{
public:
    // Parses the command line, reads the settings, creates the window and runs
    // the event loop. Returns the exit code. `launched`, when given, runs once
    // the launch has built the first screen, just before the event loop starts
    // (the start-up benchmark watches for the first frame from there).
    static int run(int argc, char *argv[], const std::function<void()> &launched = {});
    // Before the application object exists: the schemes the app's pages send messages by.
    static void registerUrlSchemes();
    // The key that stands in for shaking the phone.
    static void installShakeKey();

    // Reads the settings file named by --config, KORVEL_CONFIG or the default
    // location, over the built-in defaults.
    static void loadSettings(const QStringList &arguments);
    // The settings file read when neither names one: korvel.json in the
    // user's config folder (XDG_CONFIG_HOME, else ~/.config) under "korvel".
    static QString defaultSettingsPath();
    static QVariantMap builtInDefaults();

    // Builds the window's first screen. Tests call this after setting up the clock.
    static void launch(const QStringList &arguments);

    // SIGTERM, SIGINT and SIGHUP quit the event loop, so the app leaves cleanly.
    static void quitOnTerminationSignals(QCoreApplication *app);

    // The application's state changes reach the delegate's life-cycle operations.
    static void forwardLifeCycle(QGuiApplication *app);

    // A start that may not run (its data folder is held where it cannot hand
    // over, or cannot be freed): logs the reason, shows it in a window where a
    // person sees one, and returns the start's exit code. The addresses it
    // carried are not opened, and it says so.
    static int refuseStart(const QString &reason, const QString &forMember, const QStringList &addresses);
};
