/*
 * Runs the own-post list. On load it asks for a page and builds the table, whose pull-down reloads
 * and whose pull-up asks for the next page. Each answer goes through pageDone, which drops any
 * answer whose ticket m_pages does not take, and then through setRows, which swaps in the rows and
 * their post models side by side and reloads the table. The rows feed the cells, and the parallel
 * models feed the detail page that a tap opens. Success and failure both stop the table's refresh
 * spinners through endRefreshing.
 */
#include "MyShowViewController.h"

#include "MyShowTableViewCell.h"
#include "feed/PQTextViewController.h"
#include "net/Envelope.h"
#include "platform/CurrentMember.h"
#include "platform/Device.h"
#include "platform/NavigationController.h"

namespace {
const QString kCellId = QStringLiteral("MyShowcell");
}

MyShowViewController::MyShowViewController(QObject *parent) : BVBaseViewController(parent)
{
    setTitle(QStringLiteral("我的Pelmo"));
}

void MyShowViewController::viewDidLoad()
{
    BVBaseViewController::viewDidLoad();
    // The page shown: none yet.
    setPageNum(0);
    tabBar()->hide();
    m_rowsArray.clear();
    // The request goes out before endTableRefresh builds the table, which is why setRows and
    // endRefreshing both check m_tableView.
    requestForumDataWithRefresh(true);
    endTableRefresh();
}

void MyShowViewController::endTableRefresh()
{
    m_tableView = new TableView(QRect(0, 0, Device::screenWidth(), Device::screenHeight() - 64),
                                TableView::Style::Plain, view());
    m_tableView->setObjectName(QStringLiteral("tableView"));
    m_tableView->setShowsVerticalScrollIndicator(false);
    m_tableView->setRowHeight(MyShowTableViewCell::kHeight);
    m_tableView->setDataSource(this);
    m_tableView->setDelegate(this);
    // Pull-down calls requestForumDataWithRefresh(true), which takes a reload ticket; pull-up
    // calls it with false, which takes a next ticket.
    m_tableView->addHeaderWithCallback([this] { headerRereshing(); });
    m_tableView->addFooterWithCallback([this] { footerRereshing(); });
    m_tableView->show();
    m_pqArray.clear();
}

void MyShowViewController::headerRereshing()
{
    requestForumDataWithRefresh(true);
}

void MyShowViewController::footerRereshing()
{
    requestForumDataWithRefresh(false);
}

void MyShowViewController::requestForumDataWithRefresh(bool refresh)
{
    // The page number follows the page shown, so a page that failed is asked again.
    const PageTicket page = refresh ? m_pages.reload() : m_pages.next();
    // The page size is fixed at 20 rows, and the ticket's page is sent as text, so page 2 becomes
    // "2". The ticket is carried to pageDone so it can be checked there.
    BVNetwokAPI::achieveMyPelmo(CurrentMember::id(), QString::number(page.page), QStringLiteral("20"),
                                reply(&MyShowViewController::pageDone, page),
                                onFailure(&MyShowViewController::endRefreshing), true);
}

void MyShowViewController::requestForumDataWithMemberId(const QString &memberId)
{
    BVNetwokAPI::achieveMyPelmo(memberId, QStringLiteral("0"), QStringLiteral("20"),
                                reply(&MyShowViewController::memberPageDone),
                                onFailure(&MyShowViewController::endRefreshing), true);
}

void MyShowViewController::pageDone(const QVariant &answer, const PageTicket &page)
{
    endRefreshing();
    const Envelope envelope(answer);
    // If the envelope failed or m_pages refuses the ticket, the rows and the page number stay as
    // they were; the spinners have already been stopped either way.
    if (!envelope.ok() || !m_pages.take(page))
        return;
    setPageNum(m_pages.page());
    // Data that is not a list becomes an empty list, which clears the table instead of keeping the
    // old rows.
    const QVariant data = envelope.data();
    // Every page takes the place of the one shown before.
    setRows(data.typeId() == QMetaType::QVariantList ? data.toList() : QVariantList());
}

void MyShowViewController::memberPageDone(const QVariant &answer)
{
    endRefreshing();
    const Envelope envelope(answer);
    if (!envelope.ok())
        return;
    // The member request's rows are nested under data, then fromuList, then rows; if any level is
    // missing, an empty list results. No ticket is checked, so any ok answer is shown.
    const QVariant rows =
        envelope.dataMap().value(QStringLiteral("fromuList")).toMap().value(QStringLiteral("rows"));
    setRows(rows.typeId() == QMetaType::QVariantList ? rows.toList() : QVariantList());
}

void MyShowViewController::setRows(const QVariantList &rows)
{
    m_rowsArray = rows;
    // m_pqArray is rebuilt from the same rows, so index i in both lists is the same post; the
    // bounds check in tableViewDidSelectRowAtIndexPath depends on this.
    m_pqArray.clear();
    for (const QVariant &row : rows)
        m_pqArray.append(PQModel::pqModel(row));
    if (m_tableView)
        m_tableView->reloadData();
}

void MyShowViewController::endRefreshing()
{
    if (!m_tableView)
        return;
    m_tableView->headerEndRefreshing();
    m_tableView->footerEndRefreshing();
}

int MyShowViewController::tableViewNumberOfRowsInSection(TableView *, int)
{
    return int(m_rowsArray.size());
}

TableViewCell *MyShowViewController::tableViewCellForRowAtIndexPath(TableView *tableView,
                                                                    const IndexPath &indexPath)
{
    // A free cell under "MyShowcell" is reused. A cell of another class casts to null, and a new
    // cell is made in its place.
    auto *cell = qobject_cast<MyShowTableViewCell *>(tableView->dequeueReusableCellWithIdentifier(kCellId));
    if (!cell)
        cell = new MyShowTableViewCell(kCellId);
    cell->updateNSdiction(m_rowsArray.value(indexPath.row));
    return cell;
}

void MyShowViewController::tableViewDidSelectRowAtIndexPath(TableView *, const IndexPath &indexPath)
{
    // Rows outside m_pqArray are ignored. Without a navigation controller the detail page is
    // disposed instead of shown.
    if (indexPath.row < 0 || indexPath.row >= m_pqArray.size())
        return;
    auto *detail = new PQTextViewController;
    detail->setPqItem(m_pqArray.at(indexPath.row));
    detail->setPqId(m_pqArray.at(indexPath.row).pqId());
    if (NavigationController *nav = navigationController())
        nav->pushViewController(detail, true);
    else
        detail->dispose();
}
