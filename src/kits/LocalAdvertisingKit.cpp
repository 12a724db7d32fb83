/*
 * Plays an advertising network with no network behind it: each call is written to the kit journal.
 * Only the banner kit reports a start. It decides success from the ids it was given and reports
 * later on the main queue, with an object the kit owns as context. An interstitial asked for into
 * a view, with a listener, reports that there is no ad.
 */
#include "LocalAdvertisingKit.h"

#include "KitJournal.h"
#include "platform/MainQueue.h"

#include <QWidget>

// m_life is the context of the kit's queued calls; it lives and goes with the kit.
LocalAdvertisingKit::LocalAdvertisingKit(Id id) : m_life(std::make_unique<QObject>()), m_id(id) {}

LocalAdvertisingKit::~LocalAdvertisingKit() = default;

QString LocalAdvertisingKit::kitName(Id id)
{
    // Journal name of the kit; any id but Banner counts as the publisher.
    return id == Id::Banner ? QStringLiteral("advertising.banner") : QStringLiteral("advertising.publisher");
}

void LocalAdvertisingKit::start(const Setup &setup)
{
    KitJournal::record(kitName(m_id), QStringLiteral("start"),
                       {{"hasAppId", !setup.appId.isEmpty()},
                        {"hasSecretKey", !setup.secretKey.isEmpty()},
                        {"hasPublisherId", !setup.publisherId.isEmpty()},
                        {"channel", setup.channel}});
    if (m_id != Id::Banner)
        return; // the publisher network reports nothing
    // Both appId and secretKey must be non-empty; publisherId and channel are only journalled.
    const bool ok = !setup.appId.isEmpty() && !setup.secretKey.isEmpty();
    MainQueue::async(m_life.get(), [this, ok]() {
        if (!m_listener)
            return;
        if (ok)
            m_listener->connected();
        else
            m_listener->connectionFailed(QStringLiteral("application id or secret key missing"));
    });
}

void LocalAdvertisingKit::prepareInterstitial(const QRect &frame, const QRect &bounds)
{
    KitJournal::record(
        kitName(m_id), QStringLiteral("prepareInterstitial"),
        {{"frame",
          QStringLiteral("%1,%2,%3,%4").arg(frame.x()).arg(frame.y()).arg(frame.width()).arg(frame.height())},
         {"bounds", QStringLiteral("%1x%2").arg(bounds.width()).arg(bounds.height())}});
}

void LocalAdvertisingKit::showInterstitial(int style, QWidget *in, Listener *listener)
{
    KitJournal::record(kitName(m_id), QStringLiteral("showInterstitial"),
                       {{"style", style}, {"in", in ? in->objectName() : QString()}});
    if (!in || !listener)
        return;
    // The view stands for the screen that asked: once it is gone nobody listens.
    MainQueue::async(in, [listener] { listener->interstitialFailed(QStringLiteral("no ad to show")); });
}
