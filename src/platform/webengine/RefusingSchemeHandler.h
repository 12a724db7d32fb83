#pragma once

#include <QWebEngineUrlSchemeHandler>

// Serves nothing under an app-declared scheme. The engine only navigates to a
// scheme that has a handler, and only a navigation reaches the app's hook,
// which reads the address and refuses it; should a load get past the hook,
// it fails here.
class RefusingSchemeHandler : public QWebEngineUrlSchemeHandler
{
    Q_OBJECT
public:
    using QWebEngineUrlSchemeHandler::QWebEngineUrlSchemeHandler;
    void requestStarted(QWebEngineUrlRequestJob *job) override;
};
