/*
 * Registers the device for remote notifications in the form the system version takes. It stores
 * the device token as hex text in preferences and clears the app badge when a push arrives. The
 * shared instance is made on the first call and never deleted.
 */
#include "APNSHandler.h"

#include "kits/Kits.h"
#include "platform/Application.h"
#include "platform/Device.h"
#include "platform/Log.h"
#include "platform/Preferences.h"

APNSHandler *APNSHandler::shareInstance()
{
    static APNSHandler *instance = new APNSHandler;
    return instance;
}

void APNSHandler::registerForRemoteNotificationTypes(int types, const QVariantMap &launchOptions)
{
    Q_UNUSED(launchOptions);
    PushRegistration &push = Kits::push();
    // From system version 8.0 on, user notification settings and remote registration are two
    // calls; older systems take the types in one call.
    if (Device::systemVersionNumber() >= 8.0) {
        push.registerUserNotificationSettings(types);
        push.registerForRemoteNotifications();
    } else {
        push.registerForRemoteNotificationTypes(types);
    }
}

QString APNSHandler::registerDeviceToken(const QByteArray &token)
{
    // Gives two hex digits per byte, so the bytes 0x0a 0xff become "0aff".
    const QString text = QString::fromLatin1(token.toHex());
    auto &prefs = Preferences::standardUserDefaults();
    prefs.setObject(text, "deviceToken");
    prefs.synchronize();
    return text;
}

void APNSHandler::handleWithRemoteNotification(const QVariantMap &payload)
{
    // The alert text is read like the phone does, but nothing shows it.
    const QVariant alert = payload.value("aps").toMap().value("alert");
    Q_UNUSED(alert);
    Application::setApplicationIconBadgeNumber(0);
}
