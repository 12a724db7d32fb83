#pragma once

#include "app/BVBaseViewController.h"

// Feedback, opened from the right drawer; its form comes with the accounts issue.
class IdeaViewController : public BVBaseViewController
{
    Q_OBJECT
public:
    explicit IdeaViewController(QObject *parent = nullptr);
    void viewDidLoad() override;
};
