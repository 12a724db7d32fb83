/*
 * Builds map views for screens, each given the settings' tile server address and credit line.
 */
#include "MapKit.h"

#include "KitSettings.h"
#include "platform/MapView.h"

MapView *MapKit::makeMapView(const QRect &frame, QWidget *parent)
{
    auto *map = new MapView(frame, parent);
    map->setTileUrlTemplate(KitSettings::value(KitSettings::MapTileUrl));
    map->setAttribution(KitSettings::value(KitSettings::MapTileAttribution));
    return map;
}
