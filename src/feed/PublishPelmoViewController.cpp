#include "PublishPelmoViewController.h"

#include "app/PlaceholderContent.h"

PublishPelmoViewController::PublishPelmoViewController(QObject *parent) : BVBaseViewController(parent)
{
    setTitle(QStringLiteral("发Pelmo"));
}

void PublishPelmoViewController::viewDidLoad()
{
    BVBaseViewController::viewDidLoad();
    tabBar()->hide();
    addPlaceholderLabel(this);
}
