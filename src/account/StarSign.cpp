#include "StarSign.h"

QString StarSign::getAstroWithMonth(int month, int day, bool *isSign)
{
    if (isSign)
        *isSign = false;
    if (month < 1 || month > 12 || day < 1 || day > 31)
        return QStringLiteral("错误日期格式!");
    if (month == 2 && day > 29)
        return QStringLiteral("错误日期格式!!");
    if ((month == 4 || month == 6 || month == 9 || month == 11) && day == 31)
        return QStringLiteral("错误日期格式!!!");

    // Each sign starts on day (digit + 19) of its month; before that the
    // previous month's sign holds. The sign list wraps with 魔羯 at both ends.
    static const QString cutoffDigits = QStringLiteral("102123444543");
    static const QString signs = QStringLiteral("魔羯水瓶双鱼白羊金牛双子巨蟹狮子处女天秤天蝎射手魔羯");
    const int cutoff = cutoffDigits.at(month - 1).digitValue() + 19;
    const int index = day >= cutoff ? month : month - 1;
    if (isSign)
        *isSign = true;
    return signs.mid(2 * index, 2);
}
