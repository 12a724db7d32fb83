#include "EngineView.h"

#include "EnginePage.h"

#include <QWebEngineHistory>
#include <QWebEngineProfile>
#include <QWebEngineSettings>

EngineView::EngineView(QWidget *parent, WebEngine::Hooks hooks, std::shared_ptr<QWebEngineProfile> session)
    : QWebEngineView(parent), m_session(std::move(session)), m_hooks(std::move(hooks))
{
    setPage(new EnginePage(m_session.get(), this,
                           [this](const QUrl &url, QWebEnginePage::NavigationType type, bool isMainFrame) {
                               return acceptNavigation(url, type, isMainFrame);
                           }));
    setContextMenuPolicy(Qt::NoContextMenu);
    // A phone's page shows no desktop scroll bar down its side taking a strip
    // of its width: it scrolls under the finger and the wheel all the same.
    page()->settings()->setAttribute(QWebEngineSettings::ShowScrollBars, false);
    connect(this, &QWebEngineView::urlChanged, this, [this] { noteCommit(); });
    connect(this, &QWebEngineView::loadFinished, this, [this](bool) {
        noteCommit();
        if (m_hooks.loadFinished)
            m_hooks.loadFinished();
    });
}

bool EngineView::acceptNavigation(const QUrl &url, QWebEnginePage::NavigationType type, bool isMainFrame)
{
    // Only a load() of ours comes as typed: a page's own navigations come as
    // links, forms, redirects, reloads or its history. The address must be
    // the one asked for, and it answers for one navigation only.
    const bool startedByApp = isMainFrame && type == QWebEnginePage::NavigationTypeTyped &&
                              !m_loading.isEmpty() && url == m_loading;
    if (startedByApp)
        m_loading.clear();
    const bool accepted =
        !m_hooks.acceptNavigation || m_hooks.acceptNavigation(url, isMainFrame, startedByApp);
    // The page that asked may still be showing, or the new one may be: until
    // the engine says what committed, no address is the page's.
    if (accepted && isMainFrame)
        m_committed.clear();
    return accepted;
}

void EngineView::noteCommit()
{
    // The view's address runs ahead of the page while a load the app started
    // is pending, and the history's current entry while a back or forward is:
    // where both agree, that document has committed.
    const QUrl shown = url();
    if (shown.isValid() && history()->currentItem().url() == shown)
        m_committed = shown;
}

void EngineView::load(const QUrl &url)
{
    m_loading = url;
    QWebEngineView::load(url);
}

void EngineView::runJavaScript(const QString &script)
{
    page()->runJavaScript(script);
}

void EngineView::runJavaScript(const QString &script, std::function<void(const QVariant &)> result)
{
    page()->runJavaScript(script, [result](const QVariant &value) {
        if (result)
            result(value);
    });
}
