#pragma once

#include "PositionSource.h"

#include <QGeoPositionInfoSource>
#include <QPointer>

// A position source on Qt Positioning: the machine's default source, or an NMEA
// log replayed at the pace of its own time stamps.
class GeoPositionSource : public PositionSource
{
    Q_OBJECT
public:
    // Takes ownership of source; a null source is a machine without one.
    explicit GeoPositionSource(QGeoPositionInfoSource *source, QObject *parent = nullptr);

    static GeoPositionSource *systemDefault(QObject *parent = nullptr);
    static GeoPositionSource *nmeaReplay(const QString &path, QObject *parent = nullptr);

    QGeoPositionInfoSource *source() const { return m_source; }

protected:
    void beginUpdates() override;
    void endUpdates() override;

private:
    void sourceError(QGeoPositionInfoSource::Error error);
    QPointer<QGeoPositionInfoSource> m_source;
};
