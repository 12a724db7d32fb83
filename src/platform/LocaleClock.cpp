#include "LocaleClock.h"

#include <QLocale>
#include <memory>
#include <unicode/dtptngen.h>
#include <unicode/locid.h>

bool LocaleClock::uses24HourClock()
{
    const QByteArray name = QLocale().name().toUtf8();
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::DateTimePatternGenerator> generator(
        icu::DateTimePatternGenerator::createInstance(icu::Locale(name.constData()), status));
    if (U_FAILURE(status) || !generator)
        return false;
    const icu::UnicodeString pattern = generator->getBestPattern(icu::UnicodeString(u"j"), status);
    if (U_FAILURE(status) || pattern.isEmpty())
        return false;
    // Quoted literal text is no marker.
    bool quoted = false;
    for (int32_t i = 0; i < pattern.length(); ++i) {
        const char16_t c = pattern.charAt(i);
        if (c == u'\'')
            quoted = !quoted;
        else if (!quoted && (c == u'a' || c == u'b' || c == u'B'))
            return false;
    }
    return true;
}
