/*
 * Shows a one-button notice for a closed feature and returns the alert, already on screen.
 */
#include "ClosedFeature.h"

#include "platform/AlertView.h"

AlertView *showClosedFeatureAlert()
{
    auto *alert = new AlertView(QStringLiteral("温馨提示"), QStringLiteral("功能暂未开放，敬请期待。"),
                                QStringLiteral("OK"), {});
    alert->setObjectName("closedFeatureAlert");
    alert->show();
    return alert;
}
