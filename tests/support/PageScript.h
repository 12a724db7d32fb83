#pragma once

#include "AppHarness.h"
#include "platform/WebView.h"

#include <QString>
#include <QVariant>

// Runs a script in a web view's page and waits for its value: an invalid value
// when the page never answers.
inline QVariant runPageScript(AppHarness &h, WebView *web, const QString &script)
{
    QVariant out;
    bool done = false;
    web->runJavaScript(script, [&](const QVariant &v) {
        out = v;
        done = true;
    });
    h.waitUntil([&] { return done; }, 20000);
    return out;
}

// Whether the 2048 game's own page has come, with its script, in the view.
inline bool waitForGamePage(AppHarness &h, WebView *web, int realTimeoutMs = 60000)
{
    return h.waitUntil(
        [&] {
            return runPageScript(h, web, "typeof window.korvelGame").toString() == QLatin1String("object");
        },
        realTimeoutMs);
}
