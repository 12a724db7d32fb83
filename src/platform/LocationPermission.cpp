/*
 * Holds the app's single location permission state. The state is read from settings on first use,
 * and reset() makes the next read load them again. A request is answered on a later turn of the
 * main queue from the locationPermissionAnswer setting, and every status change is signalled.
 */
#include "LocationPermission.h"

#include "Device.h"
#include "MainQueue.h"
#include "Settings.h"

LocationPermission &LocationPermission::shared()
{
    static LocationPermission permission;
    return permission;
}

void LocationPermission::ensureLoaded() const
{
    if (m_loaded)
        return;
    m_loaded = true;
    const Settings &s = Settings::instance();
    const QVariant services = s.value(QStringLiteral("locationServices"));
    // A missing locationServices setting means services are on.
    m_servicesEnabled = !services.isValid() || services.toBool();
    const QString status = s.string(QStringLiteral("locationPermission"));
    // Any other text, or none, leaves the person not yet asked.
    if (status == QLatin1String("whenInUse"))
        m_status = Status::AuthorizedWhenInUse;
    else if (status == QLatin1String("always"))
        m_status = Status::AuthorizedAlways;
    else if (status == QLatin1String("denied"))
        m_status = Status::Denied;
    else
        m_status = Status::NotDetermined;
}

void LocationPermission::reset()
{
    // Clearing m_asking also drops the answer of a request still queued, since that answer returns
    // when it finds the flag false.
    m_loaded = false;
    m_asking = false;
}

bool LocationPermission::locationServicesEnabled() const
{
    ensureLoaded();
    return m_servicesEnabled;
}

void LocationPermission::setLocationServicesEnabled(bool enabled)
{
    ensureLoaded();
    m_servicesEnabled = enabled;
}

LocationPermission::Status LocationPermission::authorizationStatus() const
{
    ensureLoaded();
    return m_status;
}

void LocationPermission::setAuthorizationStatus(Status status)
{
    ensureLoaded();
    if (m_status == status)
        return;
    m_status = status;
    Q_EMIT statusChanged(status);
}

bool LocationPermission::isAuthorized(Status status)
{
    return status == Status::AuthorizedAlways || status == Status::AuthorizedWhenInUse;
}

bool LocationPermission::offersAuthorizationRequests()
{
    return Device::systemVersionNumber() >= 8.0;
}

void LocationPermission::requestWhenInUseAuthorization()
{
    request(Status::AuthorizedWhenInUse);
}

void LocationPermission::requestAlwaysAuthorization()
{
    request(Status::AuthorizedAlways);
}

void LocationPermission::request(Status granted)
{
    // A person is asked once; later requests change nothing, like the phone's prompt.
    if (authorizationStatus() != Status::NotDetermined || m_asking)
        return;
    // Set before queueing, so a second request in the same turn is ignored.
    m_asking = true;
    MainQueue::async(this, [this, granted] {
        if (!m_asking)
            return;
        m_asking = false;
        // A status set meanwhile through setAuthorizationStatus wins over the answer.
        if (m_status != Status::NotDetermined)
            return;
        // Any answer but "deny", including no answer at all, grants the status that was requested.
        const bool allow =
            Settings::instance().string(QStringLiteral("locationPermissionAnswer")) != QLatin1String("deny");
        setAuthorizationStatus(allow ? granted : Status::Denied);
    });
}
