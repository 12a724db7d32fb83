#pragma once

#include <QtGlobal>

// What the received-gift block tells the post screen: show who gave. YES asks
// for the gift givers, NO for the heart givers. Optional.
class GiftDelete
{
public:
    virtual ~GiftDelete() = default;
    virtual void giftViewDidSelectedGiftDetail(bool gifts) { Q_UNUSED(gifts); }
};
