#include "HomeViews.h"

#include "app/BaseInfo.h"
#include "app/Hairline.h"
#include "app/Pictures.h"
#include "platform/ImageView.h"

#include <QGuiApplication>
#include <QLabel>

namespace HomeViews {

QWidget *panel(QWidget *parent, const QRect &frame, const QColor &color, const QString &objectName)
{
    auto *view = new QWidget(parent);
    view->setObjectName(objectName);
    view->setGeometry(frame);
    view->setAutoFillBackground(true);
    QPalette palette = view->palette();
    palette.setColor(QPalette::Window, color);
    view->setPalette(palette);
    return view;
}

QLabel *label(QWidget *parent, const QRectF &frame, const QString &text, float fontSize, const QColor &color,
              const QString &objectName, int alignment)
{
    QLabel *l = BaseInfo::lableWithFrame(frame, text, fontSize, color, alignment, QColor());
    l->setObjectName(objectName);
    // Texts from the back end are shown as they are, never read as markup.
    l->setTextFormat(Qt::PlainText);
    if (parent) {
        l->setParent(parent);
        l->show();
    }
    return l;
}

QWidget *line(QWidget *parent, const QRectF &frame, const QColor &color)
{
    auto *l = new Hairline(frame, color, parent);
    l->show();
    return l;
}

QImage picture(const QString &name, const QSize &size)
{
    // At the screen's own pixel density: sharp where it is high, and no bigger
    // than the screen shows where it is not (the background alone is a screen
    // and a half tall, four times the pixels at twice the size).
    const qreal ratio = qMax<qreal>(1.0, qApp->devicePixelRatio());
    QImage image = Pictures::pixmap(name, (QSizeF(size) * ratio).toSize()).toImage();
    image.setDevicePixelRatio(ratio);
    return image;
}

ImageView *pictureView(QWidget *parent, const QRect &frame, const QString &name, const QString &objectName)
{
    auto *view = new ImageView(parent);
    view->setObjectName(objectName);
    view->setGeometry(frame);
    view->setContentMode(ImageView::ContentMode::AspectFit);
    if (!name.isEmpty())
        view->setImage(picture(name, frame.size()));
    // A view without a parent yet would show as a window of its own.
    if (parent)
        view->show();
    return view;
}

} // namespace HomeViews
