#pragma once

#include "app/BVBaseViewController.h"

// The merchants the member follows; the list comes with the merchants issue.
class FllowViewController : public BVBaseViewController
{
    Q_OBJECT
public:
    explicit FllowViewController(QObject *parent = nullptr);
    void viewDidLoad() override;
};
