#pragma once

#include <QString>
#include <functional>

// A short text in a dark box over the whole window that lets touches through and
// goes by itself after a time on the app's clock. The app's toasts differ only in
// their look, where they sit and how long they stay.
class Toast
{
public:
    struct Look
    {
        // The name tests and the driver find the box by.
        QString objectName;
        double margin = 20;
        int fontPixels = 17;
        bool bold = false;
    };

    Toast() = delete;

    // yOffset moves the box down from the window's centre (up when negative).
    // finish runs once the toast has gone. A text without words (an answer whose
    // "msg" was null) shows no empty box, yet finish still runs when it would
    // have gone.
    static void show(const QString &text, const Look &look, double yOffset, qint64 hideAfterMs,
                     std::function<void()> finish = {});
};
