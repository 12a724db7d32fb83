/*
 * Sets the screen title at construction; once loaded, it hides the tab bar and shows a placeholder
 * label.
 */
#include "AddressBookViewController.h"

#include "app/PlaceholderContent.h"

AddressBookViewController::AddressBookViewController(QObject *parent) : BVBaseViewController(parent)
{
    setTitle(QStringLiteral("通讯录好友"));
}

void AddressBookViewController::viewDidLoad()
{
    BVBaseViewController::viewDidLoad();
    tabBar()->hide();
    addPlaceholderLabel(this);
}
