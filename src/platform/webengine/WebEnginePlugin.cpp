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
    return new EngineView(parent, std::move(hooks), session());
}

void WebEnginePlugin::endSession()
{
    m_session.reset();
}

std::shared_ptr<QWebEngineProfile> WebEnginePlugin::session()
{
    if (m_session)
        return m_session;
    if (!m_refusing)
        m_refusing = new RefusingSchemeHandler(this);
    // Off the record: the session's cookies, storage and cache are kept in
    // memory only, and go with the profile when the session has ended and its
    // last view has gone (deferred: the view's page goes after the view's members).
    auto *profile = new QWebEngineProfile;
    for (const QByteArray &name : std::as_const(m_schemes))
        profile->installUrlSchemeHandler(name, m_refusing);
    m_session.reset(profile, [](QWebEngineProfile *ended) { ended->deleteLater(); });
    return m_session;
}
