#include "Log.h"

#include <QLoggingCategory>
#include <cstdio>

namespace {
Log::Sink &sink()
{
    static Log::Sink s;
    return s;
}
} // namespace

void Log::line(const QLoggingCategory &category, const QString &text)
{
    // Info, not debug: a system-wide "*.debug=false" must not silence the app.
    if (!category.isInfoEnabled())
        return;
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
