/*
 * A find-friends screen that hides the tab bar and shows only a placeholder label.
 */
#include "NewsVekFriendsViewController.h"

#include "app/PlaceholderContent.h"

NewsVekFriendsViewController::NewsVekFriendsViewController(QObject *parent) : BVBaseViewController(parent)
{
    setTitle(QStringLiteral("寻找新Vek友"));
}

void NewsVekFriendsViewController::viewDidLoad()
{
    BVBaseViewController::viewDidLoad();
    tabBar()->hide();
    addPlaceholderLabel(this);
}
