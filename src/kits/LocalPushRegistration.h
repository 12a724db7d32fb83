#pragma once

#include "PushRegistration.h"

#include <QObject>
#include <memory>

// No push service reaches this machine; registrations are answered with a
// device token made once per run, and receive() stands in for an arriving push.
class LocalPushRegistration : public PushRegistration
{
public:
    LocalPushRegistration();
    ~LocalPushRegistration() override;

    void setListener(Listener *listener) override { m_listener = listener; }
    void setBadgeNumber(int number) override;
    int badgeNumber() const override { return m_badge; }
    void registerUserNotificationSettings(int types) override;
    void registerForRemoteNotifications() override;
    void registerForRemoteNotificationTypes(int types) override;

    void receive(const QVariantMap &payload);

private:
    void answerLater();
    std::unique_ptr<QObject> m_life;
    Listener *m_listener = nullptr;
    int m_badge = 0;
    QByteArray m_token;
};
