#pragma once

#include <QGeoCoordinate>

// Shifts a WGS-84 position into GCJ-02, the frame the map service and the back
// end use in mainland China. Positions outside the rough box around China pass
// through unchanged.
class WGS84TOGCJ02
{
public:
    static QGeoCoordinate transformFromWGSToGCJ(const QGeoCoordinate &wgsLoc);
    static bool isLocationOutOfChina(const QGeoCoordinate &location);
    static double transformLatWithX(double x, double y);
    static double transformLonWithX(double x, double y);
};
