#pragma once

#include <QUrl>
#include <QVariant>
#include <QWidget>
#include <functional>

class QTextBrowser;
class WebEngineView;

// A page view with the two hooks the app's pages rely on: every navigation is
// offered to shouldStartLoad first (the intro and game pages close themselves by
// asking for a marker address), and didFinishLoad follows each finished load.
//
// The web engine renders pages when it is enabled and its module is installed
// (see WebEngineModule; the first WebView loads it). Otherwise (most tests, or a
// machine without the module) a rich-text view shows the same page, and links
// still go through shouldStartLoad, so the screens behave the same.
class WebView : public QWidget
{
    Q_OBJECT
public:
    explicit WebView(QWidget *parent = nullptr);
    ~WebView() override;

    static void setEngineEnabled(bool enabled);
    static bool engineEnabled();
    // Forgets what pages have kept (cookies, storage, cache): pages shown from
    // now on start afresh, and one still open keeps its own until it closes.
    // Starts nothing: an engine that has not started holds nothing.
    static void endSession();

    // Loads a page compiled into the app (":/demo.html" for "demo.html").
    void loadResource(const QString &name);
    void loadUrl(const QUrl &url);
    void runJavaScript(const QString &script);
    // The script's result arrives later, on the main thread (never without the engine).
    void runJavaScript(const QString &script, std::function<void(const QVariant &)> result);
    QUrl url() const { return m_url; }
    // The page showing now: the address the main frame has committed (empty
    // while a navigation it was let through has not committed yet). Only this
    // says whose page is asking; a page can ask for any address.
    QUrl pageUrl() const;
    bool usesEngine() const { return m_engine != nullptr; }
    // The widget that takes the page's key presses.
    QWidget *keyTarget() const;

    std::function<bool(const QUrl &)> shouldStartLoad;
    std::function<void()> didFinishLoad;

    // What a click on a link does: offered to shouldStartLoad, then loaded when
    // allowed. A page's link never opens one of the app's own pages.
    void navigate(const QUrl &url);
    // Only these schemes are ever loaded; the app's own pages (qrc:) only by
    // loadResource and loadUrl, never by a page or into a frame.
    static bool isLoadableUrl(const QUrl &url);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    static bool isAppPage(const QUrl &url);
    bool offer(const QUrl &url, bool startedByApp);
    bool offerFrame(const QUrl &url);
    void loadFallback(const QUrl &url);
    WebEngineView *m_engine = nullptr;
    QTextBrowser *m_fallback = nullptr;
    QUrl m_url;
    QUrl m_pageUrl;
};
