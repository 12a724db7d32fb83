/*
 * Keeps one compiled regular expression per pattern and option set in a per-thread hash, so
 * repeated checks skip compiling. matchesWholeText wraps the pattern with anchoredPattern before
 * the lookup.
 */
#include "TextPatterns.h"

#include <QHash>
#include <utility>

const QRegularExpression &cachedRegex(const QString &pattern, QRegularExpression::PatternOptions options)
{
    thread_local QHash<std::pair<QString, int>, QRegularExpression> cache;
    const auto key = std::make_pair(pattern, int(options));
    auto it = cache.find(key);
    if (it == cache.end())
        it = cache.insert(key, QRegularExpression(pattern, options));
    return it.value();
}

bool matchesWholeText(const QString &pattern, const QString &text, QRegularExpression::PatternOptions options)
{
    return cachedRegex(QRegularExpression::anchoredPattern(pattern), options).match(text).hasMatch();
}
