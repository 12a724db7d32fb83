/*
 * A label that keeps a plain copy of its text plus a list of format ranges. setText clears that
 * list; setColor, setFont and setStyle each build one format, and addFormat checks its range,
 * appends it and schedules a repaint. paintEvent lays the text out with QTextLayout using those
 * ranges, then shifts the block by the label's alignment and draws it. formatAt merges, in list
 * order, every range that covers one character.
 */
#include "AttributedLabel.h"

#include "AppLog.h"

#include <QPainter>
#include <QStyle>
#include <QTextCharFormat>

AttributedLabel::AttributedLabel(QWidget *parent) : QLabel(parent)
{
    // QLabel never reads the text as rich text.
    setTextFormat(Qt::PlainText);
}

AttributedLabel::AttributedLabel(const QRect &frame, QWidget *parent) : AttributedLabel(parent)
{
    setGeometry(frame);
}

AttributedLabel::~AttributedLabel()
{
    Log::line(lcAppLabels(), QStringLiteral("自定义label被释放了 "));
}

void AttributedLabel::setText(const QString &text)
{
    QLabel::setText(text);
    // Any ranges set earlier are dropped with the old text.
    m_attString = AttributedString{text, {}};
    update();
}

bool AttributedLabel::rangeIsValid(int index, int length) const
{
    const qsizetype size = m_attString.string.size();
    // For "abc", index 1 length 2 passes (1 + 2 <= 3), but index 3 length 0 fails because index
    // must be below the size. Widening to qsizetype keeps index + length from overflowing int.
    return index >= 0 && length >= 0 && index < size && qsizetype(index) + length <= size;
}

void AttributedLabel::addFormat(int index, int length, const QTextCharFormat &format)
{
    // An empty range is dropped even when its index is valid.
    if (!rangeIsValid(index, length) || length == 0)
        return;
    QTextLayout::FormatRange range;
    range.start = index;
    range.length = length;
    range.format = format;
    m_attString.attributes.append(range);
    update();
}

void AttributedLabel::setColor(const QColor &color, int index, int length)
{
    QTextCharFormat f;
    f.setForeground(color);
    addFormat(index, length, f);
}

void AttributedLabel::setFont(const QFont &font, int index, int length)
{
    QTextCharFormat f;
    f.setFont(font);
    addFormat(index, length, f);
}

void AttributedLabel::setStyle(int style, int index, int length)
{
    QTextCharFormat f;
    // A zero low byte means no underline whatever the pattern bits, so 0x100 gives none. A
    // non-zero low byte takes its pattern from the second byte: 0x201 is dashed, and 1, 2 and 9
    // all get a single underline.
    if ((style & 0xff) == 0) {
        f.setUnderlineStyle(QTextCharFormat::NoUnderline);
    } else {
        switch (style & 0xf00) {
        case 0x100:
            f.setUnderlineStyle(QTextCharFormat::DotLine);
            break;
        case 0x200:
            f.setUnderlineStyle(QTextCharFormat::DashUnderline);
            break;
        case 0x300:
            f.setUnderlineStyle(QTextCharFormat::DashDotLine);
            break;
        default:
            f.setUnderlineStyle(QTextCharFormat::SingleUnderline);
        }
    }
    addFormat(index, length, f);
}

QTextCharFormat AttributedLabel::formatAt(int index) const
{
    QTextCharFormat merged;
    // Merging in list order lets later ranges override the properties they set.
    for (const auto &r : m_attString.attributes)
        if (index >= r.start && index < r.start + r.length)
            merged.merge(r.format);
    return merged;
}

void AttributedLabel::paintEvent(QPaintEvent *)
{
    if (m_attString.string.isEmpty())
        return;
    QPainter p(this);
    p.setClipRect(contentsRect());
    // Later ranges win, as each new attribute replaces the old one on its characters.
    QTextLayout layout(m_attString.string, font(), this);
    QTextOption option(alignment() & Qt::AlignHorizontal_Mask);
    option.setWrapMode(wordWrap() ? QTextOption::WrapAtWordBoundaryOrAnywhere : QTextOption::NoWrap);
    layout.setTextOption(option);
    layout.setFormats(m_attString.attributes);
    const QRect area = contentsRect();
    qreal height = 0;
    qreal widest = 0;
    layout.beginLayout();
    for (;;) {
        QTextLine line = layout.createLine();
        if (!line.isValid())
            break;
        // Without word wrap, a huge width keeps each paragraph on one line; widest is then used to
        // align the block.
        line.setLineWidth(wordWrap() ? area.width() : 1e6);
        line.setPosition(QPointF(0, height));
        height += line.height();
        widest = qMax(widest, line.naturalTextWidth());
    }
    layout.endLayout();
    qreal x = area.left();
    const Qt::Alignment h = QStyle::visualAlignment(layoutDirection(), alignment());
    // With wrap, the QTextOption alignment places lines within the width. Without it the block is
    // shifted: centred text 40 wide in a 100-wide area moves 30 right.
    if (!wordWrap()) {
        if (h & Qt::AlignHCenter)
            x += (area.width() - widest) / 2.0;
        else if (h & Qt::AlignRight)
            x += area.width() - widest;
    }
    qreal y = area.top();
    // No top or bottom flag also centres: a block 20 high in a 50-high area moves 15 down.
    if (alignment() & Qt::AlignVCenter || !(alignment() & (Qt::AlignTop | Qt::AlignBottom)))
        y += (area.height() - height) / 2.0;
    else if (alignment() & Qt::AlignBottom)
        y += area.height() - height;
    // Characters with no foreground attribute take this pen.
    p.setPen(palette().color(foregroundRole()));
    layout.draw(&p, QPointF(x, y));
}
