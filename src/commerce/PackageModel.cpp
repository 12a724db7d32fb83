#include "PackageModel.h"

#include "BusinessModel.h"

#include <cmath>

namespace {

// Whole coins of a single-precision amount, cut toward zero; an amount no
// whole number can hold (a price of 1e30, not a number) reads as none.
qint64 wholeCoins(float coins)
{
    if (!std::isfinite(coins) || std::fabs(coins) >= 9.0e15f)
        return 0;
    return qint64(coins);
}

} // namespace

float PackageModel::price(const QVariantMap &package)
{
    return BusinessModel::floatValue(package.value(Price));
}

qint64 PackageModel::coinPrice(const QVariantMap &package)
{
    return wholeCoins(price(package) * kCoinsPerYuan);
}

PackageModel::Totals PackageModel::totals(float price, qint64 quantity)
{
    Totals t;
    const float q = float(quantity);
    t.yuan = q * price;
    t.coins = t.yuan * kCoinsPerYuan;
    t.sumText = (BusinessModel::cformat("%.1f", double(t.coins)) + QStringLiteral("Vek币"));
    t.rmbText = (BusinessModel::cformat("%.1f", double(t.yuan)) + QStringLiteral("元"));
    t.vekString = QString::number(wholeCoins(t.coins));
    t.rmbString = BusinessModel::cformat("%.1f", double(t.yuan));
    return t;
}

QString PackageModel::unitPriceText(float price)
{
    return (BusinessModel::cformat("%.1f", double(price * kCoinsPerYuan)) + QStringLiteral("Vek币"));
}
