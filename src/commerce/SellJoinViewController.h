#pragma once

#include "app/BVBaseViewController.h"

// The merchant join form; its fields come with the merchants issue.
class SellJoinViewController : public BVBaseViewController
{
    Q_OBJECT
public:
    explicit SellJoinViewController(QObject *parent = nullptr);
    void viewDidLoad() override;
};
