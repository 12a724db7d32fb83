#pragma once

#include <QPixmap>
#include <QRectF>

class QPainter;

// A picture that grows by its middle: the left and top caps (in points) keep
// their size, the right and bottom caps are what is left of the picture after
// the cap and a one-point middle, and only that middle stretches. A cap of 0
// stretches the whole picture along that axis.
class StretchableImage
{
public:
    StretchableImage() = default;
    StretchableImage(const QPixmap &pixmap, int leftCapWidth, int topCapHeight);

    bool isNull() const { return m_pixmap.isNull(); }
    QPixmap pixmap() const { return m_pixmap; }
    int leftCapWidth() const { return m_left; }
    int topCapHeight() const { return m_top; }

    void draw(QPainter &painter, const QRectF &target) const;

private:
    QPixmap m_pixmap;
    int m_left = 0;
    int m_top = 0;
};
