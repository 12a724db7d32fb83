#pragma once

#include "Geocoder.h"

// A reverse geocoder without a network service: a table of our own of cities in
// central and northern Zhejiang, each a circle around its centre. A position in
// several circles belongs to the nearest centre (义乌市 lies inside 金华市's
// circle). Each placemark names its city in both "City" and "State", since the
// app resolves the served city from "State"; "Province" carries the province.
class TableGeocoder : public Geocoder
{
    Q_OBJECT
public:
    struct Place
    {
        QString city;
        QString province;
        QGeoCoordinate centre;
        double radiusMetres;
    };

    explicit TableGeocoder(QObject *parent = nullptr);

    static const QList<Place> &places();
    // The placemark at a position, or none (an empty list) outside the table.
    static QList<Placemark> placemarksAt(const QGeoCoordinate &coordinate);

    void reverseGeocodeLocation(const QGeoCoordinate &coordinate, Completion completion) override;
};
