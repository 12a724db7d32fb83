#pragma once

#include <QColor>
#include <QImage>
#include <QRectF>
#include <QString>

class ImageView;
class QLabel;
class QWidget;

// The pieces the home, task and game screens are built from: their colours,
// white panels, labels in the view factory's style, grey lines and our own
// pictures in image views.
namespace HomeViews {

inline const QColor kGreen{29, 194, 117};
inline const QColor kLineGrey{227, 227, 227};
inline const QColor kLightGrey = QColor::fromRgbF(0.667f, 0.667f, 0.667f);
inline const QColor kGrey = QColor::fromRgbF(0.5f, 0.5f, 0.5f);
inline const QColor kRed{236, 77, 62};
inline const QColor kBrown{140, 90, 50};

// A plain view filled with the colour, named, placed in its parent (if any).
// Views made without a parent are shown by whoever adds them.
QWidget *panel(QWidget *parent, const QRect &frame, const QColor &color, const QString &objectName);
// A label from the view factory (alignment 0 left, 1 centre, 2 right), named and placed.
QLabel *label(QWidget *parent, const QRectF &frame, const QString &text, float fontSize, const QColor &color,
              const QString &objectName, int alignment = 0);
// A line of the given colour that keeps a fractional frame.
QWidget *line(QWidget *parent, const QRectF &frame, const QColor &color = kLineGrey);
// One of our pictures, drawn at the screen's pixel density.
QImage picture(const QString &name, const QSize &size);
// An image view showing one of our pictures, fitted into the frame.
ImageView *pictureView(QWidget *parent, const QRect &frame, const QString &name,
                       const QString &objectName = {});

} // namespace HomeViews
