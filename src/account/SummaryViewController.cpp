/*
 * Shows one picture, as wide as the screen and as tall as its 1242 by 3913 proportions give,
 * inside the base page's scrolling content view. The tab bar is hidden, and the content size is
 * set to the picture's size so the whole picture can be scrolled through.
 */
#include "SummaryViewController.h"

#include "app/Pictures.h"
#include "platform/Device.h"
#include "platform/ImageView.h"

#include <QtMath>

SummaryViewController::SummaryViewController(QObject *parent) : BVBaseViewController(parent) {}

// Example: a screen width of 375 gives 375 * 3913 / 1242, about 1181.46.
qreal SummaryViewController::pictureHeight(int screenWidth)
{
    return screenWidth * 3913.0 / 1242.0;
}

void SummaryViewController::viewDidLoad()
{
    BVBaseViewController::viewDidLoad();
    setTitle(QStringLiteral("Korvel简介"));
    tabBar()->hide();
    const int w = Device::screenWidth();
    // Widgets take whole points; rounding up keeps the picture's last line reachable.
    const int h = qCeil(pictureHeight(w));
    // The content size matches the picture exactly, so the scroll range ends at the picture's last
    // line.
    contentView()->setContentSize(QSize(w, h));
    auto *picture = new ImageView(Pictures::pixmap("about", QSize(w, h)).toImage());
    picture->setObjectName("aboutPicture");
    picture->setGeometry(0, 0, w, h);
    // The picture takes no touches itself.
    picture->setUserInteractionEnabled(false);
    picture->setContentMode(ImageView::ContentMode::AspectFit);
    addSubview(picture);
}
