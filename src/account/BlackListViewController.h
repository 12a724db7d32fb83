#pragma once

#include "app/BVBaseViewController.h"

// The member's black list; its rows come with a later accounts issue.
class BlackListViewController : public BVBaseViewController
{
    Q_OBJECT
public:
    explicit BlackListViewController(QObject *parent = nullptr);
    void viewDidLoad() override;
};
