#include "FeedViews.h"

#include "app/BaseInfo.h"

#include <QLabel>

QLabel *FeedViews::label(QWidget *parent, const QRectF &frame, const QString &text, float font,
                         const QColor &color, int alignment, const QString &name)
{
    QLabel *label = BaseInfo::lableWithFrame(frame, text, font, color, alignment, QColor());
    label->setParent(parent);
    label->setObjectName(name);
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    label->show();
    return label;
}
