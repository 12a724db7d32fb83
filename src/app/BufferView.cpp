#include "BufferView.h"

#include "BaseInfo.h"
#include "Pictures.h"
#include "platform/Device.h"
#include "platform/NotificationCenter.h"
#include "platform/Preferences.h"
#include "platform/StateButton.h"
#include "platform/ViewAnimation.h"
#include "platform/Window.h"

#include <QLabel>

BufferView::BufferView(const QRect &frame, QWidget *parent) : QWidget(parent)
{
    setObjectName("bufferView");
    setProperty("korvelOverlay", true);
    setGeometry(frame);
    const int W = Device::screenWidth(), H = Device::screenHeight();

    auto *background = BaseInfo::imageIVWithFrame(QRectF(0, 0, frame.width(), frame.height()), QPixmap(),
                                                  true, QColor(Qt::transparent));
    background->setParent(this);
    background->setObjectName("bufferBackground");
    auto *launch = BaseInfo::imageIVWithFrame(QRectF(0, 0, W, H), Pictures::pixmap("Default", QSize(W, H)),
                                              false, QColor());
    launch->setParent(this);
    launch->setObjectName("bufferLaunchImage");
    // Drawing the full-screen background costs a good part of the first frame,
    // where the launch picture hides it whole: it is drawn once that frame is up.
    const auto drawBackground = [background, size = frame.size()] {
        background->setPixmap(Pictures::pixmap("p01_shouye_beijing", size));
    };
    if (QRect(0, 0, W, H).contains(QRect(QPoint(0, 0), frame.size())) && !launch->pixmap().isNull()) {
        Window::shared().afterFirstFrame(this, drawBackground);
        // Nothing beneath shows while the launch picture lies over the whole
        // window, so nothing beneath is drawn: marked opaque, the splash keeps
        // the window from painting the screen under it (at a logged-in start,
        // home filling with its data) until it starts to fade. A transparent
        // pixel of the picture would show the window's white.
        QPalette white = palette();
        white.setColor(QPalette::Window, Qt::white);
        setPalette(white);
        setAutoFillBackground(true);
    } else {
        drawBackground();
    }

    if (Preferences::standardUserDefaults().integerForKey("login") != 1) {
        auto *login = BaseInfo::buttonWithFrame(
            QRectF(10, H - 90, 130, 34), 13, Qt::white, QString(), QPixmap(), QPixmap(),
            Pictures::pixmap("loginButton", QSize(130, 34)), QColor(Qt::transparent));
        login->setParent(this);
        login->setObjectName("splashLoginButton");
        login->setAccessibleName(QStringLiteral("登录"));
        connect(login, &QPushButton::clicked, this, &BufferView::loginClick);
        auto *reg = BaseInfo::buttonWithFrame(
            QRectF(W - 140, H - 90, 130, 34), 13, Qt::white, QString(), QPixmap(), QPixmap(),
            Pictures::pixmap("registButton", QSize(130, 34)), QColor(Qt::transparent));
        reg->setParent(this);
        reg->setObjectName("splashRegisterButton");
        reg->setAccessibleName(QStringLiteral("注册"));
        connect(reg, &QPushButton::clicked, this, &BufferView::RegisterClick);
    }
}

void BufferView::fadeAway()
{
    if (m_leaving)
        return;
    m_leaving = true;
    // What lies beneath shows through from the first step of the fade.
    setAutoFillBackground(false);
    ViewAnimation::fadeOutAndRemove(this, 300);
}

void BufferView::loginClick()
{
    fadeAway();
}

void BufferView::RegisterClick()
{
    if (m_leaving)
        return;
    fadeAway();
    // Posted as the fade starts, so registration is pushed while the splash fades.
    NotificationCenter::defaultCenter().post(QStringLiteral("buffer"));
}
