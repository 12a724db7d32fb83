/*
 * Converts a package's yuan price into whole Vek coins and derives a quantity's totals. One coin
 * count feeds every text, so the shown amount and the sent amount always agree.
 */
#include "PackageModel.h"

#include "BusinessModel.h"
#include "app/VekCurrency.h"

qint64 PackageModel::coinPrice(const QVariantMap &package)
{
    const QVariant price = package.value(Price);
    if (BusinessModel::isBlank(price))
        return 0;
    return VekCurrency::coinsOfYuan(BusinessModel::describe(price)).value_or(0);
}

PackageModel::Totals PackageModel::totals(qint64 unitCoins, qint64 quantity)
{
    Totals t;
    // If the product overflows, t.coins keeps its 0. A huge quantity then gives "0.0Vek币", "0.0元"
    // and "0".
    qint64 coins = 0;
    // A total no count of coins holds is no amount to ask for.
    if (!__builtin_mul_overflow(unitCoins, quantity, &coins))
        t.coins = coins;
    t.sumText = unitPriceText(t.coins);
    t.rmbString = VekCurrency::yuanTextOneDecimal(t.coins);
    t.rmbText = t.rmbString + QStringLiteral("元");
    t.vekString = QString::number(t.coins);
    return t;
}

QString PackageModel::unitPriceText(qint64 unitCoins)
{
    return QString::number(unitCoins) + QStringLiteral(".0Vek币");
}
