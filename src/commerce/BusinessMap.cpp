/*
 * Shows merchant rows as pins on an embedded map. addAnnotationWithArr replaces every pin with one
 * per row that has a position, and each new pin re-centres the map, so the last one wins. pinView
 * builds the red dropping pin that both merchant maps share. The map's delegate is set only
 * between the "appear" and "disAppear" notifications and is cleared again in the destructor.
 */
#include "BusinessMap.h"

#include "BusinessModel.h"
#include "kits/Kits.h"
#include "platform/NotificationCenter.h"

BusinessMap::BusinessMap(const QRect &frame, QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("businessMap"));
    setGeometry(frame);
    m_mapView = Kits::map().makeMapView(QRect(QPoint(0, 0), frame.size()), this);
    // The map opens on this fixed centre with kInitialSpan in both directions until pins are
    // added.
    m_mapView->setRegion({{29.0790, 119.6470}, {kInitialSpan, kInitialSpan}});
    NotificationCenter &center = NotificationCenter::defaultCenter();
    center.addObserver(this, QStringLiteral("appear"), [this](const QVariant &) {
        m_mapView->viewWillAppear();
        m_mapView->setDelegate(this);
    });
    center.addObserver(this, QStringLiteral("disAppear"), [this](const QVariant &) {
        m_mapView->viewWillDisappear();
        m_mapView->setDelegate(nullptr);
    });
}

BusinessMap::~BusinessMap()
{
    m_mapView->setDelegate(nullptr);
}

QList<MapAnnotation *> BusinessMap::pins() const
{
    return m_mapView->annotations();
}

void BusinessMap::addAnnotationWithArr(const QVariantList &rows)
{
    const QList<MapAnnotation *> old = m_mapView->annotations();
    m_mapView->removeAnnotations(old);
    // Removed pins are deleted only if this widget created them; pins owned elsewhere are left
    // alone.
    for (MapAnnotation *a : old)
        if (a->parent() == this)
            a->deleteLater();
    for (const QVariant &row : rows) {
        const QVariantMap merchant = row.toMap();
        if (!BusinessModel::hasPosition(merchant))
            continue;
        const MapCoordinate at = BusinessModel::position(merchant);
        auto *pin = new MapAnnotation(at, BusinessModel::describe(merchant.value(BusinessModel::Name)), this);
        m_mapView->addAnnotation(pin);
        // Each pin re-centres the map. The view ends on the last positioned merchant, and with
        // none it stays where it was.
        m_mapView->setCenterCoordinate(at);
    }
}

MapAnnotationView *BusinessMap::mapViewViewForAnnotation(MapView *mapView, MapAnnotation *annotation)
{
    return pinView(mapView, annotation);
}

MapAnnotationView *BusinessMap::pinView(MapView *mapView, MapAnnotation *annotation)
{
    MapAnnotationView *view = mapView->dequeueReusableAnnotationViewWithIdentifier(kPinIdentifier);
    if (!view)
        view = new MapAnnotationView(annotation, kPinIdentifier);
    view->setPinColor(MapAnnotationView::PinColor::Red);
    view->setAnimatesDrop(true);
    // Shifting up by half the view's height puts the bottom of the pin on the coordinate.
    view->setCenterOffset(QPointF(0, -view->height() / 2.0));
    // A reused view still carries its previous annotation until this line replaces it.
    view->setAnnotation(annotation);
    view->setCanShowCallout(true);
    return view;
}
