/*
 * Checks that a whole text is made only of CJK ideographs, using a pattern match.
 */
#include "Valid.h"

#include "TextPatterns.h"

bool isChinese(const QString &text)
{
    return matchesWholeText(QStringLiteral("(^[\\x{4e00}-\\x{9fa5}]+$)"), text);
}
