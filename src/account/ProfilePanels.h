#pragma once

#include <QColor>
#include <QImage>
#include <QRectF>
#include <QString>

class GiftsView;
class GiftsViewDelegate;
class PresentAlert;
class PresentAlertDelete;
class QLabel;
class QWidget;

// Small pieces the profile panels build from: the page's colours, labels in the
// view factory's style, text sized within a width, and our own pictures.
namespace ProfilePanels {

inline const QColor kGreen{29, 194, 117};
inline const QColor kRed{236, 77, 62};

// A label from the view factory, named and placed in its parent.
QLabel *label(QWidget *parent, const QRectF &frame, const QString &text, float fontSize, const QColor &color,
              const QString &objectName);
// The one-line width of the text in the system font of that size, at most maxWidth.
qreal fittedWidth(const QString &text, float fontSize, qreal maxWidth);
// One of our pictures as an image sharp at twice the size, for placeholders.
QImage picture(const QString &name, const QSize &size);

// The gift picker over the whole window, for giving the member a gift.
GiftsView *openGiftPicker(GiftsViewDelegate *delegate, const QString &userName, const QString &memberId);
// The confirmation the picker asks for: "提示", the message with the member's
// name in red, "取消" unless one button is asked for, and "确定".
PresentAlert *showGiftConfirm(PresentAlertDelete *delegate, const QString &message, const QString &userName,
                              int buttonCount, const QString &memberId, int alertTag);

} // namespace ProfilePanels
