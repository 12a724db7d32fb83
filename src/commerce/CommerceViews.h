#pragma once

#include <QColor>
#include <QMargins>
#include <QPixmap>
#include <QRectF>
#include <QSize>
#include <QString>
#include <QStringList>

class QPushButton;
class QWidget;
class StateButton;

// What the merchant and coin screens share beyond the common views: their
// colours, the navigation-bar buttons with their picture inset, the wide
// buttons and the block of transfer rules.
class CommerceViews
{
public:
    CommerceViews() = delete;

    static const QColor &lineGrey();
    static const QColor &lightGrey();
    static const QColor &green();

    // The picture drawn inside a transparent canvas of the button's size, inset
    // by the margins, so a navigation button keeps its picture off-centre.
    static QPixmap insetPicture(const QString &picture, const QSize &size, const QMargins &insets);
    // A navigation-bar picture button (the selected picture may be empty).
    static StateButton *barImageButton(const QString &picture, const QString &selectedPicture,
                                       const QSize &size, const QMargins &insets, const QString &name,
                                       const QString &accessibleName);
    // A navigation-bar text button in white.
    static QPushButton *barTextButton(const QString &title, const QString &name);
    // A white block of rules: a warning sign, the title and the numbered lines in grey.
    static QWidget *rulesBlock(QWidget *plane, double top, double width, const QString &title,
                               const QStringList &lines);
    // The block of transfer rules both coin-sending screens show.
    static QWidget *transferRules(QWidget *plane, double top, double width);
    // A wide button: white title on a background picture.
    static StateButton *wideButton(QWidget *parent, const QRectF &frame, const QString &title, float font,
                                   const QString &background, const QString &name);
};
