#pragma once

#include <QObject>

// A screen that has just appeared takes no stray tap. On the phone a push, a
// pop, a modal screen, a tab switch, an alert, an action sheet or a pop-up list
// slides or fades in, and the window takes no touch until it has come to rest;
// here screens appear at once, so without this the second tap of a quick double
// tap would land on whatever the new screen has at that point (the confirm
// screen's pay button lies under the package page's).
//
// begin() is called from one place, Window::frontChanged, wherever what is in
// front changes: the window's root and modal screens, a navigation stack, an
// overlay or a panel shown or hidden (alerts, sheets, pickers, the photo
// viewer, the share panel, pop-up lists), the drawer. For kDurationMs after
// it, on a clock that only moves forward (Clock::monotonicMSecs: the virtual
// clock in tests), a touch that begins on the window is swallowed whole: its
// press, a mouse's double click, its moves and its release never reach a
// widget, so nothing is left half pressed and no recogniser starts. A touch
// that began before goes on as before, and one that begins after the
// transition (a deliberate tap, a drag, a scroll) is the window's as ever. No
// screen has a switch of its own.
//
// Only what reaches the window itself is watched, as from the platform: a
// person's mouse and touch screen, and the tests' and the driver's fingers on
// the window. Their aimed taps wait for the end first (remainingMs()), as a
// person waits for the screen to come to rest.
class TransitionGuard : public QObject
{
    Q_OBJECT
public:
    // The phone's transition.
    static constexpr qint64 kDurationMs = 350;

    // Watches the app's window (Window does it once it is made; further calls do nothing).
    static void install();
    // The window's content has changed: it takes no new touch for kDurationMs.
    // Nothing happens while the window is not shown.
    static void begin();
    // Whether a touch beginning now would be swallowed.
    static bool isActive();
    // Milliseconds until a touch is taken again; 0 when it is.
    static qint64 remainingMs();
    // Forgets the transition and any touch being swallowed (a new window has none).
    static void reset();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    TransitionGuard();
    bool mouse(QEvent *event);
    bool touch(QEvent *event);

    // Buttons of a mouse touch that began during a transition and is still down.
    Qt::MouseButtons m_swallowedButtons;
    // A touch-screen touch that began during a transition and has not ended.
    bool m_swallowingTouch = false;
};
