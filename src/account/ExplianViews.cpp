/*
 * A light-grey panel covered by one word-wrapped, 11-point label that explains hearts, placed at
 * the given frame.
 */
#include "ExplianViews.h"

#include "app/BaseInfo.h"

#include <QLabel>

ExplianViews::ExplianViews(const QRect &frame, QWidget *parent) : QWidget(parent)
{
    setObjectName("explianView");
    setGeometry(frame);
    // Without autoFillBackground, the palette's Window colour would not be painted.
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, QColor(Qt::lightGray));
    setPalette(palette);
    QLabel *text = BaseInfo::lableWithFrame(
        QRectF(0, 0, frame.width(), frame.height()),
        QStringLiteral(
            "爱心是Pelmo频道的免费道具，不可购买，您可以在Pelmo频道中进行赠送，赠送的每个爱心都会给对方增加"
            "1000Vek币,"
            "每日不可赠送给同一个人，每日0时会补满五个，快快发表高质量的Pelmo，让别人也给你送爱心吧"),
        11, Qt::black, 0, QColor());
    text->setObjectName("explianLabel");
    text->setWordWrap(true);
    text->setParent(this);
}
