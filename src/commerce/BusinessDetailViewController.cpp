#include "BusinessDetailViewController.h"

#include "app/PlaceholderContent.h"

BusinessDetailViewController::BusinessDetailViewController(QObject *parent) : BVBaseViewController(parent)
{
    setTitle(QStringLiteral("商家详情"));
}

void BusinessDetailViewController::viewDidLoad()
{
    BVBaseViewController::viewDidLoad();
    tabBar()->hide();
    addPlaceholderLabel(this);
}
