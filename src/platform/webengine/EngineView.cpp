#include "EngineView.h"

#include "EnginePage.h"

EngineView::EngineView(QWidget *parent, WebEngine::Hooks hooks)
    : QWebEngineView(parent), m_hooks(std::move(hooks))
{
    setPage(new EnginePage(this, m_hooks.acceptNavigation));
    setContextMenuPolicy(Qt::NoContextMenu);
    connect(this, &QWebEngineView::loadFinished, this, [this](bool) {
        if (m_hooks.loadFinished)
            m_hooks.loadFinished();
    });
}

void EngineView::load(const QUrl &url)
{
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
