/*
 * Shows ten identical sample cells in a plain table, acting as both the table's data source and
 * its delegate.
 */
#include "ShopMessController.h"

#include "ShopMessCell.h"
#include "platform/Device.h"

ShopMessController::ShopMessController(QObject *parent) : BVBaseViewController(parent)
{
    setTitle(kSampleMerchant);
}

ShopMessController::~ShopMessController()
{
    // If the table still exists, its data source and delegate are cleared, so it cannot call back
    // into this controller while it is being destroyed.
    if (m_table) {
        m_table->setDataSource(nullptr);
        m_table->setDelegate(nullptr);
    }
}

void ShopMessController::viewDidLoad()
{
    BVBaseViewController::viewDidLoad();
    tabBar()->hide();
    m_table = new TableView(QRect(0, 0, Device::screenWidth(), Device::screenHeight() - 64),
                            TableView::Style::Plain, view());
    m_table->setObjectName(QStringLiteral("shopMessTable"));
    m_table->setStyleSheet(QStringLiteral("background: rgb(245,240,240);"));
    m_table->setRowHeight(ShopMessCell::kHeight);
    m_table->setDataSource(this);
    m_table->setDelegate(this);
    m_table->reloadData();
    m_table->show();
}

int ShopMessController::tableViewNumberOfRowsInSection(TableView *, int)
{
    return 10;
}

TableViewCell *ShopMessController::tableViewCellForRowAtIndexPath(TableView *tableView, const IndexPath &)
{
    static const QString kIdentifier = QStringLiteral("ShopMessIndentfier");
    TableViewCell *cell = tableView->dequeueReusableCellWithIdentifier(kIdentifier);
    // A dequeued cell is returned unchanged because every row shows the same fixed content. A new
    // cell is made, with no parent, only when none is free.
    return cell ? cell : new ShopMessCell(kIdentifier);
}
