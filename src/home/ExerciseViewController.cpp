#include "ExerciseViewController.h"

#include "app/PlaceholderContent.h"

ExerciseViewController::ExerciseViewController(QObject *parent) : BVBaseViewController(parent)
{
    setTitle(QStringLiteral("官方活动场"));
}

void ExerciseViewController::viewDidLoad()
{
    BVBaseViewController::viewDidLoad();
    tabBar()->hide();
    addPlaceholderLabel(this);
}
