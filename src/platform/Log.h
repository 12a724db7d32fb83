#pragma once

#include <QString>
#include <functional>

class QLoggingCategory;

// Plain console lines without levels. Callers never pass passwords, SMS codes,
// keys, signatures or tokens; tests capture the lines to prove it.
// Every line belongs to its layer's category (PlatformLog.h, net/NetLog.h ...):
// a QT_LOGGING_RULES rule that turns a category off drops its lines, otherwise
// the line goes out exactly as given, without the category's name.
class Log
{
public:
    static void line(const QLoggingCategory &category, const QString &text);
    using Sink = std::function<void(const QString &)>;
    // Replaces where lines go (tests collect them); an empty sink restores stderr.
    static void setSink(Sink sink);
};
