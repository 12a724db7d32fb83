#pragma once

#include "TotalTableViewCell.h"
#include "app/BVBaseViewController.h"
#include "app/PagedRequests.h"
#include "platform/TableView.h"

#include <QPointer>
#include <QVariantList>

class TabbedPagedList;

// "我的实物": the member's prizes in kind, twenty to a page, all of them, not
// yet collected ("未领取") or collected ("已领取"); each card copies its code.
class MyShiwuViewController : public BVBaseViewController,
                              public TableViewDataSource,
                              public TableViewDelegate,
                              public TotalTableViewCellDelegate
{
    Q_OBJECT
public:
    explicit MyShiwuViewController(QObject *parent = nullptr);
    ~MyShiwuViewController() override;
    void viewDidLoad() override;

    void requestWith(const PageTicket &page, const QString &type);
    // Tabs 0 to 2; another number loads nothing.
    void requestDataWithPageNum(const PageTicket &page, int selectItem);
    void topButtonClick(int index);
    void pullDownToRefresh();
    void pullUpToAddMore();
    void pasteBoardWithBtn(QPushButton *button) override;

    QVariantList dataArray() const { return m_dataArray; }
    TableView *tableView() const { return m_tableView; }
    TabbedPagedList *tabs() const { return m_tabs; }

    int tableViewNumberOfRowsInSection(TableView *tableView, int section) override;
    TableViewCell *tableViewCellForRowAtIndexPath(TableView *tableView, const IndexPath &indexPath) override;

private:
    void pageDone(const QVariant &answer, const PageTicket &page);
    void pageFailed();

    QString m_memberId;
    QVariantList m_dataArray;
    QPointer<TableView> m_tableView;
    TabbedPagedList *m_tabs = nullptr;
};
