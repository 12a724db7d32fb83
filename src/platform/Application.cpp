/*
 * Keeps app-wide state in one function-local static: the application state, the icon badge and the
 * addresses handed out to open. openURL and openMailURL each check the scheme, record an accepted
 * address and start the system handler only when launching is on, so tests can read openedURLs()
 * without a browser starting.
 */
#include "Application.h"

#include "PlatformLog.h"

#include <QDesktopServices>

namespace {
struct AppState
{
    Application::State state = Application::State::Active;
    int badge = 0;
    QList<QUrl> opened;
    // On unless the environment variable is set to a non-empty value, so a run can start with
    // launching off.
    bool launches = qEnvironmentVariableIsEmpty("KORVEL_NO_BROWSER");
};
AppState &state()
{
    static AppState s;
    return s;
}
} // namespace

Application::State Application::applicationState()
{
    return state().state;
}

void Application::setApplicationState(State s)
{
    state().state = s;
}

int Application::applicationIconBadgeNumber()
{
    return state().badge;
}

void Application::setApplicationIconBadgeNumber(int number)
{
    // Negative counts clamp to zero: -3 stores 0, 5 stores 5.
    state().badge = qMax(0, number);
}

bool Application::openURL(const QUrl &url)
{
    const QString scheme = url.scheme().toLower();
    // The scheme is compared lower-cased, so "HTTPS" passes; an invalid address or any other
    // scheme is logged and refused with false.
    if (!url.isValid() || (scheme != "http" && scheme != "https")) {
        Log::line(lcPlatform(), QStringLiteral("not opening an address of scheme \"%1\"").arg(url.scheme()));
        return false;
    }
    // Recorded before the launch check, so an address the system fails to open still shows in
    // openedURLs(), and tests see it with launching off.
    state().opened.append(url);
    if (!state().launches)
        return true;
    return QDesktopServices::openUrl(url);
}

bool Application::openMailURL(const QUrl &url)
{
    if (!url.isValid() || url.scheme().toLower() != QLatin1String("mailto")) {
        Log::line(lcPlatform(),
                  QStringLiteral("not opening an address of scheme \"%1\" as mail").arg(url.scheme()));
        return false;
    }
    state().opened.append(url);
    if (!state().launches)
        return true;
    return QDesktopServices::openUrl(url);
}

QList<QUrl> Application::openedURLs()
{
    return state().opened;
}

void Application::setLaunchesBrowser(bool launches)
{
    state().launches = launches;
    // Turning launching off also forgets earlier addresses, so a test starts from an empty record.
    if (!launches)
        state().opened.clear();
}
