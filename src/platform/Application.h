#pragma once

#include <QList>
#include <QUrl>

// Application-wide state the phone keeps outside any screen: the icon badge and
// opening an address in the system's browser. Tests read what was opened.
class Application
{
public:
    // Whether the app is in front and taking input, in front but interrupted,
    // or in the background; the shell keeps it as the system reports it.
    enum class State
    {
        Active,
        Inactive,
        Background
    };
    static State applicationState();
    static void setApplicationState(State state);

    static int applicationIconBadgeNumber();
    static void setApplicationIconBadgeNumber(int number);

    // Opens an http or https address outside the app; anything else is refused.
    static bool openURL(const QUrl &url);
    // Opens a "mailto:" address in the mail program; anything else is refused.
    static bool openMailURL(const QUrl &url);
    static QList<QUrl> openedURLs();
    // When off (tests), addresses are recorded but no browser starts.
    static void setLaunchesBrowser(bool launches);
};
