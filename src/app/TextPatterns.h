#pragma once

#include <QRegularExpression>
#include <QString>

// The checks on texts compile each pattern once per thread and keep it.
const QRegularExpression &
cachedRegex(const QString &pattern,
            QRegularExpression::PatternOptions options = QRegularExpression::NoPatternOption);

// True when the pattern covers the whole text; a trailing line break is not
// forgiven the way a bare "$" would forgive it.
bool matchesWholeText(const QString &pattern, const QString &text,
                      QRegularExpression::PatternOptions options = QRegularExpression::NoPatternOption);
