#pragma once

#include <QColor>
#include <QRectF>
#include <QString>

class ImageView;
class QLabel;
class QPushButton;
class QWidget;

// The feed's rows and heads are built from many small labels that show text and
// let taps fall through to the row below.
class FeedViews
{
public:
    static QLabel *label(QWidget *parent, const QRectF &frame, const QString &text, float font,
                         const QColor &color, int alignment, const QString &name);
    // A member's head in a list row: 40 points, grey until the picture comes.
    static ImageView *rowHead(QWidget *parent);
    // The navigation bar's "举报" button of both post screens.
    static QPushButton *reportButton();
};
