/*
 * A strip of four equal count items on white, with thin lines at its top and at 30.5.
 * setBottomViewContents deletes any earlier items and builds all four again from the model, so it
 * can be called again for a new model.
 */
#include "MyPQBottomView.h"

#include "MyPQBottomItem.h"

#include <QPainter>

MyPQBottomView::MyPQBottomView(const QRect &frame, QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("bottomView"));
    setGeometry(frame);
}

void MyPQBottomView::setBottomViewContents(const PQModel &model)
{
    // Earlier items are deleted first, so repeated fills do not stack items on top of each other.
    qDeleteAll(m_items);
    m_items.clear();
    const QStringList icons{QStringLiteral("coment"), QStringLiteral("gift_y"), QStringLiteral("love_y"),
                            QStringLiteral("tile")};
    const QStringList captions{QStringLiteral("评论:"), QStringLiteral("礼物:"), QStringLiteral("爱心:"),
                               QStringLiteral("板砖:")};
    // The three lists run in parallel: index 1, for example, pairs the gift_y picture with "礼物:"
    // and the model's gift count.
    const QStringList counts{model.replys(), model.gift(), model.love(), model.tread()};
    // The quarter comes from the current width, so the frame must be set before filling; at width
    // 375 it is 93.75.
    const qreal quarter = width() / 4.0;
    for (int i = 0; i < 4; ++i) {
        auto *item = new MyPQBottomItem(this);
        item->setObjectName(QStringLiteral("bottomItem%1").arg(i));
        // toAlignedRect rounds outward, so item 1's (93.75, 0.5, 93.75, 30) becomes (93, 0, 95,
        // 31).
        item->setGeometry(QRectF(quarter * i, 0.5, quarter, 30).toAlignedRect());
        item->setIcon(icons.at(i), QStringLiteral("%1 %2").arg(captions.at(i), counts.at(i)));
        // Each item is shown explicitly, since it is added after the strip may already be visible.
        item->show();
        m_items.append(item);
    }
}

void MyPQBottomView::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    const QColor line = QColor::fromRgbF(0.89f, 0.89f, 0.89f, 0.8f);
    // Both lines are half a point thick; the lower one runs from 30.5 to 31, inside the 31-point
    // height.
    p.fillRect(QRectF(0, 0, width(), 0.5), line);
    p.fillRect(QRectF(0, 30.5, width(), 0.5), line);
}
