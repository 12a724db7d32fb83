#pragma once

#include <QColor>
#include <QMargins>
#include <QPixmap>
#include <QRectF>
#include <QSize>
#include <QString>

class QLabel;
class QPushButton;
class QWidget;
class StateButton;

// The small building blocks the merchant and coin screens share: white
// panels, grey hairlines, labels and icons placed in one call, and the
// navigation-bar buttons with their picture inset.
class CommerceViews
{
public:
    CommerceViews() = delete;

    static const QColor &lineGrey();
    static const QColor &lightGrey();
    static const QColor &green();

    static QWidget *panel(QWidget *parent, const QRectF &frame, const QColor &colour = Qt::white,
                          const QString &name = QString());
    static QWidget *line(QWidget *parent, const QRectF &frame, const QColor &colour = lineGrey());
    // A plain-text label (textAlignment: 0 left, 1 centre, 2 right).
    static QLabel *label(QWidget *parent, const QRectF &frame, const QString &text, float font,
                         const QColor &colour, int textAlignment = 0, const QString &name = QString());
    static QLabel *icon(QWidget *parent, const QRectF &frame, const QString &picture);
    // The picture drawn inside a transparent canvas of the button's size, inset
    // by the margins, so a navigation button keeps its picture off-centre.
    static QPixmap insetPicture(const QString &picture, const QSize &size, const QMargins &insets);
    // A navigation-bar picture button (the selected picture may be empty).
    static StateButton *barImageButton(const QString &picture, const QString &selectedPicture,
                                       const QSize &size, const QMargins &insets, const QString &name,
                                       const QString &accessibleName);
    // A navigation-bar text button in white.
    static QPushButton *barTextButton(const QString &title, const QString &name);
    // A wide button: white title on a background picture.
    // The white block of transfer rules both coin-sending screens show.
    static QWidget *transferRules(QWidget *plane, double top, double width);
    static StateButton *wideButton(QWidget *parent, const QRectF &frame, const QString &title, float font,
                                   const QString &background, const QString &name);
};
