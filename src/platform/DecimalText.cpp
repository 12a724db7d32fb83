/*
 * Writes the double with the clamped count of decimals through std::to_chars, which never reads
 * the locale, into a stack buffer.
 */
#include "DecimalText.h"

#include <charconv>

QString DecimalText::fixed(double value, int places)
{
    // The largest double has 309 digits before the point.
    char buffer[320 + kMaxPlaces];
    // Places outside 0 to kMaxPlaces are clamped, so -1 gives no decimals and 99 gives 60.
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed,
                                            qBound(0, places, kMaxPlaces));
    if (error != std::errc())
        return QString();
    return QString::fromLatin1(buffer, end - buffer);
}
