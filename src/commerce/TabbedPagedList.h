#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <functional>

class StateButton;
class TableView;
class QWidget;

// The three tabs over a paged list that the coin ledger, the prizes and the
// orders share: a white strip of tab buttons with a sliding green underline,
// the page counter and the selected tab. A tab tap or a pull down starts the
// list again from page 1 of the tab; a pull up asks the page after the last
// one that came, so a page that failed is asked again.
class TabbedPagedList : public QObject
{
    Q_OBJECT
public:
    struct Look
    {
        float fontSize = 14;
        qint64 slideMs = 300;
        QList<int> tags; // the buttons' tags, left to right (empty: none)
    };

    TabbedPagedList(QWidget *parent, const QStringList &titles, const QStringList &typeCodes,
                    const Look &look, QObject *owner);

    // Asked for a page of the selected tab (page number, type code).
    std::function<void(uint page, const QString &type)> load;
    // The rows are dropped (a tab tap or a pull down).
    std::function<void()> clear;

    void attach(TableView *table);
    int selected() const { return m_selected; }
    QString typeCode() const { return m_types.value(m_selected); }
    // The last page of the selected tab that came; 0 before the first.
    uint page() const { return m_page; }
    void setPage(uint page) { m_page = page; }
    // A page of that type came (an accepted answer, rows or none): the
    // counter moves to it. A page of a tab no longer selected changes nothing.
    void pageCame(uint page, const QString &type);
    QList<StateButton *> buttons() const { return m_buttons; }
    QWidget *underline() const { return m_underline; }

    // The first page of the first tab.
    void start();
    void tap(int index);
    void pullDown();
    void pullUp();
    // Both pull indicators stop (after every answer and every failure).
    void endRefreshing();

private:
    QStringList m_types;
    QList<StateButton *> m_buttons;
    QWidget *m_underline = nullptr;
    QPointer<TableView> m_table;
    Look m_look;
    int m_selected = 0;
    uint m_page = 0;
};
