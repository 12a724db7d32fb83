/*
 * Tests the position layer beneath the managers. PositionSource::create() reads the
 * "positionSource" setting and returns a FixedPositionSource or a GeoPositionSource. Recorder
 * collects what a source emits while tests poll with waitUntil or run events. Other tests check
 * how a FixedPositionSource follows LocationPermission changes and stops, and that the bundled
 * NMEA logs have valid checksums, ordered times and positions inside their city. The last test
 * checks which city TableGeocoder reports for a point.
 */
#include "support/AppHarness.h"
#include "support/TestMain.h"

#include "platform/Device.h"
#include "platform/FixedPositionSource.h"
#include "platform/GeoPositionSource.h"
#include "platform/LocationPermission.h"
#include "platform/Settings.h"
#include "platform/TableGeocoder.h"

#include <QFile>
#include <QtTest>

namespace {

using Status = LocationPermission::Status;

// Connections use the source as context object, so they end when the source is destroyed.
struct Recorder
{
    QList<QGeoCoordinate> fixes;
    QList<PositionSource::Error> errors;
    void attach(PositionSource *source)
    {
        QObject::connect(source, &PositionSource::locationsUpdated, source,
                         [this](const QList<QGeoPositionInfo> &list) {
                             // One signal may carry several positions, and each coordinate is kept
                             // in order.
                             for (const QGeoPositionInfo &i : list)
                                 fixes.append(i.coordinate());
                         });
        QObject::connect(source, &PositionSource::failed, source,
                         [this](PositionSource::Error e) { errors.append(e); });
    }
};

} // namespace

class TestPositionSource : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void sourceFromSetting_data();
    void sourceFromSetting();
    void permissionChangesWhileUpdating();
    void stoppedSourceStaysQuiet();
    void nmeaLogsAreWellFormed_data();
    void nmeaLogsAreWellFormed();
    void damagedLogGivesNoFix();
    void geocoderTable_data();
    void geocoderTable();

private:
    std::unique_ptr<AppHarness> m_harness;
};

void TestPositionSource::init()
{
    m_harness = std::make_unique<AppHarness>();
    LocationPermission::shared().reset();
    LocationPermission::shared().setAuthorizationStatus(Status::AuthorizedWhenInUse);
}

void TestPositionSource::cleanup()
{
    m_harness.reset();
    LocationPermission::shared().reset();
}

void TestPositionSource::sourceFromSetting_data()
{
    QTest::addColumn<QString>("spec");
    QTest::addColumn<QString>("className");
    QTest::addColumn<bool>("delivers");
    QTest::addColumn<bool>("logged");

    // The rows pin the parsing. Spaces around the kind and the numbers are allowed. A bad number,
    // a latitude beyond 90, a missing number or an unknown kind logs a line and falls back to a
    // FixedPositionSource that delivers nothing. "none" gives the same silent source without
    // logging, and any "nmea:" spec gives a GeoPositionSource, even for a missing file.
    QTest::newRow("fixed") << "fixed:29.1,119.65"
                           << "FixedPositionSource" << true << false;
    QTest::newRow("fixed with spaces") << " fixed: 28.455 , 119.916 "
                                       << "FixedPositionSource" << true << false;
    QTest::newRow("none") << "none"
                          << "FixedPositionSource" << false << false;
    QTest::newRow("fixed, not numbers") << "fixed:north,east"
                                        << "FixedPositionSource" << false << true;
    QTest::newRow("fixed, off the globe") << "fixed:95,10"
                                          << "FixedPositionSource" << false << true;
    QTest::newRow("fixed, one number") << "fixed:29.1"
                                       << "FixedPositionSource" << false << true;
    QTest::newRow("unknown kind") << "satellite"
                                  << "FixedPositionSource" << false << true;
    QTest::newRow("built-in log") << "nmea::/nmea/jinhua-walk.nmea"
                                  << "GeoPositionSource" << true << false;
    QTest::newRow("missing log") << "nmea:/no/such.nmea"
                                 << "GeoPositionSource" << false << true;
}

void TestPositionSource::sourceFromSetting()
{
    QFETCH(QString, spec);
    QFETCH(QString, className);
    QFETCH(bool, delivers);
    QFETCH(bool, logged);

    Settings::instance().set("positionSource", spec);
    std::unique_ptr<PositionSource> source(PositionSource::create());
    QCOMPARE(QString::fromLatin1(source->metaObject()->className()), className);
    // Only rejected specs leave a log line by now, before any update starts.
    QCOMPARE(!m_harness->logLines().isEmpty(), logged);

    Recorder rec;
    rec.attach(source.get());
    source->startUpdates();
    // Waits for either outcome, so a source that stays silent fails the test instead of passing as
    // undelivered.
    QVERIFY(m_harness->waitUntil([&] { return !rec.fixes.isEmpty() || !rec.errors.isEmpty(); }));
    QCOMPARE(!rec.fixes.isEmpty(), delivers);
    // A source with nothing to deliver reports exactly one Unavailable error.
    if (!delivers)
        QCOMPARE(rec.errors, QList<PositionSource::Error>{PositionSource::Error::Unavailable});
    else
        QVERIFY(rec.fixes.first().isValid());
}

void TestPositionSource::permissionChangesWhileUpdating()
{
    Settings::instance().set("locationPermissionAnswer", "allow");
    LocationPermission::shared().setAuthorizationStatus(Status::NotDetermined);
    Device::setSystemVersion("8.0");
    FixedPositionSource source(QGeoCoordinate(29.1, 119.65));
    Recorder rec;
    rec.attach(&source);
    QList<Status> told;
    connect(&source, &PositionSource::authorizationChanged, &source, [&](Status s) { told.append(s); });

    // Undetermined on 8.0: the source waits for the app to ask.
    source.startUpdates();
    m_harness->processEvents();
    QVERIFY(source.isUpdating());
    // isUpdating means updates were asked for; isRunning means positions are actually being
    // produced, which waits for the grant.
    QVERIFY(!source.isRunning());
    QVERIFY(rec.fixes.isEmpty() && rec.errors.isEmpty());

    LocationPermission::shared().requestWhenInUseAuthorization();
    // Asked once: a second request while the first waits changes nothing.
    LocationPermission::shared().requestAlwaysAuthorization();
    m_harness->processEvents();
    QCOMPARE(told, QList<Status>{Status::AuthorizedWhenInUse});
    // The grant alone starts the source; no second startUpdates call is needed.
    QCOMPARE(rec.fixes.size(), 1);

    // Taken away in the settings: the source stops and says why.
    LocationPermission::shared().setAuthorizationStatus(Status::Denied);
    // Checked with no events run: the stop and the AccessDenied error follow the status change
    // synchronously.
    QVERIFY(!source.isRunning());
    QCOMPARE(rec.errors, QList<PositionSource::Error>{PositionSource::Error::AccessDenied});
    // A denied app is not asked again.
    LocationPermission::shared().requestWhenInUseAuthorization();
    m_harness->processEvents();
    QCOMPARE(LocationPermission::shared().authorizationStatus(), Status::Denied);
}

void TestPositionSource::stoppedSourceStaysQuiet()
{
    FixedPositionSource source(QGeoCoordinate(29.1, 119.65));
    Recorder rec;
    rec.attach(&source);
    source.startUpdates();
    // Stopping before events run cancels the pending fix, so the fix would only have arrived on a
    // later pass of events.
    source.stopUpdates();
    m_harness->processEvents();
    QVERIFY(rec.fixes.isEmpty());

    LocationPermission::shared().setAuthorizationStatus(Status::Denied);
    source.startUpdates();
    source.stopUpdates();
    m_harness->processEvents();
    // Likewise, the AccessDenied error for a denied start is deferred and dropped by the stop.
    QVERIFY(rec.errors.isEmpty());
}

void TestPositionSource::nmeaLogsAreWellFormed_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("city");
    QTest::newRow("金华") << ":/nmea/jinhua-walk.nmea"
                          << "金华市";
    QTest::newRow("丽水") << ":/nmea/lishui-walk.nmea"
                          << "丽水市";
}

void TestPositionSource::nmeaLogsAreWellFormed()
{
    QFETCH(QString, path);
    QFETCH(QString, city);

    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    int sentences = 0;
    QString lastTime;
    while (!file.atEnd()) {
        const QByteArray line = file.readLine().trimmed();
        QVERIFY(line.startsWith('$'));
        // The checksum is the XOR of every byte between "$" and "*", written as two hex digits in
        // either case; for "$AB*03", 0x41 ^ 0x42 = 0x03.
        const int star = line.lastIndexOf('*');
        QVERIFY(star > 0);
        quint8 sum = 0;
        for (char c : line.mid(1, star - 1))
            sum ^= quint8(c);
        QCOMPARE(line.mid(star + 1).toUpper(), QByteArray::number(sum, 16).rightJustified(2, '0').toUpper());
        const QList<QByteArray> fields = line.split(',');
        // Field 1 is the time, and fixed-width hhmmss text compares correctly as strings.
        const QString time = QString::fromLatin1(fields.value(1));
        if (line.startsWith("$GPRMC")) {
            // ddmm.mmmm and dddmm.mmmm; every position of the walk lies in its city.
            const double lat = fields.value(3).left(2).toDouble() + fields.value(3).mid(2).toDouble() / 60;
            const double lng = fields.value(5).left(3).toDouble() + fields.value(5).mid(3).toDouble() / 60;
            const QString found = TableGeocoder::placemarksAt(QGeoCoordinate(lat, lng))
                                      .value(0)
                                      .addressDictionary.value("State")
                                      .toString();
            QCOMPARE(found, city);
        }
        // Times may repeat across sentences but never go back.
        QVERIFY(time >= lastTime);
        lastTime = time;
        ++sentences;
    }
    // A floor of 20 sentences guards against a truncated log.
    QVERIFY(sentences >= 20);
}

void TestPositionSource::damagedLogGivesNoFix()
{
    const QString path = m_harness->tempPath() + "/damaged.nmea";
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    // A wrong checksum, a cut sentence, no fix quality, and noise.
    f.write("$GPRMC,020000.00,A,2906.0000,N,11939.0000,E,0.8,45.0,131226,,,A*00\r\n"
            "$GPGGA,020001.00,2906.00\r\n"
            "$GPGGA,020002.00,2906.0000,N,11939.0000,E,0,00,,,M,,M,,*5B\r\n"
            "\xff\xfe garbage \x01\x02\r\n");
    f.close();
    // Written to a temporary file so that the damaged content reaches GeoPositionSource through
    // the same "nmea:" spec as the bundled logs.
    Settings::instance().set("positionSource", "nmea:" + path);
    std::unique_ptr<PositionSource> source(PositionSource::create());
    Recorder rec;
    rec.attach(source.get());
    source->startUpdates();
    // The wait must run out: nothing in the log may yield a fix within the 1500 limit, while no
    // error is required.
    QVERIFY(!m_harness->waitUntil([&] { return !rec.fixes.isEmpty(); }, 1500));
}

void TestPositionSource::geocoderTable_data()
{
    QTest::addColumn<double>("lat");
    QTest::addColumn<double>("lng");
    QTest::addColumn<QString>("city");

    // 义乌 lies inside 金华's circle yet answers 义乌市, and the point between 金华 and 丽水 answers the
    // nearer 丽水市. A point outside every entry, or a NaN latitude, gives no city.
    QTest::newRow("金华 centre") << 29.0791 << 119.6474 << "金华市";
    QTest::newRow("义乌 inside 金华's circle") << 29.3069 << 120.0753 << "义乌市";
    QTest::newRow("丽水") << 28.4516 << 119.9204 << "丽水市";
    QTest::newRow("衢州") << 28.967 << 118.864 << "衢州市";
    QTest::newRow("杭州") << 30.27 << 120.16 << "杭州市";
    QTest::newRow("绍兴") << 30.0 << 120.58 << "绍兴市";
    QTest::newRow("台州") << 28.66 << 121.42 << "台州市";
    QTest::newRow("温州") << 28.0 << 120.7 << "温州市";
    QTest::newRow("between 金华 and 丽水, nearer 丽水") << 28.62 << 119.85 << "丽水市";
    QTest::newRow("北京, not in the table") << 39.9 << 116.4 << QString();
    QTest::newRow("not a position") << qQNaN() << 120.0 << QString();
}

void TestPositionSource::geocoderTable()
{
    QFETCH(double, lat);
    QFETCH(double, lng);
    QFETCH(QString, city);

    TableGeocoder geocoder;
    bool answered = false;
    QList<Placemark> placemarks;
    QString error;
    geocoder.reverseGeocodeLocation(QGeoCoordinate(lat, lng),
                                    [&](const QList<Placemark> &p, const QString &e) {
                                        answered = true;
                                        placemarks = p;
                                        error = e;
                                    });
    // Like a network service, the answer comes later.
    QVERIFY(!answered);
    m_harness->processEvents();
    QVERIFY(answered);
    if (city.isNull()) {
        QVERIFY(placemarks.isEmpty());
        // A miss gives no placemarks and a non-empty error text.
        QVERIFY(!error.isEmpty());
        return;
    }
    // On success the error is a null string, not merely empty.
    QVERIFY(error.isNull());
    QCOMPARE(placemarks.size(), 1);
    const QVariantMap address = placemarks.first().addressDictionary;
    QCOMPARE(address.value("State").toString(), city);
    QCOMPARE(address.value("City").toString(), city);
    // State and City both carry the city, and the first address line prefixes it with "中国浙江省".
    QCOMPARE(address.value("FormattedAddressLines").toStringList().value(0), "中国浙江省" + city);
}

KORVEL_TEST_MAIN(TestPositionSource)
#include "tst_positionsource.moc"
