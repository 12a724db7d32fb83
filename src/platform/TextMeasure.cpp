#include "TextMeasure.h"

#include <QFontMetricsF>
#include <QTextLayout>
#include <QTextOption>
#include <cmath>

// Lays the text out with QTextLayout at the given width and adds up the line heights. The width
// returned is the widest natural line, capped at the width, and both sizes are rounded up.
QSizeF wrappedTextSize(const QString &text, const QFont &font, qreal width)
{
    if (text.isEmpty())
        return QSizeF(0, 0);
    QString laid = text;
    // QTextLayout breaks a line at a line separator, so hard breaks are turned into one.
    laid.replace(u'\n', QChar::LineSeparator);
    QTextLayout layout(laid, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    qreal height = 0;
    qreal widest = 0;
    layout.beginLayout();
    for (;;) {
        QTextLine line = layout.createLine();
        if (!line.isValid())
            break;
        line.setLineWidth(width);
        line.setPosition(QPointF(0, height));
        height += line.height();
        widest = qMax(widest, line.naturalTextWidth());
    }
    layout.endLayout();
    return QSizeF(std::ceil(qMin(widest, width)), std::ceil(height));
}
