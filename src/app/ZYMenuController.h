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

    ViewController *rootViewController() const { return m_rootViewController; }
    ViewController *leftViewController() const { return m_leftViewController; }
    ViewController *rightViewController() const { return m_rightViewController; }

private:
    QPointer<ViewController> m_rootViewController;
    QPointer<ViewController> m_leftViewController;
    QPointer<ViewController> m_rightViewController;
};
