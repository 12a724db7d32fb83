/*
 * Runs one location pass. startGPSLocation builds a fresh position source, wires its reports to
 * the locationManager overloads and starts updates. The first report with a valid coordinate stops
 * the source and is shifted by WGS84TOGCJ02. That position is written to preferences and
 * reverse-geocoded, and placemarksArrived then records a city and posts the notification. The
 * source and geocoder are held through QPointer and replaced on each new start or lookup. The
 * success and failure callbacks are single slots: adding one replaces the one before.
 */
#include "GPSLocationManager.h"

#include "ServedCity.h"
#include "WGS84TOGCJ02.h"

#include "platform/NotificationCenter.h"
#include "platform/Preferences.h"

#include <QCoreApplication>

GPSLocationManager::GPSLocationManager(QObject *parent) : QObject(parent) {}

GPSLocationManager::~GPSLocationManager() = default;

GPSLocationManager *GPSLocationManager::sharedGPSLocationManager()
{
    // A function-local static is made once, safely from any thread; whoever asks
    // first, the service lives on the main thread, where positions arrive.
    static GPSLocationManager *shared = [] {
        auto *manager = new GPSLocationManager;
        // Without an application instance yet, the manager stays on the thread that first asked
        // for it.
        if (QCoreApplication::instance())
            manager->moveToThread(QCoreApplication::instance()->thread());
        return manager;
    }();
    return shared;
}

void GPSLocationManager::startGPSLocation()
{
    // With location services off this returns at once: no source is made, no callback runs and the
    // stored position and city stay as they were.
    LocationPermission &permission = LocationPermission::shared();
    if (!permission.locationServicesEnabled())
        return;
    // A second start replaces the running source; the old one is deleted once control returns to
    // the event loop rather than at once.
    if (m_locationManager)
        m_locationManager->deleteLater();
    // Parented to the manager, so the source goes away with it at the latest.
    PositionSource *manager = PositionSource::create(this);
    m_locationManager = manager;
    // The authorization request is made only where the platform offers one, and before updates
    // start.
    if (LocationPermission::offersAuthorizationRequests())
        permission.requestWhenInUseAuthorization();
    // Each lambda captures the source it belongs to, so the handlers know which source reported;
    // with this as context, the connections end when the manager is destroyed.
    connect(
        manager, &PositionSource::locationsUpdated, this,
        [this, manager](const QList<QGeoPositionInfo> &locations) { locationManager(manager, locations); });
    connect(manager, &PositionSource::failed, this,
            [this, manager](PositionSource::Error error) { locationManager(manager, error); });
    connect(manager, &PositionSource::authorizationChanged, this,
            [this, manager](LocationPermission::Status status) { locationManager(manager, status); });
    manager->setDesiredAccuracy(PositionSource::kAccuracyBest);
    manager->startUpdates();
}

void GPSLocationManager::stopGPSLocation()
{
    // Stopping keeps the source object; a later startGPSLocation still builds a new one rather
    // than restarting this one.
    if (m_locationManager)
        m_locationManager->stopUpdates();
}

void GPSLocationManager::addGpsSuccessCallback(SuccessBlock block)
{
    // Replaces any earlier callback; passing an empty function clears it, since every call site
    // checks it first.
    m_gpsSuccessBlock = std::move(block);
}

void GPSLocationManager::addGpsFailureCallback(FailureBlock block)
{
    m_gpsFailureBlock = std::move(block);
}

Geocoder *GPSLocationManager::newGeocoder()
{
    // Each lookup gets its own geocoder, and the previous one is scheduled for deletion.
    if (m_geocoder)
        m_geocoder->deleteLater();
    m_geocoder = Geocoder::create(this);
    return m_geocoder;
}

// The lookup uses m_latitude and m_longitude, which only the three-argument locationManager
// overload sets, so before that overload runs they are 0, 0.
void GPSLocationManager::gpsLocationInfoByLong(double, double, LocationInfoBlock locationInfo)
{
    newGeocoder()->reverseGeocodeLocation(
        QGeoCoordinate(m_latitude, m_longitude),
        [this, locationInfo](const QList<Placemark> &placemarks, const QString &error) {
            // The state name is kept only when the lookup succeeds with at least one placemark;
            // the callback runs either way and always gets an empty map.
            if (error.isNull() && !placemarks.isEmpty())
                m_cityName = placemarks.first().addressDictionary.value(QStringLiteral("State")).toString();
            if (locationInfo)
                locationInfo(QVariantMap());
        });
}

void GPSLocationManager::locationManager(PositionSource *manager, const QList<QGeoPositionInfo> &locations)
{
    // A report without a usable position is not the first fix; keep listening.
    if (locations.isEmpty() || !locations.first().coordinate().isValid())
        return;
    // Stopping before anything else keeps further reports from starting a second store and lookup
    // for the same pass.
    manager->stopUpdates();
    // The offset is computed from the raw fix; for a fix outside the box the coordinate comes back
    // unchanged and is stored as is.
    const QGeoCoordinate converted = WGS84TOGCJ02::transformFromWGSToGCJ(locations.first().coordinate());
    Preferences &prefs = Preferences::standardUserDefaults();
    // Held as a float, each value keeps only about seven significant digits, so 29.0612345 is
    // stored as roughly 29.06123.
    prefs.setObject(QVariant(float(converted.latitude())), QStringLiteral("latitude"));
    prefs.synchronize();
    prefs.setObject(QVariant(float(converted.longitude())), QStringLiteral("longitude"));
    prefs.synchronize();
    // The shifted coordinate, not the raw one, is reverse-geocoded.
    newGeocoder()->reverseGeocodeLocation(converted,
                                          [this](const QList<Placemark> &placemarks, const QString &error) {
                                              placemarksArrived(placemarks, error);
                                          });
}

void GPSLocationManager::placemarksArrived(const QList<Placemark> &placemarks, const QString &error)
{
    // On a geocoding error nothing is written and no notification goes out, so "city" keeps its
    // earlier value.
    if (!error.isNull())
        return;
    Preferences &prefs = Preferences::standardUserDefaults();
    // Each placemark writes "city" and posts once: with several, the last one decides the stored
    // city and listeners hear several times; with none, nothing happens.
    for (const Placemark &placemark : placemarks) {
        m_cityName = placemark.addressDictionary.value(QStringLiteral("State")).toString();
        const QString city = ServedCity::resolve(m_cityName);
        // A state of "金华" resolves to "金华市" and is stored; a state naming no served city stores
        // the default city instead.
        prefs.setObject(city.isNull() ? ServedCity::defaultCity() : city, QStringLiteral("city"));
        prefs.synchronize();
        NotificationCenter::defaultCenter().post(QStringLiteral("KLocataionSuccess"));
    }
}

void GPSLocationManager::locationManager(PositionSource *, const QGeoPositionInfo &newLocation,
                                         const QGeoPositionInfo &)
{
    // The shifted position is kept and handed to the success callback with longitude first,
    // matching the SuccessBlock signature.
    const QGeoCoordinate converted = WGS84TOGCJ02::transformFromWGSToGCJ(newLocation.coordinate());
    m_longitude = converted.longitude();
    m_latitude = converted.latitude();
    if (m_gpsSuccessBlock)
        m_gpsSuccessBlock(m_longitude, m_latitude);
}

void GPSLocationManager::locationManager(PositionSource *, PositionSource::Error)
{
    // The failure callback gets no detail: the error value is dropped here.
    if (m_gpsFailureBlock)
        m_gpsFailureBlock();
}

void GPSLocationManager::locationManager(PositionSource *, LocationPermission::Status)
{
    // A change of permission needs no action here: the source starts or fails by itself.
}
