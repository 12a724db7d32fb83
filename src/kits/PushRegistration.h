#pragma once

#include <QByteArray>
#include <QString>
#include <QVariantMap>

// Push registration of the device, in its two forms. Each registration for
// remote notifications is answered on the main thread with a device token or a
// failure. The icon badge belongs to Application, not here.
class PushRegistration
{
public:
    enum Type
    {
        Badge = 1,
        Sound = 2,
        Alert = 4
    };

    class Listener
    {
    public:
        virtual ~Listener() = default;
        virtual void didRegister(const QByteArray &deviceToken) = 0;
        virtual void didFailToRegister(const QString &error) = 0;
        virtual void didReceive(const QVariantMap &payload) { Q_UNUSED(payload) }
    };

    virtual ~PushRegistration() = default;
    virtual void setListener(Listener *listener) = 0;
    // The newer form: settings for the alert types, then the remote registration.
    virtual void registerUserNotificationSettings(int types) = 0;
    virtual void registerForRemoteNotifications() = 0;
    // The older form in one call.
    virtual void registerForRemoteNotificationTypes(int types) = 0;
};
