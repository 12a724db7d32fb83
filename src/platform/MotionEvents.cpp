/*
 * Finds the screen in front by walking down nested navigation stacks, and delivers a shake to it
 * as began then ended.
 */
#include "MotionEvents.h"

#include "NavigationController.h"
#include "ViewController.h"
#include "Window.h"

ViewController *MotionEvents::frontScreen()
{
    if (!Window::exists())
        return nullptr;
    ViewController *vc = Window::shared().topViewController();
    while (auto *nav = qobject_cast<NavigationController *>(vc)) {
        ViewController *top = nav->topViewController();
        if (!top)
            break;
        vc = top;
    }
    return vc;
}

ViewController *MotionEvents::shake()
{
    ViewController *screen = frontScreen();
    if (!screen)
        return nullptr;
    // If motionBegan destroys the screen, the guard goes null: ended is skipped and null is
    // returned.
    QPointer<ViewController> guard(screen);
    screen->motionBegan(Shake);
    // The screen may leave on the first half of the shake.
    if (guard)
        guard->motionEnded(Shake);
    return guard;
}
