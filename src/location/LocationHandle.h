#pragma once

#include "platform/Geocoder.h"
#include "platform/PositionSource.h"

#include <QGeoPositionInfo>
#include <QObject>
#include <QPointer>
#include <functional>

class AlertView;

// The older location service, kept beside GPSLocationManager. It stores the raw
// WGS-84 position, asks the member about switched-off or failed locating and
// falls back to 金华市 with the texts "29.07" and "119.39". Nothing in the app
// creates it.
class LocationHandle : public QObject
{
    Q_OBJECT
public:
    using AddressBlock = std::function<void(const QString &address)>;

    explicit LocationHandle(QObject *parent = nullptr);
    ~LocationHandle() override;

    // Made on first use, under a lock, and locating at once.
    static LocationHandle *sharedLocationHandle();

    void launchLocation();
    void relocation();
    void relocationSuccess(AddressBlock newAddress);
    void stopLocation();

    void locationManager(PositionSource *manager, const QList<QGeoPositionInfo> &locations);
    void locationManager(PositionSource *manager, PositionSource::Error error);
    void alertView(AlertView *alertView, int buttonIndex);

    QGeoPositionInfo locationNew() const { return m_LocationNew; }
    double lat() const { return m_lat; }
    double lng() const { return m_lng; }
    QString address() const { return m_address; }
    QString cityName() const { return m_cityName; }
    PositionSource *locationManager() const { return m_locationManager; }

private:
    void placemarksArrived(const QList<Placemark> &placemarks, const QString &error);
    void storeFallback();

    QPointer<PositionSource> m_locationManager;
    QPointer<Geocoder> m_geocoder;
    QGeoPositionInfo m_LocationNew;
    double m_lat = 0;
    double m_lng = 0;
    QString m_address;
    QString m_cityName;
    AddressBlock m_newAddress;
};
