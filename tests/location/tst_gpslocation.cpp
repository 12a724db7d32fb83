/*
 * Drives GPSLocationManager from a fix to a stored city. init installs FakePositionSource and
 * FakeGeocoder and writes a launch record. Each test then starts a manager and runs events so the
 * source exists. It feeds a fix or a failure through FakePositionSource::latest() and runs events
 * again so the geocoder's later answer arrives. Results are read from Preferences ("city",
 * "latitude", "longitude"), from the manager's getters and from SuccessRecorder, which sees each
 * "KLocataionSuccess" post. replayedPositions drops the fakes, lets the "positionSource" setting
 * choose the source and waits with waitUntil; the last test checks sharedGPSLocationManager across
 * threads.
 */
#include "support/TestMain.h"

#include "support/AppHarness.h"
#include "support/FakeGeocoder.h"
#include "support/FakePositionSource.h"

#include "location/GPSLocationManager.h"
#include "platform/Device.h"
#include "platform/LocationPermission.h"
#include "platform/NotificationCenter.h"
#include "platform/Preferences.h"
#include "platform/Settings.h"

#include <QFile>
#include <QNmeaPositionInfoSource>
#include <QtConcurrent>
#include <QtTest>

namespace {

using Status = LocationPermission::Status;

// What start-up writes before it starts the service.
void writeLaunchRecord()
{
    // Latitude and longitude are stored as strings here, while the manager stores a fix as Float,
    // so verifyLaunchRecord's type checks can tell an untouched record from an overwritten one.
    Preferences &prefs = Preferences::standardUserDefaults();
    prefs.setObject(QStringLiteral("金华市"), QStringLiteral("city"));
    prefs.setObject(QStringLiteral("29.06"), QStringLiteral("latitude"));
    prefs.setObject(QStringLiteral("119.39"), QStringLiteral("longitude"));
    prefs.synchronize();
}

void verifyLaunchRecord()
{
    const Preferences &prefs = Preferences::standardUserDefaults();
    // The type is checked before the value: a Float written by the manager could match as text but
    // fails here.
    QCOMPARE(prefs.objectForKey("latitude").typeId(), QMetaType::QString);
    QCOMPARE(prefs.objectForKey("latitude").toString(), QStringLiteral("29.06"));
    QCOMPARE(prefs.objectForKey("longitude").typeId(), QMetaType::QString);
    QCOMPARE(prefs.objectForKey("longitude").toString(), QStringLiteral("119.39"));
    QCOMPARE(prefs.stringForKey("city"), QStringLiteral("金华市"));
}

// Records each "KLocataionSuccess": its object and the city stored at that moment.
struct SuccessRecorder
{
    // This is the observer key handed to addObserver; the lambda captures this, so the recorder
    // must stay in scope while posts can arrive.
    QObject context;
    QStringList citiesSeen;
    QList<QVariant> objects;
    SuccessRecorder()
    {
        NotificationCenter::defaultCenter().addObserver(
            &context, "KLocataionSuccess", [this](const QVariant &o) {
                objects.append(o);
                // Reading the city inside the observer proves that the manager stores the city
                // before it posts.
                citiesSeen.append(Preferences::standardUserDefaults().stringForKey("city"));
            });
    }
};

} // namespace

class TestGpsLocation : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void launchThenFirstFix();
    void servedCity_data();
    void servedCity();
    void everyPlacemarkIsResolved();
    void geocoderFindsNothing();
    void permissionAndFailure_data();
    void permissionAndFailure();
    void replayedPositions_data();
    void replayedPositions();
    void perLocationCallbackAndInfoLookup();
    void sharedInstanceIsOneOnTheMainThread();

private:
    // Created in init and dropped in cleanup, so each test runs with a fresh harness.
    std::unique_ptr<AppHarness> m_harness;
};

void TestGpsLocation::init()
{
    m_harness = std::make_unique<AppHarness>();
    // Reset first so a status left by an earlier test cannot leak; tests then start already
    // authorized unless they set otherwise.
    LocationPermission::shared().reset();
    LocationPermission::shared().setAuthorizationStatus(Status::AuthorizedWhenInUse);
    FakePositionSource::install();
    FakeGeocoder::install();
    // Written last, before any manager exists, so every test begins from the same launch record.
    writeLaunchRecord();
}

void TestGpsLocation::cleanup()
{
    FakePositionSource::uninstall();
    FakeGeocoder::uninstall();
    m_harness.reset();
    LocationPermission::shared().reset();
}

void TestGpsLocation::launchThenFirstFix()
{
    FakeGeocoder::answerWithStates({QStringLiteral("金华")});
    SuccessRecorder recorder;
    GPSLocationManager manager;
    manager.startGPSLocation();
    // The source is looked up only after one pass of events, by which time the manager must have
    // created and started it.
    m_harness->processEvents();

    FakePositionSource *source = FakePositionSource::latest();
    QVERIFY(source);
    QVERIFY(source->isRunning());
    QCOMPARE(source->desiredAccuracy(), PositionSource::kAccuracyBest);
    verifyLaunchRecord();
    QVERIFY(recorder.citiesSeen.isEmpty());

    QVERIFY(source->deliverFix(29.1, 119.65));
    // One fix per launch: updates stop at once.
    QVERIFY(!source->isUpdating());
    // Refused: a fix offered after updates stop must not reach the manager.
    QVERIFY(!source->deliverFix(28.455, 119.916));

    // The position is stored before the geocoder answers, as 32-bit numbers.
    const Preferences &prefs = Preferences::standardUserDefaults();
    QCOMPARE(prefs.objectForKey("latitude").typeId(), QMetaType::Float);
    // The expected values are the shifted 金华 row of tst_coordinates, compared after rounding to
    // float, since a stored Float keeps only about seven significant digits.
    QCOMPARE(prefs.objectForKey("latitude").toFloat(), float(29.097044888));
    QCOMPARE(prefs.objectForKey("longitude").typeId(), QMetaType::Float);
    QCOMPARE(prefs.objectForKey("longitude").toFloat(), float(119.654709914));
    // The city and the post still wait for the geocoder, whose answer arrives only on the next
    // pass of events.
    QCOMPARE(prefs.stringForKey("city"), QStringLiteral("金华市"));
    QVERIFY(recorder.citiesSeen.isEmpty());

    // The geocoder is asked about the shifted position, not the raw one.
    QCOMPARE(FakeGeocoder::askedCoordinates().size(), 1);
    QVERIFY(qAbs(FakeGeocoder::askedCoordinates().first().latitude() - 29.097044888) < 5e-10);
    QVERIFY(qAbs(FakeGeocoder::askedCoordinates().first().longitude() - 119.654709914) < 5e-10);

    m_harness->processEvents();
    // The state "金华" was stored as "金华市" before the post, the post carries an invalid QVariant,
    // and cityName keeps the state without the suffix.
    QCOMPARE(recorder.citiesSeen, QStringList{QStringLiteral("金华市")});
    QVERIFY(!recorder.objects.first().isValid());
    QCOMPARE(manager.cityName(), QStringLiteral("金华"));

    // Readers take either form; the numbers keep their type in the file too.
    QVERIFY(qAbs(prefs.doubleForKey("latitude") - 29.097044888) < 1e-5);
    Preferences::standardUserDefaults().reload();
    QCOMPARE(prefs.objectForKey("latitude").typeId(), QMetaType::Float);
    QCOMPARE(prefs.objectForKey("longitude").toFloat(), float(119.654709914));
    // stringForKey turns a Float into the same text that QVariant's own float-to-string conversion
    // gives.
    QCOMPARE(prefs.stringForKey("latitude"), QVariant(float(29.097044888)).toString());
}

void TestGpsLocation::servedCity_data()
{
    QTest::addColumn<QString>("state");
    QTest::addColumn<QString>("city");

    // The rows pin these rules: a served state without 市 gains it, a name already ending in 市 is
    // kept whole, and an unserved city, a province or a missing state falls back to 金华市.
    QTest::newRow("金华 gains 市") << "金华"
                                   << "金华市";
    QTest::newRow("金华市 as it is") << "金华市"
                                     << "金华市";
    QTest::newRow("义乌 inside a longer name ending in 市") << "浙江省义乌市"
                                                            << "浙江省义乌市";
    QTest::newRow("丽水市") << "丽水市"
                            << "丽水市";
    QTest::newRow("衢州 gains 市") << "衢州"
                                   << "衢州市";
    QTest::newRow("an unserved city") << "杭州市"
                                      << "金华市";
    QTest::newRow("a province only") << "浙江省"
                                     << "金华市";
    QTest::newRow("no state entry") << QString() << "金华市";
}

void TestGpsLocation::servedCity()
{
    QFETCH(QString, state);
    QFETCH(QString, city);

    // 义乌市 is stored first, so a 金华市 result proves that the fallback writes its own default instead
    // of keeping the stored city.
    Preferences::standardUserDefaults().setObject(QStringLiteral("义乌市"), QStringLiteral("city"));
    FakeGeocoder::answerWithStates({state});
    SuccessRecorder recorder;
    GPSLocationManager manager;
    manager.startGPSLocation();
    m_harness->processEvents();
    // The placemark comes from answerWithStates, so the same fix yields each row's city.
    QVERIFY(FakePositionSource::latest()->deliverFix(29.3, 120.07));
    m_harness->processEvents();

    QCOMPARE(Preferences::standardUserDefaults().stringForKey("city"), city);
    // Exactly one post per fix, seen after the city was written.
    QCOMPARE(recorder.citiesSeen, QStringList{city});
}

void TestGpsLocation::everyPlacemarkIsResolved()
{
    FakeGeocoder::answerWithStates({QStringLiteral("丽水市"), QStringLiteral("温州市")});
    SuccessRecorder recorder;
    GPSLocationManager manager;
    manager.startGPSLocation();
    m_harness->processEvents();
    QVERIFY(FakePositionSource::latest()->deliverFix(28.455, 119.916));
    m_harness->processEvents();

    // Each placemark is resolved and posted in turn. 丽水市 is served and stored as given, and 温州市 is
    // unserved and becomes 金华市. cityName ends on the last raw state, 温州市.
    QCOMPARE(recorder.citiesSeen, (QStringList{QStringLiteral("丽水市"), QStringLiteral("金华市")}));
    QCOMPARE(manager.cityName(), QStringLiteral("温州市"));
}

void TestGpsLocation::geocoderFindsNothing()
{
    FakeGeocoder::answerWithError(QStringLiteral("no result"));
    SuccessRecorder recorder;
    GPSLocationManager manager;
    manager.startGPSLocation();
    m_harness->processEvents();
    QVERIFY(FakePositionSource::latest()->deliverFix(29.1, 119.65));
    m_harness->processEvents();

    // The position stays; the city and the silence too.
    QCOMPARE(Preferences::standardUserDefaults().objectForKey("latitude").toFloat(), float(29.097044888));
    QCOMPARE(Preferences::standardUserDefaults().stringForKey("city"), QStringLiteral("金华市"));
    QVERIFY(recorder.citiesSeen.isEmpty());
    // isNull, not just isEmpty: a failed lookup leaves the name unset.
    QVERIFY(manager.cityName().isNull());
}

void TestGpsLocation::permissionAndFailure_data()
{
    QTest::addColumn<bool>("servicesOn");
    QTest::addColumn<QString>("systemVersion");
    QTest::addColumn<Status>("status");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<bool>("sourceFails");
    // Expectations: does the fix get through, and how often the failure callback ran.
    QTest::addColumn<bool>("located");
    QTest::addColumn<int>("failures");
    QTest::addColumn<Status>("statusAfter");

    // The setting locationPermissionAnswer decides how the prompt is answered, and the system
    // version decides which grant results: AuthorizedWhenInUse on 8.0, AuthorizedAlways on 7.1.
    // With services off no source is made and no failure is reported.
    QTest::newRow("location switched off") << false << "8.0" << Status::AuthorizedWhenInUse << "allow"
                                           << false << false << 0 << Status::AuthorizedWhenInUse;
    QTest::newRow("permission refused earlier")
        << true << "8.0" << Status::Denied << "allow" << false << false << 1 << Status::Denied;
    QTest::newRow("refused when asked")
        << true << "8.0" << Status::NotDetermined << "deny" << false << false << 1 << Status::Denied;
    QTest::newRow("granted when asked, 8.0 asks for use in the app")
        << true << "8.0" << Status::NotDetermined << "allow" << false << true << 0
        << Status::AuthorizedWhenInUse;
    QTest::newRow("7.1 asks when updates start") << true << "7.1" << Status::NotDetermined << "allow" << false
                                                 << true << 0 << Status::AuthorizedAlways;
    QTest::newRow("no fix: the source fails") << true << "8.0" << Status::AuthorizedWhenInUse << "allow"
                                              << true << false << 1 << Status::AuthorizedWhenInUse;
}

void TestGpsLocation::permissionAndFailure()
{
    QFETCH(bool, servicesOn);
    QFETCH(QString, systemVersion);
    QFETCH(Status, status);
    QFETCH(QString, answer);
    QFETCH(bool, sourceFails);
    QFETCH(bool, located);
    QFETCH(int, failures);
    QFETCH(Status, statusAfter);

    Device::setSystemVersion(systemVersion);
    Settings::instance().set("locationPermissionAnswer", answer);
    // Reset again so the row's status replaces the AuthorizedWhenInUse that init set.
    LocationPermission::shared().reset();
    LocationPermission::shared().setLocationServicesEnabled(servicesOn);
    LocationPermission::shared().setAuthorizationStatus(status);
    FakeGeocoder::answerWithStates({QStringLiteral("丽水市")});

    SuccessRecorder recorder;
    GPSLocationManager manager;
    int failureCalls = 0;
    manager.addGpsFailureCallback([&] { ++failureCalls; });
    manager.startGPSLocation();
    m_harness->processEvents();

    FakePositionSource *source = FakePositionSource::latest();
    // A source exists exactly when location services are on.
    QCOMPARE(bool(source), servicesOn);
    QCOMPARE(LocationPermission::shared().authorizationStatus(), statusAfter);
    // A failing source never offers a fix; otherwise deliverFix must be refused in the rows where
    // permission ends up denied.
    if (source && sourceFails)
        source->failWith(PositionSource::Error::LocationUnknown);
    else if (source)
        QCOMPARE(source->deliverFix(28.455, 119.916), located);
    m_harness->processEvents();

    QCOMPARE(failureCalls, failures);
    if (located) {
        QCOMPARE(Preferences::standardUserDefaults().stringForKey("city"), QStringLiteral("丽水市"));
        QCOMPARE(recorder.citiesSeen.size(), 1);
    } else {
        verifyLaunchRecord();
        QVERIFY(recorder.citiesSeen.isEmpty());
        // Without a fix the geocoder is never asked.
        QVERIFY(FakeGeocoder::askedCoordinates().isEmpty());
    }
}

void TestGpsLocation::replayedPositions_data()
{
    QTest::addColumn<QString>("positionSource");
    QTest::addColumn<bool>("located");
    QTest::addColumn<double>("lat");
    QTest::addColumn<double>("lng");
    QTest::addColumn<QString>("city");

    // Specs take the form kind:argument, and in "nmea::/…" the argument is a Qt resource path.
    // Since updates stop after one fix, the walk rows expect the shifted form of the log's first
    // accepted position.
    QTest::newRow("walk through 金华")
        << "nmea::/nmea/jinhua-walk.nmea" << true << 29.097044888 << 119.654709914 << "金华市";
    QTest::newRow("walk through 丽水")
        << "nmea::/nmea/lishui-walk.nmea" << true << 28.451584630 << 119.920403525 << "丽水市";
    QTest::newRow("fixed in 衢州") << "fixed:28.9701,118.8594" << true << 28.967014267 << 118.864194483
                                   << "衢州市";
    QTest::newRow("fixed in 义乌") << "fixed:29.3069,120.0753" << true << 29.304412455 << 120.080036469
                                   << "义乌市";
    // An unserved city still announces the fix, with the default city.
    QTest::newRow("fixed in 杭州") << "fixed:30.2741,120.1551" << true << 30.271771187 << 120.159794459
                                   << "金华市";
    // Abroad: stored as it came, and the geocoder knows no city there.
    QTest::newRow("fixed in Paris") << "fixed:48.85,2.35" << true << 48.85 << 2.35 << QString();
    // Both rows end in a failure callback instead of a fix.
    QTest::newRow("no position hardware") << "none" << false << 0.0 << 0.0 << QString();
    QTest::newRow("missing log") << "nmea:/no/such/walk.nmea" << false << 0.0 << 0.0 << QString();
}

void TestGpsLocation::replayedPositions()
{
    QFETCH(QString, positionSource);
    QFETCH(bool, located);
    QFETCH(double, lat);
    QFETCH(double, lng);
    QFETCH(QString, city);

    // The fakes from init are removed so PositionSource::create() picks the source named by the
    // positionSource setting, and the city is resolved from the position itself.
    FakePositionSource::uninstall();
    FakeGeocoder::uninstall();
    Settings::instance().set("positionSource", positionSource);
    SuccessRecorder recorder;
    GPSLocationManager manager;
    int failures = 0;
    manager.addGpsFailureCallback([&] { ++failures; });
    // No events are run here: these sources answer later, so the checks poll with waitUntil.
    manager.startGPSLocation();

    const Preferences &prefs = Preferences::standardUserDefaults();
    if (!located) {
        QVERIFY(m_harness->waitUntil([&] { return failures > 0; }));
        verifyLaunchRecord();
        QVERIFY(recorder.citiesSeen.isEmpty());
        return;
    }
    QVERIFY(
        m_harness->waitUntil([&] { return prefs.objectForKey("latitude").typeId() == QMetaType::Float; }));
    QCOMPARE(prefs.objectForKey("latitude").toFloat(), float(lat));
    QCOMPARE(prefs.objectForKey("longitude").toFloat(), float(lng));
    // locationManager() hands back the source, which must have stopped after its single fix.
    QVERIFY(!manager.locationManager()->isUpdating());
    if (city.isNull()) {
        // One pass of events lets the geocoder answer; with no city found, nothing is posted and
        // the launch city stays.
        m_harness->processEvents();
        QCOMPARE(prefs.stringForKey("city"), QStringLiteral("金华市"));
        QVERIFY(recorder.citiesSeen.isEmpty());
    } else {
        QVERIFY(m_harness->waitUntil([&] { return !recorder.citiesSeen.isEmpty(); }));
        QCOMPARE(recorder.citiesSeen, QStringList{city});
    }
    QCOMPARE(failures, 0);
}

void TestGpsLocation::perLocationCallbackAndInfoLookup()
{
    GPSLocationManager manager;
    manager.startGPSLocation();
    m_harness->processEvents();
    FakePositionSource *source = FakePositionSource::latest();
    QList<double> reported;
    // The arguments arrive longitude first.
    manager.addGpsSuccessCallback([&](double lng, double lat) { reported = {lng, lat}; });

    const QGeoPositionInfo raw(QGeoCoordinate(28.455, 119.916), QDateTime());
    // Calls the per-location overload directly with the raw 丽水 position; the callback receives it
    // shifted, as in the 丽水 row of tst_coordinates.
    manager.locationManager(source, raw, QGeoPositionInfo());
    QCOMPARE(reported.size(), 2);
    QVERIFY(qAbs(reported.at(0) - 119.920403525) < 5e-10);
    QVERIFY(qAbs(reported.at(1) - 28.451584630) < 5e-10);
    // longitude() keeps the shifted value last reported.
    QCOMPARE(manager.longitude(), reported.at(0));
    // The older callback neither stops updates nor stores anything.
    QVERIFY(source->isUpdating());
    verifyLaunchRecord();

    // The info lookup geocodes the kept position, whatever it is handed.
    FakeGeocoder::answerWithStates({QStringLiteral("丽水市")});
    int calls = 0;
    // Seeded so that the empty check below proves the callback replaced the map.
    QVariantMap info = {{"stale", 1}};
    manager.gpsLocationInfoByLong(1.0, 2.0, [&](const QVariantMap &m) {
        ++calls;
        info = m;
    });
    m_harness->processEvents();
    QCOMPARE(calls, 1);
    // The callback's map is empty even when the lookup succeeds.
    QVERIFY(info.isEmpty());
    QCOMPARE(manager.cityName(), QStringLiteral("丽水市"));
    QVERIFY(qAbs(FakeGeocoder::askedCoordinates().last().latitude() - 28.451584630) < 5e-10);

    // A failed lookup keeps the name and still answers.
    FakeGeocoder::answerWithError(QStringLiteral("offline"));
    manager.gpsLocationInfoByLong(0, 0, [&](const QVariantMap &) { ++calls; });
    m_harness->processEvents();
    QCOMPARE(calls, 2);
    QCOMPARE(manager.cityName(), QStringLiteral("丽水市"));
    // Neither lookup writes to Preferences.
    verifyLaunchRecord();
}

void TestGpsLocation::sharedInstanceIsOneOnTheMainThread()
{
    // Four workers race the main thread for the first call, and each must get the same pointer.
    QList<QFuture<GPSLocationManager *>> futures;
    for (int i = 0; i < 4; ++i)
        futures.append(QtConcurrent::run([] { return GPSLocationManager::sharedGPSLocationManager(); }));
    GPSLocationManager *shared = GPSLocationManager::sharedGPSLocationManager();
    for (auto &f : futures)
        QCOMPARE(f.result(), shared);
    // Whichever thread created it, the instance lives in the main thread.
    QCOMPARE(shared->thread(), QCoreApplication::instance()->thread());
}

KORVEL_TEST_MAIN(TestGpsLocation)
#include "tst_gpslocation.moc"
