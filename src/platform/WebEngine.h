#pragma once

#include <QByteArray>
#include <QUrl>
#include <QtPlugin>
#include <functional>

class QWidget;
class WebEngineView;

// The web engine as a module the app loads when it first shows a page, so the
// start-up never maps the engine's libraries (they are most of the loader's
// work). WebEngineModule finds and loads the module; WebView is its only user.
//
// The module links Qt and the engine only, never korvel_core: the app's
// singletons (log, settings) stay single, and everything it needs of the app
// comes through the hooks.
class WebEngine
{
public:
    struct Hooks
    {
        // Every navigation the engine is about to make; false refuses it.
        // startedByApp: the view's own load() asked for this address, not a
        // page, a frame, a redirect or the page's history.
        std::function<bool(const QUrl &url, bool isMainFrame, bool startedByApp)> acceptNavigation;
        // After each finished load, successful or not.
        std::function<void()> loadFinished;
    };

    virtual ~WebEngine() = default;

    // Makes a custom URL scheme known to the engine. The engine accepts this
    // only until it has started, that is before the first view exists.
    virtual void registerUrlScheme(const QByteArray &name) = 0;
    // A view filling `parent`, owned by it.
    virtual WebEngineView *createView(QWidget *parent, Hooks hooks) = 0;
    // Views made from now on start with none of the cookies, storage or cache
    // that pages have kept so far; a view still open keeps them until it goes.
    virtual void endSession() = 0;
};

// Raised whenever the interfaces change, so a module built before is refused, not called.
#define KORVEL_WEBENGINE_IID "org.korvel.WebEngine/3"
Q_DECLARE_INTERFACE(WebEngine, KORVEL_WEBENGINE_IID)
