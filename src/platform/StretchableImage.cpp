/*
 * Draws a pixmap as a three-by-three grid. Each axis is cut at 0, cap, cap + 1 and its full length
 * in points, and these cuts map onto the target so that only the one-point middle stretches.
 * Source rectangles are scaled by the device pixel ratio, because drawPixmap reads its source
 * rectangle in pixels.
 */
#include "StretchableImage.h"

#include <QPainter>

StretchableImage::StretchableImage(const QPixmap &pixmap, int leftCapWidth, int topCapHeight)
    : m_pixmap(pixmap), m_left(qMax(0, leftCapWidth)), m_top(qMax(0, topCapHeight))
{}

void StretchableImage::draw(QPainter &painter, const QRectF &target) const
{
    if (m_pixmap.isNull() || target.isEmpty())
        return;
    const QSizeF size = m_pixmap.deviceIndependentSize();
    const qreal dpr = m_pixmap.devicePixelRatio();
    // Source and target edges along one axis: [0, cap, cap + 1, end].
    auto edges = [](qreal length, int cap, qreal targetLength, qreal *src, qreal *dst) {
        // When the cap is 0 or leaves no middle point, only the second part has size, so the whole
        // picture scales across the target.
        if (cap <= 0 || cap + 1 >= length) {
            src[0] = 0;
            src[1] = 0;
            src[2] = length;
            src[3] = length;
            dst[0] = 0;
            dst[1] = 0;
            dst[2] = targetLength;
            dst[3] = targetLength;
            return;
        }
        const qreal far = length - cap - 1;
        // A target smaller than both caps shrinks them in proportion.
        const qreal scale = targetLength < cap + far ? targetLength / (cap + far) : 1.0;
        src[0] = 0;
        src[1] = cap;
        src[2] = cap + 1;
        src[3] = length;
        dst[0] = 0;
        dst[1] = cap * scale;
        dst[2] = targetLength - far * scale;
        dst[3] = targetLength;
    };
    qreal sx[4], dx[4], sy[4], dy[4];
    edges(size.width(), m_left, target.width(), sx, dx);
    edges(size.height(), m_top, target.height(), sy, dy);
    // The caller's smoothing hint is saved and restored, so the painter leaves as it came.
    const bool smooth = painter.renderHints() & QPainter::SmoothPixmapTransform;
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            const QRectF d(target.x() + dx[col], target.y() + dy[row], dx[col + 1] - dx[col],
                           dy[row + 1] - dy[row]);
            const QRectF s(sx[col] * dpr, sy[row] * dpr, (sx[col + 1] - sx[col]) * dpr,
                           (sy[row + 1] - sy[row]) * dpr);
            // Zero-size pieces, such as a collapsed middle or an empty cap, are skipped.
            if (d.width() <= 0 || d.height() <= 0 || s.width() <= 0 || s.height() <= 0)
                continue;
            painter.drawPixmap(d, m_pixmap, s);
        }
    }
    painter.setRenderHint(QPainter::SmoothPixmapTransform, smooth);
}
