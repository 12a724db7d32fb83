/*
 * A button that paints its own 15x15 picture at the left and grey text beside it, at fixed offsets
 * whatever its size. setImage loads and keeps the picture and asks for a repaint.
 */
#include "HeartBtn.h"

#include "FeedPictures.h"
#include "app/BaseInfo.h"

#include <QPainter>

HeartBtn::HeartBtn(QWidget *parent) : QAbstractButton(parent)
{
    setFocusPolicy(Qt::NoFocus);
    setFont(BaseInfo::systemFontOfSize(13));
}

void HeartBtn::setImage(const QString &name)
{
    m_imageName = name;
    m_image = FeedPictures::image(name, QSize(15, 15));
    // The name is also kept as the dynamic property "pictureName".
    setProperty("pictureName", name);
    update();
}

void HeartBtn::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    // When the named picture did not load, only the text is drawn.
    if (!m_image.isNull())
        p.drawImage(QRectF(0, 0, 15, 15), m_image);
    p.setFont(font());
    p.setPen(QColor(128, 128, 128));
    // The text box starts at x 18 and is 32 wide, so longer text is cut off.
    p.drawText(QRectF(18, 0, 32, 15), Qt::AlignLeft | Qt::AlignVCenter, text());
}
