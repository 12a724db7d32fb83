/*
 * Holds every kit in one function-local static Registry. Single kits sit in unique_ptr slots, and
 * kits chosen by id sit in std::map slots keyed by Id. Each getter goes through ensure, which
 * builds the local implementation only while the slot is empty. Because of that, a setter given
 * null just empties the slot, and the next getter fills it again. reset swaps in an empty
 * Registry, which destroys every kit.
 */
#include "Kits.h"

#include "LocalAdvertisingKit.h"
#include "LocalAnalyticsKit.h"
#include "LocalMapKit.h"
#include "LocalMessagingKit.h"
#include "LocalOfferWallKit.h"
#include "LocalPaymentKit.h"
#include "LocalPushRegistration.h"
#include "LocalSharingKit.h"

#include <map>

namespace {
struct Registry
{
    std::unique_ptr<MessagingKit> messaging;
    std::unique_ptr<MapKit> map;
    std::unique_ptr<PaymentKit> payment;
    std::unique_ptr<SharingKit> sharing;
    std::unique_ptr<PushRegistration> push;
    std::map<AdvertisingKit::Id, std::unique_ptr<AdvertisingKit>> advertising;
    std::map<OfferWallKit::Id, std::unique_ptr<OfferWallKit>> offerWalls;
    std::map<AnalyticsKit::Id, std::unique_ptr<AnalyticsKit>> analytics;
};

Registry &registry()
{
    static Registry r;
    return r;
}

// The returned reference points into the slot. It stays valid until a setter or reset replaces
// what the slot holds.
template <typename T, typename Make> T &ensure(std::unique_ptr<T> &slot, Make make)
{
    // The slot is tested on every call, so the factory runs once per empty slot and not on later
    // uses.
    if (!slot)
        slot = make();
    return *slot;
}
} // namespace

MessagingKit &Kits::messaging()
{
    return ensure(registry().messaging, [] { return std::make_unique<LocalMessagingKit>(); });
}

void Kits::setMessaging(std::unique_ptr<MessagingKit> kit)
{
    registry().messaging = std::move(kit);
}

MapKit &Kits::map()
{
    return ensure(registry().map, [] { return std::make_unique<LocalMapKit>(); });
}

void Kits::setMap(std::unique_ptr<MapKit> kit)
{
    registry().map = std::move(kit);
}

PaymentKit &Kits::payment()
{
    return ensure(registry().payment, [] { return std::make_unique<LocalPaymentKit>(); });
}

void Kits::setPayment(std::unique_ptr<PaymentKit> kit)
{
    registry().payment = std::move(kit);
}

SharingKit &Kits::sharing()
{
    return ensure(registry().sharing, [] { return std::make_unique<LocalSharingKit>(); });
}

void Kits::setSharing(std::unique_ptr<SharingKit> kit)
{
    registry().sharing = std::move(kit);
}

PushRegistration &Kits::push()
{
    return ensure(registry().push, [] { return std::make_unique<LocalPushRegistration>(); });
}

void Kits::setPush(std::unique_ptr<PushRegistration> kit)
{
    registry().push = std::move(kit);
}

AdvertisingKit &Kits::advertising(AdvertisingKit::Id id)
{
    // operator[] first inserts an empty slot for an id not seen before, and ensure then fills it.
    // A first call with Publisher, for example, adds the map entry and then a LocalAdvertisingKit
    // for Publisher.
    return ensure(registry().advertising[id], [id] { return std::make_unique<LocalAdvertisingKit>(id); });
}

void Kits::setAdvertising(AdvertisingKit::Id id, std::unique_ptr<AdvertisingKit> kit)
{
    // Assigning into the slot destroys the kit it held before, and references taken from the
    // getter earlier no longer point to a live kit.
    registry().advertising[id] = std::move(kit);
}

OfferWallKit &Kits::offerWall(OfferWallKit::Id id)
{
    // Each offer-wall id has its own kit, so List and Points keep separate listeners.
    return ensure(registry().offerWalls[id], [id] { return std::make_unique<LocalOfferWallKit>(id); });
}

void Kits::setOfferWall(OfferWallKit::Id id, std::unique_ptr<OfferWallKit> kit)
{
    registry().offerWalls[id] = std::move(kit);
}

AnalyticsKit &Kits::analytics(AnalyticsKit::Id id)
{
    return ensure(registry().analytics[id], [id] { return std::make_unique<LocalAnalyticsKit>(id); });
}

void Kits::setAnalytics(AnalyticsKit::Id id, std::unique_ptr<AnalyticsKit> kit)
{
    registry().analytics[id] = std::move(kit);
}

void Kits::reset()
{
    // Assigning a fresh Registry destroys all the kits held; the journal's list lives elsewhere
    // and is kept.
    registry() = Registry();
}
