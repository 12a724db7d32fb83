#pragma once

#include <QString>

// Latin letters for Chinese text, for sorting and indexing lists by name:
// the toneless pinyin in capitals, and the letter a text is filed under.
class ChineseToPinyin
{
public:
    ChineseToPinyin() = delete;

    // Null for a null or empty text. ASCII passes (lower-case letters become
    // capitals); a GB2312 character gives its syllable; anything else adds
    // nothing.
    static QString pinyinFromChineseString(const QString &text);
    // "A" to "Z" or "#".
    static QString sortSectionTitle(const QString &text);
    // The syllable of a GB2312 row-cell code (row * 100 + cell), empty when none.
    static QString pinyinSyllableForCode(int code);
};
