#include "PersonalViewController.h"

#include "app/PlaceholderContent.h"

PersonalViewController::PersonalViewController(QObject *parent) : BVBaseViewController(parent)
{
    setTitle(QStringLiteral("个人中心"));
}

void PersonalViewController::viewDidLoad()
{
    BVBaseViewController::viewDidLoad();
    leftButton()->hide();
    setLeftBarButton(nullptr);
    addPlaceholderLabel(this);
}
