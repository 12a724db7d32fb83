#pragma once

#include "app/BVBaseViewController.h"

// The personal centre, first screen of the "我的" tab; its rows come with the accounts issue.
class PersonalViewController : public BVBaseViewController
{
    Q_OBJECT
public:
    explicit PersonalViewController(QObject *parent = nullptr);
    void viewDidLoad() override;
};
