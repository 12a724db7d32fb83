#pragma once

#include "app/BVBaseViewController.h"

// The Pelmo feed, first screen of the "Pelmo" tab; its lists come with the feed issue.
class PelmoForumViewController : public BVBaseViewController
{
    Q_OBJECT
public:
    explicit PelmoForumViewController(QObject *parent = nullptr);
    void viewDidLoad() override;
};
