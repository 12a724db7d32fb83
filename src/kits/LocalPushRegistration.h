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
    void registerUserNotificationSettings(int types) override;
    void registerForRemoteNotifications() override;
    void registerForRemoteNotificationTypes(int types) override;

    void receive(const QVariantMap &payload);

private:
    void answerLater();
    std::unique_ptr<QObject> m_life;
    Listener *m_listener = nullptr;
    QByteArray m_token;
};
