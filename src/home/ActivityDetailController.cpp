#include "ActivityDetailController.h"

#include "app/PlaceholderContent.h"

ActivityDetailController::ActivityDetailController(QObject *parent) : BVBaseViewController(parent)
{
    setTitle(QStringLiteral("活动详情"));
}

void ActivityDetailController::viewDidLoad()
{
    BVBaseViewController::viewDidLoad();
    tabBar()->hide();
    addPlaceholderLabel(this);
}
