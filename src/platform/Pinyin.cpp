#include "Pinyin.h"

#include <unicode/translit.h>
#include <unicode/unistr.h>

#include <memory>

namespace {

// Made once: building a transliterator parses its rules, which is slow.
icu::Transliterator *latinTransform()
{
    static std::unique_ptr<icu::Transliterator> transform = [] {
        UErrorCode status = U_ZERO_ERROR;
        std::unique_ptr<icu::Transliterator> t(icu::Transliterator::createInstance(
            icu::UnicodeString::fromUTF8("Han-Latin; NFD; [:Nonspacing Mark:] Remove; NFC"), UTRANS_FORWARD,
            status));
        if (U_FAILURE(status))
            t.reset();
        return t;
    }();
    return transform.get();
}

} // namespace

QString Pinyin::latin(const QString &text)
{
    icu::Transliterator *t = latinTransform();
    if (!t || text.isEmpty())
        return text;
    icu::UnicodeString unicode(reinterpret_cast<const char16_t *>(text.utf16()), int32_t(text.size()));
    t->transliterate(unicode);
    return QString(reinterpret_cast<const QChar *>(unicode.getBuffer()), unicode.length());
}

QString Pinyin::initialOf(const QString &text)
{
    // The first few characters decide the initial; a long nickname is not read
    // whole for one letter.
    const QString upper = latin(text.left(16)).toUpper();
    if (upper.isEmpty())
        return QStringLiteral("#");
    const bool pair = upper.size() > 1 && upper.at(0).isHighSurrogate() && upper.at(1).isLowSurrogate();
    return upper.left(pair ? 2 : 1);
}
