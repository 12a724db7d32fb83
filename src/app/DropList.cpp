/*
 * Builds a drop-down list as a widget that holds one borderless, unselectable list table filling
 * it. reloadData() turns each stored entry into a centred 12-pixel row. A click on a row hides the
 * widget, logs the segment index and hands that index, as an integer, to the delegate together
 * with the row. New entries show only after setListArr() is followed by reloadData().
 */
#include "DropList.h"

#include "AppLog.h"
#include "platform/Preferences.h"
#include "platform/Window.h"

#include <QListWidget>

DropList::DropList(const QRect &frame, QWidget *parent) : QWidget(parent), m_table(new QListWidget(this))
{
    setObjectName("dropList");
    setGeometry(frame);
    // Its owner shows it under the button that opened it, over the screen: opening or
    // closing it is a change of what is in front.
    Window::watchPanel(this);
    m_table->setObjectName("dropListTable");
    m_table->setGeometry(0, 0, frame.width(), frame.height());
    m_table->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_table->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_table->setFrameShape(QFrame::NoFrame);
    m_table->setSelectionMode(QAbstractItemView::NoSelection);
    m_table->setStyleSheet("QListWidget{background:rgb(240,240,240);outline:none;}");
    connect(m_table, &QListWidget::itemClicked, this,
            [this](QListWidgetItem *item) { choose(m_table->row(item)); });
}

void DropList::resizeEvent(QResizeEvent *)
{
    // Keeps the table covering the whole widget after the owner resizes it, since the constructor
    // sized it only to the first frame.
    m_table->setGeometry(rect());
}

// Anything other than a string, or a map whose "name" is a string, gives an empty row, so every
// entry still takes a row and row numbers match listArr().
QString DropList::entryText(const QVariant &entry)
{
    if (entry.typeId() == QMetaType::QString)
        return entry.toString();
    if (entry.typeId() == QMetaType::QVariantMap) {
        const QVariant name = entry.toMap().value("name");
        return name.typeId() == QMetaType::QString ? name.toString() : QString();
    }
    return QString();
}

void DropList::reloadData()
{
    m_table->clear();
    for (const QVariant &entry : m_listArr) {
        auto *item = new QListWidgetItem(entryText(entry));
        item->setTextAlignment(Qt::AlignCenter);
        // The row width is read at reload time, so a later resize leaves existing rows at the old
        // width.
        item->setSizeHint(QSize(width(), kRowHeight));
        QFont f = item->font();
        f.setPixelSize(12);
        item->setFont(f);
        m_table->addItem(item);
    }
}

void DropList::choose(int row)
{
    // Hides before calling the delegate, so the delegate may show the list again.
    hide();
    Log::line(lcApp(), m_segIndex.isNull() ? QStringLiteral("(null)") : m_segIndex);
    if (m_delegate)
        m_delegate->segmentIndex(int(Preferences::integerValueOfString(m_segIndex)), row);
}
