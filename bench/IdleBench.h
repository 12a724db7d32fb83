#pragma once

// What the idle benchmarks (bench_idle and its bare reference, bench_bare_idle)
// share: a screen left alone for some seconds of real time, and what it cost
// meanwhile, printed for bench/figures.py as one line
//
//     idle wakeups_per_s=W process_wakeups_per_s=P cpu_ms_per_s=C paints_per_s=L widget_paints_per_s=A
//
// W: the main thread's event loop coming back from waiting; P: every thread's
// voluntary context switches (each thread that sleeps is woken again); C: the
// main thread's CPU time (a back end answering on the same thread is idle at
// rest); L: paints of the one widget that changes; A: paints of every widget.

#include "BenchReport.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QEventLoop>
#include <QFile>
#include <QTimer>
#include <QWidget>
#include <cstdio>
#include <ctime>
#include <unistd.h>

namespace IdleBench {

using BenchReport::prepareEnvironment;

inline double threadCpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

// Every thread's voluntary context switches so far: each is a thread going to
// sleep, so each wakes it again later (the figure a power meter counts).
inline long processSwitches()
{
    long total = 0;
    const QDir tasks(QStringLiteral("/proc/self/task"));
    for (const QString &task : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile status(tasks.filePath(task + QStringLiteral("/status")));
        if (!status.open(QIODevice::ReadOnly))
            continue;
        for (const QByteArray &line : status.readAll().split('\n'))
            if (line.startsWith("voluntary_ctxt_switches:"))
                total += line.mid(24).trimmed().toLong();
    }
    return total;
}

class PaintCounter : public QObject
{
public:
    int paints = 0;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return QObject::eventFilter(watched, event);
    }
};

// Leaves the main thread's event loop alone for that many seconds, counting.
[[noreturn]] inline void measureAndLeave(QWidget *changing, int seconds)
{
    PaintCounter counter;
    changing->installEventFilter(&counter);
    PaintCounter all;
    QCoreApplication::instance()->installEventFilter(&all);
    int wakeups = 0;
    QObject::connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::awake,
                     [&wakeups] { ++wakeups; });
    QEventLoop loop;
    QTimer::singleShot(seconds * 1000, &loop, &QEventLoop::quit);
    const double cpuBefore = threadCpuMs();
    const long switchesBefore = processSwitches();
    loop.exec();
    const double cpu = threadCpuMs() - cpuBefore;
    const long switches = processSwitches() - switchesBefore;
    // Qt writes the figures with a dot, as figures.py reads them; the C library
    // would follow the desktop's number format once the application started.
    const auto figure = [](double value, int decimals) { return QByteArray::number(value, 'f', decimals); };
    std::printf("idle wakeups_per_s=%s process_wakeups_per_s=%s cpu_ms_per_s=%s paints_per_s=%s "
                "widget_paints_per_s=%s\n",
                figure(double(wakeups) / seconds, 3).constData(),
                figure(double(switches) / seconds, 3).constData(), figure(cpu / seconds, 4).constData(),
                figure(double(counter.paints) / seconds, 3).constData(),
                figure(double(all.paints) / seconds, 3).constData());
    std::fflush(stdout);
    _exit(0);
}

} // namespace IdleBench
