#pragma once

class Driver;

// What the screen shows and the app's own record of itself: screen, alerts,
// toasts, shot, closeIntro, advance, wait, log, notifications, post, prefs.
class ScreenCommands
{
public:
    static void registerAll(Driver &driver);
};
