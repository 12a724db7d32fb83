#include "MyShiwuViewController.h"

#include "app/PlaceholderContent.h"

MyShiwuViewController::MyShiwuViewController(QObject *parent) : BVBaseViewController(parent)
{
    setTitle(QStringLiteral("我的实物"));
}

void MyShiwuViewController::viewDidLoad()
{
    BVBaseViewController::viewDidLoad();
    tabBar()->hide();
    addPlaceholderLabel(this);
}
