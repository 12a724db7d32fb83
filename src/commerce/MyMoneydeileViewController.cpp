#include "MyMoneydeileViewController.h"

#include "app/PlaceholderContent.h"

MyMoneydeileViewController::MyMoneydeileViewController(QObject *parent) : BVBaseViewController(parent)
{
    setTitle(QStringLiteral("Vek币明细"));
}

void MyMoneydeileViewController::viewDidLoad()
{
    BVBaseViewController::viewDidLoad();
    tabBar()->hide();
    addPlaceholderLabel(this);
}
