/*
 * Keeps each scheduled notification in a record, then, unless audio devices are simulated, asks
 * the desktop's notification service over the session bus to show it at once, sending only its
 * body and action.
 */
#include "LocalNotifications.h"

#include "Settings.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>

namespace {
const char *kService = "org.freedesktop.Notifications";
} // namespace

LocalNotifications &LocalNotifications::shared()
{
    static LocalNotifications *instance = new LocalNotifications;
    return *instance;
}

void LocalNotifications::scheduleLocalNotification(const Notification &notification)
{
    // The notification is recorded before any check, so the record holds it even when nothing is
    // shown.
    m_scheduled.append(notification);
    if (Settings::instance().string(QStringLiteral("audioDevices")) == QLatin1String("simulated"))
        return;
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected() || !bus.interface() ||
        !bus.interface()->isServiceRegistered(QString::fromLatin1(kService)))
        return;
    QDBusMessage notify = QDBusMessage::createMethodCall(
        QString::fromLatin1(kService), QStringLiteral("/org/freedesktop/Notifications"),
        QString::fromLatin1(kService), QStringLiteral("Notify"));
    const QStringList actions = notification.alertAction.isEmpty()
                                    ? QStringList()
                                    : QStringList{QStringLiteral("default"), notification.alertAction};
    // Notify takes, in order: app name, an id to replace (0 for a new one), icon, summary, body,
    // actions, hints and timeout (-1 lets the server choose).
    notify << QStringLiteral("Korvel") << uint(0) << QString() << QStringLiteral("Korvel")
           << notification.alertBody << actions << QVariantMap() << -1;
    bus.asyncCall(notify);
}
