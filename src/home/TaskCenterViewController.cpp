#include "TaskCenterViewController.h"

#include "app/PlaceholderContent.h"

TaskCenterViewController::TaskCenterViewController(QObject *parent) : BVBaseViewController(parent)
{
    setTitle(QStringLiteral("任务中心"));
}

void TaskCenterViewController::viewDidLoad()
{
    BVBaseViewController::viewDidLoad();
    leftButton()->hide();
    setLeftBarButton(nullptr);
    addPlaceholderLabel(this);
}
