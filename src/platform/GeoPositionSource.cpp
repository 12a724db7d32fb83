/*
 * Wraps a Qt Positioning source behind PositionSource: each positionUpdated is passed on through
 * deliver, and each source error is mapped onto PositionSource's own errors. The two factories
 * either ask Qt for the machine's default source or replay an NMEA file in simulation mode. When
 * neither yields a source, they still return an object without one, and its beginUpdates reports
 * Unavailable instead of starting anything.
 */
#include "GeoPositionSource.h"

#include "PlatformLog.h"

#include <QFile>
#include <QNmeaPositionInfoSource>

GeoPositionSource::GeoPositionSource(QGeoPositionInfoSource *source, QObject *parent)
    : PositionSource(parent), m_source(source)
{
    if (!m_source)
        return;
    // Reparented so the source is deleted with this object; m_source is a QPointer and reads as
    // null if the source is deleted first.
    m_source->setParent(this);
    connect(m_source, &QGeoPositionInfoSource::positionUpdated, this,
            [this](const QGeoPositionInfo &info) { deliver({info}); });
    connect(m_source, &QGeoPositionInfoSource::errorOccurred, this, &GeoPositionSource::sourceError);
}

GeoPositionSource *GeoPositionSource::systemDefault(QObject *parent)
{
    QGeoPositionInfoSource *source = QGeoPositionInfoSource::createDefaultSource(nullptr);
    if (!source)
        Log::line(lcPlatform(), QStringLiteral("no position service on this machine"));
    // A null source still yields an object, so callers always get a GeoPositionSource; starting it
    // fails with Unavailable.
    return new GeoPositionSource(source, parent);
}

GeoPositionSource *GeoPositionSource::nmeaReplay(const QString &path, QObject *parent)
{
    auto *file = new QFile(path);
    if (!file->open(QIODevice::ReadOnly)) {
        Log::line(lcPlatform(), QStringLiteral("cannot open the NMEA log %1").arg(path));
        delete file;
        return new GeoPositionSource(nullptr, parent);
    }
    auto *nmea = new QNmeaPositionInfoSource(QNmeaPositionInfoSource::SimulationMode);
    // The NMEA source owns the file from here, so the file is deleted with it.
    file->setParent(nmea);
    nmea->setDevice(file);
    return new GeoPositionSource(nmea, parent);
}

void GeoPositionSource::beginUpdates()
{
    if (!m_source) {
        failLater(Error::Unavailable);
        return;
    }
    // A desired accuracy no larger than kAccuracyBest allows every method, satellites included;
    // anything coarser keeps to non-satellite methods.
    m_source->setPreferredPositioningMethods(desiredAccuracy() <= kAccuracyBest
                                                 ? QGeoPositionInfoSource::AllPositioningMethods
                                                 : QGeoPositionInfoSource::NonSatellitePositioningMethods);
    m_source->startUpdates();
}

void GeoPositionSource::endUpdates()
{
    if (m_source)
        m_source->stopUpdates();
}

void GeoPositionSource::sourceError(QGeoPositionInfoSource::Error error)
{
    // NoError is ignored, a timeout becomes LocationUnknown, and a closed or unknown source both
    // become Unavailable.
    switch (error) {
    case QGeoPositionInfoSource::NoError:
        return;
    case QGeoPositionInfoSource::AccessError:
        fail(Error::AccessDenied);
        return;
    case QGeoPositionInfoSource::UpdateTimeoutError:
        fail(Error::LocationUnknown);
        return;
    case QGeoPositionInfoSource::ClosedError:
    case QGeoPositionInfoSource::UnknownSourceError:
        fail(Error::Unavailable);
        return;
    }
}
