#pragma once

#include "platform/Geocoder.h"
#include "platform/LocationPermission.h"
#include "platform/PositionSource.h"

#include <QGeoPositionInfo>
#include <QObject>
#include <QPointer>
#include <QVariantMap>
#include <functional>

// Locates the member once per launch: the first position is shifted to GCJ-02,
// stored as "latitude"/"longitude" (32-bit float numbers), reverse-geocoded and
// resolved to a served city under "city"; then "KLocataionSuccess" goes out.
// Until then the record keeps what start-up wrote ("29.06", "119.39", "金华市").
class GPSLocationManager : public QObject
{
    Q_OBJECT
public:
    using SuccessBlock = std::function<void(double longitude, double latitude)>;
    using FailureBlock = std::function<void()>;
    using LocationInfoBlock = std::function<void(const QVariantMap &info)>;

    // Tests make their own; the app uses the shared one.
    explicit GPSLocationManager(QObject *parent = nullptr);
    ~GPSLocationManager() override;

    static GPSLocationManager *sharedGPSLocationManager();

    void startGPSLocation();
    void stopGPSLocation();
    void addGpsSuccessCallback(SuccessBlock block);
    void addGpsFailureCallback(FailureBlock block);
    // Geocodes the stored position (the arguments are not used) and keeps the state name.
    void gpsLocationInfoByLong(double longitude, double latitude, LocationInfoBlock locationInfo);

    // The position source's reports.
    void locationManager(PositionSource *manager, const QList<QGeoPositionInfo> &locations);
    void locationManager(PositionSource *manager, const QGeoPositionInfo &newLocation,
                         const QGeoPositionInfo &oldLocation);
    void locationManager(PositionSource *manager, PositionSource::Error error);
    void locationManager(PositionSource *manager, LocationPermission::Status status);

    QString cityName() const { return m_cityName; }
    PositionSource *locationManager() const { return m_locationManager; }
    Geocoder *geocoder() const { return m_geocoder; }
    double longitude() const { return m_longitude; }
    double latitude() const { return m_latitude; }

private:
    void placemarksArrived(const QList<Placemark> &placemarks, const QString &error);
    Geocoder *newGeocoder();

    SuccessBlock m_gpsSuccessBlock;
    FailureBlock m_gpsFailureBlock;
    QString m_cityName;
    QPointer<PositionSource> m_locationManager;
    double m_longitude = 0;
    double m_latitude = 0;
    QPointer<Geocoder> m_geocoder;
};
