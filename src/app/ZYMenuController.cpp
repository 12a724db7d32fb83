/*
 * Holds up to three child controllers and shows two of them. The right pane's view and then the
 * home pane's view are stacked to fill the container, so the home pane lies on top. The left
 * controller is kept but never placed, and only the home pane is told of appearance changes.
 */
#include "ZYMenuController.h"

ZYMenuController::ZYMenuController(QObject *parent) : BVBaseViewController(parent) {}

ZYMenuController::ZYMenuController(ViewController *root, ViewController *left, ViewController *right,
                                   QObject *parent)
    : BVBaseViewController(parent), m_rootViewController(root), m_leftViewController(left),
      m_rightViewController(right)
{
    // Null panes are skipped, so any of the three may be absent.
    for (ViewController *vc : {root, left, right})
        if (vc)
            addChildViewController(vc);
}

void ZYMenuController::viewDidLoad()
{
    setTitle(QStringLiteral("Korvel"));
    QWidget *v = view();
    for (ViewController *vc : {m_rightViewController.data(), m_rootViewController.data()})
        if (vc) {
            vc->view()->setParent(v);
            vc->view()->setGeometry(v->rect());
            vc->view()->show();
        }
}

void ZYMenuController::viewWillAppear(bool animated)
{
    // In each appearance step the base class runs first, then the home pane follows.
    BVBaseViewController::viewWillAppear(animated);
    if (m_rootViewController)
        m_rootViewController->beginAppearance(true, animated);
}

void ZYMenuController::viewDidAppear(bool animated)
{
    BVBaseViewController::viewDidAppear(animated);
    if (m_rootViewController)
        m_rootViewController->endAppearance(animated);
}

void ZYMenuController::viewWillDisappear(bool animated)
{
    BVBaseViewController::viewWillDisappear(animated);
    if (m_rootViewController)
        m_rootViewController->beginAppearance(false, animated);
}

void ZYMenuController::viewDidDisappear(bool animated)
{
    BVBaseViewController::viewDidDisappear(animated);
    if (m_rootViewController)
        m_rootViewController->endAppearance(animated);
}
