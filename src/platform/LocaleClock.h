#pragma once

// Whether the device's locale writes the time of day on a 24-hour clock: the
// hour pattern the locale prefers (its skeleton "j") has no am/pm marker. A
// locale without a preference counts as a 12-hour one. The locale is the
// application's default QLocale, which tests set.
class LocaleClock
{
public:
    LocaleClock() = delete;
    static bool uses24HourClock();
};
