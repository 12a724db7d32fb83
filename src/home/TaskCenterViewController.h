#pragma once

#include "app/BVBaseViewController.h"

// The task centre, first screen of the "任务" tab; its tasks come with the tasks issue.
class TaskCenterViewController : public BVBaseViewController
{
    Q_OBJECT
public:
    explicit TaskCenterViewController(QObject *parent = nullptr);
    void viewDidLoad() override;
};
