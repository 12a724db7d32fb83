#pragma once

#include <QColor>
#include <QRectF>
#include <QString>

class QLabel;
class QWidget;

// The feed's rows and heads are built from many small labels that show text and
// let taps fall through to the row below.
class FeedViews
{
public:
    static QLabel *label(QWidget *parent, const QRectF &frame, const QString &text, float font,
                         const QColor &color, int alignment, const QString &name);
};
