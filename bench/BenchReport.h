#pragma once

// What every benchmark process shares: how it starts, and how it leaves when
// it cannot measure. A start-up benchmark prints at its measured moment, for
// bench/figures.py, one line "frame ms=<since main> peak_kib=<peak resident
// memory>", then it leaves at once (teardown is no part of a start).

#include <QByteArray>
#include <QElapsedTimer>
#include <QFile>
#include <cstdio>
#include <unistd.h>

namespace BenchReport {

// Headless unless a display is named.
inline void prepareEnvironment()
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY") &&
        qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
}

// The process's peak resident memory so far (VmHWM), in KiB; 0 when unknown.
inline long peakKib()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toLong();
    return 0;
}

[[noreturn]] inline void frameAndLeave(const QElapsedTimer &sinceMain)
{
    // Qt writes the figure with a dot, as figures.py reads it; the C library
    // would follow the desktop's number format once the application started.
    const QByteArray ms = QByteArray::number(double(sinceMain.nsecsElapsed()) / 1e6, 'f', 3);
    std::printf("frame ms=%s peak_kib=%ld\n", ms.constData(), peakKib());
    std::fflush(stdout);
    _exit(0);
}

[[noreturn]] inline void failAndLeave(const char *why)
{
    std::printf("failed %s\n", why);
    std::fflush(stdout);
    _exit(1);
}

} // namespace BenchReport
