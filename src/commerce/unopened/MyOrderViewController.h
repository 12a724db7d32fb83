#pragma once

#include "app/BVBaseViewController.h"
#include "app/PagedRequests.h"
#include "platform/TableView.h"

#include <QPointer>
#include <QVariantList>

class TabbedPagedList;

// "我的订单": the member's package orders, twenty to a page, all of them, paid
// ("已支付") or done ("已完成"); a row opens the order detail, and a swipe
// offers a delete button that removes nothing. No screen of the app opens it.
class MyOrderViewController : public BVBaseViewController,
                              public TableViewDataSource,
                              public TableViewDelegate
{
    Q_OBJECT
public:
    explicit MyOrderViewController(QObject *parent = nullptr);
    ~MyOrderViewController() override;
    void viewDidLoad() override;

    void requestPage(const PageTicket &page);
    void topButtonClick(int index);

    QVariantList dataAry() const { return m_dataAry; }
    QString type() const;
    TableView *table() const { return m_table; }
    TabbedPagedList *tabs() const { return m_tabs; }

    int tableViewNumberOfRowsInSection(TableView *tableView, int section) override;
    TableViewCell *tableViewCellForRowAtIndexPath(TableView *tableView, const IndexPath &indexPath) override;
    bool tableViewCanEditRowAtIndexPath(TableView *tableView, const IndexPath &indexPath) override;
    void tableViewCommitDeleteRowAtIndexPath(TableView *tableView, const IndexPath &indexPath) override;
    void tableViewDidSelectRowAtIndexPath(TableView *tableView, const IndexPath &indexPath) override;

private:
    void pageDone(const QVariant &answer, const PageTicket &page);
    void pageFailed();

    QVariantList m_dataAry;
    QPointer<TableView> m_table;
    TabbedPagedList *m_tabs = nullptr;
};
