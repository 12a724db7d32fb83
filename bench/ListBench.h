#pragma once

// What the list benchmarks (bench_lists and its bare reference,
// bench_bare_list) share: how they start and what they print for
// bench/figures.py, one line, after which the process leaves at once (taking
// a list of ten thousand rows down is no part of any figure).

#include "BenchReport.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QList>
#include <QWheelEvent>
#include <QWindow>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <unistd.h>

namespace ListBench {

using BenchReport::prepareEnvironment;

// The process's resident memory now (VmRSS), in KiB; 0 when unknown.
inline long residentKib()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLong();
    return 0;
}

[[noreturn]] inline void report(const char *unit, double value)
{
    // With a dot whatever the desktop's number format, as figures.py reads it.
    std::printf("list %s=%s\n", unit, QByteArray::number(value, 'f', 4).constData());
    std::fflush(stdout);
    _exit(0);
}

inline double msSince(const QElapsedTimer &t)
{
    return double(t.nsecsElapsed()) / 1e6;
}

// The median of fifteen wheel notches, down and up by turns, at a point of the
// window: each from the event to the list drawn again (`settle`). `offset`
// reads where the list stands, so a notch that moves nothing fails the run.
inline double medianWheelNotchMs(QWindow *window, QPoint at, const std::function<int()> &offset,
                                 const std::function<void()> &settle)
{
    constexpr int kWheelNotches = 15;
    QList<double> notches;
    for (int i = 0; i < kWheelNotches; ++i) {
        const int delta = i % 2 ? 120 : -120;
        const int before = offset();
        QWheelEvent e(QPointF(at), QPointF(window->mapToGlobal(at)), QPoint(), QPoint(0, delta), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
        QElapsedTimer t;
        t.start();
        QCoreApplication::sendEvent(window, &e);
        settle();
        notches << msSince(t);
        if (offset() == before)
            BenchReport::failAndLeave("the wheel did not move the list");
    }
    std::sort(notches.begin(), notches.end());
    return notches.at(notches.size() / 2);
}

} // namespace ListBench
