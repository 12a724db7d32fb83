/*
 * Computes each drawer pane's scale and frame from the root pane's horizontal origin x, and where
 * a finished drag comes to rest. Scales use x truncated toward zero, and the side drawers grow as
 * the root moves toward the matching maximum offset.
 */
#include "DrawerGeometry.h"

#include <cmath>

DrawerGeometry::DrawerGeometry(const QSizeF &paneSize, double maxLeftOffset, double maxRightOffset)
    : m_paneSize(paneSize), m_maxLeftOffset(maxLeftOffset), m_maxRightOffset(maxRightOffset)
{}

int DrawerGeometry::truncated(double x)
{
    return int(std::trunc(x));
}

double DrawerGeometry::ratio(double n, double offset)
{
    // A side without a drawer has no offset; its pane is never moved, so it keeps its size.
    return offset == 0.0 ? 0.0 : n / offset;
}

QRectF DrawerGeometry::scaledFrame(double scale, double originX) const
{
    const double w = m_paneSize.width() * scale;
    const double h = m_paneSize.height() * scale;
    // Scaling about the centre: the shrunk height is split evenly above and below.
    const double y = (m_paneSize.height() - h) / 2.0;
    return QRectF(originX, y, w, h);
}

double DrawerGeometry::rootScale(double x) const
{
    // For example, x = 160.7 truncates to 160, giving 1 − 480/3200 = 0.85.
    return 1.0 - 3.0 * std::abs(truncated(x)) / 3200.0;
}

double DrawerGeometry::rightScale(double x) const
{
    // With maxLeftOffset 120 and x = −120, this gives 0.7 + 3·120/1200 = 1.0, so a fully opened
    // drawer reaches full size. A zero offset keeps 0.7.
    return 0.7 + 3.0 * ratio(std::abs(truncated(x)), 10.0 * m_maxLeftOffset);
}

double DrawerGeometry::leftScale(double x) const
{
    return 0.7 + 3.0 * ratio(std::abs(truncated(x)), 10.0 * m_maxRightOffset);
}

double DrawerGeometry::rightScaleOnly(double x) const
{
    return 0.9 + ratio(std::abs(truncated(x)), 10.0 * m_maxLeftOffset);
}

double DrawerGeometry::leftScaleOnly(double x) const
{
    return 0.9 + ratio(std::abs(truncated(x)), 10.0 * m_maxRightOffset);
}

DrawerGeometry::Pane DrawerGeometry::root(double x) const
{
    const double s = rootScale(x);
    return {s, scaledFrame(s, x)};
}

DrawerGeometry::Pane DrawerGeometry::right(double x) const
{
    const double s = rightScale(x);
    // The drawer moves a fifth as fast as the root: at x = −120 with maxLeftOffset 120 its origin
    // is 0.
    return {s, scaledFrame(s, (m_maxLeftOffset + x) / 5.0)};
}

DrawerGeometry::Pane DrawerGeometry::left(double x) const
{
    const double s = leftScale(x);
    return {s, scaledFrame(s, (x - m_maxRightOffset) / 5.0)};
}

bool DrawerGeometry::gestureMayBegin(const QRectF &rootFrame, const QPointF &point)
{
    return rootFrame.contains(point);
}

DrawerGeometry::PanEnd DrawerGeometry::panEnd(unsigned state, double f) const
{
    PanEnd end;
    end.state = state;
    if (state == RightShown) {
        // A drag ends open only past half the offset. With 120, ending at −50 closes and ending at
        // −70 stays open.
        if (f > -m_maxLeftOffset * 0.5) {
            end.state = Closed;
            end.buttonSelected = 0;
            end.endOrigin = 0.0;
        } else {
            end.buttonSelected = 1;
            end.endOrigin = -m_maxLeftOffset;
        }
    } else if (state == LeftShown) {
        if (f < m_maxRightOffset * 0.5) {
            end.state = Closed;
            end.endOrigin = 0.0;
        } else {
            end.endOrigin = m_maxRightOffset;
        }
    } else {
        // Any other state keeps its value, rests at 0 and leaves the button unchanged.
        end.endOrigin = 0.0;
    }
    return end;
}
