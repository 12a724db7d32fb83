#include "HUD.h"

#include "platform/Device.h"
#include "platform/ProgressHud.h"
#include "platform/Toast.h"
#include "platform/ViewController.h"

#include <QPointer>
#include <QVariant>
#include <cfloat>
#include <cmath>

namespace {
// The remembered indicator rides on the controller as a guarded pointer, so a
// view torn down with its indicator never leaves a dangling one behind.
constexpr const char *kHudProperty = "korvelRememberedHud";

constexpr qint64 kHintMs = 2000;

void addHint(const QString &text, double extraOffset)
{
    static const Toast::Look hintLook{
        .objectName = QStringLiteral("hint"), .margin = 10, .fontPixels = 16, .bold = true};
    // The 568-point screen keeps its hint a little lower than the others.
    const bool tallScreen = std::fabs(double(Device::screenHeight()) - 568.0) < DBL_EPSILON;
    const double yOffset = tallScreen ? 200.0 : 150.0;
    Toast::show(text, hintLook, yOffset + extraOffset, kHintMs);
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
