#pragma once

#include "app/BVBaseViewController.h"

// The member's physical prizes; the list comes with the merchants issue.
class MyShiwuViewController : public BVBaseViewController
{
    Q_OBJECT
public:
    explicit MyShiwuViewController(QObject *parent = nullptr);
    void viewDidLoad() override;
};
