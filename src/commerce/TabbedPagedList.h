#pragma once

#include "app/PagedRequests.h"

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
// one that came, so a page that failed is asked again. Each request carries
// the ticket it was asked with, and only an answer whose ticket is still
// current lands: one for a tab left or a list started again is dropped.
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

    // Asked for a page of the selected tab (its ticket, type code).
    std::function<void(const PageTicket &ticket, const QString &type)> load;
    // The rows are dropped (a tab tap or a pull down).
    std::function<void()> clear;

    void attach(TableView *table);
    int selected() const { return m_selected; }
    QString typeCode() const { return m_types.value(m_selected); }
    // The last page of the selected tab that came; 0 before the first.
    uint page() const { return m_pages.page(); }
    // An accepted answer (rows or none) to the ticket came. True when it
    // belongs to the rows shown, and the counter has moved to its page; an
    // answer for a tab no longer selected, or from before the list started
    // again, is to be dropped and changes nothing.
    bool pageCame(const PageTicket &ticket);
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
    PagedRequests m_pages;
};
