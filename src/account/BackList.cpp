#include "BackList.h"

#include "AccountForm.h"

#include <unicode/translit.h>
#include <unicode/unistr.h>

#include <memory>

namespace {

// Made once: building a transliterator parses its rules, which is slow.
icu::Transliterator *pinyinTransform()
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

BackList BackList::modelObjectWithDictionary(const QVariantMap &dict)
{
    return initWithDictionary(dict);
}

BackList BackList::initWithDictionary(const QVariantMap &dict)
{
    BackList row;
    row.name = answerText(dict.value(QStringLiteral("name")));
    row.pinyinName = initialOfName(row.name);
    return row;
}

QString BackList::initialOfName(const QString &name)
{
    QString latin = name;
    if (icu::Transliterator *t = pinyinTransform()) {
        icu::UnicodeString text(reinterpret_cast<const char16_t *>(latin.utf16()), int32_t(latin.size()));
        t->transliterate(text);
        latin = QString(reinterpret_cast<const QChar *>(text.getBuffer()), text.length());
    }
    latin = latin.toUpper();
    if (latin.isEmpty())
        return QStringLiteral("#");
    return latin.left(latin.at(0).isHighSurrogate() && latin.size() > 1 ? 2 : 1);
}
