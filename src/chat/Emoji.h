#pragma once

#include <QString>
#include <QStringList>

// Emoji strings by code point, and the faces the chat keyboard offers.
class Emoji
{
public:
    Emoji() = delete;
    // One character from its code point, made from its four-byte UTF-8 form:
    // serves U+10000 to U+3FFFF, which holds every face of the chat.
    static QString emojiWithCode(int code);
    // A new list of the faces of EmojiEmoticons::allEmoticons().
    static QStringList allEmoji();
};
