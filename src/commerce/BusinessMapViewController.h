/*
 * Declares the single-merchant map screen: the opener sets the pin's coordinate and name, and the
 * screen serves as the map's delegate while it is shown.
 */
#pragma once

#include "app/BVBaseViewController.h"
#include "platform/MapView.h"

#include <QPointer>

// "商家地址": one merchant's position as a red pin on the map, from the merchant page.
class BusinessMapViewController : public BVBaseViewController, public MapViewDelegate
{
    Q_OBJECT
public:
    explicit BusinessMapViewController(QObject *parent = nullptr);
    ~BusinessMapViewController() override;

    MapCoordinate pt() const { return m_pt; }
    // Read only in viewDidLoad; a later change does not move the pin.
    void setPt(const MapCoordinate &pt) { m_pt = pt; }
    QString businessName() const { return m_businessName; }
    void setBusinessName(const QString &name) { m_businessName = name; }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

    MapAnnotationView *mapViewViewForAnnotation(MapView *mapView, MapAnnotation *annotation) override;
    MapView *mapView() const { return m_mapView; }

private:
    MapCoordinate m_pt;
    QString m_businessName;
    // A QPointer, so the destructor can tell whether the map still exists.
    QPointer<MapView> m_mapView;
};
