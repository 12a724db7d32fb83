/*
 * Builds the app's small standard views with one helper each. Labels and icons come from
 * BaseInfo's factory methods, panels and image views are built here, and lines are Hairline
 * objects. Each view then goes through showIn, which reparents it when needed and shows it only
 * when a parent was given. Pictures are drawn through Pictures at a pixel ratio that defaults to
 * the window's.
 */
#include "Views.h"

#include "app/BaseInfo.h"
#include "app/Hairline.h"
#include "app/Pictures.h"
#include "platform/ImageView.h"

#include <QLabel>

namespace Views {

namespace {

// Places the view in its parent and shows it there. A view without a parent
// yet is left hidden: shown now, it would be a window of its own.
template <typename View> View *showIn(QWidget *parent, View *view)
{
    if (!parent)
        return view;
    // The view is reparented only when its parent differs. setParent hides a widget, which is why
    // show follows.
    if (view->parentWidget() != parent)
        view->setParent(parent);
    view->show();
    return view;
}

} // namespace

QLabel *label(QWidget *parent, const QRectF &frame, const QString &text, float font, const QColor &color,
              int alignment, const QString &name, LabelOptions options)
{
    QLabel *l = BaseInfo::lableWithFrame(frame, text, font, color, alignment, QColor());
    l->setObjectName(name);
    // Plain text unless markup is asked for, because AutoText would guess that a text such as
    // "<b>" is markup.
    l->setTextFormat(options.testFlag(ReadsMarkup) ? Qt::AutoText : Qt::PlainText);
    if (options.testFlag(TapThrough))
        l->setAttribute(Qt::WA_TransparentForMouseEvents);
    return showIn(parent, l);
}

QWidget *panel(QWidget *parent, const QRectF &frame, const QColor &color, const QString &name)
{
    auto *view = new QWidget(parent);
    view->setObjectName(name);
    // toRect rounds each edge to whole pixels.
    view->setGeometry(frame.toRect());
    // Without autofill, a plain QWidget would not paint the palette's Window colour.
    view->setAutoFillBackground(true);
    QPalette palette = view->palette();
    palette.setColor(QPalette::Window, color);
    view->setPalette(palette);
    return showIn(parent, view);
}

QWidget *line(QWidget *parent, const QRectF &frame, const QColor &color)
{
    return showIn(parent, new Hairline(frame, color, parent));
}

qreal screenRatio()
{
    return Pictures::ratio();
}

QImage picture(const QString &name, const QSize &size, qreal ratio)
{
    return Pictures::pixmap(name, size, ratio).toImage();
}

ImageView *pictureView(QWidget *parent, const QRect &frame, const QString &picture, const QString &name,
                       qreal ratio)
{
    auto *view = new ImageView(parent);
    view->setObjectName(name);
    view->setGeometry(frame);
    view->setContentMode(ImageView::ContentMode::AspectFit);
    // An empty picture name leaves the view with no image.
    if (!picture.isEmpty())
        view->setImage(Views::picture(picture, frame.size(), ratio));
    return showIn(parent, view);
}

QLabel *icon(QWidget *parent, const QRectF &frame, const QString &picture)
{
    // The pixmap is drawn at the frame's size rounded to whole points.
    QLabel *view =
        BaseInfo::imageIVWithFrame(frame, Pictures::pixmap(picture, frame.size().toSize()), false, QColor());
    return showIn(parent, view);
}

} // namespace Views
