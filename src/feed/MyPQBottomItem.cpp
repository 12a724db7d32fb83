/*
 * A read-only count that paints a 12x11 picture and grey text. setIcon sets both at once and asks
 * for a repaint, and mouse events pass through to whatever lies beneath.
 */
#include "MyPQBottomItem.h"

#include "FeedPictures.h"
#include "app/BaseInfo.h"

#include <QPainter>

MyPQBottomItem::MyPQBottomItem(QWidget *parent) : QAbstractButton(parent)
{
    setFocusPolicy(Qt::NoFocus);
    setFont(BaseInfo::systemFontOfSize(10));
    // A count to read, not to press.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void MyPQBottomItem::setIcon(const QString &name, const QString &count)
{
    m_iconName = name;
    // The picture is loaded once per setIcon, at the size it is drawn.
    m_icon = FeedPictures::image(name, QSize(12, 11));
    setProperty("pictureName", name);
    setText(count);
    update();
}

void MyPQBottomItem::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    if (!m_icon.isNull())
        p.drawImage(QRectF(5, 9.5, 12, 11), m_icon);
    p.setFont(font());
    p.setPen(QColor(128, 128, 128));
    // The text takes all the width after x 20.
    p.drawText(QRectF(20, 8, width() - 20, 14), Qt::AlignLeft | Qt::AlignVCenter, text());
}
