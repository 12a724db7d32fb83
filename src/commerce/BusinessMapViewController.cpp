/*
 * Shows one merchant's position as a single pin on a map that fills the view, zoomed to a quarter
 * of BusinessMap's initial span. pt and businessName must be set before the view loads. The screen
 * is the map's delegate only between viewWillAppear and viewWillDisappear, and it draws its pin
 * through BusinessMap::pinView.
 */
#include "BusinessMapViewController.h"

#include "BusinessMap.h"
#include "kits/Kits.h"

BusinessMapViewController::BusinessMapViewController(QObject *parent) : BVBaseViewController(parent)
{
    setTitle(QStringLiteral("商家地址"));
}

BusinessMapViewController::~BusinessMapViewController()
{
    // The QPointer is null if the map was never made or is already destroyed, so then there is
    // nothing to detach.
    if (m_mapView)
        m_mapView->setDelegate(nullptr);
}

void BusinessMapViewController::viewDidLoad()
{
    BVBaseViewController::viewDidLoad();
    tabBar()->hide();
    m_mapView = Kits::map().makeMapView(view()->rect(), nullptr);
    // A quarter of the initial span is 0.12 / 4 = 0.03 in each direction.
    m_mapView->setRegion({m_pt, {BusinessMap::kInitialSpan / 4, BusinessMap::kInitialSpan / 4}});
    addSubview(m_mapView);
    // The pin is parented to the map view and goes away with it.
    auto *pin = new MapAnnotation(m_pt, m_businessName, m_mapView);
    m_mapView->addAnnotation(pin);
    m_mapView->setCenterCoordinate(m_pt);
}

void BusinessMapViewController::viewWillAppear(bool animated)
{
    BVBaseViewController::viewWillAppear(animated);
    // This uses m_mapView without a check, so viewDidLoad must have run before the screen appears.
    m_mapView->viewWillAppear();
    m_mapView->setDelegate(this);
}

void BusinessMapViewController::viewWillDisappear(bool animated)
{
    BVBaseViewController::viewWillDisappear(animated);
    m_mapView->viewWillDisappear();
    m_mapView->setDelegate(nullptr);
}

MapAnnotationView *BusinessMapViewController::mapViewViewForAnnotation(MapView *mapView,
                                                                       MapAnnotation *annotation)
{
    return BusinessMap::pinView(mapView, annotation);
}
