#pragma once

#include "app/BVBaseViewController.h"

// The conversation list behind the closed chat tab; only its kind is used for now.
class ChatListViewController : public BVBaseViewController
{
    Q_OBJECT
public:
    explicit ChatListViewController(QObject *parent = nullptr);
    void viewDidLoad() override;
};
