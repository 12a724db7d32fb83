/*
 * Shows a web view loading demo.html under two half-screen cover pictures. Once the page finishes
 * loading, the covers wait 2500 ms, then slide apart over 2000 ms and are deleted. The page closes
 * the whole view by requesting the address held in the "introCloseUrl" setting.
 */
#include "LanchView.h"

#include "ShellLog.h"
#include "app/BaseInfo.h"
#include "app/Pictures.h"
#include "platform/Device.h"
#include "platform/MainQueue.h"
#include "platform/Settings.h"
#include "platform/ViewAnimation.h"
#include "platform/WebView.h"

#include <QLabel>

QString LanchView::coverPair()
{
    // Only a screen of exactly 640×1136 pixels gets "640"; every other size, larger ones included,
    // gets "480".
    return Device::screenPixelSize() == QSize(640, 1136) ? QStringLiteral("640") : QStringLiteral("480");
}

LanchView::LanchView(const QRect &frame, QWidget *parent) : QWidget(parent), m_webView(new WebView(this))
{
    setObjectName("lanchView");
    setProperty("korvelOverlay", true);
    setGeometry(frame);
    setAutoFillBackground(true);
    m_webView->setGeometry(0, 0, frame.width(), frame.height());
    m_webView->shouldStartLoad = [this](const QUrl &url) { return shouldStartLoad(url); };
    m_webView->didFinishLoad = [this] { webViewDidFinishLoad(); };

    const int W = Device::screenWidth(), H = Device::screenHeight();
    const QString pair = coverPair();
    // Each cover is half the screen: with H = 568, the top spans y 0–284 and the bottom y 284–568.
    m_top = BaseInfo::imageIVWithFrame(QRectF(0, 0, W, H / 2.0),
                                       Pictures::pixmap("pic_top" + pair, QSize(W, H / 2)), false, QColor());
    m_top->setParent(this);
    m_top->setObjectName("introTopCover");
    m_top->setScaledContents(true);
    m_bottom =
        BaseInfo::imageIVWithFrame(QRectF(0, H / 2.0, W, H / 2.0),
                                   Pictures::pixmap("pic_botton" + pair, QSize(W, H / 2)), false, QColor());
    m_bottom->setParent(this);
    m_bottom->setObjectName("introBottomCover");
    m_bottom->setScaledContents(true);
    m_webView->loadResource(QStringLiteral("demo.html"));
}

void LanchView::webViewDidFinishLoad()
{
    MainQueue::after(2500, this, [this] { startAnnamation(); });
}

void LanchView::startAnnamation()
{
    // The QPointers go null once the covers are deleted, so a second call after the animation does
    // nothing.
    if (!m_top || !m_bottom)
        return;
    const int W = Device::screenWidth(), H = Device::screenHeight();
    // The step lambda copies these guards, so it skips a cover that was deleted mid-animation.
    QPointer<QLabel> top = m_top, bottom = m_bottom;
    const QRect topFrom = top->geometry(), bottomFrom = bottom->geometry();
    ViewAnimation::animate(
        this, 2000,
        [=](double t) {
            if (top)
                top->move(0, qRound(ViewAnimation::lerp(topFrom.y(), -H / 2.0, t)));
            if (bottom)
                bottom->move(0, qRound(ViewAnimation::lerp(bottomFrom.y(), H, t)));
        },
        [this](bool) {
            delete m_top.data();
            delete m_bottom.data();
        });
    Q_UNUSED(W);
}

bool LanchView::shouldStartLoad(const QUrl &url)
{
    Log::line(lcShell(), url.toString());
    // Returning false keeps the web view from loading the close address. Deletion is deferred
    // because this runs inside the web view's own callback.
    if (url == QUrl(Settings::instance().string("introCloseUrl"))) {
        hide();
        setParent(nullptr);
        deleteLater();
        return false;
    }
    return true;
}
