#pragma once

#include "app/BVBaseViewController.h"

// The QR scanner, opened from the right drawer; the camera comes with the commerce issue.
class RootViewController : public BVBaseViewController
{
    Q_OBJECT
public:
    explicit RootViewController(QObject *parent = nullptr);
    void viewDidLoad() override;
};
