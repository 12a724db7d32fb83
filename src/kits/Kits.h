#pragma once

#include "AdvertisingKit.h"
#include "AnalyticsKit.h"
#include "MapKit.h"
#include "MessagingKit.h"
#include "OfferWallKit.h"
#include "PaymentKit.h"
#include "PushRegistration.h"
#include "SharingKit.h"

#include <memory>

// Where the app reaches its outside kits. Each starts as the local
// implementation on first use; tests put in a fake with the setter (a null
// pointer puts a fresh local one back) or reset everything at once.
class Kits
{
public:
    static MessagingKit &messaging();
    static void setMessaging(std::unique_ptr<MessagingKit> kit);
    static MapKit &map();
    static void setMap(std::unique_ptr<MapKit> kit);
    static PaymentKit &payment();
    static void setPayment(std::unique_ptr<PaymentKit> kit);
    static SharingKit &sharing();
    static void setSharing(std::unique_ptr<SharingKit> kit);
    static PushRegistration &push();
    static void setPush(std::unique_ptr<PushRegistration> kit);
    static AdvertisingKit &advertising(AdvertisingKit::Id id);
    static void setAdvertising(AdvertisingKit::Id id, std::unique_ptr<AdvertisingKit> kit);
    static OfferWallKit &offerWall(OfferWallKit::Id id);
    static void setOfferWall(OfferWallKit::Id id, std::unique_ptr<OfferWallKit> kit);
    static AnalyticsKit &analytics(AnalyticsKit::Id id);
    static void setAnalytics(AnalyticsKit::Id id, std::unique_ptr<AnalyticsKit> kit);

    // Drops every kit; the next use makes fresh local ones. The journal stays.
    static void reset();
};
