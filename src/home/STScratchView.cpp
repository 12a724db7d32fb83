/*
 * Turns a snapshot of another widget into a scratch-off cover. setHideView renders that widget
 * into an image at the screen's scale and sets up a one-byte-per-pixel mask of zeros.
 * scratchTheViewFrom paints each stroke white into the mask and cuts the same stroke out of the
 * shown copy. Mouse events, and the first point of each touch event, feed touchBegan, touchMoved
 * and touchEnded; these track the previous and current points and call scratchTheViewFrom, and
 * touchEnded then tells the delegate. Strokes do nothing until a cover is set, because an empty
 * mask makes scratchTheViewFrom return at once.
 */
#include "STScratchView.h"

#include "platform/Device.h"
#include "platform/DragScroll.h"

#include <QMouseEvent>
#include <QPainter>
#include <QTouchEvent>

STScratchView::STScratchView(QWidget *parent) : QWidget(parent)
{
    // A finger on the card rubs it, also on a page that scrolls.
    DragScroll::keepTouches(this);
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_AcceptTouchEvents);
    setAutoFillBackground(false);
}

void STScratchView::setDelegate(STScratchViewDelegate *delegate)
{
    m_delegate = delegate;
    // The cast to QObject lets a QObject delegate be watched by the QPointer guard, so delegate()
    // returns null once that object is destroyed.
    m_delegateGuard = dynamic_cast<QObject *>(delegate);
    // A plain delegate cannot say when it goes; it stays as given.
    m_delegateIsObject = m_delegateGuard != nullptr;
    // A delegate that is not a QObject has the guard point at this view instead, so delegate()
    // keeps returning the raw pointer for as long as the view lives.
    if (!m_delegateIsObject)
        m_delegateGuard = this;
}

void STScratchView::setHideView(QWidget *view)
{
    if (!view)
        return;
    const int scale = Device::screenScale();
    // The snapshot is in device pixels: a 100×50 view at scale 2 gives a 200×100 image. A zero
    // width or height keeps whatever cover was set before.
    const QSize size = view->size() * scale;
    if (size.isEmpty())
        return;
    QImage cover(size, QImage::Format_ARGB32_Premultiplied);
    // A device pixel ratio equal to the scale lets render() keep working in the view's own point
    // coordinates while filling every device pixel.
    cover.setDevicePixelRatio(scale);
    cover.fill(Qt::transparent);
    // Only DrawChildren is passed and DrawWindowBackground is not, so only what the widget and its
    // children paint lands on the transparent fill.
    view->render(&cover, QPoint(), QRegion(), QWidget::DrawChildren);
    m_hideImage = cover;
    m_maskSize = size;
    // The whole cover shows at first.
    m_mask = QByteArray(qsizetype(size.width()) * size.height(), char(0));
    // Strokes only erase the shown copy, so m_hideImage stays the untouched snapshot.
    m_scratchImage = m_hideImage;
    update();
}

int STScratchView::maskAt(QPointF point) const
{
    if (m_mask.isEmpty() || width() <= 0 || height() <= 0)
        return 0;
    // Scales from view points to mask pixels. With a 200×100 mask on a 100×50 view, the point
    // (10.6, 5) maps to x 21, y 10 after truncation. Points outside the view read as 0, like an
    // untouched cover.
    const int x = int(point.x() * m_maskSize.width() / width());
    const int y = int(point.y() * m_maskSize.height() / height());
    if (x < 0 || y < 0 || x >= m_maskSize.width() || y >= m_maskSize.height())
        return 0;
    // Index is row-major. The cast to quint8 makes bytes above 127 read as 128 to 255 instead of
    // negative values.
    return quint8(m_mask.at(qsizetype(y) * m_maskSize.width() + x));
}

void STScratchView::scratchTheViewFrom(QPointF a, QPointF b)
{
    if (m_mask.isEmpty())
        return;
    // The mask covers the view at the screen's scale (the view's own size when
    // it was laid out at the cover's size).
    const double sx = width() > 0 ? double(m_maskSize.width()) / width() : Device::screenScale();
    const double sy = height() > 0 ? double(m_maskSize.height()) / height() : Device::screenScale();
    const QPointF from(a.x() * sx, a.y() * sy);
    const QPointF to(b.x() * sx, b.y() * sy);
    // The width is in mask pixels, so the default of 10 covers 5 points at scale 2.
    QPen pen(Qt::white, m_sizeBrush, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    // A line of no length still leaves the round mark of its caps.
    auto stroke = [&](QPainter &p) {
        if (from == to) {
            p.setPen(Qt::NoPen);
            p.setBrush(pen.color());
            p.drawEllipse(from, m_sizeBrush / 2.0, m_sizeBrush / 2.0);
        } else {
            p.setPen(pen);
            p.drawLine(from, to);
        }
    };

    // The QImage wraps m_mask's own bytes without a copy; the row stride equals the width because
    // Grayscale8 uses one byte per pixel. White paint therefore writes 255 straight into the mask,
    // and the inner scope ends the painter while the buffer is still in place.
    QImage mask(reinterpret_cast<uchar *>(m_mask.data()), m_maskSize.width(), m_maskSize.height(),
                m_maskSize.width(), QImage::Format_Grayscale8);
    {
        QPainter p(&mask);
        p.setRenderHint(QPainter::Antialiasing);
        stroke(p);
    }
    // The same stroke cut out of the shown picture (its pixels scaled, not its points).
    m_scratchImage.setDevicePixelRatio(1);
    {
        QPainter p(&m_scratchImage);
        p.setRenderHint(QPainter::Antialiasing);
        // DestinationOut keeps the destination only where the source is transparent. Only the
        // pen's alpha matters here, so opaque black cuts fully.
        p.setCompositionMode(QPainter::CompositionMode_DestinationOut);
        pen.setColor(Qt::black);
        stroke(p);
    }
    m_scratchImage.setDevicePixelRatio(Device::screenScale());
    update();
}

void STScratchView::initScratch()
{
    // Null points mean no stroke yet; touchMoved and touchEnded both test the previous point with
    // isNull().
    m_previousTouchLocation = QPointF();
    m_currentTouchLocation = QPointF();
}

void STScratchView::paintEvent(QPaintEvent *)
{
    if (m_scratchImage.isNull())
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    // The device-pixel copy is stretched into the view's rect in points; SmoothPixmapTransform
    // filters that scaling.
    p.drawImage(QRectF(0, 0, width(), height()), m_scratchImage);
}

// Following one finger ---------------------------------------------------------

void STScratchView::touchBegan(QPointF location)
{
    m_currentTouchLocation = location;
}

void STScratchView::touchMoved(QPointF location, QPointF previousLocation)
{
    // Until the first stroke the current point stays where the finger came down.
    if (!m_previousTouchLocation.isNull())
        m_currentTouchLocation = location;
    // Trace: a press at (10,10) sets the current point. The first move to (12,10) arrives with a
    // null previous point, so the current point stays (10,10) and a dot is stamped there. The next
    // move to (14,10) draws the segment from (12,10) to (14,10).
    m_previousTouchLocation = previousLocation;
    scratchTheViewFrom(m_previousTouchLocation, m_currentTouchLocation);
}

void STScratchView::touchEnded(QPointF previousLocation)
{
    if (!m_previousTouchLocation.isNull()) {
        // The mouse handlers pass the last recorded position here, which equals the current point
        // after any move, so release stamps a round mark at that spot.
        m_previousTouchLocation = previousLocation;
        scratchTheViewFrom(m_previousTouchLocation, m_currentTouchLocation);
    }
    // A press and release with no move since initScratch leaves the previous point null at (0,0),
    // so no change() is sent.
    if ((m_previousTouchLocation.x() > 0 || m_previousTouchLocation.y() > 0) && delegate())
        delegate()->change();
}

void STScratchView::mousePressEvent(QMouseEvent *event)
{
    // m_fingerDown keeps hover moves and stray releases from scratching.
    m_fingerDown = true;
    m_finger = event->position();
    touchBegan(m_finger);
    event->accept();
}

void STScratchView::mouseMoveEvent(QMouseEvent *event)
{
    if (!m_fingerDown)
        return;
    // The previous point is the last position this view stored, not the event's own history.
    const QPointF previous = m_finger;
    m_finger = event->position();
    touchMoved(m_finger, previous);
    event->accept();
}

void STScratchView::mouseReleaseEvent(QMouseEvent *event)
{
    if (!m_fingerDown)
        return;
    m_fingerDown = false;
    const QPointF previous = m_finger;
    m_finger = event->position();
    touchEnded(previous);
    event->accept();
}

bool STScratchView::event(QEvent *event)
{
    switch (event->type()) {
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd: {
        // Accepting the touch events keeps Qt from synthesizing mouse events from them, so a
        // finger is not handled twice.
        auto *touch = static_cast<QTouchEvent *>(event);
        if (touch->points().isEmpty())
            return true;
        // Any one finger of the event.
        const QEventPoint &point = touch->points().first();
        if (event->type() == QEvent::TouchBegin)
            touchBegan(point.position());
        else if (event->type() == QEvent::TouchUpdate)
            touchMoved(point.position(), point.lastPosition());
        else
            touchEnded(point.lastPosition());
        event->accept();
        return true;
    }
    // A cancelled touch is swallowed: the stroke points stay as they are and the delegate is not
    // told.
    case QEvent::TouchCancel:
        event->accept();
        return true;
    default:
        return QWidget::event(event);
    }
}
