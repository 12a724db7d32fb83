#include "LocaleClock.h"

#include <QHash>
#include <QLocale>
#include <memory>
#include <unicode/dtptngen.h>
#include <unicode/locid.h>

namespace {
bool asksFor24Hours(const QByteArray &name)
{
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
} // namespace

bool LocaleClock::uses24HourClock()
{
    // Making the locale's pattern generator costs half a millisecond, and every
    // time shown in a list asks: each locale is asked once.
    thread_local QHash<QString, bool> answers;
    const QString name = QLocale().name();
    auto it = answers.constFind(name);
    if (it == answers.constEnd())
        it = answers.insert(name, asksFor24Hours(name.toUtf8()));
    return *it;
}
