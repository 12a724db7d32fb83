#pragma once

#include "IndexPath.h"

#include <QColor>
#include <QString>
#include <QWidget>

class QLabel;
class TableView;

// One row of a TableView. The default style shows one line of text 15 points
// from the left edge; a thin separator runs along the bottom from there.
class TableViewCell : public QWidget
{
    Q_OBJECT
public:
    enum class SelectionStyle
    {
        None,
        Gray
    };

    explicit TableViewCell(const QString &reuseIdentifier = QString(), QWidget *parent = nullptr);

    QString reuseIdentifier() const { return m_reuseIdentifier; }
    QLabel *textLabel() const { return m_textLabel; }
    SelectionStyle selectionStyle() const { return m_selectionStyle; }
    void setSelectionStyle(SelectionStyle style) { m_selectionStyle = style; }
    bool isHighlighted() const { return m_highlighted; }
    // White by default; an invalid colour leaves the row clear.
    void setBackgroundColor(const QColor &color);
    QColor backgroundColor() const { return m_background; }
    // The thin line along the bottom (on by default).
    void setShowsSeparator(bool shows);

    // The list that holds the cell, or null.
    TableView *tableView() const;
    // The row the cell shows now, as its list says (TableView::indexPathForCell);
    // section -1 when no list shows it. A cell moves from row to row as the
    // list scrolls and as rows come and go, so nothing keeps a row for it.
    IndexPath indexPath() const;
    // The cell a view lies in (the view itself when it is one), or null.
    static TableViewCell *containing(QWidget *view);

Q_SIGNALS:
    void tapped();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QString m_reuseIdentifier;
    QLabel *m_textLabel;
    SelectionStyle m_selectionStyle = SelectionStyle::Gray;
    bool m_highlighted = false;
    QColor m_background = Qt::white;
    bool m_showsSeparator = true;
};
