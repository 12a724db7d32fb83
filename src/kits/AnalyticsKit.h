#pragma once

#include <QString>

// The two analytics services. Primary is started with an app key, a report
// policy and a channel (only for the build's own bundle identifier); Secondary
// is initialised without arguments, at launch and by the offer-wall screen.
class AnalyticsKit
{
public:
    enum class Id
    {
        Primary,
        Secondary
    };

    virtual ~AnalyticsKit() = default;
    virtual void start(const QString &appKey, int reportPolicy, const QString &channel) = 0;
    virtual void initialise() = 0;
    virtual void setLogEnabled(bool on) = 0;
    virtual bool isStarted() const = 0;
};
