#pragma once

#include "app/BVBaseViewController.h"

// The help centre, opened from the right drawer; its questions come with the accounts issue.
class HelpCenterViewController : public BVBaseViewController
{
    Q_OBJECT
public:
    explicit HelpCenterViewController(QObject *parent = nullptr);
    void viewDidLoad() override;
};
