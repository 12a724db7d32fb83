#include "WebEnginePlugin.h"

#include "EngineView.h"
#include "RefusingSchemeHandler.h"

#include <QWebEngineProfile>
#include <QWebEngineUrlScheme>

void WebEnginePlugin::registerUrlScheme(const QByteArray &name)
{
    if (m_schemes.contains(name))
        return;
    if (m_refusing) {
        qWarning("web engine: the scheme %s comes after the engine has started", name.constData());
        return;
    }
    // A path-only scheme ("testapp:1024"): the page asks for it, the app's hook
    // reads and refuses it; nothing is ever served under it.
    QWebEngineUrlScheme scheme(name);
    scheme.setSyntax(QWebEngineUrlScheme::Syntax::Path);
    QWebEngineUrlScheme::registerScheme(scheme);
    m_schemes.append(name);
}

WebEngineView *WebEnginePlugin::createView(QWidget *parent, Hooks hooks)
{
    installSchemeHandlers();
    return new EngineView(parent, std::move(hooks));
}

void WebEnginePlugin::installSchemeHandlers()
{
    if (m_refusing)
        return;
    m_refusing = new RefusingSchemeHandler(this);
    QWebEngineProfile *profile = QWebEngineProfile::defaultProfile();
    for (const QByteArray &name : std::as_const(m_schemes))
        profile->installUrlSchemeHandler(name, m_refusing);
}
