#pragma once

#include <QString>
#include <functional>

// The post screens' own toast: small text low on the window (its centre 70
// points above the bottom edge), touches pass through.
class FeedToast
{
public:
    FeedToast() = delete;

    // Hides after the given time on the app's clock; finish runs once it has gone.
    static void show(const QString &text, int hideAfterMs, std::function<void()> finish = {});
};
