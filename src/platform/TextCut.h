#pragma once

#include <QString>

// Where a text may be cut. A limit on what a person types keeps counting what
// it always counted (UTF-16 code units, mostly), but a text is only ever cut
// between whole characters as a person sees them (grapheme clusters): never
// inside a surrogate pair, an emoji with its skin tone or its joiners, a flag,
// or a letter with its combining marks. Half a character would be stored and
// sent as a broken one.
namespace TextCut {

// The longest start of text that holds at most `units` code units and ends
// between two whole characters: the text itself when it is short enough.
QString left(const QString &text, qsizetype units);

// The text without its last whole character (empty stays empty).
QString withoutLast(const QString &text);

} // namespace TextCut
