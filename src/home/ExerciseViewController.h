#pragma once

#include "app/BVBaseViewController.h"

// The official activity arena; its games come with the games issue.
class ExerciseViewController : public BVBaseViewController
{
    Q_OBJECT
public:
    explicit ExerciseViewController(QObject *parent = nullptr);
    void viewDidLoad() override;
};
