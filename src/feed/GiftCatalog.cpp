/*
 * Holds the fixed table of gifts and looks entries up by type code or by position in the picker.
 * The table is built on first use and each lookup goes through giftOfType's range check, so any
 * code outside 0 to 15 gives nullptr and never an index error.
 */
#include "GiftCatalog.h"

#include "platform/LooseValue.h"

const QList<GiftCatalog::Gift> &GiftCatalog::gifts()
{
    // Each entry's type equals its position in the list, which lets giftOfType use the type as an
    // index; the price text is the same amount as the price label, in whole coins.
    static const QList<Gift> table = {
        {0, QStringLiteral("鲜花"), QStringLiteral("loveHua"), QStringLiteral("1000Vek币"),
         QStringLiteral("1000")},
        {1, QStringLiteral("巧克力"), QStringLiteral("dangao"), QStringLiteral("5000Vek币"),
         QStringLiteral("5000")},
        {2, QStringLiteral("蛋糕"), QStringLiteral("lazhu"), QStringLiteral("1万Vek币"),
         QStringLiteral("10000")},
        {3, QStringLiteral("小黄人"), QStringLiteral("renwu"), QStringLiteral("5万Vek币"),
         QStringLiteral("50000")},
        {4, QStringLiteral("皮卡丘"), QStringLiteral("dongwu"), QStringLiteral("5万Vek币"),
         QStringLiteral("50000")},
        {5, QStringLiteral("Kity猫"), QStringLiteral("helloKit"), QStringLiteral("10万Vek币"),
         QStringLiteral("100000")},
        {6, QStringLiteral("麦兜"), QStringLiteral("zhuzhu"), QStringLiteral("10万Vek币"),
         QStringLiteral("100000")},
        {7, QStringLiteral("毽子"), QStringLiteral("yumaoqiu"), QStringLiteral("30万Vek币"),
         QStringLiteral("300000")},
        {8, QStringLiteral("口风琴"), QStringLiteral("pothont"), QStringLiteral("50万Vek币"),
         QStringLiteral("500000")},
        {9, QStringLiteral("三轮车"), QStringLiteral("yellow"), QStringLiteral("100万Vek币"),
         QStringLiteral("1000000")},
        {10, QStringLiteral("香水"), QStringLiteral("gift"), QStringLiteral("100万Vek币"),
         QStringLiteral("1000000")},
        {11, QStringLiteral("手表"), QStringLiteral("shoubiao"), QStringLiteral("200万Vek币"),
         QStringLiteral("2000000")},
        {12, QStringLiteral("包包"), QStringLiteral("bao"), QStringLiteral("300万Vek币"),
         QStringLiteral("3000000")},
        {13, QStringLiteral("女神"), QStringLiteral("yifu"), QStringLiteral("500万Vek币"),
         QStringLiteral("5000000")},
        {14, QStringLiteral("暖男"), QStringLiteral("lingdai"), QStringLiteral("500万Vek币"),
         QStringLiteral("5000000")},
        {15, QStringLiteral("避孕套"), QStringLiteral("zhong"), QStringLiteral("1314万Vek币"),
         QStringLiteral("13140000")},
    };
    return table;
}

const GiftCatalog::Gift *GiftCatalog::giftOfType(qint64 type)
{
    // Checked before narrowing to int, so a large 64-bit code cannot wrap into the valid range.
    if (type < 0 || type >= kGiftCount)
        return nullptr;
    return &gifts().at(int(type));
}

const GiftCatalog::Gift *GiftCatalog::giftOfTypeCode(const QString &typeCode)
{
    // A text code such as "7" becomes gift 7, and text that reads outside 0 to 15 gives nullptr.
    return giftOfType(LooseValue::integer(typeCode));
}

const GiftCatalog::Gift *GiftCatalog::giftAtPickerIndex(int index)
{
    if (index < 0 || index >= kGiftCount)
        return nullptr;
    // Reverses the order: picker index 0 is type 15, and index 3 is type 12.
    return giftOfType(kGiftCount - 1 - index);
}

QStringList GiftCatalog::iconNames()
{
    QStringList names;
    // Position i in the result is the icon of type i.
    for (const Gift &gift : gifts())
        names.append(gift.icon);
    return names;
}
