#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QVariantMap>

// Push registration and arriving pushes: keeps the device token as text and
// clears the badge when a push arrives.
class APNSHandler : public QObject
{
    Q_OBJECT
public:
    static APNSHandler *shareInstance();

    // The second registration of start-up (types: badge | sound | alert = 7).
    static void registerForRemoteNotificationTypes(int types, const QVariantMap &launchOptions);
    // Stores the token as lower-case hexadecimal under "deviceToken" and returns it.
    static QString registerDeviceToken(const QByteArray &token);
    void handleWithRemoteNotification(const QVariantMap &payload);

private:
    APNSHandler() = default;
};
