#pragma once

#include <QString>

// A number written with a fixed count of decimals exactly as the C library's
// "%.*f" writes it in the "C" locale: rounded from the number's binary value,
// a half going to the even neighbour ("%.f" of 8.5 is "8"), and the point a
// dot whatever the desktop's number format. The back end reads positions
// written so, and the phone shows its distances so; the C library itself
// follows the desktop's LC_NUMERIC once the application has started.
class DecimalText
{
public:
    DecimalText() = delete;

    // "%.*f" of value with that many places (at most kMaxPlaces).
    static QString fixed(double value, int places);

    static constexpr int kMaxPlaces = 60;
};
