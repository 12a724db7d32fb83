#pragma once

#include <QColor>
#include <QFlags>
#include <QImage>
#include <QRect>
#include <QRectF>
#include <QString>

class ImageView;
class QLabel;
class QWidget;

// The small views every screen is built from, placed in one call each: labels
// in the view factory's style, filled panels, thin lines and our own pictures.
// A view given a parent is placed in it and shown; a view made without one is
// shown by whoever adds it. An empty name leaves the view unnamed.
namespace Views {

enum LabelOption
{
    // The text may carry markup ("<b>x</b>" shows a bold x). Without it the text
    // is shown as it stands: texts from the back end are never read as markup.
    ReadsMarkup = 0x1,
    // Taps fall through the label to the view below, as they do across a list row.
    TapThrough = 0x2,
};
Q_DECLARE_FLAGS(LabelOptions, LabelOption)
Q_DECLARE_OPERATORS_FOR_FLAGS(LabelOptions)

// alignment: 0 left, 1 centre, 2 right. The frame may be fractional.
QLabel *label(QWidget *parent, const QRectF &frame, const QString &text, float font, const QColor &color,
              int alignment = 0, const QString &name = {}, LabelOptions options = {});
// A plain view filled with the colour; a fractional frame is rounded to whole points.
QWidget *panel(QWidget *parent, const QRectF &frame, const QColor &color = Qt::white,
               const QString &name = {});
// A line of the colour that keeps a fractional frame (half a point stays half a point).
QWidget *line(QWidget *parent, const QRectF &frame, const QColor &color);

// The pixels per point our pictures are drawn at: the window's (Pictures::ratio).
qreal screenRatio();
// One of our pictures drawn at the pixel density given: sharp where it is
// high, and no bigger than needed where it is not.
QImage picture(const QString &name, const QSize &size, qreal ratio = screenRatio());
// An image view showing one of our pictures fitted into the frame, drawn at the density given.
ImageView *pictureView(QWidget *parent, const QRect &frame, const QString &picture, const QString &name = {},
                       qreal ratio = screenRatio());
// One of our pictures stretched over the frame, letting taps through.
QLabel *icon(QWidget *parent, const QRectF &frame, const QString &picture);

} // namespace Views
