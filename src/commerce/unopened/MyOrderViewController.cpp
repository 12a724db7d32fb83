/*
 * Runs the order list. viewDidLoad makes a TabbedPagedList over three tabs and a table, then wires
 * the list's load hook to requestPage and its clear hook to emptying m_dataAry. A page request
 * sends the member id, the page number, a page size of 20 and the current tab's type code.
 * pageDone appends the page's map rows only when the tabs accept the ticket. The table reads its
 * rows straight from m_dataAry.
 */
#include "MyOrderViewController.h"

#include "MyOrderTableViewCell.h"
#include "OrderDeliteViewController.h"
#include "commerce/TabbedPagedList.h"
#include "net/Envelope.h"
#include "platform/CurrentMember.h"
#include "platform/NavigationController.h"
#include "platform/ScrollView.h"

namespace {
// The type codes match the tabs by position: empty for all, "0" for paid, "1" for done.
const QStringList kTypes{QString(""), QStringLiteral("0"), QStringLiteral("1")};
} // namespace

MyOrderViewController::MyOrderViewController(QObject *parent) : BVBaseViewController(parent)
{
    setTitle(QStringLiteral("我的订单"));
}

MyOrderViewController::~MyOrderViewController()
{
    // Both pointers are cleared so the table no longer calls into this controller; the QPointer is
    // null if the table is already gone.
    if (m_table) {
        m_table->setDataSource(nullptr);
        m_table->setDelegate(nullptr);
    }
}

void MyOrderViewController::viewDidLoad()
{
    BVBaseViewController::viewDidLoad();
    tabBar()->hide();
    QWidget *root = view();
    QWidget *plane = contentView()->contentWidget();
    m_tabs = new TabbedPagedList(plane,
                                 {QStringLiteral("全部"), QStringLiteral("已支付"), QStringLiteral("已完成")},
                                 kTypes, {14, 300, {100, 101, 102}}, this);
    m_table =
        new TableView(QRect(0, 38, root->width(), root->height() - 102), TableView::Style::Plain, plane);
    m_table->setObjectName(QStringLiteral("orderTable"));
    m_table->setShowsVerticalScrollIndicator(false);
    m_table->setRowHeight(MyOrderTableViewCell::kHeight);
    m_table->setDataSource(this);
    m_table->setDelegate(this);
    m_table->show();
    // The page count starts at zero before the tabs issue their first request.
    setPageNum(0);
    m_tabs->load = [this](const PageTicket &page, const QString &) { requestPage(page); };
    m_tabs->clear = [this] {
        m_dataAry.clear();
        m_table->reloadData();
    };
    m_tabs->attach(m_table);
    m_tabs->start();
}

QString MyOrderViewController::type() const
{
    return m_tabs ? m_tabs->typeCode() : QString("");
}

void MyOrderViewController::topButtonClick(int index)
{
    m_tabs->tap(index);
}

void MyOrderViewController::requestPage(const PageTicket &page)
{
    const QString memberId = CurrentMember::id();
    BVNetwokAPI::achieveMyOrderWith(memberId, QString::number(page.page), QStringLiteral("20"), type(),
                                    reply(&MyOrderViewController::pageDone, page),
                                    onFailure(&MyOrderViewController::pageFailed), true);
}

void MyOrderViewController::pageDone(const QVariant &answer, const PageTicket &page)
{
    const Envelope envelope(answer);
    // Rows are added only when the envelope is ok and pageCame accepts this ticket; otherwise the
    // list stays as it was.
    if (envelope.ok() && m_tabs->pageCame(page)) {
        // Rows that are not maps are dropped, because each cell reads its row with toMap.
        for (const QVariant &row : envelope.data().toList())
            if (row.typeId() == QMetaType::QVariantMap)
                m_dataAry.append(row);
        m_table->reloadData();
        setPageNum(m_tabs->page());
    }
    // This runs on success too, so refreshing ends after every answer.
    pageFailed();
}

void MyOrderViewController::pageFailed()
{
    m_tabs->endRefreshing();
}

int MyOrderViewController::tableViewNumberOfRowsInSection(TableView *, int)
{
    return int(m_dataAry.size());
}

TableViewCell *MyOrderViewController::tableViewCellForRowAtIndexPath(TableView *tableView,
                                                                     const IndexPath &indexPath)
{
    static const QString kIdentifier = QStringLiteral("cell");
    auto *cell =
        qobject_cast<MyOrderTableViewCell *>(tableView->dequeueReusableCellWithIdentifier(kIdentifier));
    if (!cell)
        cell = new MyOrderTableViewCell(kIdentifier);
    cell->updateDataWithNSDictionary(m_dataAry.value(indexPath.row).toMap());
    return cell;
}

bool MyOrderViewController::tableViewCanEditRowAtIndexPath(TableView *, const IndexPath &)
{
    return true;
}

// An order is offered the swipe's delete button, but there is nothing to delete it with.
void MyOrderViewController::tableViewCommitDeleteRowAtIndexPath(TableView *, const IndexPath &) {}

void MyOrderViewController::tableViewDidSelectRowAtIndexPath(TableView *, const IndexPath &)
{
    navigationController()->pushViewController(new OrderDeliteViewController, true);
}
