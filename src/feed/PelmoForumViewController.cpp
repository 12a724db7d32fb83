#include "PelmoForumViewController.h"

#include "app/PlaceholderContent.h"

PelmoForumViewController::PelmoForumViewController(QObject *parent) : BVBaseViewController(parent)
{
    setTitle(QStringLiteral("Pelmo"));
}

void PelmoForumViewController::viewDidLoad()
{
    BVBaseViewController::viewDidLoad();
    leftButton()->hide();
    setLeftBarButton(nullptr);
    addPlaceholderLabel(this);
}
