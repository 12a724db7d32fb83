#pragma once

#include "app/BVBaseViewController.h"
#include "app/PagedRequests.h"
#include "platform/TableView.h"

#include <QPointer>
#include <QVariantList>

class TabbedPagedList;

// "Vek币明细": the member's coin movements, twenty to a page, all of them,
// spending ("支出") or income ("收入").
class MyMoneydeileViewController : public BVBaseViewController,
                                   public TableViewDataSource,
                                   public TableViewDelegate
{
    Q_OBJECT
public:
    explicit MyMoneydeileViewController(QObject *parent = nullptr);
    ~MyMoneydeileViewController() override;
    void viewDidLoad() override;

    void requestConsumptionwithPageNo(const PageTicket &pageNo, const QString &type);
    // Tabs 1 to 3 as the screen numbers them; another number loads nothing.
    void requestDataWithPageNum(const PageTicket &page, int selectItem);
    void topButtonClick(int index);
    void pullDownToRefresh();
    void pullUpToAddMore();
    // "yy-MM-dd" and two blanks, in the device's time zone.
    static QString transsecondToDateWith(qint64 milliseconds);

    QVariantList rows() const { return m_rows; }
    TableView *table() const { return m_table; }
    TabbedPagedList *tabs() const { return m_tabs; }

    int tableViewNumberOfRowsInSection(TableView *tableView, int section) override;
    TableViewCell *tableViewCellForRowAtIndexPath(TableView *tableView, const IndexPath &indexPath) override;

private:
    void pageDone(const QVariant &answer, const PageTicket &page);
    void pageFailed();

    QString m_memberId;
    QVariantList m_rows;
    QPointer<TableView> m_table;
    TabbedPagedList *m_tabs = nullptr;
};
