#pragma once

#include <QByteArray>
#include <QStringList>

class WebEngine;

// Finds and loads the web engine module (korvel_webengine) on first use.
//
// Where it looks, first match wins: the folders in KORVEL_PLUGIN_PATH
// (colon-separated), then "plugins" beside the program, "../plugins" (the
// build tree's tests, tools and benchmarks) and "../lib/korvel/plugins" (an
// installed tree). Without the module, or as root with the engine's sandbox
// on (the engine would end the process), pages show in WebView's rich-text
// stand-in and one log line says why.
class WebEngineModule
{
public:
    // The loaded engine, or nullptr when no module loads. Loads on the first call only.
    static WebEngine *engine();
    // True once engine() has run, whatever it found.
    static bool attempted();
    static QStringList searchPaths();

    // Custom URL schemes a page host needs: the game page reports its score by
    // navigating to "testapp:<score>", and the engine passes a navigation to an
    // unknown scheme to no one. The engine accepts a scheme only before it starts,
    // so a host declares its scheme at start-up, in KorvelApplication::run (before
    // the QApplication is made is safest), e.g. declareUrlScheme("testapp"). That
    // costs nothing: the name is kept and registered when the module loads, before
    // its first view, and the host's WebView::shouldStartLoad then sees the address.
    // A scheme declared after the module has loaded comes too late and is logged.
    static void declareUrlScheme(const QByteArray &name);
    static QList<QByteArray> declaredUrlSchemes();

    // Ends the pages' session (WebEngine::endSession) when the engine is
    // loaded. It never loads the engine: the engine keeps a session in memory
    // only, so one that has not started this run holds nothing to forget.
    static void endSession();

    // Tests: forget the loaded module's engine so the next engine() looks again
    // (the library itself stays mapped), or point the search elsewhere.
    static void resetForTests();
};
