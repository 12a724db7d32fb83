/*
 * A base screen that hides its bottom tab bar once the view has loaded.
 */
#include "KorvelViewController.h"

KorvelViewController::KorvelViewController(QObject *parent) : BVBaseViewController(parent) {}

void KorvelViewController::viewDidLoad()
{
    BVBaseViewController::viewDidLoad();
    tabBar()->hide();
}
