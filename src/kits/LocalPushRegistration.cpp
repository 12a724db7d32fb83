/*
 * Acts as push registration with no push service behind it. Registrations and incoming pushes are
 * written to KitJournal and answered to the listener on a later turn of the main queue. Each
 * queued call uses m_life as its context.
 */
#include "LocalPushRegistration.h"

#include "KitJournal.h"
#include "platform/MainQueue.h"

#include <QRandomGenerator>

namespace {
const QString kKit = QStringLiteral("push");
}

LocalPushRegistration::LocalPushRegistration() : m_life(std::make_unique<QObject>())
{
    // Thirty-two random bytes come from the system generator once, so every registration from this
    // object reports the same token.
    m_token.resize(32);
    QRandomGenerator::system()->generate(m_token.begin(), m_token.end());
}

LocalPushRegistration::~LocalPushRegistration() = default;

void LocalPushRegistration::registerUserNotificationSettings(int types)
{
    // Only recorded; no answer goes to the listener.
    KitJournal::record(kKit, QStringLiteral("userNotificationSettings"), {{"types", types}});
}

void LocalPushRegistration::registerForRemoteNotifications()
{
    KitJournal::record(kKit, QStringLiteral("registerRemote"));
    answerLater();
}

void LocalPushRegistration::registerForRemoteNotificationTypes(int types)
{
    KitJournal::record(kKit, QStringLiteral("registerRemoteTypes"), {{"types", types}});
    answerLater();
}

void LocalPushRegistration::answerLater()
{
    MainQueue::async(m_life.get(), [this]() {
        if (m_listener)
            m_listener->didRegister(m_token);
    });
}

void LocalPushRegistration::receive(const QVariantMap &payload)
{
    // Only the payload's field names are recorded, not their values.
    KitJournal::record(kKit, QStringLiteral("receive"), {{"fields", payload.keys().join(QLatin1Char(','))}});
    MainQueue::async(m_life.get(), [this, payload]() {
        if (m_listener)
            m_listener->didReceive(payload);
    });
}
