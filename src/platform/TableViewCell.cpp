/*
 * Implements one list row: it paints a grey highlight or its background colour and a bottom
 * separator, keeps its text label inset, and emits tapped() when a left-button release lands
 * inside it. It stores no row of its own. It finds its list by walking up its parents and asks
 * that list which row it shows.
 */
#include "TableViewCell.h"

#include "TableView.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>

TableViewCell::TableViewCell(const QString &reuseIdentifier, QWidget *parent)
    : QWidget(parent), m_reuseIdentifier(reuseIdentifier), m_textLabel(new QLabel(this))
{
    setAttribute(Qt::WA_StyledBackground, false);
    setAutoFillBackground(false);
    m_textLabel->setObjectName(QStringLiteral("textLabel"));
    m_textLabel->setTextFormat(Qt::PlainText);
    // The label passes mouse events through, so a press on the text reaches the cell and
    // highlights it.
    m_textLabel->setAttribute(Qt::WA_TransparentForMouseEvents);
    resize(320, 44);
}

void TableViewCell::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The label is inset 15 points on each side; qMax keeps the width from going negative, so a
    // 20-point-wide cell gives the label width 0.
    m_textLabel->setGeometry(15, 0, qMax(0, width() - 30), height());
}

TableView *TableViewCell::tableView() const
{
    // Walks up every ancestor rather than taking the parent alone, because the cell sits on the
    // list's plane.
    for (QWidget *w = parentWidget(); w; w = w->parentWidget())
        if (auto *list = qobject_cast<TableView *>(w))
            return list;
    return nullptr;
}

IndexPath TableViewCell::indexPath() const
{
    const TableView *list = tableView();
    return list ? list->indexPathForCell(this) : IndexPath{-1, -1};
}

TableViewCell *TableViewCell::containing(QWidget *view)
{
    for (QWidget *w = view; w; w = w->parentWidget())
        if (auto *cell = qobject_cast<TableViewCell *>(w))
            return cell;
    return nullptr;
}

void TableViewCell::setBackgroundColor(const QColor &color)
{
    m_background = color;
    update();
}

void TableViewCell::setShowsSeparator(bool shows)
{
    m_showsSeparator = shows;
    update();
}

void TableViewCell::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    if (m_highlighted)
        p.fillRect(rect(), QColor(217, 217, 217));
    else if (m_background.isValid())
        p.fillRect(rect(), m_background);
    if (!m_showsSeparator)
        return;
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(200, 199, 204), 0.5));
    // A half-point pen centred 0.25 above the bottom edge stays fully inside the widget.
    const qreal y = height() - 0.25;
    p.drawLine(QPointF(15, y), QPointF(width(), y));
}

void TableViewCell::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    if (m_selectionStyle != SelectionStyle::None) {
        m_highlighted = true;
        update();
    }
}

void TableViewCell::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    // Every left release clears the grey, but only one inside the cell's rect taps.
    m_highlighted = false;
    update();
    if (rect().contains(event->position().toPoint()))
        Q_EMIT tapped();
}
