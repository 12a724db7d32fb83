#pragma once

#include "platform/WebEngine.h"
#include "platform/WebEngineView.h"

#include <QWebEngineView>

// A Qt WebEngine view that offers every navigation to the app's hook first.
class EngineView : public QWebEngineView, public WebEngineView
{
    Q_OBJECT
public:
    EngineView(QWidget *parent, WebEngine::Hooks hooks);

    QWidget *widget() override { return this; }
    void load(const QUrl &url) override;
    void runJavaScript(const QString &script) override;
    void runJavaScript(const QString &script, std::function<void(const QVariant &)> result) override;

private:
    WebEngine::Hooks m_hooks;
};
