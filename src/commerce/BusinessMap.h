#pragma once

#include "platform/MapView.h"

#include <QList>
#include <QPointer>
#include <QVariantList>
#include <QWidget>

// The map half of the merchant list: one red pin per loaded merchant that has
// a position, centred on the last of them. It answers the map's questions
// while the drawer or the login screen has announced it appears ("appear") and
// stops on "disAppear"; without a delegate the map still draws every pin.
class BusinessMap : public QWidget, public MapViewDelegate
{
    Q_OBJECT
public:
    static inline const QString kPinIdentifier = QStringLiteral("BusinessPin");
    // The span the map opens with: a city's neighbourhoods.
    static constexpr double kInitialSpan = 0.12;

    explicit BusinessMap(const QRect &frame, QWidget *parent = nullptr);
    ~BusinessMap() override;

    // Rows as the back end sent them (keys "lat", "lng", "name").
    void addAnnotationWithArr(const QVariantList &rows);
    MapView *mapView() const { return m_mapView; }
    QList<MapAnnotation *> pins() const;

    MapAnnotationView *mapViewViewForAnnotation(MapView *mapView, MapAnnotation *annotation) override;
    // The pin both merchant maps draw: red, dropping in, with the name in its callout.
    static MapAnnotationView *pinView(MapView *mapView, MapAnnotation *annotation);

private:
    MapView *m_mapView;
};
