#include "HUD.h"

#include "platform/Device.h"
#include "platform/ProgressHud.h"
#include "platform/ViewController.h"
#include "platform/Window.h"

#include <QPointer>
#include <QVariant>
#include <cfloat>
#include <cmath>

namespace {
// The remembered indicator rides on the controller as a guarded pointer, so a
// view torn down with its indicator never leaves a dangling one behind.
constexpr const char *kHudProperty = "korvelRememberedHud";

constexpr double kHintSeconds = 2.0;

ProgressHud *addHint(const QString &text, double extraOffset)
{
    ProgressHud *hud = ProgressHud::showHUDAddedTo(&Window::shared(), true);
    hud->setObjectName(QStringLiteral("hint"));
    hud->setUserInteractionEnabled(false);
    hud->setMode(ProgressHud::Mode::Text);
    hud->setLabelText(text);
    hud->setMargin(10.0);
    // The 568-point screen keeps its hint a little lower than the others.
    const bool tallScreen = std::fabs(double(Device::screenHeight()) - 568.0) < DBL_EPSILON;
    hud->setYOffset(tallScreen ? 200.0 : 150.0);
    hud->setYOffset(hud->yOffset() + extraOffset);
    hud->setRemoveFromSuperViewOnHide(true);
    hud->hide(true, kHintSeconds);
    return hud;
}
} // namespace

ProgressHud *HUD(const ViewController *vc)
{
    if (!vc)
        return nullptr;
    return vc->property(kHudProperty).value<QPointer<ProgressHud>>().data();
}

void setHUD(ViewController *vc, ProgressHud *hud)
{
    if (!vc)
        return;
    vc->setProperty(kHudProperty, QVariant::fromValue(QPointer<ProgressHud>(hud)));
}

void showHudInView(ViewController *vc, QWidget *view, const QString &hint)
{
    if (!vc || !view)
        return;
    auto *hud = new ProgressHud(view);
    hud->setObjectName(QStringLiteral("hud"));
    hud->setLabelText(hint);
    hud->show(true);
    setHUD(vc, hud);
}

void hideHud(ViewController *vc)
{
    if (ProgressHud *hud = HUD(vc))
        hud->hide(true);
}

void showHint(ViewController *vc, const QString &text)
{
    Q_UNUSED(vc);
    addHint(text, 0.0);
}

void showHint(ViewController *vc, const QString &text, float yOffset)
{
    Q_UNUSED(vc);
    addHint(text, double(yOffset));
}
