/*
 * Shows the logged-in member's questions in a grouped table and opens a quiz screen when any row
 * is tapped. viewDidLoad creates the table, makes this controller its data source and delegate,
 * and requests the question list. questionListDone keeps the "taskAskList" array from a successful
 * envelope and reloads the table. The row count and each row's title are read from that stored
 * array.
 */
#include "AnswerListController.h"

#include "home/AnswerViewController.h"
#include "home/HomeViews.h"
#include "net/Envelope.h"
#include "platform/CurrentMember.h"
#include "platform/LooseValue.h"
#include "platform/NavigationController.h"
#include "platform/TableViewCell.h"

#include <QLabel>

AnswerListController::AnswerListController(QObject *parent) : BVBaseViewController(parent)
{
    setTitle(QStringLiteral("答题任务列表"));
}

void AnswerListController::viewDidLoad()
{
    BVBaseViewController::viewDidLoad();
    tabBar()->hide();
    auto *table = new TableView(view()->rect(), TableView::Style::Grouped, view());
    table->setObjectName(QStringLiteral("answerTable"));
    table->setRowHeight(50);
    table->setDataSource(this);
    table->setDelegate(this);
    table->show();
    m_table = table;
    // The questions of the member who is logged in.
    BVNetwokAPI::taskAskListwithUserID(CurrentMember::id(), reply(&AnswerListController::questionListDone),
                                       ignoreFailure(), true);
}

void AnswerListController::viewWillAppear(bool animated)
{
    BVBaseViewController::viewWillAppear(animated);
    // Guarded because the table only exists after viewDidLoad has run, and the QPointer reads null
    // once it is destroyed.
    if (m_table)
        m_table->setGeometry(view()->rect());
}

void AnswerListController::questionListDone(const QVariant &answer)
{
    const Envelope envelope(answer);
    // A failed envelope leaves the previous list and the table as they were.
    if (!envelope.ok())
        return;
    m_listArray = envelope.dataList(QStringLiteral("taskAskList"));
    m_table->reloadData();
}

int AnswerListController::tableViewNumberOfRowsInSection(TableView *, int)
{
    return int(m_listArray.size());
}

double AnswerListController::tableViewHeightForHeaderInSection(TableView *, int)
{
    return 1;
}

TableViewCell *AnswerListController::tableViewCellForRowAtIndexPath(TableView *tableView,
                                                                    const IndexPath &indexPath)
{
    // Cells are reused under the identifier "cell". A new one is made only when none is free.
    TableViewCell *cell = tableView->dequeueReusableCellWithIdentifier(QStringLiteral("cell"));
    if (!cell)
        cell = new TableViewCell(QStringLiteral("cell"));
    cell->textLabel()->setText(
        LooseValue::text(m_listArray.value(indexPath.row).toMap().value(QStringLiteral("ask_title"))));
    return cell;
}

void AnswerListController::tableViewDidSelectRowAtIndexPath(TableView *, const IndexPath &)
{
    // Every row pushes the same new AnswerViewController, and the selected row is not passed to
    // it. Without a navigation controller the tap does nothing.
    if (NavigationController *nav = navigationController())
        nav->pushViewController(new AnswerViewController, true);
}
