#pragma once

#include "BVBaseViewController.h"

// A base screen without the bottom bar; nothing is built on it yet.
class KorvelViewController : public BVBaseViewController
{
    Q_OBJECT
public:
    explicit KorvelViewController(QObject *parent = nullptr);
    void viewDidLoad() override;
};
