#pragma once

#include <QRect>
#include <QString>

// The advertising networks started at launch. Banner is the banner and
// interstitial network (id, secret key, channel; reports whether it connected);
// Publisher is the network started with a publisher id only.
class AdvertisingKit
{
public:
    enum class Id
    {
        Banner,
        Publisher
    };

    struct Setup
    {
        QString appId;
        QString secretKey;
        QString channel;
        QString publisherId;
    };

    class Listener
    {
    public:
        virtual ~Listener() = default;
        virtual void connected() {}
        virtual void connectionFailed(const QString &reason) { Q_UNUSED(reason) }
    };

    virtual ~AdvertisingKit() = default;
    virtual void setListener(Listener *listener) = 0;
    virtual void start(const Setup &setup) = 0;
    // Readies the interstitial in a frame of the given screen; nothing is shown.
    virtual void prepareInterstitial(const QRect &frame, const QRect &bounds) = 0;
};
