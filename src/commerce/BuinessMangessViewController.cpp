/*
 * Lists one merchant's offer messages in a table, ten per request, with pull-down refresh and
 * pull-up loading. Each request carries a PageTicket from m_pages, and messagesDone drops any
 * answer whose ticket is no longer current, so answers from before a refresh never mix into the
 * new list. Rows are the QVariantMap messages kept in m_dateArray. BuinessMangessCell draws each
 * row and also gives its height.
 */
#include "BuinessMangessViewController.h"

#include "BuinessMangessCell.h"
#include "net/BBExtensions.h"
#include "net/Envelope.h"
#include "platform/MainQueue.h"

BuinessMangessViewController::BuinessMangessViewController(QObject *parent) : BVBaseViewController(parent) {}

BuinessMangessViewController::~BuinessMangessViewController()
{
    // The table is a child of the view, not of this object. Detaching it here stops it from
    // calling back into a destroyed controller.
    if (m_myTableView) {
        m_myTableView->setDataSource(nullptr);
        m_myTableView->setDelegate(nullptr);
    }
}

void BuinessMangessViewController::viewDidLoad()
{
    BVBaseViewController::viewDidLoad();
    m_dateArray.clear();
    setTitle(m_titleStr);
    tabBar()->hide();
    QWidget *root = view();
    root->setAutoFillBackground(true);
    QPalette pal = root->palette();
    pal.setColor(QPalette::Window, QColor(239, 239, 244));
    root->setPalette(pal);
    m_myTableView =
        new TableView(QRect(0, 0, root->width(), root->height() - 64), TableView::Style::Plain, root);
    m_myTableView->setObjectName(QStringLiteral("myTableView"));
    m_myTableView->setShowsVerticalScrollIndicator(false);
    m_myTableView->setDataSource(this);
    m_myTableView->setDelegate(this);
    m_myTableView->show();
    requestBuinessMessageWithBusinessId(m_businessId, false);
    m_myTableView->addHeaderWithCallback([this] { headerRereshing(); });
    m_myTableView->addFooterWithCallback([this] { footerRereshing(); });
}

void BuinessMangessViewController::requestBuinessMessageWithBusinessId(const QString &businessId,
                                                                       bool refresh)
{
    // The page number is the last page that came; it moves when the answer is
    // accepted, so a page that failed is asked again.
    const PageTicket page = refresh ? m_pages.startOver() : m_pages.next();
    // A refresh empties the list and redraws at once, so the old rows vanish before the new page
    // arrives.
    if (refresh) {
        setPageNum(0);
        m_dateArray.clear();
        m_myTableView->reloadData();
    }
    // The reply carries the ticket so that messagesDone can recognise an answer to an earlier
    // request.
    BVNetwokAPI::getBusinessMessagerListWithBusinessId(
        businessId, QString::number(page.page), QStringLiteral("10"),
        reply(&BuinessMangessViewController::messagesDone, page),
        onFailure(&BuinessMangessViewController::messagesFailed), true);
}

void BuinessMangessViewController::messagesDone(const QVariant &answer, const PageTicket &page)
{
    const Envelope envelope(answer);
    // A failed envelope, or a ticket that m_pages no longer accepts, is dropped without changing
    // the list or the page number.
    if (!envelope.ok() || !m_pages.take(page))
        return;
    setPageNum(m_pages.page());
    // Entries that are not maps are skipped, so every row holds a map.
    for (const QVariant &message : envelope.data().toList())
        if (message.typeId() == QMetaType::QVariantMap)
            m_dateArray.append(message);
    if (m_myTableView)
        m_myTableView->reloadData();
}

void BuinessMangessViewController::messagesFailed()
{
    if (!m_myTableView)
        return;
    // Both indicators are ended, because the failure callback does not know which pull started the
    // request.
    m_myTableView->headerEndRefreshing();
    m_myTableView->footerEndRefreshing();
}

void BuinessMangessViewController::headerRereshing()
{
    requestBuinessMessageWithBusinessId(m_businessId, true);
    // After one second the table reloads and the indicator stops, whether or not the answer has
    // come. A later answer reloads the table again in messagesDone.
    MainQueue::after(kRefreshDelayMs, this, [this] {
        m_myTableView->reloadData();
        m_myTableView->headerEndRefreshing();
    });
}

void BuinessMangessViewController::footerRereshing()
{
    requestBuinessMessageWithBusinessId(m_businessId, false);
    MainQueue::after(kRefreshDelayMs, this, [this] {
        m_myTableView->reloadData();
        m_myTableView->footerEndRefreshing();
    });
}

int BuinessMangessViewController::tableViewNumberOfRowsInSection(TableView *, int)
{
    return int(m_dateArray.size());
}

TableViewCell *BuinessMangessViewController::tableViewCellForRowAtIndexPath(TableView *tableView,
                                                                            const IndexPath &indexPath)
{
    static const QString kIdentifier = QStringLiteral("cell");
    auto *cell =
        qobject_cast<BuinessMangessCell *>(tableView->dequeueReusableCellWithIdentifier(kIdentifier));
    if (!cell)
        cell = new BuinessMangessCell(kIdentifier);
    // The cell sizes its card from its own width, so it takes the viewport's width before it is
    // filled.
    cell->resize(tableView->viewport()->width(), cell->height());
    cell->updateCellWithData(dictionaryIngoreNullWithDictionary(m_dateArray.value(indexPath.row)));
    return cell;
}

double BuinessMangessViewController::tableViewHeightForRowAtIndexPath(TableView *, const IndexPath &indexPath)
{
    // Uses the same filtered map the cell gets, so the row height matches the card.
    return BuinessMangessCell::heightForCellWithData(
        dictionaryIngoreNullWithDictionary(m_dateArray.value(indexPath.row)));
}
