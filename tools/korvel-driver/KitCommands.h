#pragma once

class Driver;

// The outside services, played by the driver: what the kits were asked (kits),
// and their side of the exchange: share, pay, points, message, friendRequest,
// push, mapState. sharePanel puts the app's share panel on the front screen.
//
// While the driver runs the app, shares and payments wait for the driver's
// answer, as on the phone they wait for the platform's or the payment
// service's application to come back.
class KitCommands
{
public:
    static void registerAll(Driver &driver);
};
