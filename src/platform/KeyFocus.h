#pragma once

#include <QObject>

class QWidget;

// Keys reach only what is in front. A phone's keyboard types into the field
// the person touched, on the screen they see, and a tap on a button leaves no
// keyboard focus behind; a desktop toolkit gives a clicked button the focus,
// and the screen that covers it next leaves it there, so Space would press it
// again on a screen nobody sees. Here, for the app's window:
//
// - a button takes no keyboard focus at all (text fields keep theirs from a
//   tap, so Return in them works as before);
// - when the screen in front changes (Window::frontChanged), a focus left on a
//   screen no longer in front goes: the focus moves to nowhere until the
//   person touches a field, or a screen gives one the focus. Under an overlay
//   or a panel of the screen in front (an alert, a picker), a field keeps it,
//   its keys dropped meanwhile, as the phone's keyboard comes back once an
//   alert goes;
// - a key, or typed text, aimed at a widget that is not in front
//   (Window::isInFront) is dropped before the widget sees it, and a focus that
//   lands there (the platform handing the window its focus back) goes.
//
// Other windows (a file dialog) are left as the toolkit makes them.
class KeyFocus : public QObject
{
    Q_OBJECT
public:
    // Watches the app (Window does it once it is made; further calls do nothing).
    static void install();
    // The front has changed: a focus outside it goes.
    static void frontChanged();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    KeyFocus();
    // A key to it would reach something not in front.
    static bool isBehindTheFront(const QWidget *w);
    // Its focus goes: behind the front, and not on the screen in front (under
    // one of its overlays or panels a field keeps the focus, its keys dropped).
    static bool isLeftBehind(const QWidget *w);
};
