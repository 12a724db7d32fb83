#pragma once

#include "app/BVBaseViewController.h"

// The address-book match; for now only its title.
class AddressBookViewController : public BVBaseViewController
{
    Q_OBJECT
public:
    explicit AddressBookViewController(QObject *parent = nullptr);
    void viewDidLoad() override;
};
