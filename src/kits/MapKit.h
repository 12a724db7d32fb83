#pragma once

#include <QString>

// The map service's non-visual side: started once with its access key, told
// when the application leaves and regains the foreground. It reports its
// network and permission state to the listener given at start (0 = fine).
class MapKit
{
public:
    class Listener
    {
    public:
        virtual ~Listener() = default;
        virtual void networkStateChanged(int code) = 0;
        virtual void permissionStateChanged(int code) = 0;
    };

    virtual ~MapKit() = default;
    // False when the kit refuses to start; the listener then hears nothing.
    virtual bool start(const QString &accessKey, Listener *listener) = 0;
    virtual void enterBackground() = 0;
    virtual void enterForeground() = 0;
    virtual bool isStarted() const = 0;
};
