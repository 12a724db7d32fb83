#pragma once

#include "MapAnnotation.h"
#include "MapAnnotationView.h"
#include "MapProjection.h"
#include "PositionSource.h"

#include <QHash>
#include <QList>
#include <QPointer>
#include <QUrl>
#include <QWidget>

class MapView;
class QGestureEvent;
class QLabel;
class QPainter;
class QPushButton;
class ViewAnimation;

// What a map asks of its owner. Every answer is optional.
class MapViewDelegate
{
public:
    virtual ~MapViewDelegate() = default;
    // The view for an annotation, typically taken from
    // dequeueReusableAnnotationViewWithIdentifier(); null lets the map draw its
    // own red pin with a callout.
    virtual MapAnnotationView *mapViewViewForAnnotation(MapView *mapView, MapAnnotation *annotation)
    {
        Q_UNUSED(mapView);
        Q_UNUSED(annotation);
        return nullptr;
    }
    virtual void mapViewDidSelectAnnotationView(MapView *mapView, MapAnnotationView *view)
    {
        Q_UNUSED(mapView);
        Q_UNUSED(view);
    }
    virtual void mapViewRegionDidChange(MapView *mapView) { Q_UNUSED(mapView); }
    virtual void mapViewDidUpdateUserLocation(MapView *mapView, const MapCoordinate &coordinate)
    {
        Q_UNUSED(mapView);
        Q_UNUSED(coordinate);
    }
    virtual void mapViewDidFailToLocateUser(MapView *mapView, PositionSource::Error error)
    {
        Q_UNUSED(mapView);
        Q_UNUSED(error);
    }
};

// A slippy map: XYZ tiles from the tile server a template names
// ("https://tiles.example.org/{z}/{x}/{y}.png"), pins with callouts, a region
// set by centre and span, panning by drag and zooming by wheel, double tap,
// pinch or the zoom buttons. Without a tile server it draws a plain
// background with a graticule of labelled meridians and parallels, so every
// pin still shows where it is. Coordinates are shown as given, in whatever
// datum the tile server draws in.
class MapView : public QWidget
{
    Q_OBJECT
public:
    static constexpr qint64 kRegionAnimationMs = 300;
    static constexpr qint64 kDropAnimationMs = 400;

    explicit MapView(const QRect &frame, QWidget *parent = nullptr);
    ~MapView() override;

    // Not owned; clear it before the delegate goes.
    void setDelegate(MapViewDelegate *delegate) { m_delegate = delegate; }
    MapViewDelegate *delegate() const { return m_delegate; }

    // Empty: no tile server, the graticule is drawn.
    void setTileUrlTemplate(const QString &urlTemplate);
    QString tileUrlTemplate() const { return m_tileTemplate; }
    bool hasTileServer() const { return !m_tileTemplate.isEmpty(); }
    // The tile server's credit line, drawn in the bottom corner (plain text).
    void setAttribution(const QString &text);
    QString attribution() const { return m_attribution; }

    // Region
    MapCoordinate centerCoordinate() const { return m_center; }
    void setCenterCoordinate(const MapCoordinate &coordinate, bool animated = false);
    double zoomLevel() const { return m_zoom; }
    void setZoomLevel(double zoom, bool animated = false);
    MapRegion region() const;
    // Centres on the region's centre at the zoom that shows its whole span; a
    // span of zero keeps the zoom. An invalid centre changes nothing.
    void setRegion(const MapRegion &region, bool animated = false);
    // The region the view would show for it: same centre, the span widened to
    // the view's proportions.
    MapRegion regionThatFits(const MapRegion &region) const;
    QPointF pointForCoordinate(const MapCoordinate &coordinate) const;
    MapCoordinate coordinateForPoint(const QPointF &point) const;

    bool isZoomEnabled() const { return m_zoomEnabled; }
    void setZoomEnabled(bool enabled);
    bool isScrollEnabled() const { return m_scrollEnabled; }
    void setScrollEnabled(bool enabled) { m_scrollEnabled = enabled; }

    // Annotations, in the order they were added. The map keeps no ownership.
    QList<MapAnnotation *> annotations() const;
    void addAnnotation(MapAnnotation *annotation);
    void addAnnotations(const QList<MapAnnotation *> &annotations);
    void removeAnnotation(MapAnnotation *annotation);
    void removeAnnotations(const QList<MapAnnotation *> &annotations);
    // The view showing the annotation now, or null (also before the map was
    // first shown: views are made once it is on screen).
    MapAnnotationView *viewForAnnotation(MapAnnotation *annotation) const;
    // A view that left the map under that identifier, or null.
    MapAnnotationView *dequeueReusableAnnotationViewWithIdentifier(const QString &identifier);

    void selectAnnotation(MapAnnotation *annotation, bool animated = true);
    void deselectAnnotation(MapAnnotation *annotation, bool animated = true);
    MapAnnotation *selectedAnnotation() const { return m_selected; }
    // The callout bubble (hidden when nothing selected shows one).
    QLabel *calloutView() const { return m_callout; }

    // The member's own position as a blue dot, from the app's position source.
    void setShowsUserLocation(bool shows);
    bool showsUserLocation() const { return m_showsUserLocation; }
    // Meaningful once isUserLocationKnown().
    MapCoordinate userLocation() const { return m_userLocation; }
    bool isUserLocationKnown() const { return m_userLocationKnown; }

    // The screen holding the map comes into view or leaves: a map that has
    // disappeared stops following the member's position until it appears again.
    void viewWillAppear();
    void viewWillDisappear();
    bool isAppearing() const { return m_appearing; }

    // Tiles the view would draw now, as addresses (empty without a tile server).
    QList<QUrl> visibleTileUrls() const;

Q_SIGNALS:
    void regionChanged();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    bool event(QEvent *event) override;

private:
    struct TileRange
    {
        int z = 0;
        double scale = 1.0;
        QPointF origin; // the view's top-left in pixels of the world at zoom z
        int x0 = 0, x1 = -1, y0 = 0, y1 = -1;
    };
    TileRange tileRange() const;
    void drawTiles(QPainter &p);
    bool drawAncestor(QPainter &p, int z, int x, int y, const QRectF &target);
    void drawGraticule(QPainter &p);
    void drawUserLocation(QPainter &p);
    void drawAttribution(QPainter &p);

    void moveTo(const MapCoordinate &center, double zoom, bool animated);
    void applyRegion(const MapCoordinate &center, double zoom);
    void zoomAround(const QPointF &point, double newZoom);
    void layoutAnnotations();
    void layoutCallout();
    void realizeView(MapAnnotation *annotation);
    MapAnnotationView *makeView(MapAnnotation *annotation);
    void dropIn(MapAnnotationView *view);
    void positionsArrived(const QList<QGeoPositionInfo> &locations);
    void updatePositionSource();
    bool handleGesture(QGestureEvent *event);
    void placeZoomButtons();

    MapViewDelegate *m_delegate = nullptr;
    QString m_tileTemplate;
    QString m_attribution;
    MapCoordinate m_center{35.0, 105.0};
    double m_zoom = 3.0;
    bool m_zoomEnabled = true;
    bool m_scrollEnabled = true;

    QList<QPointer<MapAnnotation>> m_annotations;
    QHash<MapAnnotation *, QPointer<MapAnnotationView>> m_views;
    QHash<QString, QList<QPointer<MapAnnotationView>>> m_reusable;
    QPointer<MapAnnotation> m_selected;
    QLabel *m_callout = nullptr;
    QPushButton *m_zoomIn = nullptr;
    QPushButton *m_zoomOut = nullptr;
    QPointer<ViewAnimation> m_regionAnimation;

    bool m_pressed = false;
    bool m_panning = false;
    QPointF m_pressPos;
    QPointF m_lastPos;

    bool m_showsUserLocation = false;
    bool m_appearing = true;
    QPointer<PositionSource> m_position;
    MapCoordinate m_userLocation;
    bool m_userLocationKnown = false;
};
