#include "BlackListViewController.h"

#include "app/PlaceholderContent.h"

BlackListViewController::BlackListViewController(QObject *parent) : BVBaseViewController(parent)
{
    setTitle(QStringLiteral("黑名单"));
}

void BlackListViewController::viewDidLoad()
{
    BVBaseViewController::viewDidLoad();
    tabBar()->hide();
    addPlaceholderLabel(this);
}
