#include "HomeViewController.h"

#include "account/IndifyFileViewController.h"
#include "app/PlaceholderContent.h"
#include "platform/NavigationController.h"
#include "platform/Preferences.h"

HomeViewController::HomeViewController(QObject *parent) : BVBaseViewController(parent)
{
    setTitle(QStringLiteral("发现"));
}

void HomeViewController::viewDidLoad()
{
    BVBaseViewController::viewDidLoad();
    leftButton()->hide();
    setLeftBarButton(nullptr);
    addPlaceholderLabel(this);
}

void HomeViewController::viewDidAppear(bool animated)
{
    BVBaseViewController::viewDidAppear(animated);
    // Until the profile is complete, every return to the home screen asks for it again.
    if (Preferences::standardUserDefaults().integerForKey("wanshan") == 0)
        if (NavigationController *nav = navigationController())
            nav->pushViewController(new IndifyFileViewController, true);
}
