#pragma once

#include <QGeoCoordinate>
#include <QVariantMap>

// One answer of the reverse geocoder: where the place is and its address entries
// under the usual keys ("Name", "State", "City", "Country", "CountryCode",
// "FormattedAddressLines").
struct Placemark
{
    QGeoCoordinate coordinate;
    QVariantMap addressDictionary;
};
