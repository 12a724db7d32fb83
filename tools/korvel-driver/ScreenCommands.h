#pragma once

#include <QJsonObject>
#include <functional>

class Driver;
class ViewController;

// What the screen shows and the app's own record of itself: screen, alerts,
// toasts, shot, closeIntro, advance, wait, log, notifications, post, prefs.
class ScreenCommands
{
public:
    static void registerAll(Driver &driver);

    // What a subsystem adds to the "screen" answer about the top screen.
    using Detail = std::function<void(ViewController *top, QJsonObject &answer)>;
    static void addDetail(Detail detail);
};
