// The chat's map: a place of a message shown with its pin, and (behind a key
// this version does not offer) the member's own place named and sent.

#include "ChatFixture.h"
#include "support/FakePositionSource.h"
#include "support/TestMain.h"

#include "chat/IMChatBaseBubbleView.h"
#include "chat/LocationViewController.h"
#include "platform/Geocoder.h"
#include "platform/MapView.h"
#include "platform/ProgressHud.h"

#include <QTimer>

using namespace chat;

namespace {
// Names every place as the test says, or fails.
class NamingGeocoder : public Geocoder
{
public:
    // Every placemark is named with this value while error is null; it is static so a case can set
    // it before the picker makes its request.
    static inline QString name;
    // A non-null value makes each answer carry this error and no placemark; setting it back to
    // QString() restores named answers.
    static inline QString error;
    // Answers given so far: the picker has heard the name (or its lack) once this moves.
    static inline int answers = 0;
    using Geocoder::Geocoder;
    // The completion is queued on the event loop rather than called at once, so the picker always
    // receives its answer later, after the request call has returned.
    void reverseGeocodeLocation(const QGeoCoordinate &coordinate, Completion completion) override
    {
        // The name and error are copied when the request is made, so changing them afterwards does
        // not alter an answer that is already queued.
        const QString n = name;
        const QString e = error;
        QTimer::singleShot(0, this, [coordinate, completion, n, e] {
            if (!e.isNull()) {
                completion({}, e);
            } else {
                Placemark p;
                p.coordinate = coordinate;
                p.addressDictionary = {{"Name", n}};
                completion({p}, QString());
            }
            // The count rises only after the completion has run, so anyone who sees it move knows
            // the picker has already handled that answer.
            ++answers;
        });
    }
};
} // namespace

class ChatLocationTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Runs after each test function: it removes the fake position source and clears the geocoder
    // factory, so the next case starts with neither.
    void cleanup()
    {
        FakePositionSource::uninstall();
        Geocoder::setFactory({});
    }

    // A received location, opened from its bubble, shows in a viewer that has no send button and
    // one pin at the message's coordinates.
    void aPlaceShowsWithOnePin()
    {
        ChatApp app;
        ChatViewController *chat = app.open();
        ChatApp::kit().receiveLocation(kPartner, 29.0791, 119.6474, "金华市婺城区");
        app.settle();
        // Pressing the bubble of the newest row opens the viewer; the 1000 ms advance lets the
        // screen transition finish before the top screen is read.
        ChatApp::cellAt(chat, ChatApp::lastMessageRow(chat))->bubbleView()->bubbleViewPressed();
        app.h.advance(1000);
        auto *viewer = qobject_cast<LocationViewController *>(app.h.topScreen());
        QVERIFY(viewer);
        QCOMPARE(viewer->title(), QString("位置信息"));
        // The viewer has no send button at all (a null pointer), while the picker has one that
        // starts disabled.
        QVERIFY(!viewer->sendButton());
        MapView *map = viewer->mapView();
        QCOMPARE(map->annotations().size(), 1);
        QCOMPARE(map->annotations().first()->coordinate().latitude, 29.0791);
        QCOMPARE(map->annotations().first()->coordinate().longitude, 119.6474);
        const MapRegion region = map->region();
        // The centre is compared within 1e-6 because the region is held in floating point.
        QVERIFY(qAbs(region.center.latitude - 29.0791) < 1e-6);
        QVERIFY(qAbs(region.center.longitude - 119.6474) < 1e-6);
        // A span of 0.01 degrees, widened to the map's proportions.
        const double smaller = qMin(region.span.latitudeDelta, region.span.longitudeDelta);
        // 0.0099 allows for rounding just below the 0.01 span, and 0.02 rejects a map zoomed out
        // well past it.
        QVERIFY2(smaller >= 0.0099 && smaller < 0.02, qPrintable(QString::number(smaller)));
        // The viewer shows no address string of its own.
        QVERIFY(viewer->addressString().isEmpty());
        // The back button sends nothing.
        QVERIFY(app.h.tap("backButton"));
        app.h.advance(1000);
        QCOMPARE(app.h.topScreen(), static_cast<ViewController *>(chat));
        // There is still exactly one location row, so going back added no message.
        QCOMPARE(ChatApp::rows(chat).count("location"), 1);
    }

    void theMembersPlaceIsNamedAndSent()
    {
        // The fake source must be installed before the app is built so that the picker gets it;
        // the factory turns every Geocoder into a NamingGeocoder.
        FakePositionSource::install();
        Geocoder::setFactory([](QObject *parent) { return new NamingGeocoder(parent); });
        ChatApp app;
        ChatViewController *chat = app.open();
        // Calls the location action of the more panel directly, with a null sender.
        chat->moreViewLocationAction(nullptr);
        app.h.advance(1000);
        auto *picker = qobject_cast<LocationViewController *>(app.h.topScreen());
        QVERIFY(picker);
        QVERIFY(picker->isSendLocation());
        QVERIFY(!picker->sendButton()->isEnabled());
        QVERIFY(app.h.toasts().contains("正在定位..."));
        // An unnamed place cannot be sent: the indicator stays.
        NamingGeocoder::error = QStringLiteral("no place");
        // A snapshot taken before the fix, so the wait below ends only on the answer to this fix.
        const int answered = NamingGeocoder::answers;
        QVERIFY(FakePositionSource::latest()->deliverFix(29.10, 119.60));
        // The wait is on the answer count rather than the button, because after an error the
        // button never changes.
        QVERIFY(app.h.waitUntil([&] { return NamingGeocoder::answers > answered; }));
        app.settle();
        QVERIFY(!picker->sendButton()->isEnabled());
        QVERIFY(app.h.toasts().contains("正在定位..."));
        // Each named place moves the pin; the last one named is sent.
        NamingGeocoder::error = QString();
        NamingGeocoder::name = QStringLiteral("八一北街");
        // A second fix at another coordinate; with the error cleared, the geocoder names it.
        QVERIFY(FakePositionSource::latest()->deliverFix(29.11, 119.65));
        QVERIFY(app.h.waitUntil([&] { return picker->sendButton()->isEnabled(); }));
        QCOMPARE(picker->addressString(), QString("八一北街"));
        // There is still one pin, so the new fix moved it instead of adding another.
        QCOMPARE(picker->mapView()->annotations().size(), 1);
        // The coordinate is read before sending, so the sent message is checked against the
        // picker's own value rather than the raw fix.
        const double latitude = picker->currentLocationCoordinate().latitude;
        QVERIFY(app.h.tap("sendLocationButton"));
        app.h.advance(1000);
        app.settle();
        QCOMPARE(app.h.topScreen(), static_cast<ViewController *>(chat));
        // The last entry of the chat's data source is the message just sent.
        const MessageModelPtr sent = chat->dataSource().constLast().model;
        QCOMPARE(sent->type, int(ChatMessage::Location));
        QCOMPARE(sent->address, QString("八一北街"));
        QCOMPARE(sent->latitude, latitude);
    }
};

// Expands to the program's main for this class; the moc include below supplies the code for
// Q_OBJECT.
KORVEL_TEST_MAIN(ChatLocationTest)
#include "tst_chat_location.moc"
