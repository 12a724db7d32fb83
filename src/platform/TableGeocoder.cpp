/*
 * Reverse-geocodes offline from a fixed table of places, each a centre and a radius in metres. The
 * nearest centre whose circle holds the position wins. reverseGeocodeLocation runs that lookup
 * inside a function queued through MainQueue::async and hands the completion either the placemark
 * or an error text.
 */
#include "TableGeocoder.h"

#include "MainQueue.h"

#include <QStringList>

TableGeocoder::TableGeocoder(QObject *parent) : Geocoder(parent) {}

const QList<TableGeocoder::Place> &TableGeocoder::places()
{
    const QString zhejiang = QStringLiteral("浙江省");
    // The table is a function-local static, built on the first call and returned by reference to
    // every later one.
    static const QList<Place> table = {
        {QStringLiteral("金华市"), zhejiang, QGeoCoordinate(29.0791, 119.6474), 45000},
        {QStringLiteral("义乌市"), zhejiang, QGeoCoordinate(29.3069, 120.0753), 20000},
        {QStringLiteral("丽水市"), zhejiang, QGeoCoordinate(28.4517, 119.9229), 40000},
        {QStringLiteral("衢州市"), zhejiang, QGeoCoordinate(28.9701, 118.8594), 40000},
        {QStringLiteral("杭州市"), zhejiang, QGeoCoordinate(30.2741, 120.1551), 50000},
        {QStringLiteral("绍兴市"), zhejiang, QGeoCoordinate(30.0303, 120.5802), 40000},
        {QStringLiteral("台州市"), zhejiang, QGeoCoordinate(28.6564, 121.4208), 40000},
        {QStringLiteral("温州市"), zhejiang, QGeoCoordinate(27.9943, 120.6994), 45000},
    };
    return table;
}

QList<Placemark> TableGeocoder::placemarksAt(const QGeoCoordinate &coordinate)
{
    if (!coordinate.isValid())
        return {};
    const Place *best = nullptr;
    double bestDistance = 0;
    for (const Place &p : places()) {
        const double d = p.centre.distanceTo(coordinate);
        // A point exactly on the radius counts. Because the comparison is strict, a tie keeps the
        // place listed first. Example: 5 km from a 20 km circle and 10 km from a 45 km circle
        // picks the first.
        if (d <= p.radiusMetres && (!best || d < bestDistance)) {
            best = &p;
            bestDistance = d;
        }
    }
    if (!best)
        return {};
    Placemark pm;
    pm.coordinate = coordinate;
    // The city fills Name, City and State alike, and the one formatted line joins country,
    // province and city with no separators.
    pm.addressDictionary = {
        {QStringLiteral("Name"), best->city},
        {QStringLiteral("City"), best->city},
        {QStringLiteral("State"), best->city},
        {QStringLiteral("Province"), best->province},
        {QStringLiteral("Country"), QStringLiteral("中国")},
        {QStringLiteral("CountryCode"), QStringLiteral("CN")},
        {QStringLiteral("FormattedAddressLines"),
         QStringList{QStringLiteral("中国") + best->province + best->city}},
    };
    return {pm};
}

void TableGeocoder::reverseGeocodeLocation(const QGeoCoordinate &coordinate, Completion completion)
{
    MainQueue::async(this, [coordinate, completion = std::move(completion)] {
        const QList<Placemark> found = placemarksAt(coordinate);
        // A null completion still runs the lookup, but nothing is reported.
        if (!completion)
            return;
        if (found.isEmpty())
            completion({}, QStringLiteral("no place found at this position"));
        else
            completion(found, QString());
    });
}
