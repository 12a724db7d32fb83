#pragma once

#include "platform/WebEngine.h"

#include <QList>
#include <QObject>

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

private:
    void installSchemeHandlers();
    QList<QByteArray> m_schemes;
    RefusingSchemeHandler *m_refusing = nullptr;
};
