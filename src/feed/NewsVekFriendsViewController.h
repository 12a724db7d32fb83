#pragma once

#include "app/BVBaseViewController.h"

// The find-friends hub ("寻找新Vek友"); its rows come with the feed issue.
class NewsVekFriendsViewController : public BVBaseViewController
{
    Q_OBJECT
public:
    explicit NewsVekFriendsViewController(QObject *parent = nullptr);
    void viewDidLoad() override;
};
