#pragma once

#include <QDateTime>
#include <QList>
#include <QString>

// Notifications the app raises itself while it is not in front: shown through
// the desktop's notification service (freedesktop.org) where a session bus
// offers one; every one is also kept in a record that tests and the driver read.
class LocalNotifications
{
public:
    struct Notification
    {
        QDateTime fireDate;
        QString alertBody;
        QString alertAction;
        QString soundName;
        QString timeZone;
    };

    static LocalNotifications &shared();

    void scheduleLocalNotification(const Notification &notification);
    QList<Notification> scheduled() const { return m_scheduled; }
    void reset() { m_scheduled.clear(); }

private:
    LocalNotifications() = default;
    QList<Notification> m_scheduled;
};
