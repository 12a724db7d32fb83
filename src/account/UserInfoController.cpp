#include "UserInfoController.h"

#include "app/PlaceholderContent.h"

UserInfoController::UserInfoController(QObject *parent) : BVBaseViewController(parent) {}

void UserInfoController::setTitleStr(const QString &title)
{
    m_titleStr = title;
    setTitle(title);
}

void UserInfoController::viewDidLoad()
{
    BVBaseViewController::viewDidLoad();
    tabBar()->hide();
    addPlaceholderLabel(this);
}
