#include "InfefyPersonalViewController.h"

#include "app/PlaceholderContent.h"

InfefyPersonalViewController::InfefyPersonalViewController(QObject *parent) : BVBaseViewController(parent)
{
    setTitle(QStringLiteral("修改资料"));
}

void InfefyPersonalViewController::viewDidLoad()
{
    BVBaseViewController::viewDidLoad();
    addPlaceholderLabel(this);
}
