#pragma once

#include <QVariantMap>
#include <functional>

// Loads the logged-in member's black list and groups its rows by initial.
class Engine
{
public:
    Engine() = delete;

    // Initial -> the answer's row objects with that initial, in answer order.
    using Completion = std::function<void(const QVariantMap &grouping)>;

    // The block runs once, on the main thread, when an answer arrives (with an
    // empty grouping for a refused or unreadable one); never when the request fails.
    static void requestComplete(Completion completion);
    // The grouping of one answer.
    static QVariantMap groupAnswer(const QVariant &answer);
};
