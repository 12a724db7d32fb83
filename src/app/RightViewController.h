#pragma once

#include "BVBaseViewController.h"

// The right pane of the drawer container: a grey strip of five entries at the
// right edge of the screen.
class RightViewController : public BVBaseViewController
{
    Q_OBJECT
public:
    explicit RightViewController(QObject *parent = nullptr);
    void viewDidLoad() override;
};
