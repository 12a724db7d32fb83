#pragma once

#include <QPointF>
#include <QRectF>
#include <QSizeF>

// Where the drawer container's panes sit for a given horizontal origin of the
// root pane, and where a drag comes to rest. Pure arithmetic, so the container
// and its tests share one source of truth.
class DrawerGeometry
{
public:
    // 0 closed, 1 left drawer, 2 right drawer (shown or being dragged).
    enum State : unsigned
    {
        Closed = 0,
        LeftShown = 1,
        RightShown = 2
    };

    struct Pane
    {
        double scale = 1.0;
        QRectF frame;
    };

    struct PanEnd
    {
        unsigned state = Closed;
        double endOrigin = 0.0;
        // The drawer button's selected state afterwards; unchanged when unset.
        int buttonSelected = -1;
    };

    explicit DrawerGeometry(const QSizeF &paneSize = QSizeF(), double maxLeftOffset = 120.0,
                            double maxRightOffset = 0.0);

    QSizeF paneSize() const { return m_paneSize; }
    void setPaneSize(const QSizeF &size) { m_paneSize = size; }
    double maxLeftOffset() const { return m_maxLeftOffset; }
    void setMaxLeftOffset(double offset) { m_maxLeftOffset = offset; }
    double maxRightOffset() const { return m_maxRightOffset; }
    void setMaxRightOffset(double offset) { m_maxRightOffset = offset; }

    // The origin as the effects see it: truncated toward zero to a whole number.
    static int truncated(double x);
    // A pane of the full size scaled about its centre, then moved to that horizontal origin.
    QRectF scaledFrame(double scale, double originX) const;

    // Transition style 3, the container's own.
    double rootScale(double x) const;
    double rightScale(double x) const;
    double leftScale(double x) const;
    Pane root(double x) const;
    Pane right(double x) const;
    Pane left(double x) const;
    // Transition style 1: left and right are only scaled.
    double rightScaleOnly(double x) const;
    double leftScaleOnly(double x) const;

    // Whether a drag or tap may begin at this point of the container: only on
    // the root pane as it lies now; the uncovered strip of a drawer is the drawer's.
    static bool gestureMayBegin(const QRectF &rootFrame, const QPointF &point);

    // Where a drag that ends with the root pane at origin f comes to rest.
    PanEnd panEnd(unsigned state, double f) const;

private:
    static double ratio(double n, double offset);

    QSizeF m_paneSize;
    double m_maxLeftOffset;
    double m_maxRightOffset;
};
