#pragma once

#include "app/BVBaseViewController.h"
#include "platform/TableView.h"

#include <QPointer>
#include <QVariantList>

// "系统消息": the notices of the back end as bubbles with their dates, one
// page of twenty; a bar button opens the about-the-app page.
class SystemMsgViewController : public BVBaseViewController,
                                public TableViewDataSource,
                                public TableViewDelegate
{
    Q_OBJECT
public:
    explicit SystemMsgViewController(QObject *parent = nullptr);
    ~SystemMsgViewController() override;

    QVariantList dataAry() const { return m_dataAry; }
    TableView *showTable() const { return m_showTable; }

    void viewDidLoad() override;
    void rightButtonClick();

    int tableViewNumberOfRowsInSection(TableView *tableView, int section) override;
    TableViewCell *tableViewCellForRowAtIndexPath(TableView *tableView, const IndexPath &indexPath) override;
    double tableViewHeightForRowAtIndexPath(TableView *tableView, const IndexPath &indexPath) override;

private:
    void systemMessagesDone(const QVariant &answer);

    QVariantList m_dataAry;
    QPointer<TableView> m_showTable;
};
