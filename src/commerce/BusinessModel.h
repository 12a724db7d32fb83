#pragma once

#include "platform/MapProjection.h"

#include <QString>
#include <QVariant>
#include <QVariantMap>

// The back end's merchant record and the rules every screen shows it by. The
// records stay the answer's dictionaries; this names their keys and turns their
// values into the texts the lists, the map and the merchant page show.
class BusinessModel
{
public:
    BusinessModel() = delete;

    static inline const QString Id = QStringLiteral("id");
    static inline const QString Name = QStringLiteral("name");
    static inline const QString Title = QStringLiteral("title");
    static inline const QString SmallPhoto = QStringLiteral("smallPhoto");
    static inline const QString Photo1 = QStringLiteral("photo1");
    static inline const QString Photo2 = QStringLiteral("photo2");
    static inline const QString Photo3 = QStringLiteral("photo3");
    static inline const QString Photo4 = QStringLiteral("photo4");
    static inline const QString MemberNum = QStringLiteral("memberNum");
    static inline const QString ActivityName = QStringLiteral("activityName");
    static inline const QString Distance = QStringLiteral("distance");
    static inline const QString Lat = QStringLiteral("lat");
    static inline const QString Lng = QStringLiteral("lng");
    static inline const QString HoursDate = QStringLiteral("hoursDate");
    static inline const QString Address = QStringLiteral("address");
    static inline const QString Phone = QStringLiteral("phone");
    static inline const QString Profile = QStringLiteral("profile");
    static inline const QString Discount = QStringLiteral("discount");
    static inline const QString Information = QStringLiteral("information");

    // A value written through "%@": text as it is, a number in its plain form,
    // a JSON null as "<null>", an absent value as "(null)".
    static QString describe(const QVariant &value);
    // Absent, null, blanks only or "<null>", whatever form the value arrived in.
    static bool isBlank(const QVariant &value);
    // The value read as a single-precision number, a text by its leading
    // number ("29.06" is 29.059999…, "abc" and null are 0).
    static float floatValue(const QVariant &value);
    // "%f" of that single-precision value: "29.06" travels as "29.059999".
    static QString sixDecimals(const QVariant &value);

    // Metres over 1000 in single precision: above 1 "%.1fkm", else the
    // received text and "m" (800 → "800m", 1000 → "1000m", 1550 → "1.5km").
    static QString distanceText(const QVariant &distance);
    // Blank → "", "0" or "1" → no discount, otherwise ×10 in single precision
    // printed to the even neighbour (0.85 → "本店商品一律8折优惠").
    static QString discountText(const QVariant &discount);
    // "关注人数：%@人", "0" standing in for a blank count.
    static QString followerText(const QVariant &memberNum);
    // "yyyy-MM-dd HH:mm:ss" of milliseconds since 1970 in the device's zone.
    static QString transforMillisecondToDateWith(qint64 milliseconds);
    // "%@ -- %@" of an activity's start and end.
    static QString activityTimeText(const QVariant &start, const QVariant &end);

    // A merchant without a null "lat" or "lng" has a position; each read in
    // single precision.
    static bool hasPosition(const QVariantMap &merchant);
    static MapCoordinate position(const QVariantMap &merchant);
};
