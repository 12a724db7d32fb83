/*
 * Implements the profile panel helpers: a width measure for one line of text, and the gift picker
 * and its confirmation alert. Both are built over the window and handed back to the caller.
 */
#include "ProfilePanels.h"

#include "app/BaseInfo.h"
#include "app/PresentAlert.h"
#include "app/ZTString.h"
#include "feed/GiftsView.h"
#include "platform/Device.h"
#include "platform/Window.h"

#include <QtMath>

namespace ProfilePanels {

qreal fittedWidth(const QString &text, float fontSize, qreal maxWidth)
{
    // The text width is rounded up to a whole pixel, then capped. A 57.3 width gives 58 under a
    // cap of 100, and 50 under a cap of 50.
    return qMin(maxWidth, qCeil(size_With_Font(text, BaseInfo::systemFontOfSize(fontSize)).width()) + 0.0);
}

GiftsView *openGiftPicker(GiftsViewDelegate *delegate, const QString &userName, const QString &memberId)
{
    auto *picker = new GiftsView(QRect(QPoint(0, 0), Device::screenSize()));
    picker->setUserName(userName);
    picker->setMydelegate(delegate);
    picker->setMemberid(memberId);
    // Sized to the screen and added as a window overlay.
    Window::shared().addOverlay(picker);
    return picker;
}

PresentAlert *showGiftConfirm(PresentAlertDelete *delegate, const QString &message, const QString &userName,
                              int buttonCount, const QString &memberId, int alertTag)
{
    auto *alert = new PresentAlert(QStringLiteral("提示"), message, userName, delegate,
                                   buttonCount == 1 ? QString() : QStringLiteral("取消"),
                                   QStringLiteral("确定"), memberId);
    alert->setObjectName("giftConfirmAlert");
    alert->setTag(alertTag);
    alert->showAlertView();
    return alert;
}

} // namespace ProfilePanels
