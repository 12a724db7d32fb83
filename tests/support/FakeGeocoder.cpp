/*
 * Serves reverse-geocode answers from namespace-scope state that every fake shares: install()
 * resets it and registers a factory, the answerWith calls set the answer, and each request records
 * its coordinate and replies later on the main queue.
 */
#include "FakeGeocoder.h"

#include "platform/MainQueue.h"

namespace {
QStringList g_states;
QString g_error;
QList<QGeoCoordinate> g_asked;
} // namespace

FakeGeocoder::FakeGeocoder(QObject *parent) : Geocoder(parent) {}

void FakeGeocoder::install()
{
    g_states.clear();
    g_error.clear();
    g_asked.clear();
    // Clearing first means each test starts with no states, no error and no recorded requests, so
    // its fakes answer with an empty list.
    Geocoder::setFactory([](QObject *parent) { return new FakeGeocoder(parent); });
}

void FakeGeocoder::uninstall()
{
    Geocoder::setFactory({});
}

void FakeGeocoder::answerWithStates(const QStringList &states)
{
    g_states = states;
    g_error = QString();
}

void FakeGeocoder::answerWithError(const QString &error)
{
    g_states.clear();
    g_error = error;
}

QList<QGeoCoordinate> FakeGeocoder::askedCoordinates()
{
    return g_asked;
}

void FakeGeocoder::reverseGeocodeLocation(const QGeoCoordinate &coordinate, Completion completion)
{
    g_asked.append(coordinate);
    QList<Placemark> placemarks;
    for (const QString &state : g_states) {
        Placemark pm;
        pm.coordinate = coordinate;
        // A null state leaves out the State key, while an empty non-null one stores an empty
        // string; the formatted line is added either way.
        if (!state.isNull())
            pm.addressDictionary.insert(QStringLiteral("State"), state);
        pm.addressDictionary.insert(QStringLiteral("FormattedAddressLines"),
                                    QStringList{QStringLiteral("中国") + state});
        placemarks.append(pm);
    }
    // Copied now, so an answer set after this call does not change the reply already queued.
    const QString error = g_error;
    MainQueue::async(this, [placemarks, error, completion] {
        // On an error the built placemarks are dropped and an empty list goes with it.
        if (completion)
            completion(error.isNull() ? placemarks : QList<Placemark>(), error);
    });
}
