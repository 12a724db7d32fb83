/*
 * Runs the chat's map screen in one of two modes, chosen by the constructor. In send mode it turns
 * on user location and shows a HUD. Each user-location update is reverse geocoded, and only a
 * named result moves the map, pins the place and enables the send button; pressing it hands the
 * coordinate and name to the delegate and pops the screen. In view mode the given coordinate is
 * framed at once. Both modes keep the framed region so that a resize fits it again.
 */
#include "LocationViewController.h"

#include "app/BaseInfo.h"
#include "app/HUD.h"
#include "app/Pictures.h"
#include "kits/Kits.h"
#include "platform/Geocoder.h"
#include "platform/NavigationController.h"
#include "platform/StateButton.h"

#include <QEvent>
#include <QPushButton>

LocationViewController::LocationViewController(QObject *parent)
    : ViewController(parent), m_isSendLocation(true)
{}

LocationViewController::LocationViewController(const Coordinate &location, QObject *parent)
    : ViewController(parent), m_currentLocationCoordinate(location), m_isSendLocation(false)
{}

LocationViewController::~LocationViewController()
{
    // The map holds this object as its delegate; clearing it stops callbacks into a controller
    // that is being torn down.
    if (m_mapView)
        m_mapView->setDelegate(nullptr);
}

void LocationViewController::viewDidLoad()
{
    setTitle(QStringLiteral("位置信息"));
    QWidget *root = view();
    root->setObjectName(QStringLiteral("locationView"));
    auto *back = new QPushButton;
    back->setObjectName(QStringLiteral("backButton"));
    back->setAccessibleName(QStringLiteral("返回"));
    back->setFlat(true);
    back->setFocusPolicy(Qt::NoFocus);
    back->setFixedSize(44, 44);
    back->setIcon(Pictures::icon(QStringLiteral("back")));
    back->setIconSize(QSize(14, 23));
    back->setStyleSheet(QStringLiteral("QPushButton{border:none;background:transparent;}"));
    connect(back, &QPushButton::clicked, this, [this] {
        if (NavigationController *nav = navigationController())
            nav->popViewControllerAnimated(true);
    });
    setLeftBarButton(back);

    m_mapView = Kits::map().makeMapView(root->rect(), root);
    m_mapView->setObjectName(QStringLiteral("mapView"));
    m_mapView->setZoomEnabled(true);
    m_mapView->setDelegate(this);
    // The root view's resizes are watched so that eventFilter can stretch the map to fill it.
    root->installEventFilter(this);

    if (m_isSendLocation) {
        m_mapView->setShowsUserLocation(true);
        auto *send = new StateButton;
        send->setObjectName(QStringLiteral("sendLocationButton"));
        send->setFixedSize(60, 44);
        send->setFont(BaseInfo::systemFontOfSize(16));
        send->setTitle(QStringLiteral("发送"));
        send->setTitleColor(QColor(32, 134, 158));
        send->setTitleColor(Qt::white, StateButton::State::Highlighted);
        // Stays disabled until a place has been named; removeToLocation enables it.
        send->setEnabled(false);
        connect(send, &QPushButton::clicked, this, &LocationViewController::sendLocation);
        m_sendButton = send;
        setRightBarButton(send);
        startLocation();
    } else {
        removeToLocation(m_currentLocationCoordinate);
    }
}

void LocationViewController::viewWillAppear(bool)
{
    if (m_mapView)
        m_mapView->viewWillAppear();
}

void LocationViewController::viewWillDisappear(bool)
{
    if (m_mapView)
        m_mapView->viewWillDisappear();
}

bool LocationViewController::eventFilter(QObject *watched, QEvent *event)
{
    // The map fills the view whatever size its container gives it.
    if (watched == view() && event->type() == QEvent::Resize && m_mapView) {
        m_mapView->setGeometry(view()->rect());
        // The place stays framed as asked at the map's new size.
        if (m_hasRegion)
            m_mapView->setRegion(m_mapView->regionThatFits(m_region), false);
    }
    // The event is passed on and never consumed, so the view still handles its own resize.
    return ViewController::eventFilter(watched, event);
}

void LocationViewController::startLocation()
{
    if (m_isSendLocation && m_sendButton)
        m_sendButton->setEnabled(false);
    // The HUD stays until removeToLocation hides it, so a place that never gets a name leaves it
    // up.
    showHudInView(this, view(), QStringLiteral("正在定位..."));
}

void LocationViewController::mapViewDidUpdateUserLocation(MapView *, const MapCoordinate &coordinate)
{
    if (!m_isSendLocation)
        return;
    // One geocoder is made per location update, parented to this object; the callback deletes it
    // later.
    auto *geocoder = Geocoder::create(this);
    const Coordinate at{coordinate.latitude, coordinate.longitude};
    // The QPointer lets the callback skip a controller destroyed while the lookup was pending. The
    // coordinate is captured by value, so each name is paired with the place it was looked up for
    // even if later updates answer first.
    QPointer<LocationViewController> self(this);
    geocoder->reverseGeocodeLocation(
        QGeoCoordinate(coordinate.latitude, coordinate.longitude),
        [self, geocoder, at](const QList<Placemark> &placemarks, const QString &error) {
            geocoder->deleteLater();
            if (self)
                self->placeNamed(at, placemarks, error);
        });
}

void LocationViewController::placeNamed(const Coordinate &coordinate, const QList<Placemark> &placemarks,
                                        const QString &error)
{
    // Without a name the place cannot be sent: the indicator stays.
    if (!error.isNull() || placemarks.isEmpty())
        return;
    // Only the first placemark's "Name" entry is kept; without that key the address is empty, yet
    // the place can still be sent.
    m_addressString = placemarks.constFirst().addressDictionary.value(QStringLiteral("Name")).toString();
    removeToLocation(coordinate);
}

void LocationViewController::mapViewDidFailToLocateUser(MapView *, PositionSource::Error)
{
    showHint(this, QStringLiteral("定位失败"));
}

void LocationViewController::removeToLocation(const Coordinate &coordinate)
{
    hideHud(this);
    m_currentLocationCoordinate = coordinate;
    if (m_mapView) {
        // Example: a place at 31.2, 121.4 gives a region centred there spanning kSpan (0.01) each
        // way; regionThatFits then adjusts it to the map's proportions.
        m_region = MapRegion{{coordinate.latitude, coordinate.longitude}, {kSpan, kSpan}};
        m_hasRegion = true;
        m_mapView->setRegion(m_mapView->regionThatFits(m_region), true);
    }
    if (m_isSendLocation && m_sendButton)
        m_sendButton->setEnabled(true);
    createAnnotationWithCoords(coordinate);
}

void LocationViewController::createAnnotationWithCoords(const Coordinate &coordinate)
{
    // A single annotation is reused: it is taken off the map before it moves and added back
    // afterwards, so only one pin shows.
    if (!m_annotation)
        m_annotation = new MapAnnotation(this);
    else if (m_mapView)
        m_mapView->removeAnnotation(m_annotation);
    m_annotation->setCoordinate({coordinate.latitude, coordinate.longitude});
    if (m_mapView)
        m_mapView->addAnnotation(m_annotation);
}

void LocationViewController::sendLocation()
{
    // The delegate is held weakly; if it is gone nothing is sent, but the screen still closes.
    if (LocationViewDelegate *d = m_delegate.get())
        d->sendLocationLatitude(m_currentLocationCoordinate.latitude, m_currentLocationCoordinate.longitude,
                                m_addressString);
    if (NavigationController *nav = navigationController())
        nav->popViewControllerAnimated(true);
}
