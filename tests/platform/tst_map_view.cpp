/*
 * Exercises MapView as a widget: projection between coordinates and screen points, region fitting,
 * pins made and reused through a delegate, callouts, drag and wheel gestures, drawing with and
 * without a tile server, and user-location updates tied to appearance. init makes a fresh
 * AppHarness for each test, and most tests get their map from makeMap, which centres it on kJinhua
 * in a fixed frame. cleanup deletes the map first, then removes the fake position source and
 * resets permission, and deletes the harness last, so the map always goes before the harness it
 * was shown in. PinDelegate records what the map asks of it and reports to it, so tests can check
 * both what is drawn and what the delegate heard. Animations are stepped on the harness clock with
 * advance, while tile fetches from FakeBackend are awaited with waitUntil.
 */
#include "support/AppHarness.h"
#include "support/FakeBackend.h"
#include "support/FakePositionSource.h"
#include "support/TestMain.h"
#include "support/TestPictures.h"

#include "kits/KitJournal.h"
#include "kits/KitSettings.h"
#include "kits/Kits.h"
#include "platform/LocationPermission.h"
#include "platform/MapAnnotation.h"
#include "platform/MapAnnotationView.h"
#include "platform/MapTileSource.h"
#include "platform/MapView.h"
#include "platform/Settings.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QWheelEvent>
#include <memory>

namespace {

// Centre of every map from makeMap; with the region centred here, this coordinate lands at the
// frame's middle, (160, 252) for a 320 by 504 frame.
const MapCoordinate kJinhua{29.0790, 119.6470};
// Taller than it is wide, so a square span fits exactly by longitude and shows extra latitude (see
// regionShowsAtLeastTheSpanAsked).
const QRect kFrame(0, 0, 320, 504);

// Answers like a screen that draws its pins red, dropping in, with callouts,
// and counts the views it had to make.
class PinDelegate : public MapViewDelegate
{
public:
    // Asks the map for a "pin" view to reuse first and builds one only when none comes back,
    // counting each build in made so tests can tell reuse from creation. Each returned view is
    // configured again, whether new or reused, so its look never depends on where it came from.
    MapAnnotationView *mapViewViewForAnnotation(MapView *map, MapAnnotation *annotation) override
    {
        MapAnnotationView *view = map->dequeueReusableAnnotationViewWithIdentifier("pin");
        if (!view) {
            view = new MapAnnotationView(annotation, "pin");
            ++made;
        }
        view->setPinColor(MapAnnotationView::PinColor::Red);
        view->setAnimatesDrop(true);
        view->setCanShowCallout(true);
        // Raises the view by half its height; with the map's placement, this puts the view's
        // bottom edge on the coordinate, which the drop test checks to within a pixel.
        view->setCenterOffset(QPointF(0, -view->height() / 2.0));
        return view;
    }
    void mapViewDidSelectAnnotationView(MapView *, MapAnnotationView *view) override
    {
        // A view without an annotation records an empty string, so the list length still counts
        // every selection.
        selected.append(view->annotation() ? view->annotation()->title() : QString());
    }
    void mapViewDidUpdateUserLocation(MapView *, const MapCoordinate &c) override { located.append(c); }
    void mapViewDidFailToLocateUser(MapView *, PositionSource::Error) override { ++failures; }

    // Views built here rather than dequeued from the map.
    int made = 0;
    QStringList selected;
    // Each fix the map reported, in order of arrival.
    QList<MapCoordinate> located;
    // Location failures the map reported.
    int failures = 0;
};

// Delivers a mouse event synchronously at a widget-local point, with the global position derived
// from the same widget. Moves report no changed button, while press and release report the left
// one; buttons is the set still held after the event, so a release passes Qt::NoButton.
void send(QWidget *w, QEvent::Type type, QPointF at, Qt::MouseButtons buttons)
{
    QMouseEvent e(type, at, w->mapToGlobal(at), type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                  buttons, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

// Presses at from, moves in five equal steps ending exactly on to, then releases there. From (100,
// 100) to (160, 40) the moves pass (112, 88), (124, 76), (136, 64), (148, 52) and (160, 40).
void drag(QWidget *w, QPointF from, QPointF to)
{
    send(w, QEvent::MouseButtonPress, from, Qt::LeftButton);
    for (int i = 1; i <= 5; ++i)
        send(w, QEvent::MouseMove, from + (to - from) * (i / 5.0), Qt::LeftButton);
    send(w, QEvent::MouseButtonRelease, to, Qt::NoButton);
}

QColor pixel(const QImage &image, QPointF at)
{
    // Rounds to the nearest pixel with toPoint; points must lie inside the image, as
    // QImage::pixelColor gives an invalid colour outside it.
    return image.pixelColor(at.toPoint());
}

bool reddish(const QColor &c)
{
    // Loose test for red: strong red with little green or blue, so antialiasing at the edge of the
    // pin head still passes.
    return c.red() > 150 && c.green() < 110 && c.blue() < 110;
}

} // namespace

class MapViewTest : public QObject
{
    Q_OBJECT
private:
    // Recreated in init for each test; its advance and processEvents drive the map.
    std::unique_ptr<AppHarness> m_h;
    // Holds the map from makeMap or from the kit, so cleanup can delete it before the harness.
    std::unique_ptr<MapView> m_map;

    // Replaces any earlier map, applies the tile template (empty by default, which gives no tile
    // server), centres on kJinhua with a 0.05 degree square span and shows it. It then runs
    // events, so the work queued by show is done before the test looks.
    MapView *makeMap(const QString &tiles = QString())
    {
        m_map = std::make_unique<MapView>(kFrame);
        m_map->setTileUrlTemplate(tiles);
        m_map->setRegion({kJinhua, {0.05, 0.05}});
        m_map->show();
        m_h->processEvents();
        return m_map.get();
    }

private Q_SLOTS:
    void init()
    {
        m_h = std::make_unique<AppHarness>();
        // The tile cache is shared, so tiles cached by an earlier test would be found without a
        // request and upset the request counts in tilesComeFromTheConfiguredServer.
        MapTileSource::shared().clearMemoryCache();
    }
    void cleanup()
    {
        // Map first, while the fake source, the permission and the harness it was built on still
        // exist.
        m_map.reset();
        FakePositionSource::uninstall();
        LocationPermission::shared().reset();
        m_h.reset();
    }

    void projectionRoundTrips_data()
    {
        QTest::addColumn<double>("lat");
        QTest::addColumn<double>("lng");
        QTest::newRow("jinhua") << 29.079 << 119.647;
        QTest::newRow("equator") << 0.0 << 0.0;
        QTest::newRow("south west") << -33.86 << -70.65;
        QTest::newRow("far north") << 80.0 << 179.9;
    }
    void projectionRoundTrips()
    {
        QFETCH(double, lat);
        QFETCH(double, lng);
        // Projects to the unit point and back with a tolerance of 1e-9; the rows cover the
        // equator, both negative coordinates, and a point far north close to longitude 180.
        const MapCoordinate back = MapProjection::coordinate(MapProjection::unitPoint({lat, lng}));
        QVERIFY(qAbs(back.latitude - lat) < 1e-9);
        QVERIFY(qAbs(back.longitude - lng) < 1e-9);
        // Zoom 0 is one tile of the whole world; every zoom level doubles it.
        QCOMPARE(MapProjection::worldSize(0), 256.0);
        QCOMPARE(MapProjection::worldSize(3), 2048.0);
    }

    void regionShowsAtLeastTheSpanAsked()
    {
        MapView *map = makeMap();
        // A narrower span than makeMap's, replacing it.
        map->setRegion({kJinhua, {0.01, 0.01}});
        const MapRegion r = map->region();
        QVERIFY(qAbs(r.center.latitude - kJinhua.latitude) < 1e-9);
        QVERIFY(qAbs(r.center.longitude - kJinhua.longitude) < 1e-9);
        // The narrow side fits the span exactly; the long side shows more.
        QVERIFY(qAbs(r.span.longitudeDelta - 0.01) < 1e-9);
        QVERIFY(r.span.latitudeDelta > 0.01);
        // Asked for a region at (0, 0), regionThatFits must still cover the whole span both ways;
        // the 1e-9 slack allows for rounding.
        const MapRegion fits = map->regionThatFits({{0, 0}, {0.01, 0.01}});
        QVERIFY(fits.span.latitudeDelta >= 0.01 - 1e-9 && fits.span.longitudeDelta >= 0.01 - 1e-9);
        // The point of a coordinate and the coordinate of a point agree.
        const QPointF p = map->pointForCoordinate({29.08, 119.65});
        const MapCoordinate c = map->coordinateForPoint(p);
        QVERIFY(qAbs(c.latitude - 29.08) < 1e-9 && qAbs(c.longitude - 119.65) < 1e-9);
        // The centre maps to the frame's middle: 320 / 2 = 160 and 504 / 2 = 252.
        QCOMPARE(map->pointForCoordinate(kJinhua), QPointF(160, 252));
        // An impossible centre moves nothing.
        map->setCenterCoordinate({qQNaN(), 10});
        // Latitude 95 lies beyond the pole, so this region is refused just like the NaN centre
        // above, and the centre stays on kJinhua.
        map->setRegion({{95, 10}, {1, 1}});
        QVERIFY(qAbs(map->centerCoordinate().latitude - kJinhua.latitude) < 1e-9);
    }

    void pinsDropOntoTheirPlaceAndAreReused()
    {
        MapView *map = makeMap();
        PinDelegate delegate;
        map->setDelegate(&delegate);
        // Two pins, so order, lookup and reuse can be checked.
        MapAnnotation a({29.08, 119.64}, "婺州茶社"), b({29.07, 119.66}, "小城咖啡");
        map->addAnnotations({&a, &b});
        // annotations() keeps the order they were added in.
        QCOMPARE(map->annotations(), (QList<MapAnnotation *>{&a, &b}));
        MapAnnotationView *pin = map->viewForAnnotation(&a);
        QVERIFY(pin);
        // The head colour the pin draws when the delegate asks for red.
        QCOMPARE(pin->headColor(), QColor(222, 40, 36));
        // Still falling: above its place.
        QVERIFY(pin->geometry().bottom() < map->pointForCoordinate(a.coordinate()).y() - 20);
        // Moves the harness clock 50 ms past the drop animation, so the pin has settled and its
        // drop offset is zero.
        m_h->advance(MapView::kDropAnimationMs + 50);
        QCOMPARE(pin->dropOffset(), 0.0);
        // The needle's tip marks the place.
        const QPointF place = map->pointForCoordinate(a.coordinate());
        QVERIFY(qAbs(pin->x() + pin->width() / 2.0 - place.x()) <= 1.0);
        QVERIFY(qAbs(pin->y() + pin->height() - place.y()) <= 1.0);
        // The annotation's title becomes the pin's accessible name.
        QCOMPARE(pin->accessibleName(), QStringLiteral("婺州茶社"));

        // Rebuilding the pins reuses the views the map let go.
        map->removeAnnotations(map->annotations());
        QVERIFY(map->annotations().isEmpty());
        QVERIFY(!map->viewForAnnotation(&a));
        // Re-adding, in reverse order, gets both released views back from the map, so made stays
        // at the two built the first time.
        map->addAnnotations({&b, &a});
        QCOMPARE(delegate.made, 2);
        QCOMPARE(map->annotations().size(), 2);
        // Adding the same annotation twice shows it once.
        map->addAnnotation(&a);
        QCOMPARE(map->annotations().size(), 2);
        // Unsets the local delegate before it goes out of scope, since the map lives on in m_map
        // until cleanup.
        map->setDelegate(nullptr);
    }

    void tappingAPinShowsItsTitleInACallout()
    {
        MapView *map = makeMap();
        PinDelegate delegate;
        map->setDelegate(&delegate);
        // A title holding markup, to show that the callout keeps it as literal text.
        MapAnnotation a({29.08, 119.64}, "<b>星光影城</b>");
        map->addAnnotation(&a);
        m_h->advance(MapView::kDropAnimationMs + 50);
        MapAnnotationView *pin = map->viewForAnnotation(&a);
        // A press and release inside the pin, in the pin's own coordinates, count as a tap on it.
        send(pin, QEvent::MouseButtonPress, QPointF(8, 10), Qt::LeftButton);
        send(pin, QEvent::MouseButtonRelease, QPointF(8, 10), Qt::NoButton);
        QCOMPARE(map->selectedAnnotation(), &a);
        QCOMPARE(delegate.selected, QStringList{"<b>星光影城</b>"});
        QLabel *callout = map->calloutView();
        QVERIFY(callout->isVisible());
        // Plain text, so the markup in the title shows as written instead of turning bold.
        QCOMPARE(callout->textFormat(), Qt::PlainText);
        QCOMPARE(callout->text(), QStringLiteral("<b>星光影城</b>"));
        // The callout sits wholly above the pin.
        QVERIFY(callout->geometry().bottom() < pin->y());
        // A tap on the map closes it.
        send(map, QEvent::MouseButtonPress, QPointF(20, 400), Qt::LeftButton);
        send(map, QEvent::MouseButtonRelease, QPointF(20, 400), Qt::NoButton);
        QVERIFY(!callout->isVisible());
        QVERIFY(!map->selectedAnnotation());
        // Without a delegate the map draws its own red pin, which has a callout too.
        map->setDelegate(nullptr);
        MapAnnotation c({29.06, 119.63}, "瓯江边酒店");
        map->addAnnotation(&c);
        QVERIFY(map->viewForAnnotation(&c)->canShowCallout());
        map->selectAnnotation(&c);
        QCOMPARE(callout->text(), QStringLiteral("瓯江边酒店"));
        // An annotation that goes away takes its pin and callout with it.
        {
            MapAnnotation gone({29.07, 119.65}, "临时");
            map->addAnnotation(&gone);
            map->selectAnnotation(&gone);
        }
        m_h->processEvents();
        QCOMPARE(map->annotations(), (QList<MapAnnotation *>{&a, &c}));
        QVERIFY(!callout->isVisible());
        // A chosen pin moved to no place on earth is drawn nowhere, and its
        // callout neither; back at a place, both show again.
        map->selectAnnotation(&c);
        QVERIFY(callout->isVisible());
        // A longitude far outside any valid range: the pin and its callout both hide.
        c.setCoordinate({29.06, 119392100});
        QVERIFY(!map->viewForAnnotation(&c)->isVisible());
        QVERIFY(!callout->isVisible());
        c.setCoordinate({29.06, 119.63});
        QVERIFY(map->viewForAnnotation(&c)->isVisible());
        QVERIFY(callout->isVisible());
    }

    void dragPansAndWheelZoomsAroundThePointer()
    {
        MapView *map = makeMap();
        const MapCoordinate before = map->centerCoordinate();
        // Remembers the place under the press point, so the drag can be checked against it.
        const MapCoordinate under = map->coordinateForPoint(QPointF(100, 100));
        // Dragging by (+60, -60) moves the content right, so the centre shifts west and its
        // longitude falls.
        drag(map, QPointF(100, 100), QPointF(160, 40));
        // The place that was under the finger followed it.
        const QPointF moved = map->pointForCoordinate(under);
        QVERIFY(qAbs(moved.x() - 160) < 0.5 && qAbs(moved.y() - 40) < 0.5);
        QVERIFY(map->centerCoordinate().longitude < before.longitude);

        const double zoom = map->zoomLevel();
        const MapCoordinate atPointer = map->coordinateForPoint(QPointF(50, 300));
        // An angle delta of 240, two standard notches of 120, raises the zoom by exactly one level
        // and keeps the coordinate under the pointer at (50, 300).
        QWheelEvent wheel(QPointF(50, 300), map->mapToGlobal(QPointF(50, 300)), QPoint(), QPoint(0, 240),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(map, &wheel);
        QCOMPARE(map->zoomLevel(), zoom + 1.0);
        const QPointF still = map->pointForCoordinate(atPointer);
        QVERIFY(qAbs(still.x() - 50) < 0.5 && qAbs(still.y() - 300) < 0.5);

        // The zoom buttons step whole levels, animated on the app's clock.
        auto *in = map->findChild<QPushButton *>("mapZoomIn");
        QVERIFY(in && !in->accessibleName().isEmpty());
        in->click();
        m_h->advance(MapView::kRegionAnimationMs + 50);
        // The wheel can leave a fractional level, so the button steps to the next whole one: 13.4
        // becomes 14.4 after the wheel, and the button then lands on 15.
        QCOMPARE(map->zoomLevel(), std::floor(zoom + 1.0) + 1.0);
        // A map that must not move stays put.
        map->setScrollEnabled(false);
        map->setZoomEnabled(false);
        const MapCoordinate fixed = map->centerCoordinate();
        drag(map, QPointF(100, 100), QPointF(200, 200));
        QApplication::sendEvent(map, &wheel);
        QCOMPARE(map->centerCoordinate(), fixed);
        QVERIFY(!in->isVisible());
    }

    void withoutTilesAGraticuleAndEveryPinShow()
    {
        MapView *map = makeMap();
        // makeMap passed an empty template, so there is no server and no tile URLs to fetch.
        QVERIFY(!map->hasTileServer());
        QVERIFY(map->visibleTileUrls().isEmpty());
        MapAnnotation a(kJinhua, "婺州茶社");
        map->addAnnotation(&a);
        const QImage shot = map->grab().toImage();
        // Masking off alpha compares RGB only; this is the plain background colour where no tile
        // is drawn.
        QCOMPARE(pixel(shot, QPointF(5, 200)).rgb() & 0xffffff, QColor(242, 239, 233).rgb() & 0xffffff);
        // Some meridian crosses the view.
        bool line = false;
        // Scans row 150 for the exact line colour and stops at the first hit.
        for (int x = 0; x < shot.width() && !line; ++x)
            line = pixel(shot, QPointF(x, 150)) == QColor(196, 190, 178);
        QVERIFY(line);
        // The pin's head (its top) is red where the merchant is.
        QVERIFY(reddish(
            pixel(shot, map->pointForCoordinate(kJinhua) - QPointF(0, MapAnnotationView::kHeight - 7))));
    }

    void tileTemplatesMustNameWebAddresses_data()
    {
        QTest::addColumn<QString>("urlTemplate");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("https") << "https://tiles.example.org/{z}/{x}/{y}.png" << true;
        QTest::newRow("http") << "http://127.0.0.1:9/{z}/{x}/{y}.png" << true;
        // Only http and https URLs with a host are accepted; file paths, Qt resource paths, empty
        // text and a URL with no host are refused.
        QTest::newRow("file") << "file:///srv/tiles/{z}/{x}/{y}.png" << false;
        QTest::newRow("resource") << ":/tiles/{z}/{x}/{y}.png" << false;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("no host") << "https:///{z}/{x}/{y}.png" << false;
    }
    void tileTemplatesMustNameWebAddresses()
    {
        QFETCH(QString, urlTemplate);
        QFETCH(bool, accepted);
        // A map on the stack is enough here, since it is never shown.
        MapView map(kFrame);
        map.setTileUrlTemplate(urlTemplate);
        QCOMPARE(map.hasTileServer(), accepted);
        // The static tileUrl follows the same rule, giving an invalid URL for a refused template.
        QCOMPARE(MapTileSource::tileUrl(urlTemplate, 12, 3421, 1710).isValid(), accepted);
        // For an accepted template, {z}, {x} and {y} become zoom 12, x 3421 and y 1710, so the
        // path ends in 12/3421/1710.png.
        if (accepted)
            QCOMPARE(MapTileSource::tileUrl(urlTemplate, 12, 3421, 1710).path().section('/', -3),
                     QStringLiteral("12/3421/1710.png"));
    }

    void tilesComeFromTheConfiguredServer()
    {
        FakeBackend fb;
        QVERIFY(fb.start());
        // Tile URL and attribution go into Settings before Kits::reset and makeMapView, and the
        // journal is cleared so it holds only this test's calls.
        Settings::instance().set(KitSettings::MapTileUrl, fb.baseUrl() + "/tiles/{z}/{x}/{y}.png");
        Settings::instance().set(KitSettings::MapTileAttribution, "© 测试图源");
        Kits::reset();
        KitJournal::clear();
        // The kit's map goes into m_map, so cleanup deletes it like one from makeMap.
        m_map.reset(Kits::map().makeMapView(kFrame, nullptr));
        MapView *map = m_map.get();
        map->setRegion({kJinhua, {0.05, 0.05}});
        map->show();
        QVERIFY(map->hasTileServer());
        QCOMPARE(map->attribution(), QStringLiteral("© 测试图源"));
        QVERIFY(KitJournal::calls().contains("map.makeMapView"));

        // Two of the tiles in view exist; the others are missing on the server.
        const QList<QUrl> wanted = map->visibleTileUrls();
        // At least four tiles cover the frame at this span, so the first and last URLs are
        // different tiles.
        QVERIFY(wanted.size() >= 4);
        const QString base = QUrl(fb.baseUrl()).path();
        // Strips the backend's own path prefix, so the answer is keyed by the path below the base
        // URL.
        const QString red = wanted.first().path().mid(base.size());
        const QString blue = wanted.last().path().mid(base.size());
        // Only the first and last URLs get a PNG; every other request finds nothing on the server.
        fb.setAnswer(red, pngOfColour(256, 256, Qt::red));
        fb.setAnswer(blue, pngOfColour(256, 256, Qt::blue));
        // Every tile in view asked for has come back, well or not.
        const auto tilesLanded = [&] {
            for (const QUrl &url : wanted)
                if (MapTileSource::shared().isLoading(url))
                    return false;
            return true;
        };
        // Grabbing paints the map, which starts the tile requests awaited below.
        map->grab();
        // Waits until both coloured tiles are cached, at least as many requests as tiles in view
        // have been made, and none is still loading.
        QVERIFY(m_h->waitUntil([&] {
            return !MapTileSource::shared().cachedTile(wanted.first()).isNull() &&
                   !MapTileSource::shared().cachedTile(wanted.last()).isNull() &&
                   fb.requests().size() >= wanted.size() && tilesLanded();
        }));
        for (const FakeBackend::Request &r : fb.requests()) {
            QCOMPARE(r.method, QStringLiteral("GET"));
            QVERIFY(r.path.startsWith("/tiles/"));
        }
        const QImage shot = map->grab().toImage();
        // The first URL covers the top-left corner and the last the bottom-right, so those pixels
        // show red and blue.
        QCOMPARE(pixel(shot, QPointF(1, 1)).rgb() & 0xffffff, QColor(Qt::red).rgb() & 0xffffff);
        QCOMPARE(pixel(shot, QPointF(318, 480)).rgb() & 0xffffff, QColor(Qt::blue).rgb() & 0xffffff);
        // A tile the server lacks is not asked again in this run.
        const int asked = fb.requests().size();
        map->grab();
        QVERIFY(m_h->waitUntil(tilesLanded));
        QCOMPARE(fb.requests().size(), asked);
        // Settings outlive the test, so the tile URL and attribution are cleared for the tests
        // that follow.
        Settings::instance().set(KitSettings::MapTileUrl, "");
        Settings::instance().set(KitSettings::MapTileAttribution, "");
    }

    void userLocationFollowsTheScreensAppearance()
    {
        // Installed before the map starts locating, so the map's source is a FakePositionSource
        // and latest() finds it.
        FakePositionSource::install();
        LocationPermission::shared().reset();
        // Permission is granted up front, so showing the user location starts updates at once.
        LocationPermission::shared().setAuthorizationStatus(LocationPermission::Status::AuthorizedWhenInUse);
        MapView *map = makeMap();
        PinDelegate delegate;
        map->setDelegate(&delegate);
        map->setShowsUserLocation(true);
        // The map lets go of a stopped source: it may be freed once events run.
        QPointer<FakePositionSource> source = FakePositionSource::latest();
        QVERIFY(source && source->isUpdating());
        // The delegate hears about the fix only after events run, and hears it once.
        QVERIFY(source->deliverFix(29.1, 119.6));
        m_h->processEvents();
        QCOMPARE(delegate.located.size(), 1);
        QVERIFY(map->isUserLocationKnown());
        QCOMPARE(map->userLocation(), (MapCoordinate{29.1, 119.6}));
        // Disappearing stops the updates; the source may already be freed, so a null QPointer also
        // passes.
        map->viewWillDisappear();
        m_h->processEvents();
        QVERIFY(!map->isAppearing());
        QVERIFY(!source || !source->isUpdating());
        // Appearing again starts a fresh source, found as the latest one.
        map->viewWillAppear();
        FakePositionSource *again = FakePositionSource::latest();
        QVERIFY(again && again->isUpdating());
        // A failure reaches the delegate as one count once events have run.
        again->failWith(PositionSource::Error::LocationUnknown);
        m_h->processEvents();
        QCOMPARE(delegate.failures, 1);
        // Unsets the local delegate before it goes out of scope while the map lives on in m_map.
        map->setDelegate(nullptr);
    }
};

KORVEL_TEST_MAIN(MapViewTest)
#include "tst_map_view.moc"
