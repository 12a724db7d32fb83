/*
 * Converts between geographic coordinates and the unit square of the spherical Mercator map. It
 * also converts between a span in degrees and a zoom level for a given view size. zoomForSpan and
 * spanForZoom both measure longitude linearly and latitude along the projected y axis, so each
 * roughly undoes the other.
 */
#include "MapProjection.h"

#include <QtMath>
#include <algorithm>
#include <cmath>

bool MapCoordinate::isValid() const
{
    return std::isfinite(latitude) && std::isfinite(longitude) && latitude >= -90.0 && latitude <= 90.0 &&
           longitude >= -180.0 && longitude <= 180.0;
}

QPointF MapProjection::unitPoint(const MapCoordinate &coordinate)
{
    // Latitude is clamped to ±kMaxLatitude, where y reaches 0 or 1. Without the clamp, tan and sec
    // grow without limit towards the poles.
    const double lat = std::clamp(coordinate.latitude, -kMaxLatitude, kMaxLatitude);
    // Longitude maps linearly: -180 gives 0, 0 gives 0.5 and 180 gives 1.
    const double x = (coordinate.longitude + 180.0) / 360.0;
    const double phi = qDegreesToRadians(lat);
    // Computes y = (1 - ln(tan φ + sec φ) / π) / 2. Latitude 0 gives 0.5 and +kMaxLatitude gives
    // 0.
    const double y = (1.0 - std::log(std::tan(phi) + 1.0 / std::cos(phi)) / M_PI) / 2.0;
    return {x, y};
}

MapCoordinate MapProjection::coordinate(const QPointF &unitPoint)
{
    const double lng = unitPoint.x() * 360.0 - 180.0;
    const double n = M_PI - 2.0 * M_PI * unitPoint.y();
    // The inverse of unitPoint, using latitude = atan(sinh(π - 2πy)); y = 0.5 gives latitude 0.
    const double lat = qRadiansToDegrees(std::atan(std::sinh(n)));
    return {lat, lng};
}

double MapProjection::worldSize(double zoom)
{
    // Zoom 0 is one 256-point tile; zoom 2 is 1024 points.
    return kTileSize * std::exp2(zoom);
}

double MapProjection::zoomForSpan(const MapCoordinate &center, const MapSpan &span, const QSizeF &viewSize)
{
    double zoom = kMaxZoom;
    if (span.longitudeDelta > 0.0 && viewSize.width() > 0.0)
        zoom = std::min(zoom, std::log2(360.0 * viewSize.width() / (kTileSize * span.longitudeDelta)));
    if (span.latitudeDelta > 0.0 && viewSize.height() > 0.0) {
        const double top = unitPoint({center.latitude + span.latitudeDelta / 2.0, center.longitude}).y();
        const double bottom = unitPoint({center.latitude - span.latitudeDelta / 2.0, center.longitude}).y();
        const double unitHeight = bottom - top;
        if (unitHeight > 0.0)
            zoom = std::min(zoom, std::log2(viewSize.height() / (kTileSize * unitHeight)));
    }
    // Clamping to 1..19 means a zero span or an empty view gives zoom 19.
    return std::clamp(zoom, kMinZoom, kMaxZoom);
}

MapSpan MapProjection::spanForZoom(const MapCoordinate &center, double zoom, const QSizeF &viewSize)
{
    const double world = worldSize(zoom);
    const QPointF c = unitPoint(center);
    const double halfHeight = viewSize.height() / 2.0 / world;
    // y is kept inside the square, so a view taller than the world at low zoom stops at the
    // clamped latitude limits instead of running past them.
    const double top = coordinate({c.x(), std::max(0.0, c.y() - halfHeight)}).latitude;
    const double bottom = coordinate({c.x(), std::min(1.0, c.y() + halfHeight)}).latitude;
    // The longitude span is capped at 360, because a view can be wider than one world.
    return {top - bottom, std::min(360.0, 360.0 * viewSize.width() / world)};
}
