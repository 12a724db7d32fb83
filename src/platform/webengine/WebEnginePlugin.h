/*
 * Declares the Qt WebEngine plugin. It records scheme names until the first session starts, then
 * shares one off-the-record profile among its views until endSession.
 */
#pragma once

#include "platform/WebEngine.h"

#include <QList>
#include <QObject>
#include <memory>

class QWebEngineProfile;
class RefusingSchemeHandler;

// The web engine module: Qt WebEngine behind the app's WebEngine interface.
class WebEnginePlugin : public QObject, public WebEngine
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID KORVEL_WEBENGINE_IID)
    Q_INTERFACES(WebEngine)
public:
    void registerUrlScheme(const QByteArray &name) override;
    WebEngineView *createView(QWidget *parent, Hooks hooks) override;
    void endSession() override;

private:
    std::shared_ptr<QWebEngineProfile> session();
    QList<QByteArray> m_schemes;
    // Created with the first session; once it is set, registerUrlScheme takes no new scheme.
    RefusingSchemeHandler *m_refusing = nullptr;
    std::shared_ptr<QWebEngineProfile> m_session;
};
