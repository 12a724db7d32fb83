#include "ExplianViews.h"

#include "app/BaseInfo.h"

#include <QLabel>

ExplianViews::ExplianViews(const QRect &frame, QWidget *parent) : QWidget(parent)
{
    setObjectName("explianViews");
    setGeometry(frame);
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, QColor(211, 211, 211));
    setPalette(p);
    QLabel *label = BaseInfo::lableWithFrame(
        QRectF(0, 0, frame.width(), frame.height()),
        QStringLiteral(
            "爱心是Pelmo频道的免费道具，不可购买，您可以在Pelmo频道中进行赠送，赠送的每个爱心都会给对方增加10"
            "00Vek"
            "币,每日不可赠送给同一个人，每日0时会补满五个，快快发表高质量的Pelmo，让别人也给你送爱心吧"),
        11, Qt::black, 0, QColor());
    label->setParent(this);
    label->setWordWrap(true);
    label->setObjectName("explianLabel");
}
