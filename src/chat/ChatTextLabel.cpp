/*
 * Lays text out through a single routine, layOut, so measuring, hit testing and painting all wrap
 * at the same width with the same added spacing. measure caches sizes keyed by font, width,
 * spacing and text. characterIndexAt and paintEvent lay the current text out again on each call.
 * The painting pass also draws the ranges given by setContent's links in blue with an underline.
 */
#include "ChatTextLabel.h"

#include <QCache>
#include <QPainter>
#include <QTextLayout>
#include <cmath>

ChatTextLabel::ChatTextLabel(QWidget *parent) : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
    setWordWrap(true);
}

void ChatTextLabel::setContent(const QString &text, const QList<Link> &links)
{
    setText(text);
    m_links = links;
    update();
}

void ChatTextLabel::setLineSpacing(qreal spacing)
{
    m_lineSpacing = spacing;
    update();
}

void ChatTextLabel::layOut(QTextLayout &layout, qreal width, qreal lineSpacing)
{
    QTextOption option;
    // Breaks at word boundaries, or inside a word when the word alone is wider than the line.
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    qreal y = 0;
    for (;;) {
        QTextLine line = layout.createLine();
        if (!line.isValid())
            break;
        line.setLineWidth(width);
        line.setPosition(QPointF(0, y));
        // Spacing follows every line, the last one too, but measure reads the height from the last
        // line's bottom, so that trailing space is left out. For example, two 17-point lines with
        // spacing 4 put the second line at y 21 and measure 38 high.
        y += line.height() + lineSpacing;
    }
    layout.endLayout();
}

QSizeF ChatTextLabel::measure(const QString &text, const QFont &font, qreal width, qreal lineSpacing)
{
    if (text.isEmpty())
        return QSizeF(0, 0);
    // The chat measures every message on each reload: a text measured once is
    // looked up after, and the oldest are forgotten.
    static QCache<QString, QSizeF> measured(kRememberedSizes);
    // Font, width and spacing come before the text in the key, so the same text at another width
    // is measured anew.
    const QString key = QStringLiteral("%1|%2|%3|").arg(font.key()).arg(width).arg(lineSpacing) + text;
    if (const QSizeF *known = measured.object(key))
        return *known;
    QTextLayout layout(text, font);
    layOut(layout, width, lineSpacing);
    qreal w = 0;
    qreal h = 0;
    for (int i = 0; i < layout.lineCount(); ++i) {
        const QTextLine line = layout.lineAt(i);
        w = qMax(w, line.naturalTextWidth());
        h = line.y() + line.height();
    }
    // Sizes round up to whole pixels: 120.3 by 37.5 becomes 121 by 38.
    const QSizeF size(std::ceil(w), std::ceil(h));
    measured.insert(key, new QSizeF(size));
    return size;
}

int ChatTextLabel::characterIndexAt(const QPointF &point) const
{
    if (!rect().contains(point.toPoint()) || text().isEmpty())
        return kNotFound;
    QTextLayout layout(text(), font());
    layOut(layout, width(), m_lineSpacing);
    for (int i = 0; i < layout.lineCount(); ++i) {
        const QTextLine line = layout.lineAt(i);
        // A point in the spacing above a line hits no character.
        if (point.y() < line.y())
            return kNotFound; // between lines
        if (point.y() <= line.y() + line.height()) {
            if (point.x() < line.x() || point.x() > line.x() + line.naturalTextWidth())
                return kNotFound;
            // CursorOnCharacter picks the character under x, not the nearest gap between
            // characters.
            return line.xToCursor(point.x(), QTextLine::CursorOnCharacter);
        }
    }
    return kNotFound;
}

void ChatTextLabel::paintEvent(QPaintEvent *)
{
    if (text().isEmpty())
        return;
    QPainter p(this);
    QTextLayout layout(text(), font());
    QList<QTextLayout::FormatRange> formats;
    for (const Link &link : m_links) {
        QTextLayout::FormatRange r;
        r.start = link.start;
        r.length = link.length;
        r.format.setForeground(QColor(Qt::blue));
        r.format.setFontUnderline(true);
        formats.append(r);
    }
    layout.setFormats(formats);
    layOut(layout, width(), m_lineSpacing);
    p.setPen(palette().color(QPalette::WindowText));
    layout.draw(&p, QPointF(0, 0));
}
