/*
 * Gives the app one source of wall, monotonic and zone-adjusted time, and on the virtual clock a
 * queue of delayed work keyed by id. Timer and MainQueue schedule and cancel through the private
 * entries; advance() runs due entries one at a time, earliest first, with queued events flushed
 * between them, and stall() moves time without running anything.
 */
#include "Clock.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <map>

namespace {

struct VirtualEntry
{
    qint64 due;
    // Scheduling order, which breaks ties between entries due at the same moment: of two due at
    // 100, seq 1 runs before seq 2.
    int seq;
    QPointer<QObject> context;
    // Tells an entry with no context apart from one whose context has since been destroyed; only
    // the latter is skipped.
    bool hasContext;
    std::function<void()> fn;
};

struct ClockState
{
    bool isVirtual = false;
    qint64 virtualNow = 0;
    int nextId = 1;
    int nextSeq = 1;
    std::map<int, VirtualEntry> entries;
    QTimeZone zone = QTimeZone::systemTimeZone();
    // Overrides of the system clocks, consulted only on real time; empty means the system's own.
    std::function<qint64()> wall;
    std::function<qint64()> monotonic;
};

ClockState &state()
{
    static ClockState s;
    return s;
}

} // namespace

qint64 Clock::currentMSecsSinceEpoch()
{
    const ClockState &s = state();
    if (s.isVirtual)
        return s.virtualNow;
    return s.wall ? s.wall() : QDateTime::currentMSecsSinceEpoch();
}

qint64 Clock::monotonicMSecs()
{
    const ClockState &s = state();
    if (s.isVirtual)
        return s.virtualNow;
    if (s.monotonic)
        return s.monotonic();
    QElapsedTimer now;
    now.start();
    // A timer started now reports the monotonic clock's current reading as its reference.
    return now.msecsSinceReference();
}

void Clock::setSystemClocks(std::function<qint64()> wall, std::function<qint64()> monotonic)
{
    state().wall = std::move(wall);
    state().monotonic = std::move(monotonic);
}

QDateTime Clock::now()
{
    return QDateTime::fromMSecsSinceEpoch(currentMSecsSinceEpoch(), state().zone);
}

QTimeZone Clock::timeZone()
{
    return state().zone;
}

void Clock::setTimeZone(const QTimeZone &zone)
{
    state().zone = zone.isValid() ? zone : QTimeZone::systemTimeZone();
}

bool Clock::isVirtual()
{
    return state().isVirtual;
}

void Clock::useVirtualTime(qint64 startMSecs)
{
    auto &s = state();
    s.isVirtual = true;
    s.virtualNow = startMSecs;
    // Entries from an earlier virtual run are dropped, as they also are on switching back to real
    // time.
    s.entries.clear();
}

void Clock::useRealTime()
{
    auto &s = state();
    s.isVirtual = false;
    s.entries.clear();
}

int Clock::scheduleVirtual(qint64 delay, QObject *context, bool hasContext, std::function<void()> fn)
{
    auto &s = state();
    const int id = s.nextId++;
    // Due times are absolute virtual moments; a negative delay counts as zero, so a delay of -50
    // at 1000 is due at 1000.
    s.entries.emplace(id, VirtualEntry{s.virtualNow + qMax<qint64>(0, delay), s.nextSeq++, context,
                                       hasContext, std::move(fn)});
    return id;
}

void Clock::cancelVirtual(int id)
{
    state().entries.erase(id);
}

void Clock::stall(qint64 msecs)
{
    auto &s = state();
    if (s.isVirtual)
        s.virtualNow += qMax<qint64>(0, msecs);
}

qint64 Clock::nextDueIn()
{
    auto &s = state();
    qint64 best = -1;
    for (const auto &[id, e] : s.entries)
        if (best < 0 || e.due < best)
            best = e.due;
    // Relative to now and never negative: an entry due at 900 after a stall to 1000 reports 0.
    return best < 0 ? -1 : qMax<qint64>(0, best - s.virtualNow);
}

void Clock::advance(qint64 msecs)
{
    auto &s = state();
    if (!s.isVirtual)
        return;
    const qint64 target = s.virtualNow + qMax<qint64>(0, msecs);
    for (;;) {
        // Queued (zero-delay) work posted by the previous step runs before time moves on.
        QCoreApplication::sendPostedEvents();
        auto best = s.entries.end();
        for (auto it = s.entries.begin(); it != s.entries.end(); ++it) {
            // Entries past the target wait. The scan repeats after each run, so new work is picked
            // up only if due by the target: from 0, advance(500) runs an entry at 200 whose
            // follow-up of 400 more lands at 600 and waits.
            if (it->second.due > target)
                continue;
            if (best == s.entries.end() || it->second.due < best->second.due ||
                (it->second.due == best->second.due && it->second.seq < best->second.seq))
                best = it;
        }
        if (best == s.entries.end())
            break;
        // Taken out and erased before it runs, so the work may schedule or cancel entries without
        // disturbing this one.
        VirtualEntry entry = std::move(best->second);
        s.entries.erase(best);
        // Time never goes back: after stall() moved it past an entry's due time, the entry runs at
        // the current moment.
        s.virtualNow = qMax(s.virtualNow, entry.due);
        if (entry.hasContext && !entry.context)
            continue;
        if (entry.fn)
            entry.fn();
    }
    // The clock ends on the target even when the last entry fell earlier, and events queued by the
    // last run are delivered.
    s.virtualNow = target;
    QCoreApplication::sendPostedEvents();
}
