#pragma once

#include <QString>
#include <QVariantMap>

// A merchant's package as the merchant page's answer lists it, and the coin
// arithmetic of buying it: 10,000 Vek币 to the yuan, counted in whole coins so
// that what is shown and what is sent are the same amount.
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

    // The whole coins of "price" in yuan (68 → 680000, 68.5 → 685000; a part
    // of a coin is cut). A price that is no plain decimal, or that no count of
    // coins holds, costs nothing here: 0.
    static qint64 coinPrice(const QVariantMap &package);

    // What a quantity costs: q × the coin price, and its yuan.
    struct Totals
    {
        qint64 coins = 0;
        QString sumText;   // "%.1fVek币"
        QString rmbText;   // "%.1f元"
        QString vekString; // whole coins, sent as "vek_money"
        QString rmbString; // yuan with one decimal, sent as "money"
    };
    static Totals totals(qint64 unitCoins, qint64 quantity);
    // "%.1fVek币" of one package's coins.
    static QString unitPriceText(qint64 unitCoins);
};
