#pragma once

#include <QWebEngineUrlSchemeHandler>

// Answers every request of a message scheme with a refusal. A page's message
// to its host ("testapp:2048") is taken by the host before it loads; the
// engine still wants a handler for the scheme, or it blocks the navigation
// before the host is asked.
class RefusingSchemeHandler : public QWebEngineUrlSchemeHandler
{
    Q_OBJECT
public:
    explicit RefusingSchemeHandler(QObject *parent = nullptr);
    void requestStarted(QWebEngineUrlRequestJob *job) override;
};
