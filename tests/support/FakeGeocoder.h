#pragma once

#include "platform/Geocoder.h"

#include <QStringList>

// A geocoder whose answers a test sets: the "State" entries of the placemarks it
// answers with, or an error. install() makes Geocoder::create() hand it out.
class FakeGeocoder : public Geocoder
{
    Q_OBJECT
public:
    explicit FakeGeocoder(QObject *parent = nullptr);

    static void install();
    static void uninstall();
    // The answer every fake gives from now on. A null state text leaves the entry out.
    static void answerWithStates(const QStringList &states);
    static void answerWithError(const QString &error);
    // Every position asked about, oldest first.
    static QList<QGeoCoordinate> askedCoordinates();

    void reverseGeocodeLocation(const QGeoCoordinate &coordinate, Completion completion) override;
};
