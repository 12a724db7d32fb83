#pragma once

// What the list benchmarks (bench_lists and its bare reference,
// bench_bare_list) share: how they start and what they print for
// bench/figures.py, one line, after which the process leaves at once (taking
// a list of ten thousand rows down is no part of any figure).

#include <QByteArray>
#include <QFile>
#include <cstdio>
#include <unistd.h>

namespace ListBench {

// Headless unless a display is named.
inline void prepareEnvironment()
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY") &&
        qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
}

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
    std::printf("list %s=%.4f\n", unit, value);
    std::fflush(stdout);
    _exit(0);
}

[[noreturn]] inline void fail(const char *why)
{
    std::printf("failed %s\n", why);
    std::fflush(stdout);
    _exit(1);
}

} // namespace ListBench
