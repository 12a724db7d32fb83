#pragma once

#include <QObject>
#include <functional>

// Work for the main thread: "after the current work" and "after N ms". Delayed
// work follows the Clock, virtual in tests. When a context object is given, the
// work is dropped if the context has been destroyed meanwhile.
class MainQueue
{
public:
    static void async(std::function<void()> fn);
    static void async(QObject *context, std::function<void()> fn);
    static void after(qint64 msecs, std::function<void()> fn);
    static void after(qint64 msecs, QObject *context, std::function<void()> fn);
};
