#include "Toast.h"

#include "ProgressHud.h"
#include "Timer.h"
#include "Window.h"

#include <QFont>

// Shows the text in a text-only progress HUD over the shared window, styled by the Look, and hides
// it after hideAfterMs. A blank text shows no HUD but still runs finish after the same delay, on a
// self-deleting timer parented to the window.
void Toast::show(const QString &text, const Look &look, double yOffset, qint64 hideAfterMs,
                 std::function<void()> finish)
{
    Window &window = Window::shared();
    // Trimmed, so text made only of whitespace counts as blank.
    if (text.trimmed().isEmpty()) {
        if (finish) {
            auto *timer = new Timer(&window);
            timer->setCallback([timer, finish = std::move(finish)] {
                finish();
                timer->deleteLater();
            });
            timer->start(hideAfterMs, false);
        }
        return;
    }
    auto *hud = ProgressHud::showHUDAddedTo(&window, true);
    hud->setObjectName(look.objectName);
    hud->setMode(ProgressHud::Mode::Text);
    hud->setLabelText(text);
    hud->setMargin(look.margin);
    QFont font;
    font.setPixelSize(look.fontPixels);
    if (look.bold)
        font.setBold(true);
    hud->setLabelFont(font);
    hud->setYOffset(yOffset);
    hud->setUserInteractionEnabled(false);
    hud->setRemoveFromSuperViewOnHide(true);
    hud->raise();
    hud->show(true);
    // The timer's parent is the HUD, so deleting the HUD also deletes the timer and its pending
    // hide.
    Timer::scheduled(hideAfterMs, false, hud, [hud, finish = std::move(finish)] {
        hud->hide(true);
        if (finish)
            finish();
    });
}
