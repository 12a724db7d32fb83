#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// The sixteen gifts members can give. The back end knows a gift only by its
// type code (0 to 15); its title, icon, price label and price live here.
class GiftCatalog
{
public:
    struct Gift
    {
        int type;
        QString title;
        QString icon;       // picture name
        QString priceLabel; // shown under the title in the picker
        QString price;      // whole coins, as decimal text
    };

    static constexpr int kGiftCount = 16;

    // All gifts in type order (type 0 first).
    static const QList<Gift> &gifts();
    // The gift of a type code, or nullptr for a code outside 0 to 15.
    static const Gift *giftOfType(qint64 type);
    // The same for a code as text, read as its leading whole number: "" or a
    // text without leading digits reads as 0.
    static const Gift *giftOfTypeCode(const QString &typeCode);
    // The picker shows the dearest gift first: index 0 is type 15, index 15 is
    // type 0. nullptr outside 0 to 15.
    static const Gift *giftAtPickerIndex(int index);
    // Icon names in type order, as every received-gift view indexes them.
    static QStringList iconNames();
};
