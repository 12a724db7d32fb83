#pragma once

#include <QString>

// Names read in Latin letters: Chinese characters as pinyin without tone
// marks, accented letters without their accents. Lists of members sort and
// group by what this gives.
class Pinyin
{
public:
    // The whole text read in Latin letters; the text itself when the
    // conversion is not available.
    static QString latin(const QString &text);
    // The upper-case first letter of the Latin reading (a character outside the
    // basic plane whole); "#" for a text with nothing to read.
    static QString initialOf(const QString &text);
};
