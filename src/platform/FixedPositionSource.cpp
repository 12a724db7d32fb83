/*
 * A position source that reports one fixed coordinate, stamped with the clock's time, or
 * Unavailable when that coordinate is invalid, once for each beginUpdates.
 */
#include "FixedPositionSource.h"

#include "Clock.h"
#include "MainQueue.h"

FixedPositionSource::FixedPositionSource(const QGeoCoordinate &coordinate, QObject *parent)
    : PositionSource(parent), m_coordinate(coordinate)
{}

void FixedPositionSource::beginUpdates()
{
    // Positions arrive after the caller's current work, as real hardware's do.
    const int generation = ++m_generation;
    MainQueue::async(this, [this, generation] {
        if (generation != m_generation || !isRunning())
            return;
        if (m_coordinate.isValid())
            deliver({QGeoPositionInfo(m_coordinate, Clock::now())});
        else
            fail(Error::Unavailable);
    });
}

void FixedPositionSource::endUpdates()
{
    ++m_generation;
}
