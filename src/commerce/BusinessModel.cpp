/*
 * Implements the merchant field rules. Values become text through describe, which mirrors "%@"
 * formatting, and numbers pass through the single-precision floatValue. So distances, discounts
 * and coordinates come out as that float reading gives them.
 */
#include "BusinessModel.h"

#include "app/BaseInfo.h"
#include "platform/DateFormatter.h"
#include "platform/DecimalText.h"
#include "platform/LooseValue.h"

bool BusinessModel::isBlank(const QVariant &value)
{
    // Checked twice, on the raw value and on its described text, so a value is judged the same
    // whatever form it arrived in.
    return BaseInfo::isBlankString(value) || BaseInfo::isBlankString(describe(value));
}

QString BusinessModel::describe(const QVariant &value)
{
    // An invalid QVariant, such as a key missing from the record, is told apart from a present
    // JSON null.
    if (!value.isValid())
        return QStringLiteral("(null)");
    if (LooseValue::isNull(value))
        return QStringLiteral("<null>");
    return LooseValue::text(value);
}

float BusinessModel::floatValue(const QVariant &value)
{
    // Narrowing to float is what turns "29.06" into 29.059999…
    return float(LooseValue::real(value));
}

QString BusinessModel::sixDecimals(const QVariant &value)
{
    return DecimalText::fixed(double(floatValue(value)), 6);
}

QString BusinessModel::distanceText(const QVariant &distance)
{
    const float metres = floatValue(distance);
    // The test is strictly above 1, so 1000 m is exactly 1 km and falls to the metres branch. That
    // branch prints the received text rather than the float, so "800" shows as "800m".
    const float km = metres / 1000.0f;
    if (km > 1.0f)
        return (DecimalText::fixed(double(km), 1) + QStringLiteral("km"));
    return describe(distance) + QStringLiteral("m");
}

QString BusinessModel::discountText(const QVariant &discount)
{
    const QString t = describe(discount);
    if (isBlank(discount))
        return QString();
    // The comparison is on the exact text, so "0.0" or "1.00" go on to the percentage branch;
    // "0.0" gives tenths 0 and "一律0折".
    if (t == QStringLiteral("0") || t == QStringLiteral("1"))
        return QStringLiteral("本店商品无折扣优惠");
    const float tenths = floatValue(discount) * 10.0f;
    // "%.f" rounds a half to the even neighbour: 8.5 prints 8, 9.5 prints 10.
    return QStringLiteral("本店商品一律%1折优惠").arg(DecimalText::fixed(double(tenths), 0));
}

QString BusinessModel::followerText(const QVariant &memberNum)
{
    return QStringLiteral("关注人数：%1人")
        .arg(isBlank(memberNum) ? QStringLiteral("0") : describe(memberNum));
}

QString BusinessModel::transforMillisecondToDateWith(qint64 milliseconds)
{
    return DateFormatter(QStringLiteral("yyyy-MM-dd HH:mm:ss"))
        .stringFromDate(QDateTime::fromSecsSinceEpoch(milliseconds / 1000));
}

QString BusinessModel::activityTimeText(const QVariant &start, const QVariant &end)
{
    return QStringLiteral("%1 -- %2")
        .arg(transforMillisecondToDateWith(LooseValue::integer(start)),
             transforMillisecondToDateWith(LooseValue::integer(end)));
}

bool BusinessModel::hasPosition(const QVariantMap &merchant)
{
    const QVariant lat = merchant.value(Lat);
    const QVariant lng = merchant.value(Lng);
    // A position needs both coordinates to be non-null.
    return !LooseValue::isNull(lat) && !LooseValue::isNull(lng);
}

MapCoordinate BusinessModel::position(const QVariantMap &merchant)
{
    return {double(floatValue(merchant.value(Lat))), double(floatValue(merchant.value(Lng)))};
}
