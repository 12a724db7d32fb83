#pragma once

#include "app/BVBaseViewController.h"

// The introduction page: one tall picture about the app, as wide as the screen.
class SummaryViewController : public BVBaseViewController
{
    Q_OBJECT
public:
    explicit SummaryViewController(QObject *parent = nullptr);
    void viewDidLoad() override;

    // The picture's height at the given screen width (it is drawn for 1242 x 3913).
    static qreal pictureHeight(int screenWidth);
};
