#pragma once

#include <QString>
#include <QUrl>

class QWidget;

// One page view of the web engine module (see WebEngine).
class WebEngineView
{
public:
    virtual ~WebEngineView() = default;
    virtual QWidget *widget() = 0;
    virtual void load(const QUrl &url) = 0;
    virtual void runJavaScript(const QString &script) = 0;
};
