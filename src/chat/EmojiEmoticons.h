#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// The 35 faces of the chat and the text codes they travel as, in keyboard order.
class EmojiEmoticons
{
public:
    EmojiEmoticons() = delete;

    struct Pair
    {
        int codePoint;
        const char *code;
    };
    static const QList<Pair> &table();
    // The faces, built afresh on each call.
    static QStringList allEmoticons();
};
