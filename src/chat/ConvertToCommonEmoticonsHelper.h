#pragma once

#include <QString>

// Chat text leaves the device with its faces written as text codes ("[):]")
// and is shown with the faces themselves. Each pair of the table is replaced
// everywhere, in table order, by plain character comparison.
class ConvertToCommonEmoticonsHelper
{
public:
    ConvertToCommonEmoticonsHelper() = delete;
    static QString convertToCommonEmoticons(const QString &text);
    static QString convertToSystemEmoticons(const QString &text);
};
