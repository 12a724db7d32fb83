#pragma once

#include <QUrl>
#include <QWebEnginePage>
#include <functional>

// The page of an EngineView: navigations go to the app's hook before the engine
// makes them, and a page's dialogs are answered at once, never shown.
class EnginePage : public QWebEnginePage
{
    Q_OBJECT
public:
    using AcceptNavigation = std::function<bool(const QUrl &url, NavigationType type, bool isMainFrame)>;
    EnginePage(QWebEngineProfile *profile, QObject *parent, AcceptNavigation accept);

protected:
    bool acceptNavigationRequest(const QUrl &url, NavigationType type, bool isMainFrame) override;
    void javaScriptAlert(const QUrl &securityOrigin, const QString &msg) override;
    bool javaScriptConfirm(const QUrl &securityOrigin, const QString &msg) override;
    bool javaScriptPrompt(const QUrl &securityOrigin, const QString &msg, const QString &defaultValue,
                          QString *result) override;

private:
    AcceptNavigation m_accept;
};
