/*
 * Analytics kit that only journals its calls under the name of its id; start and initialise both
 * mark it started, whatever key was given.
 */
#include "LocalAnalyticsKit.h"

#include "KitJournal.h"

QString LocalAnalyticsKit::kitName(Id id)
{
    // Any id but Primary is the secondary kit.
    return id == Id::Primary ? QStringLiteral("analytics.primary") : QStringLiteral("analytics.secondary");
}

void LocalAnalyticsKit::start(const QString &appKey, int reportPolicy, const QString &channel)
{
    m_started = true;
    KitJournal::record(
        kitName(m_id), QStringLiteral("start"),
        {{"hasAppKey", !appKey.isEmpty()}, {"reportPolicy", reportPolicy}, {"channel", channel}});
}

void LocalAnalyticsKit::initialise()
{
    m_started = true;
    KitJournal::record(kitName(m_id), QStringLiteral("initialise"));
}

void LocalAnalyticsKit::setLogEnabled(bool on)
{
    KitJournal::record(kitName(m_id), QStringLiteral("logEnabled"), {{"on", on}});
}
