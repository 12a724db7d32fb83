#pragma once

#include <QRect>
#include <QString>

class MapView;
class QWidget;

// The map service: started once with its access key, told when the
// application leaves and regains the foreground; it reports its network and
// permission state to the listener given at start (0 = fine). Screens get
// their map views from it, drawn from the tile server the settings name.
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
    // A new map view in the parent at the frame, with the configured tile
    // server ("mapTileUrl") and its credit line.
    virtual MapView *makeMapView(const QRect &frame, QWidget *parent);
};
