#include "HelpCenterViewController.h"

#include "app/PlaceholderContent.h"

HelpCenterViewController::HelpCenterViewController(QObject *parent) : BVBaseViewController(parent)
{
    setTitle(QStringLiteral("帮助中心"));
}

void HelpCenterViewController::viewDidLoad()
{
    BVBaseViewController::viewDidLoad();
    tabBar()->hide();
    addPlaceholderLabel(this);
}
