/*
 * Lists the member's coin movements under three tabs over one table. TabbedPagedList holds the tab
 * and paging state: when a tab tap, a pull down or a pull up needs rows, it calls the load hook
 * with a page ticket, and when rows start again it calls the clear hook. An answer's rows are kept
 * only if the list still accepts its ticket, and refreshing ends after every answer or failure.
 * Each cell reads the date, cause and amount from one row map.
 */
#include "MyMoneydeileViewController.h"

#include "BusinessModel.h"
#include "CommerceViews.h"
#include "TabbedPagedList.h"
#include "app/Views.h"
#include "net/Envelope.h"
#include "platform/CurrentMember.h"
#include "platform/DateFormatter.h"
#include "platform/Device.h"
#include "platform/LooseValue.h"
#include "platform/TableViewCell.h"

#include <QLabel>

namespace {

// Server type per tab, in tab order: an empty type for 全部, "1" for 支出 and "0" for 收入.
// requestDataWithPageNum indexes it with the one-based tab number minus one.
const QStringList kTypes{QString(""), QStringLiteral("1"), QStringLiteral("0")};

// A row of two labels, the date on the left and the description to its right, reused by the table
// under one identifier.
class LedgerCell : public TableViewCell
{
public:
    explicit LedgerCell(const QString &identifier) : TableViewCell(identifier)
    {
        setSelectionStyle(SelectionStyle::None);
        resize(Device::screenWidth(), 44);
        date = Views::label(this, QRectF(10, 0, 100, 44), QString(), 14, CommerceViews::lightGrey(), 0,
                            QStringLiteral("ledgerDate"));
        text = Views::label(this, QRectF(100, 0, 200, 44), QString(), 14, Qt::black, 0,
                            QStringLiteral("ledgerText"));
    }
    QLabel *date;
    QLabel *text;
};

} // namespace

MyMoneydeileViewController::MyMoneydeileViewController(QObject *parent) : BVBaseViewController(parent)
{
    setTitle(QStringLiteral("Vek币明细"));
}

MyMoneydeileViewController::~MyMoneydeileViewController()
{
    // Detaching the data source and delegate keeps a table that is still alive from calling into a
    // destroyed controller. The QPointer is null once the table is gone.
    if (m_table) {
        m_table->setDataSource(nullptr);
        m_table->setDelegate(nullptr);
    }
}

void MyMoneydeileViewController::viewDidLoad()
{
    BVBaseViewController::viewDidLoad();
    QWidget *root = view();
    // Read once here; every later page asks for this member's movements.
    m_memberId = CurrentMember::id();
    m_tabs =
        new TabbedPagedList(root, {QStringLiteral("全部"), QStringLiteral("支出"), QStringLiteral("收入")},
                            kTypes, {15, 300, {}}, this);
    m_table = new TableView(QRect(0, 36, root->width(), root->height() - 102), TableView::Style::Plain, root);
    m_table->setObjectName(QStringLiteral("ledgerTable"));
    m_table->setShowsVerticalScrollIndicator(false);
    m_table->setRowHeight(44);
    // An empty 44-point footer leaves one row's height of blank space after the last row.
    auto *footer = new QWidget;
    footer->resize(root->width(), 44);
    m_table->setTableFooterView(footer);
    m_table->setDataSource(this);
    m_table->setDelegate(this);
    m_table->show();
    m_tabs->load = [this](const PageTicket &page, const QString &) {
        // selected() counts tabs from zero, so adding one gives the 1 to 3 numbering that
        // requestDataWithPageNum checks.
        requestDataWithPageNum(page, m_tabs->selected() + 1);
    };
    m_tabs->clear = [this] {
        // Empties the rows and redraws at once, so rows of the previous tab are not shown while
        // the first page loads.
        m_rows.clear();
        m_table->reloadData();
    };
    m_tabs->attach(m_table);
    m_tabs->start();
    // Raised last, so the tab bar sits above the table and the tab buttons created after it.
    tabBar()->raise();
}

void MyMoneydeileViewController::topButtonClick(int index)
{
    m_tabs->tap(index);
}

void MyMoneydeileViewController::pullDownToRefresh()
{
    m_tabs->pullDown();
}

void MyMoneydeileViewController::pullUpToAddMore()
{
    m_tabs->pullUp();
}

void MyMoneydeileViewController::requestDataWithPageNum(const PageTicket &page, int selectItem)
{
    // A tab outside 1 to 3 sends no request. For example, selectItem 2 picks kTypes[1] and sends
    // type "1".
    if (selectItem < 1 || selectItem > 3)
        return;
    requestConsumptionwithPageNo(page, kTypes.at(selectItem - 1));
}

void MyMoneydeileViewController::requestConsumptionwithPageNo(const PageTicket &pageNo, const QString &type)
{
    // The page size is fixed at twenty. The reply carries the ticket, so pageDone can tell whether
    // this page is still wanted.
    BVNetwokAPI::ConsumptionlistWithmemberID(m_memberId, QString::number(pageNo.page), QStringLiteral("20"),
                                             type, reply(&MyMoneydeileViewController::pageDone, pageNo),
                                             onFailure(&MyMoneydeileViewController::pageFailed), true);
}

void MyMoneydeileViewController::pageDone(const QVariant &answer, const PageTicket &page)
{
    const Envelope envelope(answer);
    // A failed envelope or a ticket the list no longer accepts adds nothing. Entries that are not
    // maps are skipped, so every row the cells read is a map.
    if (envelope.ok() && m_tabs->pageCame(page)) {
        for (const QVariant &row : envelope.dataList(QStringLiteral("consumptionList")))
            if (row.typeId() == QMetaType::QVariantMap)
                m_rows.append(row);
        m_table->reloadData();
    }
    // Reached on every path, so refreshing ends whether or not the page was kept.
    pageFailed();
}

void MyMoneydeileViewController::pageFailed()
{
    m_tabs->endRefreshing();
}

QString MyMoneydeileViewController::transsecondToDateWith(qint64 milliseconds)
{
    // The input is in milliseconds and is divided by 1000 to get seconds, so 1500 becomes second 1
    // and the remainder is dropped.
    return DateFormatter(QStringLiteral("yy-MM-dd  "))
        .stringFromDate(QDateTime::fromSecsSinceEpoch(milliseconds / 1000));
}

int MyMoneydeileViewController::tableViewNumberOfRowsInSection(TableView *, int)
{
    return int(m_rows.size());
}

TableViewCell *MyMoneydeileViewController::tableViewCellForRowAtIndexPath(TableView *tableView,
                                                                          const IndexPath &indexPath)
{
    static const QString kIdentifier = QStringLiteral("ledgerCell");
    auto *cell = static_cast<LedgerCell *>(tableView->dequeueReusableCellWithIdentifier(kIdentifier));
    if (!cell)
        cell = new LedgerCell(kIdentifier);
    // value() gives an empty variant for an index out of range, so such a row shows empty labels.
    const QVariantMap row = m_rows.value(indexPath.row).toMap();
    cell->date->setText(transsecondToDateWith(
        LooseValue::integer(BusinessModel::describe(row.value(QStringLiteral("create_date"))))));
    // Cause first, then amount: cause X and consumption 5 show as "X5Vek币".
    cell->text->setText(QStringLiteral("%1%2Vek币")
                            .arg(BusinessModel::describe(row.value(QStringLiteral("cause"))),
                                 BusinessModel::describe(row.value(QStringLiteral("consumption")))));
    return cell;
}
