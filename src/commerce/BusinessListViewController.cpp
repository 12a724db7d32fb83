#include "BusinessListViewController.h"

#include "app/PlaceholderContent.h"

BusinessListViewController::BusinessListViewController(QObject *parent) : BVBaseViewController(parent) {}

void BusinessListViewController::viewDidLoad()
{
    BVBaseViewController::viewDidLoad();
    setTitle(m_titleStr);
    tabBar()->hide();
    addPlaceholderLabel(this);
}
