#include "RootViewController.h"

#include "app/PlaceholderContent.h"

RootViewController::RootViewController(QObject *parent) : BVBaseViewController(parent)
{
    setTitle(QStringLiteral("扫一扫"));
}

void RootViewController::viewDidLoad()
{
    BVBaseViewController::viewDidLoad();
    tabBar()->hide();
    addPlaceholderLabel(this);
}
