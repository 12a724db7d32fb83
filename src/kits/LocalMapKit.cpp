/*
 * Map kit that journals each call and, once started with a key, reports network and permission
 * states to its listener on the main queue. start keeps the listener and reports 0 for both
 * states. reportStates later passes chosen states to that same listener, and is refused until a
 * start has succeeded. Map views come from the base kit.
 */
#include "LocalMapKit.h"

#include "KitJournal.h"
#include "platform/MainQueue.h"
#include "platform/MapView.h"

namespace {
const QString kKit = QStringLiteral("map");
}

LocalMapKit::LocalMapKit() : m_life(std::make_unique<QObject>()) {}

LocalMapKit::~LocalMapKit() = default;

bool LocalMapKit::start(const QString &accessKey, Listener *listener)
{
    // A key of only spaces counts as none and fails start, though the journal still notes that a
    // key was given.
    const bool ok = !accessKey.trimmed().isEmpty();
    KitJournal::record(kKit, QStringLiteral("start"),
                       {{"hasAccessKey", !accessKey.isEmpty()}, {"started", ok}});
    if (!ok)
        return false;
    m_started = true;
    m_listener = listener;
    if (listener) {
        MainQueue::async(m_life.get(), [listener]() {
            listener->networkStateChanged(0);
            listener->permissionStateChanged(0);
        });
    }
    return true;
}

void LocalMapKit::enterBackground()
{
    KitJournal::record(kKit, QStringLiteral("enterBackground"));
}

void LocalMapKit::enterForeground()
{
    KitJournal::record(kKit, QStringLiteral("enterForeground"));
}

bool LocalMapKit::reportStates(int network, int permission)
{
    if (!m_started)
        return false;
    KitJournal::record(kKit, QStringLiteral("reportStates"),
                       {{"network", network}, {"permission", permission}});
    Listener *listener = m_listener;
    if (listener) {
        MainQueue::async(m_life.get(), [listener, network, permission]() {
            listener->networkStateChanged(network);
            listener->permissionStateChanged(permission);
        });
    }
    return true;
}

MapView *LocalMapKit::makeMapView(const QRect &frame, QWidget *parent)
{
    // The base kit makes the view; this one only journals whether it has a tile server.
    MapView *map = MapKit::makeMapView(frame, parent);
    KitJournal::record(kKit, QStringLiteral("makeMapView"), {{"tiles", map->hasTileServer()}});
    return map;
}
