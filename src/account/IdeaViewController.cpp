#include "IdeaViewController.h"

#include "app/PlaceholderContent.h"

IdeaViewController::IdeaViewController(QObject *parent) : BVBaseViewController(parent)
{
    setTitle(QStringLiteral("意见反馈"));
}

void IdeaViewController::viewDidLoad()
{
    BVBaseViewController::viewDidLoad();
    tabBar()->hide();
    addPlaceholderLabel(this);
}
