/*
 * A white panel that adds a half-point grey hairline across the screen width at its top when
 * built. addBottomLine adds another at its current height.
 */
#include "BVBaseCustomView.h"

#include "platform/Device.h"

#include <QPainter>

namespace {

// A hairline that keeps its fractional frame: a 0.5-point line is painted as
// half a point, not rounded to one.
class HairlineView : public QWidget
{
public:
    HairlineView(const QRectF &frame, QWidget *parent) : QWidget(parent), m_frame(frame)
    {
        setObjectName("hairline");
        setAttribute(Qt::WA_TransparentForMouseEvents);
        // The widget gets whole-pixel geometry: a frame at y 99.5, 0.5 high becomes a widget at y
        // 99, ceil(100.5 - 99) = 2 high, never less than 1.
        setGeometry(QRect(QPoint(int(frame.x()), int(frame.y())),
                          QSize(qCeil(frame.width()), qMax(1, qCeil(frame.bottom() - int(frame.y()))))));
        setProperty("frame", frame);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QColor grey(Qt::gray);
        grey.setAlphaF(0.5f);
        // The fill keeps the fractional offset: for y 99.5 it covers 0.5 to 1.0 inside the widget,
        // in half-transparent grey.
        p.fillRect(QRectF(QPointF(0, m_frame.y() - int(m_frame.y())), m_frame.size()), grey);
    }

private:
    QRectF m_frame;
};

} // namespace

BVBaseCustomView::BVBaseCustomView(const QRect &frame, QWidget *parent) : QWidget(parent)
{
    setGeometry(frame);
    addTopLine();
}

void BVBaseCustomView::paintEvent(QPaintEvent *)
{
    QPainter(this).fillRect(rect(), Qt::white);
}

QWidget *BVBaseCustomView::addTopLine()
{
    auto *line = new HairlineView(QRectF(0, 0, Device::screenWidth(), 0.5), this);
    line->show();
    return line;
}

QWidget *BVBaseCustomView::addBottomLine()
{
    // Uses height() at call time, so the line stays put if the panel is resized later.
    auto *line = new HairlineView(QRectF(0, height() - 0.5, Device::screenWidth(), 0.5), this);
    line->show();
    return line;
}
