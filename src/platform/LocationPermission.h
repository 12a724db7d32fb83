#pragma once

#include <QObject>

// Whether the app may read the position: the machine-wide location switch and
// the app's own authorisation. A desktop has no system prompt, so the answer a
// person gives when asked comes from the settings:
//   "locationServices"          true (default) | false
//   "locationPermission"        "undetermined" (default) | "whenInUse" | "always" | "denied"
//   "locationPermissionAnswer"  "allow" (default) | "deny": the answer to a request
class LocationPermission : public QObject
{
    Q_OBJECT
public:
    enum class Status
    {
        NotDetermined,
        AuthorizedAlways,
        AuthorizedWhenInUse,
        Denied
    };
    Q_ENUM(Status)

    static LocationPermission &shared();

    bool locationServicesEnabled() const;
    void setLocationServicesEnabled(bool enabled);

    Status authorizationStatus() const;
    // As if the person changed it in the system settings.
    void setAuthorizationStatus(Status status);
    static bool isAuthorized(Status status);

    // Systems from 8.0 on ask explicitly; older ones ask when updates first start.
    static bool offersAuthorizationRequests();
    // Ask only while undetermined; the answer arrives later on the main queue.
    void requestWhenInUseAuthorization();
    void requestAlwaysAuthorization();

    // Forgets runtime changes and reads the settings again (each test starts here).
    void reset();

Q_SIGNALS:
    void statusChanged(LocationPermission::Status status);

private:
    LocationPermission() = default;
    void ensureLoaded() const;
    void request(Status granted);

    mutable bool m_loaded = false;
    mutable bool m_servicesEnabled = true;
    mutable Status m_status = Status::NotDetermined;
    bool m_asking = false;
};
