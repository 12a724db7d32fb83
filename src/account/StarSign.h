#pragma once

#include <QString>

// The star sign of a birthday, as the profile pages and the profile editor show it.
class StarSign
{
public:
    // The two-character sign of a month (1 to 12) and day, or one of the date
    // errors "错误日期格式!" (month or day out of range), "错误日期格式!!"
    // (30 or 31 February) and "错误日期格式!!!" (31st of a 30-day month).
    // *isSign tells the two apart, since screens keep their sign on an error.
    static QString getAstroWithMonth(int month, int day, bool *isSign = nullptr);
};
