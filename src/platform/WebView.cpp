/*
 * A page view with two back ends. When engineFlag() is on and WebEngineModule::engine() returns an
 * engine, a WebEngineView is made that calls offer() or offerFrame() for every navigation.
 * Otherwise a QTextBrowser shows qrc: pages as HTML and other addresses as plain text, and clicked
 * links go through navigate(). offer() is the shared gate: it records the address, asks
 * shouldStartLoad, and refuses schemes outside isLoadableUrl and app pages a page asked for. Only
 * then does it set the page address. didFinishLoad follows each load on both paths.
 */
#include "WebView.h"

#include "DragScroll.h"
#include "MainQueue.h"
#include "PhoneStyle.h"
#include "PlatformLog.h"
#include "WebEngine.h"
#include "WebEngineModule.h"
#include "WebEngineView.h"

#include <QFile>
#include <QPointer>
#include <QTextBrowser>

namespace {
bool &engineFlag()
{
    // The environment is read on the first call only; setEngineEnabled changes the flag for views
    // made afterwards.
    static bool enabled = qEnvironmentVariableIntValue("KORVEL_NO_WEBENGINE") == 0;
    return enabled;
}
} // namespace

WebView::WebView(QWidget *parent) : QWidget(parent)
{
    setObjectName("webView");
    // A page scrolls itself and takes its own swipes (the game board does).
    DragScroll::keepTouches(this);
    // A view made while the flag is off never loads the module.
    WebEngine *engine = engineFlag() ? WebEngineModule::engine() : nullptr;
    if (engine) {
        WebEngine::Hooks hooks;
        // The engine tells whether a navigation is in the main frame and whether load() started
        // it. Main frames go through offer, frames through the stricter offerFrame.
        hooks.acceptNavigation = [this](const QUrl &url, bool isMainFrame, bool startedByApp) {
            return isMainFrame ? offer(url, startedByApp) : offerFrame(url);
        };
        hooks.loadFinished = [this] {
            if (didFinishLoad)
                didFinishLoad();
        };
        m_engine = engine->createView(this, std::move(hooks));
    } else {
        // Made only when there is no engine, so exactly one of m_engine and m_fallback is set.
        m_fallback = new QTextBrowser(this);
        m_fallback->setObjectName("webViewText");
        // The text view does not follow links itself; the anchorClicked connection below sends
        // each one through navigate so shouldStartLoad sees it.
        m_fallback->setOpenLinks(false);
        m_fallback->setFrameShape(QFrame::NoFrame);
        // The app's own indicator over the text while a person scrolls it,
        // never a desktop bar taking width (PhoneStyle).
        PhoneStyle::install();
        m_fallback->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        m_fallback->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        connect(m_fallback, &QTextBrowser::anchorClicked, this, [this](const QUrl &url) { navigate(url); });
    }
}

WebView::~WebView() = default;

void WebView::endSession()
{
    WebEngineModule::endSession();
}

void WebView::setEngineEnabled(bool enabled)
{
    engineFlag() = enabled;
}

bool WebView::engineEnabled()
{
    return engineFlag();
}

QUrl WebView::pageUrl() const
{
    // The rich-text view shows a page the moment it is let through.
    return m_engine ? m_engine->committedUrl() : m_pageUrl;
}

bool WebView::isLoadableUrl(const QUrl &url)
{
    const QString scheme = url.scheme().toLower();
    return scheme == "http" || scheme == "https" || scheme == "qrc" || scheme == "about";
}

bool WebView::isAppPage(const QUrl &url)
{
    return url.scheme().compare(QLatin1String("qrc"), Qt::CaseInsensitive) == 0;
}

bool WebView::offer(const QUrl &url, bool startedByApp)
{
    // url() follows every address offered, even one refused below, while m_pageUrl changes only on
    // acceptance.
    m_url = url;
    if (shouldStartLoad && !shouldStartLoad(url))
        return false;
    if (!isLoadableUrl(url)) {
        Log::line(lcPlatform(), QStringLiteral("web view: not loading %1").arg(url.scheme() + ":"));
        return false;
    }
    // The app's own pages show where the app puts them: a page that opens
    // one (the game inside the terms) would run it where no host expects it.
    if (isAppPage(url) && !startedByApp) {
        Log::line(lcPlatform(),
                  QStringLiteral("web view: not loading %1 for a page").arg(url.scheme() + ":"));
        return false;
    }
    // Without the engine, the accepted address is at once the page shown.
    m_pageUrl = url;
    return true;
}

bool WebView::offerFrame(const QUrl &url)
{
    // A frame never gets a qrc: page, even one the app started, and shouldStartLoad is not asked
    // about frames.
    if (isLoadableUrl(url) && !isAppPage(url))
        return true;
    Log::line(lcPlatform(), QStringLiteral("web view: not loading %1 in a frame").arg(url.scheme() + ":"));
    return false;
}

void WebView::navigate(const QUrl &url)
{
    // A link click counts as started by a page, so it can never open a qrc: page.
    if (!offer(url, false))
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
        // The engine offers the navigation to the hook itself.
        m_engine->load(url);
        return;
    }
    // Without the engine, a load from the app goes through the same gate with startedByApp true,
    // which lets qrc: pages through.
    if (!offer(url, true))
        return;
    loadFallback(url);
}

void WebView::loadFallback(const QUrl &url)
{
    m_url = url;
    if (url.scheme() == "qrc") {
        // The resource path keeps its leading slash: "qrc:/demo.html" opens ":/demo.html". When it
        // does not open, the text stays as it was and didFinishLoad still follows.
        QFile f(":" + url.path());
        if (f.open(QIODevice::ReadOnly))
            m_fallback->setHtml(QString::fromUtf8(f.readAll()));
    } else {
        // The rich-text view fetches nothing from the network.
        m_fallback->setPlainText(url.toString());
    }
    // Queued rather than called here, so didFinishLoad runs after loadUrl or navigate has
    // returned, as it does when the engine loads.
    MainQueue::async(this, [this] {
        if (didFinishLoad)
            didFinishLoad();
    });
}

void WebView::runJavaScript(const QString &script)
{
    // Without the engine the script is ignored.
    if (m_engine)
        m_engine->runJavaScript(script);
}

void WebView::runJavaScript(const QString &script, std::function<void(const QVariant &)> result)
{
    if (!m_engine)
        return;
    // The engine may answer after the view is gone. The QPointer is null then and the result is
    // dropped.
    m_engine->runJavaScript(script, [guard = QPointer<WebView>(this), result](const QVariant &value) {
        if (guard && result)
            result(value);
    });
}

QWidget *WebView::keyTarget() const
{
    if (m_engine) {
        QWidget *view = m_engine->widget();
        // The engine's widget may hand its focus to an inner widget, and that one gets the key
        // presses.
        return view->focusProxy() ? view->focusProxy() : view;
    }
    return m_fallback;
}

void WebView::resizeEvent(QResizeEvent *)
{
    // Whichever child exists is sized by hand to fill the whole view.
    if (m_engine)
        m_engine->widget()->setGeometry(rect());
    if (m_fallback)
        m_fallback->setGeometry(rect());
}
