#pragma once

#include <QString>

// Receives the place the member chose to send.
class LocationViewDelegate
{
public:
    virtual ~LocationViewDelegate() = default;
    virtual void sendLocationLatitude(double latitude, double longitude, const QString &address) = 0;
};
