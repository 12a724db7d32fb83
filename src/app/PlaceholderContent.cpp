/*
 * Shows a screen's title as a grey, centred, 20-pixel label in a band 40 high, 160 down from the
 * top and as wide as the device screen, added as one of the screen's subviews.
 */
#include "PlaceholderContent.h"

#include "BVBaseViewController.h"
#include "platform/Device.h"

#include <QLabel>

void addPlaceholderLabel(BVBaseViewController *screen)
{
    auto *label = new QLabel(screen->title());
    label->setObjectName("placeholderLabel");
    label->setAlignment(Qt::AlignCenter);
    label->setGeometry(0, 160, Device::screenWidth(), 40);
    QFont f = label->font();
    f.setPixelSize(20);
    label->setFont(f);
    QPalette p = label->palette();
    p.setColor(QPalette::WindowText, QColor(150, 150, 150));
    label->setPalette(p);
    screen->addSubview(label);
}
