#pragma once

#include <QByteArray>
#include <QString>
#include <QVariantMap>

// Push notifications of the device: the icon badge, the two forms of
// registration and the answers (a device token or a failure), which reach the
// listener on the main thread, one per registration for remote notifications.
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
    virtual void setBadgeNumber(int number) = 0;
    virtual int badgeNumber() const = 0;
    // The newer form: settings for the alert types, then the remote registration.
    virtual void registerUserNotificationSettings(int types) = 0;
    virtual void registerForRemoteNotifications() = 0;
    // The older form in one call.
    virtual void registerForRemoteNotificationTypes(int types) = 0;
};
