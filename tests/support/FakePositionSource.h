#pragma once

#include "platform/PositionSource.h"

#include <QGeoCoordinate>
#include <QPointer>

// A position source a test drives by hand: it delivers a fix or fails only when
// told. install() makes PositionSource::create() hand out fakes; latest() is the
// last one made.
class FakePositionSource : public PositionSource
{
    Q_OBJECT
public:
    explicit FakePositionSource(QObject *parent = nullptr);

    static void install();
    static void uninstall();
    static FakePositionSource *latest();
    static int createdCount();

    // A fix at a WGS-84 position; false when the source is not running.
    bool deliverFix(double latitude, double longitude);
    bool deliverLocations(const QList<QGeoPositionInfo> &locations);
    void failWith(Error error);

    int beginCount() const { return m_begins; }

protected:
    void beginUpdates() override { ++m_begins; }
    void endUpdates() override {}

private:
    int m_begins = 0;
};
