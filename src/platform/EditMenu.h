#pragma once

#include <QList>
#include <QPointer>
#include <QRect>
#include <QWidget>
#include <functional>

class QHBoxLayout;

// The shared edit menu (copy, delete, ...): a small dark bar of items shown
// above a rectangle of a view. A tap on an item runs it and closes the menu;
// a tap anywhere else closes it.
class EditMenu : public QWidget
{
    Q_OBJECT
public:
    struct Item
    {
        QString title;
        std::function<void()> action;
    };

    static EditMenu &shared();

    void setMenuItems(const QList<Item> &items);
    QList<Item> menuItems() const { return m_items; }
    // Where the menu points: a rectangle in the view's coordinates.
    void setTargetRect(const QRect &rect, QWidget *view);
    void setMenuVisible(bool visible, bool animated);
    bool isMenuVisible() const { return isVisible(); }
    QStringList itemTitles() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    EditMenu();
    void rebuild();

    QList<Item> m_items;
    QRect m_target;
    QPointer<QWidget> m_targetView;
    QHBoxLayout *m_layout;
};
