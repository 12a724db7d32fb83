#include "HomeViewController.h"

#include "app/PlaceholderContent.h"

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
