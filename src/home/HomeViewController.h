#pragma once

#include "app/BVBaseViewController.h"

// The home screen inside the drawer container; its content comes with the home issue.
class HomeViewController : public BVBaseViewController
{
    Q_OBJECT
public:
    explicit HomeViewController(QObject *parent = nullptr);
    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;
};
