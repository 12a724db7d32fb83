#include "FllowViewController.h"

#include "app/PlaceholderContent.h"

FllowViewController::FllowViewController(QObject *parent) : BVBaseViewController(parent)
{
    setTitle(QStringLiteral("我关注的商家"));
}

void FllowViewController::viewDidLoad()
{
    BVBaseViewController::viewDidLoad();
    tabBar()->hide();
    addPlaceholderLabel(this);
}
