#include "SystemMsgViewController.h"

#include "SysMessCell.h"
#include "SysMessImaCell.h"
#include "account/SummaryViewController.h"
#include "app/Pictures.h"
#include "net/BBExtensions.h"
#include "net/Envelope.h"
#include "platform/Device.h"
#include "platform/NavigationController.h"
#include "platform/StateButton.h"

SystemMsgViewController::SystemMsgViewController(QObject *parent) : BVBaseViewController(parent) {}

SystemMsgViewController::~SystemMsgViewController()
{
    if (m_showTable) {
        m_showTable->setDataSource(nullptr);
        m_showTable->setDelegate(nullptr);
    }
}

void SystemMsgViewController::viewDidLoad()
{
    BVBaseViewController::viewDidLoad();
    setTitle(QStringLiteral("系统消息"));
    tabBar()->hide();
    auto *right = new StateButton;
    right->setObjectName(QStringLiteral("aboutButton"));
    right->setAccessibleName(QStringLiteral("关于Korvel"));
    right->setFixedSize(50, 40);
    right->setImage(Pictures::pixmap(QStringLiteral("sys_mess_rightButton"), QSize(22, 22)));
    connect(right, &QPushButton::clicked, this, &SystemMsgViewController::rightButtonClick);
    setRightBarButton(right);
    auto *table = new TableView(QRect(0, 0, Device::screenWidth(), Device::screenHeight() - 64),
                                TableView::Style::Plain);
    table->setObjectName(QStringLiteral("systemMessageTable"));
    table->setDataSource(this);
    table->setDelegate(this);
    addSubview(table);
    m_showTable = table;
    m_dataAry.clear();
    BVNetwokAPI::systemMessageWith(QStringLiteral("1"), QStringLiteral("20"),
                                   reply(&SystemMsgViewController::systemMessagesDone), ignoreFailure(),
                                   true);
}

void SystemMsgViewController::systemMessagesDone(const QVariant &answer)
{
    const Envelope envelope(answer);
    if (!envelope.ok())
        return;
    m_dataAry.append(envelope.data().toList());
    if (m_showTable)
        m_showTable->reloadData();
}

void SystemMsgViewController::rightButtonClick()
{
    auto *about = new SummaryViewController;
    if (NavigationController *nav = navigationController())
        nav->pushViewController(about, true);
    else
        about->dispose();
}

int SystemMsgViewController::tableViewNumberOfRowsInSection(TableView *, int)
{
    return int(m_dataAry.size());
}

TableViewCell *SystemMsgViewController::tableViewCellForRowAtIndexPath(TableView *tableView,
                                                                       const IndexPath &indexPath)
{
    const QVariantMap record = dictionaryIngoreNullWithDictionary(m_dataAry.value(indexPath.row));
    SysMessCell *cell = nullptr;
    if (!record.value(QStringLiteral("src")).toString().isEmpty()) {
        cell = qobject_cast<SysMessImaCell *>(
            tableView->dequeueReusableCellWithIdentifier("cellImageIndentfier"));
        if (!cell)
            cell = new SysMessImaCell;
    } else {
        cell = qobject_cast<SysMessCell *>(tableView->dequeueReusableCellWithIdentifier("cellIndentfier"));
        if (!cell)
            cell = new SysMessCell;
    }
    cell->setCellValueWithDict(record);
    return cell;
}

double SystemMsgViewController::tableViewHeightForRowAtIndexPath(TableView *, const IndexPath &indexPath)
{
    const QVariantMap record = dictionaryIngoreNullWithDictionary(m_dataAry.value(indexPath.row));
    if (!record.value(QStringLiteral("src")).toString().isEmpty())
        return SysMessImaCell::heightForCellWithData(record);
    return SysMessCell::heightForCellWithData(record);
}
