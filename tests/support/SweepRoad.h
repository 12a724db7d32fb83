#pragma once

#include "support/AppHarness.h"

#include "app/BVBaseViewController.h"
#include "platform/NavigationController.h"
#include "platform/Window.h"
#include "shell/ZYMenuController.h"

// The road the sweeps take to a screen: a push on the window's navigation
// stack or a tab chosen as the tab bar chooses it, each followed by the app
// coming to rest with its answers in.
class SweepRoad
{
public:
    explicit SweepRoad(AppHarness &h) : m_h(h) {}

    NavigationController *rootNav() const
    {
        return qobject_cast<NavigationController *>(Window::shared().rootViewController());
    }
    void settle()
    {
        m_h.waitForRequestsToEnd();
        m_h.advance(2500);
        m_h.waitForRequestsToEnd();
        m_h.processEvents();
    }
    ViewController *push(ViewController *screen)
    {
        rootNav()->pushViewController(screen, false);
        settle();
        return screen;
    }
    // The tab bar's road: a new first screen of the tab at the window's root.
    ViewController *tab(int index)
    {
        BVBaseViewController::postTabbar(BVBaseViewController::newTabController(index));
        settle();
        return front();
    }
    // The screen a person sees in front: the drawer shows its centre screen.
    ViewController *front() const
    {
        ViewController *top = m_h.topScreen();
        if (auto *menu = qobject_cast<ZYMenuController *>(top))
            return menu->rootViewController();
        return top;
    }

private:
    AppHarness &m_h;
};
