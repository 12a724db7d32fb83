#include "LoginViewController.h"

#include "app/PlaceholderContent.h"

LoginViewController::LoginViewController(QObject *parent) : BVBaseViewController(parent)
{
    setTitle(QStringLiteral("登录"));
}

void LoginViewController::viewDidLoad()
{
    BVBaseViewController::viewDidLoad();
    tabBar()->hide();
    leftButton()->hide();
    setLeftBarButton(nullptr);
    addPlaceholderLabel(this);
}
