#include "PhoneStyle.h"

#include <QApplication>
#include <QIcon>
#include <QPainter>
#include <QPixmap>

namespace {

QPixmap clearButton(int side, qreal ratio)
{
    QPixmap pixmap(QSize(side, side) * ratio);
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(178, 178, 184));
    const QRectF disc(1, 1, side - 2, side - 2);
    p.drawEllipse(disc);
    p.setPen(QPen(Qt::white, side / 10.0, Qt::SolidLine, Qt::RoundCap));
    const qreal arm = side * 0.18;
    const QPointF c = disc.center();
    p.drawLine(c + QPointF(-arm, -arm), c + QPointF(arm, arm));
    p.drawLine(c + QPointF(-arm, arm), c + QPointF(arm, -arm));
    return pixmap;
}

} // namespace

void PhoneStyle::install()
{
    if (qobject_cast<PhoneStyle *>(QApplication::style()))
        return;
    QApplication::setStyle(new PhoneStyle);
}

QIcon PhoneStyle::standardIcon(StandardPixmap which, const QStyleOption *option, const QWidget *widget) const
{
    if (which != SP_LineEditClearButton)
        return QProxyStyle::standardIcon(which, option, widget);
    if (m_clearButton.isNull())
        for (qreal ratio : {1.0, 2.0, 3.0})
            m_clearButton.addPixmap(clearButton(16, ratio));
    return m_clearButton;
}
