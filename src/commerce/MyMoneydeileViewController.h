#pragma once

#include "app/BVBaseViewController.h"

// The member's coin ledger; the list comes with the merchants issue.
class MyMoneydeileViewController : public BVBaseViewController
{
    Q_OBJECT
public:
    explicit MyMoneydeileViewController(QObject *parent = nullptr);
    void viewDidLoad() override;
};
