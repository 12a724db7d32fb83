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
    // The wall clock: for dates and for moments the back end names. A person or
    // a time server may set it back or forward at any time.
    static qint64 currentMSecsSinceEpoch();
    // For measuring how long since something happened: a clock that only moves
    // forward, whatever the wall clock does. The virtual clock when it runs,
    // else the system's monotonic clock; its zero means nothing.
    static qint64 monotonicMSecs();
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
    // Moves the virtual clock forward and runs nothing, as when the process was
    // stopped meanwhile (a laptop's lid, a debugger, a machine too busy to run
    // it). What fell due waits for the next advance, which runs each piece once,
    // in order, as the event loop does on waking: a repeating timer fires once and
    // goes on an interval from then.
    static void stall(qint64 msecs);
    // Milliseconds until the next piece of delayed work, or -1 when none waits.
    static qint64 nextDueIn();

    // Stands in for the system's wall and monotonic clocks on real time, so a test
    // can set the wall clock back as a person does; empty functions give the
    // system's clocks back.
    static void setSystemClocks(std::function<qint64()> wall, std::function<qint64()> monotonic);

private:
    friend class MainQueue;
    friend class Timer;
    static int scheduleVirtual(qint64 delay, QObject *context, bool hasContext, std::function<void()> fn);
    static void cancelVirtual(int id);
};
