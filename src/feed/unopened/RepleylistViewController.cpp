/*
 * Shows the first page of one post's replies in a tall table. viewDidLoad builds the table and at
 * once requests the replies for the id set by setFromuId. The answer's reply list becomes the
 * rows, and each row is drawn by a PelmoTextCell.
 */
#include "RepleylistViewController.h"

#include "PelmoTextCell.h"
#include "net/BBExtensions.h"
#include "net/Envelope.h"
#include "platform/Device.h"
#include "platform/PullToRefresh.h"

namespace {
// The single reuse identifier shared by every row of the table.
const QString kCellId = QStringLiteral("cellID");
}

RepleylistViewController::RepleylistViewController(QObject *parent) : BVBaseViewController(parent)
{
    setTitle(QStringLiteral("Pelmo回复的列表"));
}

void RepleylistViewController::viewDidLoad()
{
    BVBaseViewController::viewDidLoad();
    tabBar()->hide();
    const int w = Device::screenWidth();
    m_tableView = new TableView(QRect(0, 0, w, Device::screenHeight() - 114), TableView::Style::Plain);
    m_tableView->setObjectName(QStringLiteral("tableView"));
    m_tableView->setShowsVerticalScrollIndicator(false);
    m_tableView->setRowHeight(PelmoTextCell::kHeight);
    m_tableView->setDataSource(this);
    m_tableView->setDelegate(this);
    // Many replies reach below the screen: a finger drag scrolls them, as on the phone.
    PullToRefresh::ensure(m_tableView);
    auto *footer = new QWidget;
    footer->resize(w, 44);
    m_tableView->setTableFooterView(footer);
    addSubview(m_tableView);
    // The request is sent once, from viewDidLoad, so m_fromuId must be set before the view loads.
    requestReplyList();
}

void RepleylistViewController::requestReplyList()
{
    // The post that opened the list, from its first page.
    BVNetwokAPI::fromureplyPageWithFomouID(m_fromuId, QStringLiteral("1"),
                                           reply(&RepleylistViewController::replyListDone), ignoreFailure(),
                                           true);
}

void RepleylistViewController::replyListDone(const QVariant &answer)
{
    const Envelope envelope(answer);
    // A failed answer keeps the rows that were already shown.
    if (!envelope.ok())
        return;
    m_replyList = envelope.dataList(QStringLiteral("replyList"));
    if (m_tableView)
        m_tableView->reloadData();
}

int RepleylistViewController::tableViewNumberOfRowsInSection(TableView *, int)
{
    return int(m_replyList.size());
}

TableViewCell *RepleylistViewController::tableViewCellForRowAtIndexPath(TableView *tableView,
                                                                        const IndexPath &indexPath)
{
    auto *cell = qobject_cast<PelmoTextCell *>(tableView->dequeueReusableCellWithIdentifier(kCellId));
    if (!cell)
        cell = new PelmoTextCell(kCellId);
    // Each row passes through dictionaryIngoreNullWithDictionary before the cell reads it. A row
    // past the end arrives as an empty QVariant.
    cell->updateWithDiction(dictionaryIngoreNullWithDictionary(m_replyList.value(indexPath.row)));
    return cell;
}
