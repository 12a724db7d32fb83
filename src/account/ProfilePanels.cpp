#include "ProfilePanels.h"

#include "app/BaseInfo.h"
#include "app/Pictures.h"
#include "app/PresentAlert.h"
#include "app/ZTString.h"
#include "feed/GiftsView.h"
#include "platform/Device.h"
#include "platform/Window.h"

#include <QLabel>
#include <QtMath>

namespace ProfilePanels {

QLabel *label(QWidget *parent, const QRectF &frame, const QString &text, float fontSize, const QColor &color,
              const QString &objectName)
{
    QLabel *l = BaseInfo::lableWithFrame(frame, text, fontSize, color, 0, QColor());
    l->setObjectName(objectName);
    l->setParent(parent);
    l->show();
    return l;
}

qreal fittedWidth(const QString &text, float fontSize, qreal maxWidth)
{
    return qMin(maxWidth, qCeil(size_With_Font(text, BaseInfo::systemFontOfSize(fontSize)).width()) + 0.0);
}

QImage picture(const QString &name, const QSize &size)
{
    QImage image = Pictures::pixmap(name, size * 2).toImage();
    image.setDevicePixelRatio(2);
    return image;
}

GiftsView *openGiftPicker(GiftsViewDelegate *delegate, const QString &userName, const QString &memberId)
{
    auto *picker = new GiftsView(QRect(QPoint(0, 0), Device::screenSize()));
    picker->setUserName(userName);
    picker->setMydelegate(delegate);
    picker->setMemberid(memberId);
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
