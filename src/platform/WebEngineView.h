#pragma once

#include <QString>
#include <QUrl>
#include <QVariant>
#include <functional>

class QWidget;

// One page view of the web engine module (see WebEngine).
class WebEngineView
{
public:
    virtual ~WebEngineView() = default;
    virtual QWidget *widget() = 0;
    virtual void load(const QUrl &url) = 0;
    // The address of the document the main frame shows: empty from the moment a
    // main-frame navigation is let through until the engine reports what committed.
    virtual QUrl committedUrl() const = 0;
    virtual void runJavaScript(const QString &script) = 0;
    // The result comes later on the main thread, while the view lives.
    virtual void runJavaScript(const QString &script, std::function<void(const QVariant &)> result) = 0;
};
