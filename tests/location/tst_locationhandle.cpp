/*
 * Tests LocationHandle through the fakes that init installs; init also boots the harness, grants
 * AuthorizedAlways and counts "KLocataionSuccess" posts in m_posts. Each test launches a handle
 * and drives FakePositionSource::latest(). It then checks Preferences, the handle's getters and
 * the alerts the harness collected, answering those alerts with tapAlertButton.
 */
#include "support/AppHarness.h"
#include "support/FakeGeocoder.h"
#include "support/FakePositionSource.h"
#include "support/TestMain.h"

#include "location/LocationHandle.h"
#include "platform/AlertView.h"
#include "platform/Device.h"
#include "platform/LocationPermission.h"
#include "platform/NotificationCenter.h"
#include "platform/Preferences.h"

#include <QtTest>

// The older service: raw positions, its own alerts and its own fallback record.
class TestLocationHandle : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void firstFix_data();
    void firstFix();
    void failureAsksToRetry();
    void locationSwitchedOff();

private:
    std::unique_ptr<AppHarness> m_harness;
    // This is the observer key; cleanup removes it, so the lambda capturing this stops counting
    // before the next test.
    QObject m_observer;
    int m_posts = 0;
};

void TestLocationHandle::init()
{
    m_harness = std::make_unique<AppHarness>();
    m_harness->boot();
    LocationPermission::shared().reset();
    LocationPermission::shared().setAuthorizationStatus(LocationPermission::Status::AuthorizedAlways);
    FakePositionSource::install();
    FakeGeocoder::install();
    // m_posts lives on the test object, so it is zeroed for each test.
    m_posts = 0;
    NotificationCenter::defaultCenter().addObserver(&m_observer, "KLocataionSuccess",
                                                    [this](const QVariant &) { ++m_posts; });
}

void TestLocationHandle::cleanup()
{
    NotificationCenter::defaultCenter().removeObserver(&m_observer);
    FakePositionSource::uninstall();
    FakeGeocoder::uninstall();
    m_harness.reset();
    LocationPermission::shared().reset();
}

void TestLocationHandle::firstFix_data()
{
    QTest::addColumn<QString>("state");
    QTest::addColumn<QString>("city");
    QTest::addColumn<QVariant>("latitude");
    QTest::addColumn<QVariant>("longitude");

    // The raw WGS-84 position, unshifted, as 32-bit numbers.
    QTest::newRow("served") << "丽水"
                            << "丽水市" << QVariant(float(28.455)) << QVariant(float(119.916));
    // An unserved state still posts, but the fix is replaced by the fallback, stored as strings
    // instead of numbers.
    QTest::newRow("unserved falls back with texts") << "浙江省"
                                                    << "金华市" << QVariant("29.07") << QVariant("119.39");
}

void TestLocationHandle::firstFix()
{
    QFETCH(QString, state);
    QFETCH(QString, city);
    QFETCH(QVariant, latitude);
    QFETCH(QVariant, longitude);

    FakeGeocoder::answerWithStates({state});
    LocationHandle handle;
    handle.launchLocation();
    m_harness->processEvents();
    QVERIFY(FakePositionSource::latest()->deliverFix(28.455, 119.916));
    QVERIFY(!FakePositionSource::latest()->isUpdating());
    // Compared exactly: this service asks the geocoder about the raw position, with no shift.
    QCOMPARE(FakeGeocoder::askedCoordinates().value(0), QGeoCoordinate(28.455, 119.916));
    m_harness->processEvents();

    const Preferences &prefs = Preferences::standardUserDefaults();
    QCOMPARE(prefs.stringForKey("city"), city);
    QCOMPARE(prefs.objectForKey("latitude"), latitude);
    QCOMPARE(prefs.objectForKey("longitude"), longitude);
    QCOMPARE(handle.lat(), 28.455);
    // The address is "中国" plus the raw state, such as "中国浙江省" in the second row, whatever city was
    // stored.
    QCOMPARE(handle.address(), "中国" + state);
    // One post in both rows, the fallback included.
    QCOMPARE(m_posts, 1);
}

void TestLocationHandle::failureAsksToRetry()
{
    FakeGeocoder::answerWithStates({QStringLiteral("衢州市")});
    LocationHandle handle;
    handle.launchLocation();
    m_harness->processEvents();
    FakePositionSource *source = FakePositionSource::latest();

    source->failWith(PositionSource::Error::LocationUnknown);
    QCOMPARE(m_harness->alertTexts(), QStringList{"提示|定位失败,是否重新定位"});
    QCOMPARE(m_harness->alerts().first()->buttonTitles(), (QStringList{"取消", "确定"}));
    // "确定" locates again.
    QVERIFY(m_harness->tapAlertButton("确定"));
    // Retrying restarts the same source, so its beginCount reaches 2.
    QCOMPARE(source->beginCount(), 2);
    QVERIFY(source->deliverFix(28.97, 118.86));
    m_harness->processEvents();
    QCOMPARE(Preferences::standardUserDefaults().stringForKey("city"), QStringLiteral("衢州市"));

    // "取消" stores the fallback record as texts.
    source->startUpdates();
    // The source stopped after the retried fix, so it is restarted by hand before this second
    // failure.
    source->failWith(PositionSource::Error::LocationUnknown);
    QVERIFY(m_harness->tapAlertButton("取消"));
    const Preferences &prefs = Preferences::standardUserDefaults();
    QCOMPARE(prefs.objectForKey("city"), QVariant("金华市"));
    QCOMPARE(prefs.objectForKey("latitude"), QVariant("29.07"));
    QCOMPARE(prefs.objectForKey("longitude"), QVariant("119.39"));
    // Answering closes the alert.
    QVERIFY(m_harness->alerts().isEmpty());
}

void TestLocationHandle::locationSwitchedOff()
{
    LocationPermission::shared().setLocationServicesEnabled(false);
    LocationHandle handle;
    handle.launchLocation();
    m_harness->processEvents();
    QCOMPARE(FakePositionSource::createdCount(), 0);
    QCOMPARE(m_harness->alerts().size(), 1);
    QCOMPARE(m_harness->alerts().first()->title(), QStringLiteral("定位未开启"));
    QCOMPARE(m_harness->alerts().first()->buttonTitles(), (QStringList{"取消", "确定"}));
    QVERIFY(m_harness->tapAlertButton("确定"));
    // Tapping "确定" on this alert does not start locating: there is still no source and no post.
    QCOMPARE(FakePositionSource::createdCount(), 0);
    QCOMPARE(m_posts, 0);
}

KORVEL_TEST_MAIN(TestLocationHandle)
#include "tst_locationhandle.moc"
