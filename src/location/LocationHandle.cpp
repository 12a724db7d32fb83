/*
 * Locates once with its own position source and, unlike GPSLocationManager, keeps and stores the
 * raw coordinate. It geocodes that coordinate and records the first address line, the state name
 * and the served city. Problems surface as alerts: switched-off services show a message and stop,
 * and a failed fix asks whether to retry. Declining the retry writes the fallback city and
 * position texts. The source and geocoder are replaced on each launch or fix, with the old one
 * deleted on the event loop.
 */
#include "LocationHandle.h"

#include "ServedCity.h"

#include "platform/AlertView.h"
#include "platform/LocationPermission.h"
#include "platform/NotificationCenter.h"
#include "platform/Preferences.h"

#include <QCoreApplication>
#include <QMutex>
#include <QThread>

LocationHandle::LocationHandle(QObject *parent) : QObject(parent) {}

LocationHandle::~LocationHandle() = default;

LocationHandle *LocationHandle::sharedLocationHandle()
{
    // The mutex covers the first creation, so two threads asking at once still get a single
    // instance.
    static QMutex lock;
    static LocationHandle *shared = nullptr;
    QMutexLocker locker(&lock);
    if (!shared) {
        shared = new LocationHandle;
        QCoreApplication *app = QCoreApplication::instance();
        // From a worker thread, the instance moves to the main thread and the launch is queued
        // there, so the caller gets the instance before locating starts; otherwise launchLocation
        // runs at once, still inside the lock.
        if (app && QThread::currentThread() != app->thread()) {
            // Locating belongs to the main thread, where the source reports.
            shared->moveToThread(app->thread());
            // The lambda reads the static pointer, which is already set when the queued call runs.
            QMetaObject::invokeMethod(
                shared, [] { shared->launchLocation(); }, Qt::QueuedConnection);
        } else {
            shared->launchLocation();
        }
    }
    return shared;
}

void LocationHandle::launchLocation()
{
    LocationPermission &permission = LocationPermission::shared();
    // With services off only the alert is shown; when no earlier source exists, relocation and
    // relocationSuccess then have nothing to restart.
    if (!permission.locationServicesEnabled()) {
        // This alert gets no callback, so neither of its buttons leads to any action here.
        auto *alert = new AlertView(QStringLiteral("定位未开启"),
                                    QStringLiteral("请在“设置-隐私-定位服务”中允许本应用使用定位服务"),
                                    QStringLiteral("取消"), {QStringLiteral("确定")});
        alert->setObjectName(QStringLiteral("locationOffAlert"));
        alert->show();
        return;
    }
    if (m_locationManager)
        m_locationManager->deleteLater();
    PositionSource *manager = PositionSource::create(this);
    m_locationManager = manager;
    // Accuracy is set before the signals are connected and updates start; authorization is
    // requested only after startUpdates.
    manager->setDesiredAccuracy(PositionSource::kAccuracyBest);
    connect(
        manager, &PositionSource::locationsUpdated, this,
        [this, manager](const QList<QGeoPositionInfo> &locations) { locationManager(manager, locations); });
    connect(manager, &PositionSource::failed, this,
            [this, manager](PositionSource::Error error) { locationManager(manager, error); });
    manager->startUpdates();
    // Both the always and the when-in-use authorization are requested, in that order.
    if (LocationPermission::offersAuthorizationRequests()) {
        permission.requestAlwaysAuthorization();
        permission.requestWhenInUseAuthorization();
    }
}

void LocationHandle::relocation()
{
    // Without a source this does nothing.
    if (!m_locationManager)
        return;
    // Stopping and starting again begins a fresh pass, so the next valid report is handled as a
    // new first fix.
    m_locationManager->stopUpdates();
    m_locationManager->startUpdates();
}

void LocationHandle::relocationSuccess(AddressBlock newAddress)
{
    m_newAddress = std::move(newAddress);
    // Updates restart only on an existing source; none is created here.
    if (m_locationManager)
        m_locationManager->startUpdates();
}

void LocationHandle::stopLocation()
{
    if (m_locationManager)
        m_locationManager->stopUpdates();
}

void LocationHandle::locationManager(PositionSource *manager, const QList<QGeoPositionInfo> &locations)
{
    // An empty report or an invalid first coordinate is ignored and the source keeps listening.
    if (locations.isEmpty() || !locations.first().coordinate().isValid())
        return;
    manager->stopUpdates();
    // The raw WGS-84 fix is kept and stored without any shift.
    m_LocationNew = locations.first();
    m_lat = m_LocationNew.coordinate().latitude();
    m_lng = m_LocationNew.coordinate().longitude();
    Preferences &prefs = Preferences::standardUserDefaults();
    // Both values are written as float numbers and then flushed with a single synchronize.
    prefs.setObject(QVariant(float(m_lat)), QStringLiteral("latitude"));
    prefs.setObject(QVariant(float(m_lng)), QStringLiteral("longitude"));
    prefs.synchronize();
    // A new geocoder replaces the previous one, which is scheduled for deletion.
    if (m_geocoder)
        m_geocoder->deleteLater();
    m_geocoder = Geocoder::create(this);
    m_geocoder->reverseGeocodeLocation(m_LocationNew.coordinate(),
                                       [this](const QList<Placemark> &placemarks, const QString &error) {
                                           placemarksArrived(placemarks, error);
                                       });
}

void LocationHandle::placemarksArrived(const QList<Placemark> &placemarks, const QString &error)
{
    // A geocoding error leaves everything as it was: no city, no fallback and no notification.
    if (!error.isNull())
        return;
    Preferences &prefs = Preferences::standardUserDefaults();
    for (const Placemark &placemark : placemarks) {
        // Only the first formatted address line is kept; a missing list gives an empty text
        // through value(0).
        m_address = placemark.addressDictionary.value(QStringLiteral("FormattedAddressLines"))
                        .toStringList()
                        .value(0);
        m_cityName = placemark.addressDictionary.value(QStringLiteral("State")).toString();
        const QString city = ServedCity::resolve(m_cityName);
        // For a place outside the served cities, storeFallback also overwrites "latitude" and
        // "longitude" with its texts, replacing the float numbers just stored for this fix.
        if (city.isNull())
            storeFallback();
        else
            prefs.setObject(city, QStringLiteral("city"));
        prefs.synchronize();
        // One notification goes out per placemark, as in GPSLocationManager.
        NotificationCenter::defaultCenter().post(QStringLiteral("KLocataionSuccess"));
    }
}

void LocationHandle::locationManager(PositionSource *, PositionSource::Error)
{
    // The callback goes through a QPointer, so a tap after the handle has been destroyed does
    // nothing.
    auto *alert = new AlertView(QStringLiteral("提示"), QStringLiteral("定位失败,是否重新定位"),
                                QStringLiteral("取消"), {QStringLiteral("确定")});
    alert->setObjectName(QStringLiteral("locationFailedAlert"));
    QPointer<LocationHandle> self(this);
    alert->setCallback([self](AlertView *a, int index) {
        if (self)
            self->alertView(a, index);
    });
    alert->show();
}

void LocationHandle::alertView(AlertView *, int buttonIndex)
{
    // Index 1 retries on the existing source; any other index stores the fallback.
    if (buttonIndex == 1) {
        relocation();
        return;
    }
    // storeFallback does not synchronize by itself, so each caller flushes afterwards, as here and
    // in placemarksArrived.
    storeFallback();
    Preferences::standardUserDefaults().synchronize();
}

void LocationHandle::storeFallback()
{
    Preferences &prefs = Preferences::standardUserDefaults();
    // The position goes in as texts, not as the float numbers a fix writes, so readers of
    // "latitude" and "longitude" meet both kinds.
    prefs.setObject(ServedCity::defaultCity(), QStringLiteral("city"));
    prefs.setObject(QStringLiteral("29.07"), QStringLiteral("latitude"));
    prefs.setObject(QStringLiteral("119.39"), QStringLiteral("longitude"));
}
