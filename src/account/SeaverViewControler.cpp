/*
 * Shows the terms page, the resource "korvel.htm", in a web view sized to the screen minus 64.
 * When the page finishes loading, a script sets the body's text size adjust to 80%.
 */
#include "SeaverViewControler.h"

#include "platform/Device.h"
#include "platform/WebView.h"

SeaverViewControler::SeaverViewControler(QObject *parent) : BVBaseViewController(parent)
{
    setTitle(QStringLiteral("服务条款"));
}

void SeaverViewControler::viewDidLoad()
{
    BVBaseViewController::viewDidLoad();
    tabBar()->hide();
    auto *web = new WebView;
    web->setObjectName("webView");
    web->setGeometry(0, 0, Device::screenWidth(), Device::screenHeight() - 64);
    web->setAttribute(Qt::WA_TranslucentBackground);
    web->setAutoFillBackground(false);
    web->didFinishLoad = [web] {
        web->runJavaScript(
            QStringLiteral("document.getElementsByTagName('body')[0].style.webkitTextSizeAdjust= '80%'"));
    };
    addSubview(web);
    m_webView = web;
    web->loadResource(QStringLiteral("korvel.htm"));
}
