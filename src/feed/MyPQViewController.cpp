#include "MyPQViewController.h"

#include "app/PlaceholderContent.h"

MyPQViewController::MyPQViewController(QObject *parent) : BVBaseViewController(parent) {}

void MyPQViewController::setPushTitle(const QString &title)
{
    m_pushTitle = title;
    setTitle(title);
}

void MyPQViewController::viewDidLoad()
{
    BVBaseViewController::viewDidLoad();
    addPlaceholderLabel(this);
}
