#pragma once

#include "Placemark.h"

#include <QGeoCoordinate>
#include <QList>
#include <QObject>
#include <functional>

// Turns a position into the places it lies in. The answer always arrives later,
// on the main thread: placemarks and a null error on success; an error text and
// no placemarks when the place is unknown or the service fails.
class Geocoder : public QObject
{
    Q_OBJECT
public:
    using Completion = std::function<void(const QList<Placemark> &placemarks, const QString &error)>;

    explicit Geocoder(QObject *parent = nullptr);
    ~Geocoder() override;

    // The app's geocoder (the built-in table, or what a test's factory makes).
    static Geocoder *create(QObject *parent = nullptr);
    using Factory = std::function<Geocoder *(QObject *parent)>;
    static void setFactory(Factory factory);

    virtual void reverseGeocodeLocation(const QGeoCoordinate &coordinate, Completion completion) = 0;
};
