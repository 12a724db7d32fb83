#pragma once

#include <QUrl>
#include <QWebEnginePage>
#include <functional>

// The page of an EngineView: navigations go to the app's hook before the engine makes them.
class EnginePage : public QWebEnginePage
{
    Q_OBJECT
public:
    using AcceptNavigation = std::function<bool(const QUrl &url, bool isMainFrame)>;
    EnginePage(QObject *parent, AcceptNavigation accept);

protected:
    bool acceptNavigationRequest(const QUrl &url, NavigationType type, bool isMainFrame) override;

private:
    AcceptNavigation m_accept;
};
