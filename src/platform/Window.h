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
    // Adds an overlay (alert, indicator) that covers the whole window.
    void addOverlay(QWidget *overlay);
    QRect contentRect() const;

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

    QPointer<ViewController> m_root;
    QList<QPointer<ViewController>> m_modals;
    QColor m_statusColor;
    bool m_lightStatus = true;
    bool m_firstFramePainted = false;
    bool m_firstFrameWaitArmed = false;
    QList<QPair<QPointer<QObject>, std::function<void()>>> m_firstFrameWork;
};
