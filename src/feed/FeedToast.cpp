#include "FeedToast.h"

#include "app/BaseInfo.h"
#include "platform/Device.h"
#include "platform/ProgressHud.h"
#include "platform/Timer.h"
#include "platform/Window.h"

void FeedToast::show(const QString &text, int hideAfterMs, std::function<void()> finish)
{
    Window &window = Window::shared();
    // An answer whose "msg" was null would make an empty box; whoever waits
    // for the toast still hears when it would have gone.
    if (text.trimmed().isEmpty()) {
        if (finish)
            Timer::scheduled(hideAfterMs, false, &window, std::move(finish));
        return;
    }
    auto *hud = ProgressHud::showHUDAddedTo(&window, true);
    hud->setObjectName(QStringLiteral("toast"));
    hud->setMode(ProgressHud::Mode::Text);
    hud->setLabelText(text);
    hud->setMargin(10);
    hud->setLabelFont(BaseInfo::systemFontOfSize(12));
    hud->setYOffset(Device::screenHeight() * 0.5 - 70);
    hud->setUserInteractionEnabled(false);
    hud->setRemoveFromSuperViewOnHide(true);
    hud->raise();
    hud->show(true);
    Timer::scheduled(hideAfterMs, false, hud, [hud, finish] {
        hud->hide(true);
        if (finish)
            finish();
    });
}
