#pragma once

#include <QPointF>
#include <QSizeF>

// A place on the map in decimal degrees.
struct MapCoordinate
{
    double latitude = 0.0;
    double longitude = 0.0;

    // Inside the ranges a map can show (latitude ±90, longitude ±180) and not NaN.
    bool isValid() const;
    bool operator==(const MapCoordinate &other) const = default;
};

// How much of the earth a region covers, in degrees.
struct MapSpan
{
    double latitudeDelta = 0.0;
    double longitudeDelta = 0.0;
};

struct MapRegion
{
    MapCoordinate center;
    MapSpan span;
};

// The spherical Mercator projection that slippy-map tile servers use: the
// world is a square of 256 × 2^zoom points, x growing east from longitude
// −180 and y growing south from latitude +85.05°.
class MapProjection
{
public:
    static constexpr double kTileSize = 256.0;
    static constexpr double kMaxLatitude = 85.05112877980659;
    static constexpr double kMinZoom = 1.0;
    static constexpr double kMaxZoom = 19.0;

    // Position in the unit world square (0..1 on both axes).
    static QPointF unitPoint(const MapCoordinate &coordinate);
    static MapCoordinate coordinate(const QPointF &unitPoint);
    static double worldSize(double zoom);

    // The zoom at which a span fills a view of that size in both directions
    // (the smaller of the two), clamped to the zoom range.
    static double zoomForSpan(const MapCoordinate &center, const MapSpan &span, const QSizeF &viewSize);
    // The span a view of that size shows around the centre at the zoom.
    static MapSpan spanForZoom(const MapCoordinate &center, double zoom, const QSizeF &viewSize);
};
