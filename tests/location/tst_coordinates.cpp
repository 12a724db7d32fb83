/*
 * Checks the WGS84TOGCJ02 conversion against fixed reference rows. conversion feeds each row's
 * WGS-84 point to isLocationOutOfChina and transformFromWGSToGCJ, then compares both the in-or-out
 * answer and the shifted position. offsetTerms checks the two offset terms, transformLatWithX and
 * transformLonWithX, on their own. The rows sit inside, on and just past the edges of the box that
 * isLocationOutOfChina tests, so a moved bound shows up as a flipped flag.
 */
#include "support/TestMain.h"

#include "location/WGS84TOGCJ02.h"

#include <QtTest>

// Reference values come from a separate implementation of the published shift.
class TestCoordinates : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void conversion_data();
    void conversion();
    void offsetTerms_data();
    void offsetTerms();
};

void TestCoordinates::conversion_data()
{
    QTest::addColumn<double>("lat");
    QTest::addColumn<double>("lng");
    QTest::addColumn<double>("gcjLat");
    QTest::addColumn<double>("gcjLng");
    QTest::addColumn<bool>("outOfChina");

    // The shift moves this point by about −0.00296 in latitude and +0.00471 in longitude;
    // tst_gpslocation expects these same shifted numbers in its stored fix.
    QTest::newRow("金华, the worked example") << 29.1 << 119.65 << 29.097044888 << 119.654709914 << false;
    QTest::newRow("丽水") << 28.455 << 119.916 << 28.451584630 << 119.920403525 << false;
    QTest::newRow("衢州") << 28.9701 << 118.8594 << 28.967014267 << 118.864194483 << false;
    QTest::newRow("北京") << 39.9 << 116.4 << 39.901403422 << 116.406242715 << false;
    QTest::newRow("上海") << 31.2 << 121.5 << 31.197966574 << 121.504428594 << false;
    QTest::newRow("香港 lies inside the box") << 22.3 << 114.17 << 22.297254123 << 114.174964181 << false;
    // The pairs 72.004/72.0039 and 55.8271/55.83 pin the west and north bounds between these
    // neighbouring values.
    QTest::newRow("west edge 72.004 is inside") << 30.0 << 72.004 << 29.996900186 << 72.007885881 << false;
    QTest::newRow("just west of the edge") << 30.0 << 72.0039 << 30.0 << 72.0039 << true;
    QTest::newRow("south edge is inside") << 0.8293 << 100.0 << 0.830185533 << 100.000655549 << false;
    QTest::newRow("north edge is inside") << 55.8271 << 120.0 << 55.829067077 << 120.008617418 << false;
    QTest::newRow("just north of the edge") << 55.83 << 120.0 << 55.83 << 120.0 << true;
    QTest::newRow("east of the box") << 35.0 << 139.7 << 35.0 << 139.7 << true;
    QTest::newRow("Paris") << 48.85 << 2.35 << 48.85 << 2.35 << true;
    QTest::newRow("Sydney") << -33.9 << 151.2 << -33.9 << 151.2 << true;
}

void TestCoordinates::conversion()
{
    QFETCH(double, lat);
    QFETCH(double, lng);
    QFETCH(double, gcjLat);
    QFETCH(double, gcjLng);
    QFETCH(bool, outOfChina);

    const QGeoCoordinate wgs(lat, lng);
    QCOMPARE(WGS84TOGCJ02::isLocationOutOfChina(wgs), outOfChina);
    const QGeoCoordinate gcj = WGS84TOGCJ02::transformFromWGSToGCJ(wgs);
    // Nine decimals, as the reference prints them.
    QVERIFY2(qAbs(gcj.latitude() - gcjLat) < 5e-10, qPrintable(QString::number(gcj.latitude(), 'f', 12)));
    QVERIFY2(qAbs(gcj.longitude() - gcjLng) < 5e-10, qPrintable(QString::number(gcj.longitude(), 'f', 12)));
    // Outside the box the point must come back bit for bit, so QCOMPARE is used here instead of
    // the tolerance.
    if (outOfChina) {
        QCOMPARE(gcj.latitude(), lat);
        QCOMPARE(gcj.longitude(), lng);
    }
}

void TestCoordinates::offsetTerms_data()
{
    QTest::addColumn<double>("x");
    QTest::addColumn<double>("y");
    QTest::addColumn<double>("latTerm");
    QTest::addColumn<double>("lonTerm");

    // 14.9 takes the root of 14, not of 14.9; -0.5 truncates to 0.
    QTest::newRow("x 14.9") << 14.9 << 0.0 << -89.969558770480 << 455.018504073373;
    QTest::newRow("x -0.5") << -0.5 << 0.0 << -101.0 << 249.338522862739;
    // These are the 金华 point as offsets: 119.65 − 14.65 = 105 and 29.1 − (−5.9) = 35.
    QTest::newRow("金华's x and y") << 14.65 << -5.9 << -327.542734191004 << 458.494140090071;
    QTest::newRow("negative x") << -10.3 << 2.4 << 25.174801796765 << 94.094853580055;
}

void TestCoordinates::offsetTerms()
{
    QFETCH(double, x);
    QFETCH(double, y);
    QFETCH(double, latTerm);
    QFETCH(double, lonTerm);
    // The terms run into the hundreds, so a 1e-9 bound asks for about twelve significant digits,
    // as many as the reference values carry.
    QVERIFY(qAbs(WGS84TOGCJ02::transformLatWithX(x, y) - latTerm) < 1e-9);
    QVERIFY(qAbs(WGS84TOGCJ02::transformLonWithX(x, y) - lonTerm) < 1e-9);
}

KORVEL_TEST_MAIN(TestCoordinates)
#include "tst_coordinates.moc"
