#pragma once

#include "app/BVBaseViewController.h"
#include "platform/WebView.h"

#include <QPointer>

// The terms of service, a page among the app's resources.
class SeaverViewControler : public BVBaseViewController
{
    Q_OBJECT
public:
    explicit SeaverViewControler(QObject *parent = nullptr);
    void viewDidLoad() override;
    WebView *webView() const { return m_webView; }

private:
    QPointer<WebView> m_webView;
};
