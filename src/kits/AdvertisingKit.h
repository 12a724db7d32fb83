#pragma once

#include <QRect>
#include <QString>

class QWidget;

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
        // A shown interstitial was clicked, ended (closed by the member), or could not show.
        virtual void interstitialClicked() {}
        virtual void interstitialEnded() {}
        virtual void interstitialFailed(const QString &reason) { Q_UNUSED(reason) }
    };

    virtual ~AdvertisingKit() = default;
    virtual void setListener(Listener *listener) = 0;
    virtual void start(const Setup &setup) = 0;
    // Readies the interstitial in a frame of the given screen; nothing is shown.
    virtual void prepareInterstitial(const QRect &frame, const QRect &bounds) = 0;
    // Shows an interstitial in the given view (style: the network's layout code);
    // the listener hears how it goes while the view exists.
    virtual void showInterstitial(int style, QWidget *in, Listener *listener) = 0;
};
