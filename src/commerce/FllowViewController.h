#pragma once

#include "app/BVBaseViewController.h"

// The merchants the member follows; for now only its title.
class FllowViewController : public BVBaseViewController
{
    Q_OBJECT
public:
    explicit FllowViewController(QObject *parent = nullptr);
    void viewDidLoad() override;
};
