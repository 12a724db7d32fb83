/*
 * Turns Chinese text into Latin letters by encoding it as GB 18030 and walking the bytes. Single
 * bytes pass as ASCII, two-byte GB2312 characters become a row-cell code that is looked up in the
 * syllable tables, and other sequences are skipped whole. The filing letter reads the first UTF-16
 * unit directly against a table of initials.
 */
#include "ChineseToPinyin.h"

#include "ChineseToPinyinTables.h"

#include <QByteArray>
#include <algorithm>
#include <cerrno>
#include <iconv.h>

namespace {
// The text in GB 18030, through the C library's converter.
QByteArray toGb18030(const QString &text)
{
    QByteArray utf8 = text.toUtf8();
    iconv_t cd = iconv_open("GB18030", "UTF-8");
    if (cd == iconv_t(-1))
        return {};
    // Each UTF-8 character is at least one byte and gives at most four GB 18030 bytes, so four
    // times the input always fits.
    QByteArray out(utf8.size() * 4 + 4, Qt::Uninitialized);
    char *in = utf8.data();
    size_t inLeft = size_t(utf8.size());
    char *dst = out.data();
    size_t outLeft = size_t(out.size());
    // A call that succeeds has converted everything left; any other error ends the loop, and only
    // the bytes written so far are kept.
    while (inLeft > 0) {
        if (iconv(cd, &in, &inLeft, &dst, &outLeft) != size_t(-1))
            break;
        if (errno != EILSEQ && errno != EINVAL)
            break;
        // A sequence the converter refuses (a lone surrogate) adds nothing.
        ++in;
        --inLeft;
    }
    iconv_close(cd);
    out.truncate(int(dst - out.data()));
    return out;
}

bool isLead(unsigned char b)
{
    return b >= 0x81 && b <= 0xFE;
}
} // namespace

QString ChineseToPinyin::pinyinSyllableForCode(int code)
{
    using namespace PinyinTables;
    // Rows 16 to 55: the runs must be ordered by first code, so upper_bound finds the first run
    // starting after the code, and only the run before it can hold it; a code between runs gives
    // empty.
    if (code >= 1601 && code <= 5589) {
        const Run *end = kLevel1 + kLevel1Count;
        const Run *run =
            std::upper_bound(kLevel1, end, code, [](int c, const Run &r) { return c < r.first; });
        if (run != kLevel1) {
            --run;
            if (code <= run->last)
                return QString::fromLatin1(kSyllables[run->syllable]);
        }
        return QString(QLatin1String(""));
    }
    // Rows 56 to 87 have one table entry per code, counted from 5601.
    if (code >= 5601 && code <= 8794)
        return QString::fromLatin1(kSyllables[kLevel2[code - 5601]]);
    return QString(QLatin1String(""));
}

QString ChineseToPinyin::pinyinFromChineseString(const QString &text)
{
    if (text.isEmpty())
        return QString();
    const QByteArray bytes = toGb18030(text);
    const auto *b = reinterpret_cast<const unsigned char *>(bytes.constData());
    const qsizetype n = bytes.size();
    QString result(QLatin1String(""));
    qsizetype i = 0;
    while (i < n) {
        const unsigned char c = b[i];
        if (c < 0x80) {
            // Bytes 0x60 to 0x7F move down by 0x20, so 'a' (0x61) becomes 'A' (0x41).
            result.append(QLatin1Char(char(c >= 0x60 ? c - 0x20 : c)));
            ++i;
            continue;
        }
        // A whole GB 18030 sequence is taken at once, so no byte of a character
        // outside GB2312 is read as the start of another.
        if (isLead(c) && i + 3 < n && b[i + 1] >= 0x30 && b[i + 1] <= 0x39 && isLead(b[i + 2]) &&
            b[i + 3] >= 0x30 && b[i + 3] <= 0x39) {
            i += 4;
            continue;
        }
        if (isLead(c) && i + 1 < n && b[i + 1] >= 0x40 && b[i + 1] != 0x7F && b[i + 1] != 0xFF) {
            // Only bytes from 0xA1 up form a row-cell code: 0xB0 0xA1 gives 16 * 100 + 1 = 1601.
            // Other two-byte characters add nothing.
            if (c >= 0xA1 && b[i + 1] >= 0xA1)
                result.append(pinyinSyllableForCode((c - 0xA0) * 100 + (b[i + 1] - 0xA0)));
            i += 2;
            continue;
        }
        ++i;
    }
    return result;
}

QString ChineseToPinyin::sortSectionTitle(const QString &text)
{
    if (text.isEmpty())
        return QStringLiteral("#");
    const char16_t c = text.at(0).unicode();
    if (c >= u'A' && c <= u'Z')
        return QString(QChar(c));
    if (c >= u'a' && c <= u'z')
        return QString(QChar(c - 0x20));
    // A character from U+4E00 to U+9FA5 is filed under its table initial, capitalized; a table
    // entry that is not a lower-case letter gives "#".
    if (c >= 0x4E00 && c <= 0x9FA5) {
        const char letter = PinyinTables::kInitials[c - 0x4E00];
        if (letter >= 'a' && letter <= 'z')
            return QString(QLatin1Char(char(letter - 0x20)));
    }
    return QStringLiteral("#");
}
