#pragma once

#include "app/BVBaseViewController.h"
#include "platform/TableView.h"

#include <QPointer>

// A merchant's message page as a fixed sample of ten rows; it asks the back end for nothing.
class ShopMessController : public BVBaseViewController, public TableViewDataSource, public TableViewDelegate
{
    Q_OBJECT
public:
    static inline const QString kSampleMerchant = QStringLiteral("婺州茶社");

    explicit ShopMessController(QObject *parent = nullptr);
    ~ShopMessController() override;
    void viewDidLoad() override;
    TableView *table() const { return m_table; }

    int tableViewNumberOfRowsInSection(TableView *tableView, int section) override;
    TableViewCell *tableViewCellForRowAtIndexPath(TableView *tableView, const IndexPath &indexPath) override;

private:
    QPointer<TableView> m_table;
};
