#include "RightViewController.h"

RightViewController::RightViewController(QObject *parent) : BVBaseViewController(parent) {}

void RightViewController::viewDidLoad()
{
    BVBaseViewController::viewDidLoad();
    tabBar()->hide();
}
