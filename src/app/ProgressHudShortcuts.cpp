/*
 * Short helpers that put a ProgressHud on the given view, or on the shared window when the view is
 * null. Each hud is set to leave its parent when it hides. The icon forms and showMessage pass
 * hide a delay of kShortSeconds; showMessag dims the background and sets no hide.
 */
#include "ProgressHudShortcuts.h"

#include "platform/ProgressHud.h"
#include "platform/Window.h"

#include <QPixmap>

namespace {
constexpr double kShortSeconds = 1.0;

ProgressHud *addTo(QWidget *view, const QString &objectName)
{
    ProgressHud *hud = ProgressHud::showHUDAddedTo(view ? view : &Window::shared(), true);
    hud->setObjectName(objectName);
    hud->setRemoveFromSuperViewOnHide(true);
    return hud;
}
} // namespace

ProgressHud *show(const QString &text, const QString &icon, QWidget *view)
{
    ProgressHud *hud = addTo(view, QStringLiteral("iconHud"));
    hud->setLabelText(text);
    // The icon is a file name under the ":/ProgressHud/" resources, for example "error.png".
    hud->setCustomView(QPixmap(QStringLiteral(":/ProgressHud/") + icon));
    hud->setMode(ProgressHud::Mode::CustomView);
    hud->hide(true, kShortSeconds);
    return hud;
}

ProgressHud *showError(const QString &text, QWidget *view)
{
    return show(text, QStringLiteral("error.png"), view);
}

ProgressHud *showSuccess(const QString &text, QWidget *view)
{
    return show(text, QStringLiteral("success.png"), view);
}

ProgressHud *showMessag(const QString &text, QWidget *view)
{
    ProgressHud *hud = addTo(view, QStringLiteral("messageHud"));
    hud->setLabelText(text);
    hud->setDimBackground(true);
    return hud;
}

ProgressHud *showMessage(const QString &text, QWidget *view)
{
    ProgressHud *hud = addTo(view, QStringLiteral("messageHud"));
    hud->setLabelText(text);
    // A roomier, 70%-opaque hud with 15-pixel text.
    hud->setMargin(30.0);
    hud->setOpacity(0.7);
    QFont font;
    font.setPixelSize(15);
    hud->setLabelFont(font);
    hud->hide(true, kShortSeconds);
    return hud;
}
