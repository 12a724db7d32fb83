#pragma once

#include <QString>
#include <QVariantMap>

// A merchant's package as the merchant page's answer lists it, and the coin
// arithmetic of buying it: 10,000 Vek币 to the yuan, every product taken in
// single precision as the package screens show it.
class PackageModel
{
public:
    PackageModel() = delete;

    static inline const QString Name = QStringLiteral("name");
    static inline const QString Details = QStringLiteral("details");
    static inline const QString Price = QStringLiteral("price");
    static inline const QString SrcOne = QStringLiteral("src_one");
    static inline const QString SrcTwo = QStringLiteral("src_two");
    static inline const QString SrcThree = QStringLiteral("src_three");
    static inline const QString SrcFour = QStringLiteral("src_four");
    static inline const QString Business = QStringLiteral("business");

    static constexpr float kCoinsPerYuan = 10000.0f;

    // "price" in yuan, single precision.
    static float price(const QVariantMap &package);
    // The whole coins of a price (68 → 680000, 68.5 → 685000).
    static qint64 coinPrice(const QVariantMap &package);

    // What a quantity costs: q × p × 10,000 coins and q × p yuan.
    struct Totals
    {
        float coins = 0;
        float yuan = 0;
        QString sumText;   // "%.1fVek币"
        QString rmbText;   // "%.1f元"
        QString vekString; // whole coins, sent as "vek_money"
        QString rmbString; // "%.1f", sent as "money"
    };
    static Totals totals(float price, qint64 quantity);
    // "%.1fVek币" of one package's coins.
    static QString unitPriceText(float price);
};
