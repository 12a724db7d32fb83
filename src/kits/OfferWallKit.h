#pragma once

#include <QSize>
#include <QString>

class QWidget;

// The offer walls through which members earn coins. Three networks:
//  List     – the list wall with a pop-up ad; started with an app id and a
//             channel, then asked to ready its pop-up and fetch the points.
//  Points   – the recommendation wall that credits points and reports them;
//             started with user app id, developer id, app key, channel and
//             co-operation text, and asked for its initial score data.
//  Manager  – the third network: app id and secret, a user text, then
//             activated; its list wall is opened through a publisher id.
// Each wall opens over a screen; the walls' own screens are the kit's business.
class OfferWallKit
{
public:
    enum class Id
    {
        List,
        Points,
        Manager
    };
    enum class PopUpEvent
    {
        Ready,
        Shown,
        Clicked,
        Closed,
        NothingToShow,
        Failed
    };

    struct Setup
    {
        QString appId;
        QString appKey;
        QString appSecret;
        QString developerId;
        QString publisherId;
        QString channel;
        QString coopInfo;
        QString user;
    };
    struct Presentation
    {
        QString title;
        QString colour;
        bool statusBarHidden = false;
        bool autoPoints = false;
        bool storeSheets = true;
    };

    class Listener
    {
    public:
        virtual ~Listener() = default;
        virtual void popUpEvent(PopUpEvent event) { Q_UNUSED(event) }
        virtual void initialScore(bool ok, const QString &error)
        {
            Q_UNUSED(ok)
            Q_UNUSED(error)
        }
        // Points as the network reports them (a number as text).
        virtual void pointsReported(const QString &points) { Q_UNUSED(points) }
        virtual void wallClosed() {}
        // The interstitial asked for with loadInterstitial has loaded, or could not.
        virtual void interstitialLoaded() {}
        virtual void interstitialFailed(const QString &error) { Q_UNUSED(error) }
    };

    virtual ~OfferWallKit() = default;
    virtual void setListener(Listener *listener) = 0;
    virtual Listener *listener() const = 0;
    virtual void start(const Setup &setup) = 0;
    virtual void activate() = 0;
    virtual void setUserId(const QString &userId) = 0;
    virtual void setPresentation(const Presentation &presentation) = 0;
    virtual void preparePopUp() = 0;
    virtual void showPopUp(QWidget *over) = 0;
    virtual void fetchPoints() = 0;
    virtual void requestInitialScore() = 0;
    // wallType 0 is the network's default wall, 1 its list wall.
    virtual void open(QWidget *over, int wallType = 0) = 0;
    // A rectangular interstitial ad of the network: loads one of the given size
    // (the listener hears when it has), says whether one is ready, and hands the
    // ready ad over as a view for the screen to show (null when none is ready).
    virtual void loadInterstitial(const QSize &size) = 0;
    virtual bool isInterstitialLoaded() const = 0;
    virtual QWidget *takeInterstitialView() = 0;
};
