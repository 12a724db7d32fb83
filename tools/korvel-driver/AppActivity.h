#pragma once

#include <QString>

// What keeps the driven app busy in real time, where the app's virtual clock
// does not reach: requests to the back end with their loading indicator, and
// work on background threads. Animations and self-hiding toasts run on the
// virtual clock and move only with "advance", so they never count as busy.
class AppActivity
{
public:
    // Empty when the app is idle, else what it is busy with, for a person to read.
    static QString busyWith();
    // Whether a toast or hint is up: a text box, not a loading indicator.
    static bool toastUp();
    // A line for a refusal that came while the app was busy: how to wait it out.
    static QString waitHint();
};
