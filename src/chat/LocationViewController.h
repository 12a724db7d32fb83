#pragma once

#include "LocationViewDelegate.h"
#include "app/WeakDelegate.h"
#include "platform/MapView.h"
#include "platform/Placemark.h"
#include "platform/StateButton.h"
#include "platform/ViewController.h"

#include <QPointer>

class Geocoder;

// The chat's map: in view mode it shows one place with a pin; in send mode it
// locates the member, names the place by its address and hands it to its
// delegate on "发送".
class LocationViewController : public ViewController, public MapViewDelegate
{
    Q_OBJECT
public:
    struct Coordinate
    {
        double latitude = 0;
        double longitude = 0;
    };
    static constexpr double kSpan = 0.01;

    // Send mode.
    explicit LocationViewController(QObject *parent = nullptr);
    // View mode, on that place.
    explicit LocationViewController(const Coordinate &location, QObject *parent = nullptr);
    ~LocationViewController() override;

    void setDelegate(LocationViewDelegate *delegate) { m_delegate = delegate; }
    bool isSendLocation() const { return m_isSendLocation; }
    Coordinate currentLocationCoordinate() const { return m_currentLocationCoordinate; }
    QString addressString() const { return m_addressString; }
    MapView *mapView() const { return m_mapView; }
    MapAnnotation *annotation() const { return m_annotation; }
    StateButton *sendButton() const { return m_sendButton; }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

    void startLocation();
    void removeToLocation(const Coordinate &coordinate);
    void createAnnotationWithCoords(const Coordinate &coordinate);
    void sendLocation();

    // Map delegate
    void mapViewDidUpdateUserLocation(MapView *mapView, const MapCoordinate &coordinate) override;
    void mapViewDidFailToLocateUser(MapView *mapView, PositionSource::Error error) override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void placeNamed(const Coordinate &coordinate, const QList<Placemark> &placemarks, const QString &error);

    WeakDelegate<LocationViewDelegate> m_delegate;
    Coordinate m_currentLocationCoordinate;
    bool m_isSendLocation = true;
    QString m_addressString;
    QPointer<MapView> m_mapView;
    MapAnnotation *m_annotation = nullptr;
    QPointer<StateButton> m_sendButton;
    MapRegion m_region;
    bool m_hasRegion = false;
};
