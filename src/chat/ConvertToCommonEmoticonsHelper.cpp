/*
 * Swaps each emoji of the shared table for its text code, or back, with one pass over the text per
 * pair, so earlier pairs are replaced first.
 */
#include "ConvertToCommonEmoticonsHelper.h"

#include "Emoji.h"
#include "EmojiEmoticons.h"

QString ConvertToCommonEmoticonsHelper::convertToCommonEmoticons(const QString &text)
{
    QString out = text;
    for (const EmojiEmoticons::Pair &p : EmojiEmoticons::table())
        out.replace(Emoji::emojiWithCode(p.codePoint), QLatin1String(p.code), Qt::CaseSensitive);
    return out;
}

QString ConvertToCommonEmoticonsHelper::convertToSystemEmoticons(const QString &text)
{
    QString out = text;
    for (const EmojiEmoticons::Pair &p : EmojiEmoticons::table())
        out.replace(QLatin1String(p.code), Emoji::emojiWithCode(p.codePoint), Qt::CaseSensitive);
    return out;
}
