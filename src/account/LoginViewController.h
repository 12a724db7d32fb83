#pragma once

#include "app/BVBaseViewController.h"

// The login screen; its form comes with the accounts issue.
class LoginViewController : public BVBaseViewController
{
    Q_OBJECT
public:
    explicit LoginViewController(QObject *parent = nullptr);
    void viewDidLoad() override;
};
