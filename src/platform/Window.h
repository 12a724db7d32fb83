#pragma once

#include <QColor>
#include <QList>
#include <QPointer>
#include <QWidget>
#include <functional>

#include "ViewController.h"

// The app's one window: a phone screen of Device::screenSize() points with a
// 20-point status strip on top, the root screen below it, modal screens over the
// root, and alerts and indicators over everything.
class Window : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kStatusBarHeight = 20;

    static Window &shared();
    static bool exists();
    // Tears the window down (tests start each case with a new one).
    static void destroy();

    void setRootViewController(ViewController *vc);
    ViewController *rootViewController() const { return m_root; }
    void makeKeyAndVisible();

    void presentModal(ViewController *presenter, ViewController *vc, bool animated);
    void dismissModal(ViewController *vc, bool animated);
    QList<ViewController *> modalStack() const;
    // The screen that currently takes the person's input: the top modal, else the root.
    ViewController *topViewController() const;

    void setStatusBarColor(const QColor &color);
    void setStatusBarLightContent(bool light);
    // Adds an overlay that covers the whole window and is in front while it
    // shows (an alert, a picker, the photo viewer): see watchPanel.
    void addOverlay(QWidget *overlay);
    QRect contentRect() const;

    // What lies in front: the topmost of the overlays shown, the modal screens
    // and the root, or a panel shown over it. Indicators and toasts are never
    // in front: they take no part in what a person presses.
    QWidget *frontWidget() const;
    // Whether w shows in the front widget (or is it), so a person can reach it.
    bool isInFront(const QWidget *w) const;
    // The front has changed (a screen came or went, a panel or drawer opened or
    // closed): the window takes no stray tap for a transition (TransitionGuard)
    // and a keyboard focus left behind the front goes (KeyFocus). The window
    // itself calls it for its root, its modal screens and every watched panel
    // shown or hidden; containers of their own (the navigation controller, a
    // drawer) call it when they change what shows. Does nothing without a window.
    static void frontChanged();
    // A panel a screen lays over its content, or an overlay: while it shows it is
    // the front of whatever holds it, and showing or hiding it is a front change.
    // Kept on the panel itself, so it may be called before the panel is on the window.
    static void watchPanel(QWidget *panel);

    // Runs fn on the main queue right after the window's first frame has been
    // painted (at once, queued, when it has), for start-up work nobody sees at
    // that frame; dropped when context goes first. The first frame is painted
    // when the shown window is first exposed. Should that never come (a window
    // kept off screen), the work runs after a second anyway.
    void afterFirstFrame(QObject *context, std::function<void()> fn);
    bool firstFramePainted() const { return m_firstFramePainted; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    Window();
    ~Window() override;
    void layoutChildren();
    void runFirstFrameWork();
    // A window layer: the root's view, a modal's view, or a watched overlay.
    bool isLayer(const QWidget *child) const;
    static bool isWatchedPanel(const QObject *object);

    QPointer<ViewController> m_root;
    QList<QPointer<ViewController>> m_modals;
    QColor m_statusColor;
    bool m_lightStatus = true;
    bool m_firstFramePainted = false;
    bool m_firstFrameWaitArmed = false;
    QList<QPair<QPointer<QObject>, std::function<void()>>> m_firstFrameWork;
};
