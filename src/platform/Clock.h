#pragma once

#include <QDateTime>
#include <QPointer>
#include <QTimeZone>
#include <functional>

// The app's notion of "now". In normal runs it follows the system clock; tests
// switch it to a virtual clock that only moves when they advance it, so every
// delay, countdown and self-hiding toast can be checked without sleeping.
class Clock
{
public:
    static qint64 currentMSecsSinceEpoch();
    static QDateTime now();
    static QTimeZone timeZone();
    static void setTimeZone(const QTimeZone &zone);

    static bool isVirtual();
    // Starts the virtual clock at the given moment (milliseconds since the epoch).
    static void useVirtualTime(qint64 startMSecs);
    static void useRealTime();
    // Moves the virtual clock forward, running every due piece of delayed work in
    // order of its due time (ties in order of scheduling).
    static void advance(qint64 msecs);
    // Milliseconds until the next piece of delayed work, or -1 when none waits.
    static qint64 nextDueIn();

private:
    friend class MainQueue;
    friend class Timer;
    static int scheduleVirtual(qint64 delay, QObject *context, bool hasContext, std::function<void()> fn);
    static void cancelVirtual(int id);
};
