/*
 * Converts one catalog gift into a gift-picker entry and keeps the gift's type as decimal text.
 */
#include "PresentObj.h"

PresentObj PresentObj::fromGift(const GiftCatalog::Gift &gift)
{
    PresentObj entry;
    entry.m_icon = gift.icon;
    entry.m_title = gift.title;
    entry.m_price = gift.price;
    entry.m_goldCoin = gift.priceLabel;
    entry.m_type = QString::number(gift.type);
    return entry;
}
