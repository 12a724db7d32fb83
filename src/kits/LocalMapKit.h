#pragma once

#include "MapKit.h"

#include <QObject>
#include <memory>

// Starts whenever it is given a key and then reports a working network and a
// granted permission, as the service does on a healthy device.
class LocalMapKit : public MapKit
{
public:
    LocalMapKit();
    ~LocalMapKit() override;
    bool start(const QString &accessKey, Listener *listener) override;
    void enterBackground() override;
    void enterForeground() override;
    bool isStarted() const override { return m_started; }
    MapView *makeMapView(const QRect &frame, QWidget *parent) override;

    // Stands in for the service reporting its network and permission state to
    // the listener given at start (0 is fine). False before a successful start.
    bool reportStates(int network, int permission);

private:
    std::unique_ptr<QObject> m_life;
    bool m_started = false;
    Listener *m_listener = nullptr;
};
