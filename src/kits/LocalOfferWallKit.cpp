/*
 * Plays an offer wall with no network behind it. Each call is written to KitJournal under the
 * kit's name. Any answer reaches the listener through tellLater, on a later turn of the main queue
 * rather than inside the call. start and setPresentation keep the few values that later calls
 * read: whether the kit started, auto points and the title. open shows a LocalOfferWallPanel over
 * a screen, or closes at once when there is none. Closing reports wallClosed and, with auto points
 * on, a points value of 0.
 */
#include "LocalOfferWallKit.h"

#include "KitJournal.h"
#include "LocalOfferWallPanel.h"
#include "platform/MainQueue.h"

#include <QWidget>

LocalOfferWallKit::LocalOfferWallKit(Id id) : m_life(std::make_unique<QObject>()), m_id(id) {}

LocalOfferWallKit::~LocalOfferWallKit() = default;

// Maps each Id to its journal name; an Id outside the three cases gives an empty string.
QString LocalOfferWallKit::kitName(Id id)
{
    switch (id) {
    case Id::List:
        return QStringLiteral("offerWall.list");
    case Id::Points:
        return QStringLiteral("offerWall.points");
    case Id::Manager:
        return QStringLiteral("offerWall.manager");
    }
    return QString();
}

template <typename Fn> void LocalOfferWallKit::tellLater(Fn fn)
{
    // The listener is read when the queued call runs, not when it is made. A listener set in
    // between still hears the answer, and one cleared in between hears nothing. The call is queued
    // with m_life as its context object.
    MainQueue::async(m_life.get(), [this, fn]() {
        if (m_listener)
            fn(m_listener);
    });
}

void LocalOfferWallKit::start(const Setup &s)
{
    // Only start sets this flag; requestInitialScore reports failure until start has run.
    m_started = true;
    // Credentials are recorded only as present or absent, never by value, while channel, coopInfo
    // and user are recorded as given.
    KitJournal::record(kitName(m_id), QStringLiteral("start"),
                       {{"hasAppId", !s.appId.isEmpty()},
                        {"hasAppKey", !s.appKey.isEmpty()},
                        {"hasAppSecret", !s.appSecret.isEmpty()},
                        {"hasDeveloperId", !s.developerId.isEmpty()},
                        {"channel", s.channel},
                        {"coopInfo", s.coopInfo},
                        {"user", s.user}});
}

void LocalOfferWallKit::activate()
{
    KitJournal::record(kitName(m_id), QStringLiteral("activate"));
}

void LocalOfferWallKit::setUserId(const QString &userId)
{
    KitJournal::record(kitName(m_id), QStringLiteral("userId"), {{"userId", userId}});
}

void LocalOfferWallKit::setPresentation(const Presentation &p)
{
    m_autoPoints = p.autoPoints;
    m_title = p.title;
    KitJournal::record(kitName(m_id), QStringLiteral("presentation"),
                       {{"title", p.title},
                        {"colour", p.colour},
                        {"statusBarHidden", p.statusBarHidden},
                        {"autoPoints", p.autoPoints},
                        {"storeSheets", p.storeSheets}});
}

void LocalOfferWallKit::preparePopUp()
{
    KitJournal::record(kitName(m_id), QStringLiteral("preparePopUp"));
    tellLater([](Listener *l) { l->popUpEvent(PopUpEvent::Ready); });
}

void LocalOfferWallKit::showPopUp(QWidget *over)
{
    KitJournal::record(kitName(m_id), QStringLiteral("showPopUp"),
                       {{"over", over ? over->objectName() : QString()}});
    tellLater([](Listener *l) { l->popUpEvent(PopUpEvent::NothingToShow); });
}

void LocalOfferWallKit::fetchPoints()
{
    KitJournal::record(kitName(m_id), QStringLiteral("fetchPoints"));
    tellLater([](Listener *l) { l->pointsReported(QStringLiteral("0")); });
}

void LocalOfferWallKit::requestInitialScore()
{
    KitJournal::record(kitName(m_id), QStringLiteral("initialScore"));
    // Read now, so the answer reflects the state at the time of the request even if start runs
    // before the queued call does.
    const bool ok = m_started;
    tellLater([ok](Listener *l) {
        l->initialScore(ok, ok ? QString() : QStringLiteral("offer wall not started"));
    });
}

void LocalOfferWallKit::open(QWidget *over, int wallType)
{
    KitJournal::record(kitName(m_id), QStringLiteral("open"),
                       {{"over", over ? over->objectName() : QString()}, {"wallType", wallType}});
    // Copied at open time, so a setPresentation after opening does not change how this wall
    // closes.
    const bool autoPoints = m_autoPoints;
    auto closed = [this, autoPoints] {
        tellLater([autoPoints](Listener *l) {
            l->wallClosed();
            if (autoPoints)
                l->pointsReported(QStringLiteral("0"));
        });
    };
    // With no screen to cover, the wall counts as closed straight away, though the listener still
    // hears wallClosed only on a later turn.
    if (!over) {
        closed();
        return;
    }
    // The wall's own screen: it says that no offers reach this machine until closed.
    LocalOfferWallPanel::show(m_title.isEmpty() ? QStringLiteral("积分墙") : m_title, m_life.get(), closed);
}

void LocalOfferWallKit::loadInterstitial(const QSize &size)
{
    KitJournal::record(kitName(m_id), QStringLiteral("loadInterstitial"),
                       {{"size", QStringLiteral("%1x%2").arg(size.width()).arg(size.height())}});
    tellLater([](Listener *l) { l->interstitialFailed(QStringLiteral("no ad to show")); });
}

void LocalOfferWallKit::reportPoints(const QString &points)
{
    KitJournal::record(kitName(m_id), QStringLiteral("reportPoints"), {{"points", points}});
    // The text is passed through unchanged: "150" reaches pointsReported as "150".
    tellLater([points](Listener *l) { l->pointsReported(points); });
}
