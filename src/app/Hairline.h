#pragma once

#include <QColor>
#include <QRectF>
#include <QWidget>

// A thin line that keeps its fractional frame: a 0.5-point line is painted as
// half a point, not rounded up to a full one. Touches pass through it.
class Hairline : public QWidget
{
public:
    Hairline(const QRectF &frame, const QColor &color, QWidget *parent);
    QRectF frame() const { return m_frame; }
    QColor color() const { return m_color; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QRectF m_frame;
    QColor m_color;
};
