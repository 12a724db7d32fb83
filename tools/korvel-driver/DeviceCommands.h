#pragma once

class Driver;

// The phone's own hardware, played by the driver: pick (the picture picker
// answers with a file), scan (the camera reads a code), location (a position
// fix and the geocoder's answer).
class DeviceCommands
{
public:
    static void registerAll(Driver &driver);
};
