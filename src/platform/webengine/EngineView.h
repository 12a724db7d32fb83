#pragma once

#include "platform/WebEngine.h"
#include "platform/WebEngineView.h"

#include <QWebEnginePage>
#include <QWebEngineView>
#include <memory>

class QWebEngineProfile;

// A Qt WebEngine view that offers every navigation to the app's hook first,
// telling it which one its own load() asked for, and knows which address the
// main frame has committed, as opposed to the ones pages have merely asked for.
class EngineView : public QWebEngineView, public WebEngineView
{
    Q_OBJECT
public:
    // The view's pages keep their cookies, storage and cache in `session`,
    // which lives as long as the view needs it.
    EngineView(QWidget *parent, WebEngine::Hooks hooks, std::shared_ptr<QWebEngineProfile> session);

    QWidget *widget() override { return this; }
    void load(const QUrl &url) override;
    QUrl committedUrl() const override { return m_committed; }
    void runJavaScript(const QString &script) override;
    void runJavaScript(const QString &script, std::function<void(const QVariant &)> result) override;

private:
    bool acceptNavigation(const QUrl &url, QWebEnginePage::NavigationType type, bool isMainFrame);
    void noteCommit();
    std::shared_ptr<QWebEngineProfile> m_session;
    WebEngine::Hooks m_hooks;
    QUrl m_committed;
    QUrl m_loading;
};
