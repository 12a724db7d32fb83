#include "MoreRankingViewController.h"

#include "HomeViews.h"
#include "HonourRoll.h"
#include "LoveWeekListCell.h"
#include "account/LookFileViewController.h"
#include "app/BaseInfo.h"
#include "net/Envelope.h"
#include "platform/Device.h"
#include "platform/ImageView.h"
#include "platform/LooseValue.h"
#include "platform/MainQueue.h"
#include "platform/NavigationController.h"
#include "platform/PullToRefresh.h"
#include "platform/StateButton.h"

#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>

MoreRankingViewController::MoreRankingViewController(QObject *parent) : BVBaseViewController(parent) {}

int MoreRankingViewController::mode() const
{
    return int(LooseValue::integer(m_type));
}

void MoreRankingViewController::viewDidLoad()
{
    BVBaseViewController::viewDidLoad();
    setTitle(m_titleStr);
    tabBar()->hide();
    // The rows the opener handed over stand for the roll's first page.
    m_pages.take(m_pages.startOver());
    const int w = Device::screenWidth();
    auto *table = new TableView(QRect(0, 0, w, Device::screenHeight() - 65), TableView::Style::Plain);
    table->setObjectName(QStringLiteral("rankingTable"));
    table->setDataSource(this);
    table->setDelegate(this);
    table->setRowHeight(LoveWeekListCell::kHeight);
    table->setShowsVerticalScrollIndicator(false);
    table->addFooterWithCallback([this] { footerRereshing(); });
    table->addHeaderWithCallback([this] { headerRereshing(); });
    m_tableview = table;
    addSubview(table);
    // The rows the opener handed over; no request until the member pulls.
    table->reloadData();
}

// Pulls ------------------------------------------------------------------------

void MoreRankingViewController::headerRereshing()
{
    // The rows stay until the first page replaces them.
    requestPage(m_pages.reload());
    endRefreshingLater(true);
}

void MoreRankingViewController::footerRereshing()
{
    // The counter moves on once the page has come (a failed page is asked again).
    requestPage(m_pages.next());
    endRefreshingLater(false);
}

void MoreRankingViewController::endRefreshingLater(bool header)
{
    MainQueue::after(kRefreshEndMs, this, [this, header, hold = keepAlive()] {
        if (!m_tableview)
            return;
        m_tableview->reloadData();
        if (header)
            m_tableview->headerEndRefreshing();
        else
            m_tableview->footerEndRefreshing();
    });
}

void MoreRankingViewController::requestPage(const PageTicket &page)
{
    HonourRoll::request(mode(), QString::number(page.page), QString::fromLatin1(kPageSize),
                        reply(&MoreRankingViewController::pageDone, page), ignoreFailure(), true);
}

void MoreRankingViewController::pageDone(const QVariant &answer, const PageTicket &page)
{
    const Envelope envelope(answer);
    // A page of a pull the rows have left behind is dropped whole.
    if (!envelope.ok() || !m_pages.take(page))
        return;
    if (page.page == 1)
        m_arr.clear();
    m_arr.append(envelope.dataList());
    if (m_tableview)
        m_tableview->reloadData();
}

// Rows ---------------------------------------------------------------------------

int MoreRankingViewController::tableViewNumberOfRowsInSection(TableView *, int)
{
    return int(m_arr.size());
}

double MoreRankingViewController::tableViewHeightForRowAtIndexPath(TableView *, const IndexPath &)
{
    return LoveWeekListCell::kHeight;
}

TableViewCell *MoreRankingViewController::tableViewCellForRowAtIndexPath(TableView *tableView,
                                                                         const IndexPath &indexPath)
{
    const int i = indexPath.row;
    // Every index keeps a row of its own: the wider place numbers move its layout.
    const QString identifier = QStringLiteral("cellID%1").arg(i);
    auto *cell = qobject_cast<LoveWeekListCell *>(tableView->dequeueReusableCellWithIdentifier(identifier));
    if (!cell)
        cell = new LoveWeekListCell(identifier);
    cell->setSelectionStyle(TableViewCell::SelectionStyle::None);

    auto *head = cell->findChild<QPushButton *>(QStringLiteral("headButton"));
    if (!head) {
        head = new QPushButton(cell);
        head->setObjectName(QStringLiteral("headButton"));
        head->setAccessibleName(QStringLiteral("查看资料"));
        head->setFlat(true);
        head->setStyleSheet(QStringLiteral("QPushButton{border:none;background:transparent;}"));
        // The member of the row the cell shows when tapped, as the list says.
        connect(head, &QPushButton::clicked, this, [this, cell] { headBtnClick(cell->indexPath().row); });
    }
    head->setGeometry(42, 10, 34, 35);

    HonourRoll::present(cell, i, mode());
    if (i >= 5) {
        const QFontMetrics metrics(BaseInfo::systemFontOfSize(15));
        const int width = qMin(100, metrics.horizontalAdvance(QString::number(i + 1)));
        cell->leftBtn()->setGeometry(18, 16, width, 22);
        const int headX = cell->leftBtn()->geometry().right() + 1 + 15;
        cell->headIV()->setGeometry(headX, 10, 34, 35);
        cell->nickNameLa()->setGeometry(headX + 34 + 5, 17, 120, 20);
    }
    head->raise();

    // A record that is no member shows an empty row, not the one the cell showed before.
    cell->updateCellWithData(m_arr.value(i).toMap(), mode());
    return cell;
}

void MoreRankingViewController::headBtnClick(int row)
{
    if (row < 0 || row >= m_arr.size())
        return;
    if (NavigationController *nav = navigationController())
        nav->pushViewController(HonourRoll::memberPage(m_arr.at(row).toMap()), true);
}
