#pragma once

#include "BVBaseViewController.h"

// The drawer container around the home screen.
class ZYMenuController : public BVBaseViewController
{
    Q_OBJECT
public:
    // Names the home tab in a "tabbar" post; holds no panes.
    explicit ZYMenuController(QObject *parent = nullptr);
    ZYMenuController(ViewController *rootViewController, ViewController *leftViewController,
                     ViewController *rightViewController, QObject *parent = nullptr);

    void viewDidLoad() override;
    // The home pane appears and disappears with the container.
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void viewDidDisappear(bool animated) override;

    ViewController *rootViewController() const { return m_rootViewController; }
    ViewController *leftViewController() const { return m_leftViewController; }
    ViewController *rightViewController() const { return m_rightViewController; }

private:
    QPointer<ViewController> m_rootViewController;
    QPointer<ViewController> m_leftViewController;
    QPointer<ViewController> m_rightViewController;
};
