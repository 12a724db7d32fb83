#pragma once

#include "platform/WebEngine.h"
#include "platform/WebEngineView.h"

#include <QWebEngineView>

// A Qt WebEngine view that offers every navigation to the app's hook first and
// knows which address the main frame has committed, as opposed to the ones
// pages have merely asked for.
class EngineView : public QWebEngineView, public WebEngineView
{
    Q_OBJECT
public:
    EngineView(QWidget *parent, WebEngine::Hooks hooks);

    QWidget *widget() override { return this; }
    void load(const QUrl &url) override;
    QUrl committedUrl() const override { return m_committed; }
    void runJavaScript(const QString &script) override;
    void runJavaScript(const QString &script, std::function<void(const QVariant &)> result) override;

private:
    bool acceptNavigation(const QUrl &url, bool isMainFrame);
    void noteCommit();
    WebEngine::Hooks m_hooks;
    QUrl m_committed;
};
