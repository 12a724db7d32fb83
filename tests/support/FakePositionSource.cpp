/*
 * Registers a factory that builds fakes and counts them, with latest() tracked through a QPointer
 * so a deleted fake reads as null; tests then push fixes or failures into a fake through the base
 * class.
 */
#include "FakePositionSource.h"

#include "platform/Clock.h"

namespace {
QPointer<FakePositionSource> g_latest;
int g_created = 0;
} // namespace

FakePositionSource::FakePositionSource(QObject *parent) : PositionSource(parent) {}

void FakePositionSource::install()
{
    g_latest = nullptr;
    g_created = 0;
    PositionSource::setFactory([](QObject *parent) {
        auto *source = new FakePositionSource(parent);
        g_latest = source;
        ++g_created;
        return source;
    });
}

void FakePositionSource::uninstall()
{
    PositionSource::setFactory({});
    g_latest = nullptr;
}

FakePositionSource *FakePositionSource::latest()
{
    return g_latest;
}

int FakePositionSource::createdCount()
{
    return g_created;
}

bool FakePositionSource::deliverFix(double latitude, double longitude)
{
    return deliverLocations({QGeoPositionInfo(QGeoCoordinate(latitude, longitude), Clock::now())});
}

bool FakePositionSource::deliverLocations(const QList<QGeoPositionInfo> &locations)
{
    // A fix only reaches a source whose updates have begun, and the caller learns otherwise from
    // false.
    if (!isRunning())
        return false;
    deliver(locations);
    return true;
}

void FakePositionSource::failWith(Error error)
{
    fail(error);
}
