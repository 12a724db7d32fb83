/*
 * Builds one edit menu per shared window, as a hidden child of that window, with one flat button
 * per item. setMenuVisible centres it above the target rectangle, or puts it below when it would
 * reach the status bar, and keeps it inside the window's sides. While it shows, an
 * application-wide event filter closes it on any press outside it.
 */
#include "EditMenu.h"

#include "Window.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>

namespace {
QPointer<EditMenu> &instance()
{
    static QPointer<EditMenu> menu;
    return menu;
}
} // namespace

EditMenu &EditMenu::shared()
{
    // The window of a test goes with the test; a new window gets a new menu.
    if (!instance() || instance()->parentWidget() != &Window::shared())
        instance() = new EditMenu;
    return *instance();
}

EditMenu::EditMenu() : QWidget(&Window::shared()), m_layout(new QHBoxLayout(this))
{
    setObjectName(QStringLiteral("editMenu"));
    m_layout->setContentsMargins(4, 2, 4, 2);
    m_layout->setSpacing(0);
    hide();
}

QStringList EditMenu::itemTitles() const
{
    QStringList titles;
    for (const Item &i : m_items)
        titles << i.title;
    return titles;
}

void EditMenu::setMenuItems(const QList<Item> &items)
{
    m_items = items;
    rebuild();
}

void EditMenu::rebuild()
{
    // The old buttons go with their layout items before new ones are made, so each title appears
    // once.
    while (QLayoutItem *item = m_layout->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    for (int i = 0; i < m_items.size(); ++i) {
        auto *b = new QPushButton(m_items.at(i).title, this);
        b->setObjectName(QStringLiteral("editMenuItem%1").arg(i));
        b->setFlat(true);
        b->setStyleSheet(
            QStringLiteral("color: white; background: transparent; border: none; padding: 6px 10px;"));
        connect(b, &QPushButton::clicked, this, [this, i] {
            // The action is copied out before the menu hides, so it still runs if m_items is
            // replaced meanwhile; an index past the current items runs nothing.
            const std::function<void()> action = i < m_items.size() ? m_items.at(i).action : nullptr;
            setMenuVisible(false, false);
            if (action)
                action();
        });
        m_layout->addWidget(b);
    }
    adjustSize();
}

void EditMenu::setTargetRect(const QRect &rect, QWidget *view)
{
    m_target = rect;
    m_targetView = view;
}

// The animated flag is not used: the menu shows and hides at once.
void EditMenu::setMenuVisible(bool visible, bool)
{
    if (!visible) {
        qApp->removeEventFilter(this);
        hide();
        return;
    }
    // With no items, showing does nothing and the menu keeps its last state.
    if (m_items.isEmpty())
        return;
    adjustSize();
    QRect target = m_target;
    if (m_targetView)
        target.moveTopLeft(m_targetView->mapTo(&Window::shared(), m_target.topLeft()));
    const QWidget &w = Window::shared();
    int x = target.center().x() - width() / 2;
    int y = target.top() - height() - 6;
    // Target top 30 and menu height 30 give y = -6, above the status bar, so the menu goes 6 below
    // the target's bottom.
    if (y < Window::kStatusBarHeight)
        y = target.bottom() + 6;
    // qMax keeps the upper bound at least 4, so a menu wider than the window sits at x = 4.
    x = qBound(4, x, qMax(4, w.width() - width() - 4));
    move(x, y);
    show();
    raise();
    // The filter lives only while the menu shows; hiding removes it.
    qApp->installEventFilter(this);
}

bool EditMenu::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonPress) {
        auto *widget = qobject_cast<QWidget *>(watched);
        // Presses on the menu or its buttons leave it open so the button can take the click.
        if (widget && widget != this && !isAncestorOf(widget))
            setMenuVisible(false, false);
    }
    return QWidget::eventFilter(watched, event);
}

void EditMenu::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(30, 30, 30, 235));
    p.drawRoundedRect(rect(), 6, 6);
}
