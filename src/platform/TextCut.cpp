/*
 * Cuts text only at grapheme boundaries found by QTextBoundaryFinder. left keeps the longest
 * prefix within the unit limit and steps back from inside a character; withoutLast drops the final
 * character.
 */
#include "TextCut.h"

#include <QTextBoundaryFinder>

namespace TextCut {

QString left(const QString &text, qsizetype units)
{
    if (units >= text.size())
        return text;
    if (units <= 0)
        return QString();
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    finder.setPosition(units);
    // A position inside a character goes back to where that character begins.
    const qsizetype at = finder.isAtBoundary() ? units : finder.toPreviousBoundary();
    return text.left(qMax<qsizetype>(0, at));
}

QString withoutLast(const QString &text)
{
    if (text.isEmpty())
        return text;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    finder.toEnd();
    const qsizetype last = finder.toPreviousBoundary();
    return text.left(qMax<qsizetype>(0, last));
}

} // namespace TextCut
