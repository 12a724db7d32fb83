// The pinyin reading of member names (the black list's sections): any text a
// back end sends as a nickname, valid or not, reads without harm, and its
// initial is one character (or one pair outside the basic plane), never empty.

#include "platform/Pinyin.h"

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <cstdlib>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // The bytes as UTF-8 (what an answer decodes to) and as raw UTF-16 (lone
    // surrogates and all, which no decoder would hand over but a string may hold).
    const QString decoded = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    QString raw(qsizetype(size / 2), Qt::Uninitialized);
    if (!raw.isEmpty())
        std::memcpy(raw.data(), data, size_t(raw.size()) * 2);
    for (const QString &name : {decoded, raw}) {
        const QString latin = Pinyin::latin(name);
        (void)latin;
        const QString initial = Pinyin::initialOf(name);
        if (initial.isEmpty() || initial.size() > 2)
            std::abort();
        if (initial.size() == 2 && !(initial.at(0).isHighSurrogate() && initial.at(1).isLowSurrogate()))
            std::abort(); // two units are one character outside the basic plane, never two characters
    }
    return 0;
}
