#include "Log.h"

#include <cstdio>

namespace {
Log::Sink &sink()
{
    static Log::Sink s;
    return s;
}
} // namespace

void Log::line(const QString &text)
{
    if (sink()) {
        sink()(text);
        return;
    }
    const QByteArray bytes = text.toUtf8();
    std::fprintf(stderr, "%s\n", bytes.constData());
}

void Log::setSink(Sink s)
{
    sink() = std::move(s);
}
