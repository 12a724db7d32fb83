/*
 * Shared base of every position source. It builds the app's source from a test factory or from the
 * "positionSource" setting, and it stands between callers and a subclass's
 * beginUpdates/endUpdates. Two flags carry the state: m_updating says the caller wants positions,
 * and m_running says the subclass has been started. startUpdates sets the first flag, then runs,
 * fails or waits on LocationPermission; permissionChanged later runs or fails a waiting source,
 * and stopUpdates clears both flags. deliver and fail drop output unless the matching flag is set,
 * so nothing reaches listeners after a stop.
 */
#include "PositionSource.h"

#include "FixedPositionSource.h"
#include "GeoPositionSource.h"
#include "MainQueue.h"
#include "PlatformLog.h"
#include "Settings.h"

namespace {

PositionSource::Factory &factoryOverride()
{
    // An empty std::function means no override, so create falls back to the setting.
    static PositionSource::Factory factory;
    return factory;
}

} // namespace

PositionSource::PositionSource(QObject *parent) : QObject(parent)
{
    connect(&LocationPermission::shared(), &LocationPermission::statusChanged, this,
            &PositionSource::permissionChanged);
}

PositionSource::~PositionSource() = default;

PositionSource *PositionSource::create(QObject *parent)
{
    if (factoryOverride())
        return factoryOverride()(parent);
    return fromSpec(Settings::instance().string(QStringLiteral("positionSource")), parent);
}

void PositionSource::setFactory(Factory factory)
{
    factoryOverride() = std::move(factory);
}

PositionSource *PositionSource::fromSpec(const QString &spec, QObject *parent)
{
    const QString s = spec.trimmed();
    if (s.isEmpty() || s == QLatin1String("system"))
        return GeoPositionSource::systemDefault(parent);
    if (s == QLatin1String("none"))
        return new FixedPositionSource(QGeoCoordinate(), parent);
    // The length check sends a bare "nmea:" with no path on to the log line below.
    if (s.startsWith(QLatin1String("nmea:")) && s.size() > 5)
        return GeoPositionSource::nmeaReplay(s.mid(5), parent);
    if (s.startsWith(QLatin1String("fixed:"))) {
        const QStringList parts = s.mid(6).split(QLatin1Char(','));
        bool okLat = false;
        bool okLng = false;
        const double lat = parts.value(0).trimmed().toDouble(&okLat);
        const double lng = parts.value(1).trimmed().toDouble(&okLng);
        const QGeoCoordinate c(lat, lng);
        if (parts.size() == 2 && okLat && okLng && c.isValid())
            return new FixedPositionSource(c, parent);
    }
    // Any spec not matched above is logged and gets a source with an invalid coordinate.
    Log::line(
        lcPlatform(),
        QStringLiteral("positionSource \"%1\" is not understood; no position will be available").arg(s));
    return new FixedPositionSource(QGeoCoordinate(), parent);
}

void PositionSource::startUpdates()
{
    if (m_updating)
        return;
    m_updating = true;
    LocationPermission &permission = LocationPermission::shared();
    if (!permission.locationServicesEnabled()) {
        // failLater rather than fail, so the signal comes after startUpdates returns. fail checks
        // m_updating at that moment, so a stopUpdates in between silences it.
        failLater(Error::AccessDenied);
        return;
    }
    // An undetermined status starts nothing here; running waits for permissionChanged to report an
    // authorized status.
    const LocationPermission::Status status = permission.authorizationStatus();
    if (status == LocationPermission::Status::Denied) {
        failLater(Error::AccessDenied);
    } else if (status == LocationPermission::Status::NotDetermined) {
        // Older systems put the question the first time an app starts updates.
        if (!LocationPermission::offersAuthorizationRequests())
            permission.requestAlwaysAuthorization();
    } else {
        run();
    }
}

void PositionSource::stopUpdates()
{
    // With m_updating cleared, a pending failLater and any later permission change do nothing.
    m_updating = false;
    if (m_running) {
        m_running = false;
        endUpdates();
    }
}

void PositionSource::run()
{
    // Keeps beginUpdates from running twice when a permission change repeats an authorized status.
    if (m_running)
        return;
    m_running = true;
    beginUpdates();
}

void PositionSource::permissionChanged(LocationPermission::Status status)
{
    Q_EMIT authorizationChanged(status);
    if (!m_updating)
        return;
    if (LocationPermission::isAuthorized(status) && LocationPermission::shared().locationServicesEnabled()) {
        run();
    } else if (status == LocationPermission::Status::Denied) {
        if (m_running) {
            m_running = false;
            endUpdates();
        }
        // m_updating stays set, so failed is emitted, and a later authorization runs the source
        // again without a new startUpdates.
        fail(Error::AccessDenied);
    }
}

void PositionSource::deliver(const QList<QGeoPositionInfo> &locations)
{
    // Empty lists, and positions that arrive after a stop or before permission, are dropped.
    if (m_running && !locations.isEmpty())
        Q_EMIT locationsUpdated(locations);
}

void PositionSource::fail(Error error)
{
    if (m_updating)
        Q_EMIT failed(error);
}

void PositionSource::failLater(Error error)
{
    MainQueue::async(this, [this, error] { fail(error); });
}
