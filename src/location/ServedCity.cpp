/*
 * Maps place names onto the served cities by trying each served name in list order, then gives the
 * name a trailing 市.
 */
#include "ServedCity.h"

#include "app/ZTString.h"

namespace ServedCity {

const QStringList &names()
{
    static const QStringList list = {QStringLiteral("金华"), QStringLiteral("义乌"), QStringLiteral("丽水"),
                                     QStringLiteral("衢州")};
    return list;
}

QString matchingName(const QString &placeName)
{
    for (const QString &name : names())
        if (isContainsString(placeName, name))
            return name;
    return QString();
}

QString withCitySuffix(const QString &placeName)
{
    return placeName.endsWith(QStringLiteral("市")) ? placeName : placeName + QStringLiteral("市");
}

QString resolve(const QString &placeName)
{
    // The suffix goes on placeName as given, not on the matched served name.
    return matchingName(placeName).isNull() ? QString() : withCitySuffix(placeName);
}

QString defaultCity()
{
    return QStringLiteral("金华市");
}

} // namespace ServedCity
