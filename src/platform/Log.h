#pragma once

#include <QString>
#include <functional>

// Plain console lines without levels. Callers never pass passwords, SMS codes,
// keys, signatures or tokens; tests capture the lines to prove it.
class Log
{
public:
    static void line(const QString &text);
    using Sink = std::function<void(const QString &)>;
    // Replaces where lines go (tests collect them); an empty sink restores stderr.
    static void setSink(Sink sink);
};
