#include "WebView.h"

#include "Log.h"
#include "MainQueue.h"
#include "RefusingSchemeHandler.h"

#include <QFile>
#include <QPointer>
#include <QTextBrowser>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineUrlScheme>
#include <QWebEngineView>

namespace {
QStringList &messageSchemes()
{
    static QStringList schemes;
    return schemes;
}

bool &engineFlag()
{
    static bool enabled = qEnvironmentVariableIntValue("KORVEL_NO_WEBENGINE") == 0;
    return enabled;
}
} // namespace

class WebViewPage : public QWebEnginePage
{
public:
    WebViewPage(WebView *owner) : QWebEnginePage(owner), m_owner(owner) {}

protected:
    bool acceptNavigationRequest(const QUrl &url, NavigationType, bool isMainFrame) override
    {
        if (!isMainFrame)
            return WebView::isLoadableUrl(url);
        return m_owner->offer(url);
    }

private:
    WebView *m_owner;
};

WebView::WebView(QWidget *parent) : QWidget(parent)
{
    setObjectName("webView");
    if (engineFlag()) {
        m_engine = new QWebEngineView(this);
        m_engine->setPage(new WebViewPage(this));
        QWebEngineProfile *profile = m_engine->page()->profile();
        for (const QString &name : messageSchemes())
            if (!profile->urlSchemeHandler(name.toLatin1()))
                profile->installUrlSchemeHandler(name.toLatin1(), new RefusingSchemeHandler(profile));
        m_engine->setContextMenuPolicy(Qt::NoContextMenu);
        connect(m_engine, &QWebEngineView::loadFinished, this, [this](bool) {
            if (didFinishLoad)
                didFinishLoad();
        });
    } else {
        m_fallback = new QTextBrowser(this);
        m_fallback->setObjectName("webViewText");
        m_fallback->setOpenLinks(false);
        m_fallback->setFrameShape(QFrame::NoFrame);
        m_fallback->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        m_fallback->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        connect(m_fallback, &QTextBrowser::anchorClicked, this, [this](const QUrl &url) { navigate(url); });
    }
}

WebView::~WebView() = default;

void WebView::setEngineEnabled(bool enabled)
{
    engineFlag() = enabled;
}

bool WebView::engineEnabled()
{
    return engineFlag();
}

void WebView::registerSchemes(const QStringList &schemes)
{
    for (const QString &name : schemes) {
        if (!messageSchemes().contains(name))
            messageSchemes().append(name);
        if (QWebEngineUrlScheme::schemeByName(name.toLatin1()).name() == name.toLatin1())
            continue;
        QWebEngineUrlScheme scheme(name.toLatin1());
        scheme.setSyntax(QWebEngineUrlScheme::Syntax::Path);
        QWebEngineUrlScheme::registerScheme(scheme);
    }
}

bool WebView::isLoadableUrl(const QUrl &url)
{
    const QString scheme = url.scheme().toLower();
    return scheme == "http" || scheme == "https" || scheme == "qrc" || scheme == "about";
}

bool WebView::offer(const QUrl &url)
{
    m_url = url;
    if (shouldStartLoad && !shouldStartLoad(url))
        return false;
    if (!isLoadableUrl(url)) {
        Log::line(QStringLiteral("web view: not loading %1").arg(url.scheme() + ":"));
        return false;
    }
    m_pageUrl = url;
    return true;
}

void WebView::navigate(const QUrl &url)
{
    if (!offer(url))
        return;
    if (m_engine)
        m_engine->load(url);
    else
        loadFallback(url);
}

void WebView::loadResource(const QString &name)
{
    loadUrl(QUrl(QStringLiteral("qrc:/") + name));
}

void WebView::loadUrl(const QUrl &url)
{
    if (m_engine) {
        // The engine asks acceptNavigationRequest itself.
        m_engine->load(url);
        return;
    }
    if (!offer(url))
        return;
    loadFallback(url);
}

void WebView::loadFallback(const QUrl &url)
{
    m_url = url;
    if (url.scheme() == "qrc") {
        QFile f(":" + url.path());
        if (f.open(QIODevice::ReadOnly))
            m_fallback->setHtml(QString::fromUtf8(f.readAll()));
    } else {
        // The rich-text view fetches nothing from the network.
        m_fallback->setPlainText(url.toString());
    }
    MainQueue::async(this, [this] {
        if (didFinishLoad)
            didFinishLoad();
    });
}

void WebView::runJavaScript(const QString &script, std::function<void(const QVariant &)> result)
{
    if (m_engine)
        m_engine->page()->runJavaScript(script, [guard = QPointer<WebView>(this), result](const QVariant &v) {
            if (guard && result)
                result(v);
        });
}

QWidget *WebView::keyTarget() const
{
    if (m_engine)
        return m_engine->focusProxy() ? m_engine->focusProxy() : static_cast<QWidget *>(m_engine);
    return m_fallback;
}

void WebView::runJavaScript(const QString &script)
{
    if (m_engine)
        m_engine->page()->runJavaScript(script);
}

void WebView::resizeEvent(QResizeEvent *)
{
    if (m_engine)
        m_engine->setGeometry(rect());
    if (m_fallback)
        m_fallback->setGeometry(rect());
}
