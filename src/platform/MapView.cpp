/*
 * Implements a map widget that draws raster tiles from a shared tile cache or, with no tile server
 * set, a plain background with a labelled graticule, and overlays pin views, a callout and a
 * user-location dot. The map's centre and zoom live in m_center and m_zoom. Setters, animations,
 * drags and pointer zooms all end in applyRegion, which clamps the centre, relays out the pins and
 * callout, repaints, and notifies both the signal and the delegate. In m_views, a null view marks
 * an annotation that was added before the widget was shown; realizeView builds its view later.
 * Removed views that have a reuse identifier are parked in m_reusable for the delegate to dequeue.
 * The position source exists only while the user location is both requested and on an appearing
 * screen.
 */
#include "MapView.h"

#include "DragScroll.h"
#include "MapAnnotation.h"
#include "MapAnnotationView.h"
#include "MapTileSource.h"
#include "ViewAnimation.h"
#include "WholeNumber.h"

#include <QGestureEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPinchGesture>
#include <QPushButton>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

namespace {

// Pointer travel, as a Manhattan length in widget pixels, below which a press-and-move still
// counts as a tap. mouseMoveEvent ignores such movement, and the release then deselects instead of
// ending a pan.
constexpr double kPanSlop = 4.0;
constexpr int kAncestorLevels = 4;
// Highest tile level requested. Past it, tileRange keeps z here and enlarges the tiles through its
// scale.
constexpr double kMaxTileZoom = 19.0;

// paintEvent fills the whole widget with one of these first, which WA_OpaquePaintEvent requires
// because nothing beneath is painted.
const QColor kPlainBackground(242, 239, 233);
const QColor kLoadingBackground(228, 226, 222);
const QColor kGraticule(196, 190, 178);
const QColor kGraticuleLabel(140, 134, 122);

// The graticule's spacing in degrees: the finest of these that keeps lines
// at least this many points apart.
constexpr double kGraticuleSteps[] = {30,   10,   5,     2,     1,     0.5,    0.2,    0.1,   0.05,
                                      0.02, 0.01, 0.005, 0.002, 0.001, 0.0005, 0.0002, 0.0001};
constexpr double kGraticuleMinGap = 64.0;

QString degreesText(double value, double step, QChar positive, QChar negative)
{
    int decimals = 0;
    while (decimals < 4 &&
           std::abs(step * std::pow(10.0, decimals) - std::round(step * std::pow(10.0, decimals))) > 1e-9)
        ++decimals;
    const QChar hemisphere = value < 0 ? negative : positive;
    return QStringLiteral("%1°%2").arg(std::abs(value), 0, 'f', decimals).arg(hemisphere);
}

// Buttons take no focus, so clicking one leaves keyboard focus where it was. placeZoomButtons
// relies on the 30-pixel size set here.
QPushButton *zoomButton(QWidget *parent, const QString &text, const QString &name, const QString &accessible)
{
    auto *b = new QPushButton(text, parent);
    b->setObjectName(name);
    b->setAccessibleName(accessible);
    b->setFocusPolicy(Qt::NoFocus);
    b->resize(30, 30);
    b->setStyleSheet(QStringLiteral("QPushButton{background:rgba(255,255,255,230);border:1px solid #b8b8b8;"
                                    "border-radius:4px;color:#404040;font-size:18px;}"
                                    "QPushButton:pressed{background:#dddddd;}"));
    return b;
}

} // namespace

MapView::MapView(const QRect &frame, QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("mapView"));
    // A drag pans the map, whatever page it sits on.
    DragScroll::keepTouches(this);
    setGeometry(frame);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_AcceptTouchEvents);
    grabGesture(Qt::PinchGesture);

    m_callout = new QLabel(this);
    m_callout->setObjectName(QStringLiteral("mapCallout"));
    m_callout->setTextFormat(Qt::PlainText);
    m_callout->setAlignment(Qt::AlignCenter);
    m_callout->setStyleSheet(
        QStringLiteral("QLabel{background:white;border:1px solid #c8c8c8;border-radius:6px;"
                       "padding:4px 8px;color:black;font-size:13px;}"));
    m_callout->hide();

    m_zoomIn = zoomButton(this, QStringLiteral("+"), QStringLiteral("mapZoomIn"), QStringLiteral("放大"));
    m_zoomOut = zoomButton(this, QStringLiteral("−"), QStringLiteral("mapZoomOut"), QStringLiteral("缩小"));
    // Both buttons snap to whole levels, where tiles are drawn unscaled. From 3.4, zoom in gives
    // floor(4.4) = 4 and zoom out gives ceil(2.4) = 3. From 3.0 they give 4 and 2.
    connect(m_zoomIn, &QPushButton::clicked, this, [this] { setZoomLevel(std::floor(m_zoom + 1.0), true); });
    connect(m_zoomOut, &QPushButton::clicked, this, [this] { setZoomLevel(std::ceil(m_zoom - 1.0), true); });
    placeZoomButtons();

    // A newly arrived tile only matters when tiles are being drawn. In graticule mode the repaint
    // is skipped.
    connect(&MapTileSource::shared(), &MapTileSource::tileArrived, this, [this] {
        if (hasTileServer())
            update();
    });
}

MapView::~MapView()
{
    // Views waiting for reuse are children and go with the map; the
    // annotations belong to whoever made them, which may be the map itself:
    // they must not call back into a map whose members are already gone.
    if (m_regionAnimation)
        m_regionAnimation->cancel();
    for (const QPointer<MapAnnotation> &a : std::as_const(m_annotations))
        if (a)
            disconnect(a, nullptr, this, nullptr);
    if (m_position)
        disconnect(m_position, nullptr, this, nullptr);
}

// Tiles and background ---------------------------------------------------------

void MapView::setTileUrlTemplate(const QString &urlTemplate)
{
    // The template is probed by building the address of tile 0/0/0. If that fails, an empty
    // template is stored, which hasTileServer reads as no server.
    const QString t = urlTemplate.trimmed();
    // A template that makes no fetchable address is no tile server at all.
    m_tileTemplate = MapTileSource::tileUrl(t, 0, 0, 0).isValid() ? t : QString();
    update();
}

void MapView::setAttribution(const QString &text)
{
    m_attribution = text;
    update();
}

MapView::TileRange MapView::tileRange() const
{
    TileRange r;
    // The tile level is the zoom rounded and clamped to 0..19, and scale is the leftover factor.
    // Zoom 3.4 gives z = 3 and scale = 2^0.4, about 1.32, so level-3 tiles are drawn 1.32 times
    // larger.
    r.z = int(std::clamp(std::round(m_zoom), 0.0, kMaxTileZoom));
    r.scale = std::exp2(m_zoom - r.z);
    const double world = MapProjection::worldSize(r.z);
    const QPointF c = MapProjection::unitPoint(m_center);
    // The view's top-left corner in level-z world pixels: the centre's position minus half the
    // view. The view size is divided by scale because one screen pixel covers 1/scale world
    // pixels.
    r.origin = QPointF(c.x() * world - width() / 2.0 / r.scale, c.y() * world - height() / 2.0 / r.scale);
    const int n = 1 << r.z;
    const double tile = MapProjection::kTileSize;
    // Columns are not clamped, so a view wider than the world or past the antimeridian yields
    // indices below 0 or at n and beyond. Callers wrap them. Rows are clamped, because nothing
    // lies above or below the projected world.
    r.x0 = int(std::floor(r.origin.x() / tile));
    r.x1 = int(std::floor((r.origin.x() + width() / r.scale) / tile));
    r.y0 = std::max(0, int(std::floor(r.origin.y() / tile)));
    r.y1 = std::min(n - 1, int(std::floor((r.origin.y() + height() / r.scale) / tile)));
    return r;
}

QList<QUrl> MapView::visibleTileUrls() const
{
    QList<QUrl> out;
    if (!hasTileServer())
        return out;
    const TileRange r = tileRange();
    const int n = 1 << r.z;
    for (int ty = r.y0; ty <= r.y1; ++ty)
        for (int tx = r.x0; tx <= r.x1; ++tx)
            out.append(MapTileSource::tileUrl(m_tileTemplate, r.z, ((tx % n) + n) % n, ty));
    return out;
}

void MapView::drawTiles(QPainter &p)
{
    const TileRange r = tileRange();
    const int n = 1 << r.z;
    const double side = MapProjection::kTileSize * r.scale;
    MapTileSource &source = MapTileSource::shared();
    for (int ty = r.y0; ty <= r.y1; ++ty) {
        for (int tx = r.x0; tx <= r.x1; ++tx) {
            const int x = ((tx % n) + n) % n;
            // The target rectangle uses the unwrapped column, so a wrapped tile is drawn at its
            // repeated screen position while its image is fetched under the wrapped index.
            const QRectF target((tx * MapProjection::kTileSize - r.origin.x()) * r.scale,
                                (ty * MapProjection::kTileSize - r.origin.y()) * r.scale, side, side);
            // If neither the tile nor an ancestor is available, the loading background filled by
            // paintEvent shows through in that square.
            const QImage tile = source.tile(MapTileSource::tileUrl(m_tileTemplate, r.z, x, ty));
            if (!tile.isNull())
                p.drawImage(target, tile);
            else
                drawAncestor(p, r.z, x, ty, target);
        }
    }
}

// While a tile loads, a coarser one already in memory stands in for it, enlarged.
bool MapView::drawAncestor(QPainter &p, int z, int x, int y, const QRectF &target)
{
    // Each step up halves the tile indices. The parent tile covers 2^up by 2^up children, and x %
    // parts picks this child's column inside it. For z = 5, x = 13 and up = 2, the parent is x = 3
    // and the child is the second of four columns.
    for (int up = 1; up <= kAncestorLevels && z - up >= 0; ++up) {
        const QImage parent = MapTileSource::shared().cachedTile(
            MapTileSource::tileUrl(m_tileTemplate, z - up, x >> up, y >> up));
        if (parent.isNull())
            continue;
        const int parts = 1 << up;
        const double w = double(parent.width()) / parts;
        const double h = double(parent.height()) / parts;
        const QRectF source((x % parts) * w, (y % parts) * h, w, h);
        p.drawImage(target, parent, source);
        return true;
    }
    return false;
}

void MapView::drawGraticule(QPainter &p)
{
    const double world = MapProjection::worldSize(m_zoom);
    double step = kGraticuleSteps[0];
    // Steps run from coarse to fine, and the loop keeps the finest one whose spacing, s/360 of the
    // world width, is still at least kGraticuleMinGap. For a world 2048 pixels wide, 30° gives
    // about 171 pixels and 10° about 57, so the step stays 30. If even 30° is too tight, the first
    // step is kept.
    for (double s : kGraticuleSteps) {
        if (s / 360.0 * world < kGraticuleMinGap)
            break;
        step = s;
    }
    const MapCoordinate topLeft = coordinateForPoint(QPointF(0, 0));
    const MapCoordinate bottomRight = coordinateForPoint(QPointF(width(), height()));
    QFont f = font();
    f.setPixelSize(9);
    p.setFont(f);
    p.setPen(QPen(kGraticule, 1));
    const QFontMetrics fm(f);

    // Meridians start at the first multiple of step at or east of the left edge. The 1e-12
    // tolerance keeps a line that lands exactly on the far edge despite rounding.
    const double lngStart = std::ceil(topLeft.longitude / step) * step;
    for (double lng = lngStart; lng <= bottomRight.longitude + 1e-12; lng += step) {
        // Antialiasing is off in this mode. Rounding and adding 0.5 centres each one-pixel line on
        // a pixel column so it draws crisp.
        const double x = std::round(pointForCoordinate({m_center.latitude, lng}).x()) + 0.5;
        p.setPen(QPen(kGraticule, 1));
        p.drawLine(QPointF(x, 0), QPointF(x, height()));
        p.setPen(kGraticuleLabel);
        p.drawText(QPointF(x + 3, fm.ascent() + 2),
                   degreesText(lng, step, QLatin1Char('E'), QLatin1Char('W')));
    }
    // Parallels run upward from the bottom edge's latitude, which is the smaller one, to the top
    // edge's.
    const double latStart = std::ceil(bottomRight.latitude / step) * step;
    for (double lat = latStart; lat <= topLeft.latitude + 1e-12; lat += step) {
        const double y = std::round(pointForCoordinate({lat, m_center.longitude}).y()) + 0.5;
        p.setPen(QPen(kGraticule, 1));
        p.drawLine(QPointF(0, y), QPointF(width(), y));
        p.setPen(kGraticuleLabel);
        p.drawText(QPointF(3, y - 3), degreesText(lat, step, QLatin1Char('N'), QLatin1Char('S')));
    }
}

void MapView::drawUserLocation(QPainter &p)
{
    if (!m_showsUserLocation || !m_userLocationKnown)
        return;
    const QPointF at = pointForCoordinate(m_userLocation);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 122, 255, 50));
    p.drawEllipse(at, 16, 16);
    p.setPen(QPen(Qt::white, 2));
    p.setBrush(QColor(0, 122, 255));
    p.drawEllipse(at, 6, 6);
}

void MapView::drawAttribution(QPainter &p)
{
    if (!hasTileServer() || m_attribution.isEmpty())
        return;
    QFont f = font();
    f.setPixelSize(9);
    p.setFont(f);
    const QFontMetrics fm(f);
    const QString text = fm.elidedText(m_attribution, Qt::ElideRight, width() - 8);
    // The box hugs the right-hand bottom corner. The text was elided to fit within the width less
    // the 8-pixel padding, so the box never extends past the left edge.
    const QRect box(width() - fm.horizontalAdvance(text) - 8, height() - fm.height() - 4,
                    fm.horizontalAdvance(text) + 8, fm.height() + 4);
    p.fillRect(box, QColor(255, 255, 255, 190));
    p.setPen(QColor(60, 60, 60));
    p.drawText(box, Qt::AlignCenter, text);
}

void MapView::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    // Enlarged tiles and ancestor crops are scaled smoothly rather than pixelated.
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    if (hasTileServer()) {
        p.fillRect(rect(), kLoadingBackground);
        drawTiles(p);
    } else {
        p.fillRect(rect(), kPlainBackground);
        p.setRenderHint(QPainter::Antialiasing, false);
        drawGraticule(p);
    }
    // Antialiasing goes back on after the graticule so the location dot's circles come out round.
    p.setRenderHint(QPainter::Antialiasing);
    drawUserLocation(p);
    drawAttribution(p);
}

// Region ---------------------------------------------------------------------

QPointF MapView::pointForCoordinate(const MapCoordinate &coordinate) const
{
    const double world = MapProjection::worldSize(m_zoom);
    const QPointF c = MapProjection::unitPoint(m_center);
    const QPointF u = MapProjection::unitPoint(coordinate);
    // Both points are projected to unit coordinates, where the world spans 0..1. Their difference
    // times the world size in pixels is a screen offset from the view's centre.
    return {(u.x() - c.x()) * world + width() / 2.0, (u.y() - c.y()) * world + height() / 2.0};
}

MapCoordinate MapView::coordinateForPoint(const QPointF &point) const
{
    const double world = MapProjection::worldSize(m_zoom);
    const QPointF c = MapProjection::unitPoint(m_center);
    const QPointF u(c.x() + (point.x() - width() / 2.0) / world,
                    c.y() + (point.y() - height() / 2.0) / world);
    // Points above or below the projected world are clamped to its top or bottom edge. x is left
    // unclamped, so a point beyond the antimeridian maps past ±1 in unit space.
    return MapProjection::coordinate(QPointF(u.x(), std::clamp(u.y(), 0.0, 1.0)));
}

MapRegion MapView::region() const
{
    return {m_center, MapProjection::spanForZoom(m_center, m_zoom, size())};
}

MapRegion MapView::regionThatFits(const MapRegion &region) const
{
    const double zoom = MapProjection::zoomForSpan(region.center, region.span, size());
    // Round-tripping through zoomForSpan and spanForZoom replaces the requested span with the one
    // the view's proportions actually show at that zoom.
    return {region.center, MapProjection::spanForZoom(region.center, zoom, size())};
}

void MapView::setCenterCoordinate(const MapCoordinate &coordinate, bool animated)
{
    if (!coordinate.isValid())
        return;
    moveTo(coordinate, m_zoom, animated);
}

void MapView::setZoomLevel(double zoom, bool animated)
{
    if (!std::isfinite(zoom))
        return;
    moveTo(m_center, zoom, animated);
}

void MapView::setRegion(const MapRegion &region, bool animated)
{
    if (!region.center.isValid())
        return;
    // A region counts as having a span if either delta is positive. Otherwise the current zoom is
    // kept.
    const bool hasSpan = region.span.latitudeDelta > 0.0 || region.span.longitudeDelta > 0.0;
    const double zoom = hasSpan ? MapProjection::zoomForSpan(region.center, region.span, size()) : m_zoom;
    moveTo(region.center, zoom, animated);
}

void MapView::moveTo(const MapCoordinate &center, double zoom, bool animated)
{
    zoom = std::clamp(zoom, MapProjection::kMinZoom, MapProjection::kMaxZoom);
    // A running animation is always cancelled first, so two animations never drive applyRegion
    // against each other.
    if (m_regionAnimation)
        m_regionAnimation->cancel();
    if (!animated) {
        applyRegion(center, zoom);
        return;
    }
    // The animation interpolates in projected unit space rather than in degrees, so the centre
    // moves in a straight line on screen. The start values are captured now, not read on each
    // frame.
    const QPointF from = MapProjection::unitPoint(m_center);
    const QPointF to = MapProjection::unitPoint(center);
    const double fromZoom = m_zoom;
    m_regionAnimation =
        ViewAnimation::animate(this, kRegionAnimationMs, [this, from, to, fromZoom, zoom](double t) {
            const QPointF u(ViewAnimation::lerp(from.x(), to.x(), t),
                            ViewAnimation::lerp(from.y(), to.y(), t));
            applyRegion(MapProjection::coordinate(u), ViewAnimation::lerp(fromZoom, zoom, t));
        });
}

void MapView::applyRegion(const MapCoordinate &center, double zoom)
{
    // Every centre change passes through here. This clamp keeps the centre within the latitudes
    // the projection covers and within ±180° longitude, whatever a drag or interpolation produced.
    m_center = {std::clamp(center.latitude, -MapProjection::kMaxLatitude, MapProjection::kMaxLatitude),
                std::clamp(center.longitude, -180.0, 180.0)};
    m_zoom = zoom;
    layoutAnnotations();
    update();
    Q_EMIT regionChanged();
    if (m_delegate)
        m_delegate->mapViewRegionDidChange(this);
}

void MapView::zoomAround(const QPointF &point, double newZoom)
{
    if (!m_zoomEnabled)
        return;
    newZoom = std::clamp(newZoom, MapProjection::kMinZoom, MapProjection::kMaxZoom);
    // The place under the pointer stays under it.
    const MapCoordinate under = coordinateForPoint(point);
    // This solves pointForCoordinate for the centre at the new zoom. The new centre is the
    // anchored place minus the pointer's offset from the view's middle, divided by the new world
    // size. A pointer 200 pixels right of the middle leaves the centre 200/world units west of the
    // anchor.
    const QPointF u = MapProjection::unitPoint(under);
    const double world = MapProjection::worldSize(newZoom);
    const QPointF c(u.x() - (point.x() - width() / 2.0) / world,
                    u.y() - (point.y() - height() / 2.0) / world);
    moveTo(MapProjection::coordinate(QPointF(c.x(), std::clamp(c.y(), 0.0, 1.0))), newZoom, false);
}

void MapView::setZoomEnabled(bool enabled)
{
    m_zoomEnabled = enabled;
    m_zoomIn->setVisible(enabled);
    m_zoomOut->setVisible(enabled);
}

// Top right: a map is often taller than the part of it a screen shows.
void MapView::placeZoomButtons()
{
    // The buttons sit 30 pixels wide with a 10-pixel margin from the right edge, stacked 34 pixels
    // apart, which leaves a 4-pixel gap.
    m_zoomIn->move(width() - 40, 10);
    m_zoomOut->move(width() - 40, 44);
}

void MapView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    placeZoomButtons();
    layoutAnnotations();
}

// Annotations ----------------------------------------------------------------

QList<MapAnnotation *> MapView::annotations() const
{
    QList<MapAnnotation *> out;
    // Annotations destroyed elsewhere leave null QPointers in the list, and those are skipped
    // here.
    for (const QPointer<MapAnnotation> &a : m_annotations)
        if (a)
            out.append(a);
    return out;
}

void MapView::addAnnotations(const QList<MapAnnotation *> &annotations)
{
    for (MapAnnotation *a : annotations)
        addAnnotation(a);
}

void MapView::addAnnotation(MapAnnotation *annotation)
{
    // m_views is the membership test, so adding the same annotation twice does nothing.
    if (!annotation || m_views.contains(annotation))
        return;
    m_annotations.append(annotation);
    connect(annotation, &MapAnnotation::changed, this, [this] { layoutAnnotations(); });
    // When this runs the annotation is already gone. The captured pointer is used only as a hash
    // key and is never dereferenced. m_selected, being a QPointer, is null if the destroyed
    // annotation was the selected one, and that is what hides the callout.
    connect(annotation, &QObject::destroyed, this, [this, annotation] {
        m_annotations.removeAll(nullptr);
        if (QPointer<MapAnnotationView> view = m_views.take(annotation))
            view->deleteLater();
        if (!m_selected)
            m_callout->hide();
    });
    // As on the phone, a pin's view is asked for once the map is on screen, so
    // a delegate set when the screen appears still draws the pins added while
    // its view was being built.
    m_views.insert(annotation, nullptr);
    if (isVisible())
        realizeView(annotation);
}

void MapView::realizeView(MapAnnotation *annotation)
{
    // A view that already exists is kept. This makes the call from showEvent harmless for
    // annotations realized earlier.
    if (m_views.value(annotation))
        return;
    MapAnnotationView *view = makeView(annotation);
    // Selection can be made before a view exists. This carries it over to the new view.
    view->setSelected(m_selected == annotation);
    m_views.insert(annotation, view);
    layoutAnnotations();
    if (view->animatesDrop())
        dropIn(view);
}

void MapView::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Pins added while the map was hidden have null views in m_views. They are built here.
    for (MapAnnotation *a : annotations())
        realizeView(a);
}

MapAnnotationView *MapView::makeView(MapAnnotation *annotation)
{
    MapAnnotationView *view = m_delegate ? m_delegate->mapViewViewForAnnotation(this, annotation) : nullptr;
    if (!view) {
        view = new MapAnnotationView(annotation, QString());
        view->setCanShowCallout(true);
        // The default pin is raised by half its height, so its bottom edge rather than its middle
        // rests on the coordinate.
        view->setCenterOffset(QPointF(0, -view->height() / 2.0));
    }
    // A delegate may return a dequeued view, which still carries state from its last use. The
    // annotation, selection and drop offset are reset, and the view's old connections to this map
    // are dropped so that tapped is not connected twice.
    view->setAnnotation(annotation);
    view->setSelected(false);
    view->setDropOffset(0);
    view->setParent(this);
    view->disconnect(this);
    connect(view, &MapAnnotationView::tapped, this, [this, view] {
        if (MapAnnotation *a = view->annotation())
            selectAnnotation(a, true);
    });
    view->show();
    // Pins stay under the callout and the zoom buttons.
    view->stackUnder(m_callout);
    return view;
}

void MapView::dropIn(MapAnnotationView *view)
{
    // The start offset lifts the pin its own height above the view's top edge. A pin at y = 150
    // that is 40 pixels tall starts at -190, and the offset shrinks linearly to 0.
    const double start = -(pointForCoordinate(view->annotation()->coordinate()).y() + view->height());
    view->setDropOffset(start);
    layoutAnnotations();
    // The view can be deleted while the drop runs, for example by removeAnnotation's deleteLater,
    // so each frame checks the guard first.
    QPointer<MapAnnotationView> guard(view);
    ViewAnimation::animate(view, kDropAnimationMs, [this, guard, start](double t) {
        if (!guard)
            return;
        guard->setDropOffset(start * (1.0 - t));
        layoutAnnotations();
    });
}

void MapView::removeAnnotations(const QList<MapAnnotation *> &annotations)
{
    for (MapAnnotation *a : annotations)
        removeAnnotation(a);
}

void MapView::removeAnnotation(MapAnnotation *annotation)
{
    if (!annotation || !m_views.contains(annotation))
        return;
    m_annotations.removeAll(annotation);
    m_annotations.removeAll(nullptr);
    disconnect(annotation, nullptr, this, nullptr);
    if (m_selected == annotation) {
        m_selected = nullptr;
        m_callout->hide();
    }
    // An annotation that was never realized has a null view, and nothing more needs undoing.
    QPointer<MapAnnotationView> view = m_views.take(annotation);
    if (!view)
        return;
    view->hide();
    view->setSelected(false);
    // A parked view keeps no annotation, so it holds no pointer to an object its owner may delete.
    view->setAnnotation(nullptr);
    if (view->reuseIdentifier().isEmpty())
        view->deleteLater();
    else
        m_reusable[view->reuseIdentifier()].append(view);
}

MapAnnotationView *MapView::viewForAnnotation(MapAnnotation *annotation) const
{
    return m_views.value(annotation);
}

MapAnnotationView *MapView::dequeueReusableAnnotationViewWithIdentifier(const QString &identifier)
{
    // operator[] leaves an empty queue behind for an unknown identifier. Queued views that were
    // destroyed in the meantime are discarded until a live one is found.
    QList<QPointer<MapAnnotationView>> &queue = m_reusable[identifier];
    while (!queue.isEmpty()) {
        QPointer<MapAnnotationView> view = queue.takeFirst();
        if (view)
            return view;
    }
    return nullptr;
}

void MapView::layoutAnnotations()
{
    for (auto it = m_views.cbegin(); it != m_views.cend(); ++it) {
        MapAnnotationView *view = it.value();
        MapAnnotation *a = it.key();
        if (!view)
            continue;
        const QPointF at =
            pointForCoordinate(a->coordinate()) + view->centerOffset() + QPointF(0, view->dropOffset());
        const std::optional<int> x = WholeNumber::rounded<int>(at.x() - view->width() / 2.0);
        const std::optional<int> y = WholeNumber::rounded<int>(at.y() - view->height() / 2.0);
        // A pin at no place on earth (a longitude of 119392100 from a damaged
        // record) has no point a widget can stand on: it is not drawn.
        const bool placed = a->coordinate().isValid() && x && y;
        view->setVisible(placed);
        if (placed)
            view->move(*x, *y);
        // Titles can change, and any change triggers a relayout through the changed connection, so
        // the accessible name is refreshed each time.
        view->setAccessibleName(a->title());
    }
    layoutCallout();
}

void MapView::layoutCallout()
{
    MapAnnotationView *view = m_selected ? m_views.value(m_selected) : nullptr;
    // The callout needs a selected annotation whose view is visible, allows callouts, and has a
    // title.
    if (!view || view->isHidden() || !view->canShowCallout() || m_selected->title().isEmpty()) {
        m_callout->hide();
        return;
    }
    QString text = m_selected->title();
    if (!m_selected->subtitle().isEmpty())
        text += QLatin1Char('\n') + m_selected->subtitle();
    m_callout->setText(text);
    m_callout->setMaximumWidth(std::max(60, width() - 20));
    m_callout->adjustSize();
    // The bubble is centred over the pin but kept at least 4 pixels inside both edges. A pin
    // centred at x = 10 with a 120-pixel callout would give -50, which is clamped to 4.
    const int x = std::clamp(view->x() + view->width() / 2 - m_callout->width() / 2, 4,
                             std::max(4, width() - m_callout->width() - 4));
    m_callout->move(x, view->y() - m_callout->height() - 4);
    m_callout->show();
    // The zoom buttons are raised after the callout so they stay above it.
    m_callout->raise();
    m_zoomIn->raise();
    m_zoomOut->raise();
}

void MapView::selectAnnotation(MapAnnotation *annotation, bool)
{
    if (!annotation || !m_views.contains(annotation))
        return;
    // Only one annotation is selected at a time, so the previous one is deselected first.
    if (m_selected && m_selected != annotation)
        deselectAnnotation(m_selected, false);
    m_selected = annotation;
    MapAnnotationView *view = m_views.value(annotation);
    if (view) {
        view->setSelected(true);
        view->raise();
    }
    layoutCallout();
    // The delegate hears of a selection only when a view exists to pass to it.
    if (m_delegate && view)
        m_delegate->mapViewDidSelectAnnotationView(this, view);
}

void MapView::deselectAnnotation(MapAnnotation *annotation, bool)
{
    // Only the currently selected annotation can be deselected. Any other call does nothing.
    if (!annotation || m_selected != annotation)
        return;
    if (MapAnnotationView *view = m_views.value(annotation))
        view->setSelected(false);
    m_selected = nullptr;
    m_callout->hide();
}

// User location and life cycle -------------------------------------------------

void MapView::setShowsUserLocation(bool shows)
{
    if (m_showsUserLocation == shows)
        return;
    m_showsUserLocation = shows;
    updatePositionSource();
    update();
}

void MapView::viewWillAppear()
{
    m_appearing = true;
    updatePositionSource();
}

void MapView::viewWillDisappear()
{
    m_appearing = false;
    updatePositionSource();
}

void MapView::updatePositionSource()
{
    const bool wanted = m_showsUserLocation && m_appearing;
    // The source exists only while it is wanted. It is created and started on the first need, and
    // stopped and deleted when no longer needed, so toggling appearance restarts it.
    if (wanted && !m_position) {
        m_position = PositionSource::create(this);
        connect(m_position, &PositionSource::locationsUpdated, this, &MapView::positionsArrived);
        connect(m_position, &PositionSource::failed, this, [this](PositionSource::Error error) {
            if (m_delegate)
                m_delegate->mapViewDidFailToLocateUser(this, error);
        });
        m_position->startUpdates();
    } else if (!wanted && m_position) {
        m_position->stopUpdates();
        m_position->deleteLater();
        m_position = nullptr;
    }
}

void MapView::positionsArrived(const QList<QGeoPositionInfo> &locations)
{
    // Only the last fix in a batch is used. A batch whose last fix has no valid coordinate is
    // ignored entirely.
    if (locations.isEmpty() || !locations.last().coordinate().isValid())
        return;
    const QGeoCoordinate c = locations.last().coordinate();
    m_userLocation = {c.latitude(), c.longitude()};
    m_userLocationKnown = true;
    update();
    if (m_delegate)
        m_delegate->mapViewDidUpdateUserLocation(this, m_userLocation);
}

// Input ----------------------------------------------------------------------

void MapView::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    m_pressed = true;
    m_panning = false;
    m_pressPos = m_lastPos = event->position();
    // Pressing stops any running region animation, so the map stays put under the pointer.
    if (m_regionAnimation)
        m_regionAnimation->cancel();
    event->accept();
}

void MapView::mouseMoveEvent(QMouseEvent *event)
{
    if (!m_pressed)
        return;
    const QPointF pos = event->position();
    if (!m_panning && (pos - m_pressPos).manhattanLength() < kPanSlop)
        return;
    m_panning = true;
    if (m_scrollEnabled) {
        const QPointF delta = pos - m_lastPos;
        const QPointF c = MapProjection::unitPoint(m_center);
        const double world = MapProjection::worldSize(m_zoom);
        // The centre moves opposite to the pointer so the map follows it. y is clamped to the
        // projected world, and applyRegion clamps the longitude.
        const QPointF u(c.x() - delta.x() / world, std::clamp(c.y() - delta.y() / world, 0.0, 1.0));
        applyRegion(MapProjection::coordinate(u), m_zoom);
    }
    m_lastPos = pos;
    event->accept();
}

void MapView::mouseReleaseEvent(QMouseEvent *event)
{
    if (!m_pressed)
        return;
    m_pressed = false;
    // A tap on the map itself (not on a pin) closes the callout.
    if (!m_panning && m_selected)
        deselectAnnotation(m_selected, true);
    m_panning = false;
    event->accept();
}

void MapView::mouseDoubleClickEvent(QMouseEvent *event)
{
    zoomAround(event->position(), std::floor(m_zoom + 1.0));
    event->accept();
}

void MapView::wheelEvent(QWheelEvent *event)
{
    // Each 120 units of wheel angle is one notch, and each notch changes the zoom by half a level.
    // Scrolling down gives negative notches and zooms out.
    const double notches = event->angleDelta().y() / 120.0;
    if (notches != 0.0)
        zoomAround(event->position(), m_zoom + notches * 0.5);
    event->accept();
}

bool MapView::event(QEvent *event)
{
    if (event->type() == QEvent::Gesture && handleGesture(static_cast<QGestureEvent *>(event)))
        return true;
    return QWidget::event(event);
}

bool MapView::handleGesture(QGestureEvent *event)
{
    auto *pinch = static_cast<QPinchGesture *>(event->gesture(Qt::PinchGesture));
    // Gesture events without a pinch go to QWidget's own handling.
    if (!pinch)
        return false;
    if (pinch->changeFlags() & QPinchGesture::ScaleFactorChanged) {
        const double factor = pinch->scaleFactor();
        if (factor > 0.0)
            zoomAround(mapFromGlobal(pinch->centerPoint()), m_zoom + std::log2(factor));
    }
    event->accept(pinch);
    return true;
}
