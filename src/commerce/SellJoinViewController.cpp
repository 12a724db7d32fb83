#include "SellJoinViewController.h"

#include "app/PlaceholderContent.h"

SellJoinViewController::SellJoinViewController(QObject *parent) : BVBaseViewController(parent)
{
    setTitle(QStringLiteral("商家加盟"));
}

void SellJoinViewController::viewDidLoad()
{
    BVBaseViewController::viewDidLoad();
    tabBar()->hide();
    addPlaceholderLabel(this);
}
