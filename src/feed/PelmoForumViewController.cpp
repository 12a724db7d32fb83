/*
 * Builds the Pelmo feed: a five-segment dock, a pull-to-refresh table of posts, a "my Pelmo"
 * navigation button and a floating publish button. Pulling down or up asks the server for one page
 * of the selected segment, tagged with a ticket from m_pages. listDone checks the envelope, drops
 * answers whose ticket m_pages no longer takes, and then replaces or appends rows. m_dataAry holds
 * the raw rows the cells draw, and m_pqArray holds the PQModel records that taps open; both are
 * cleared together and appended once per row, so their indexes match. Segments 3 to 5 send no
 * request.
 */
#include "PelmoForumViewController.h"

#include "ForumCell.h"
#include "MyPQViewController.h"
#include "PQSegmentDock.h"
#include "PQTextViewController.h"
#include "PublishPelmoViewController.h"
#include "account/UserInfoController.h"
#include "app/Pictures.h"
#include "net/Envelope.h"
#include "platform/CurrentMember.h"
#include "platform/Device.h"
#include "platform/NavigationController.h"
#include "platform/PullToRefresh.h"

#include <QLabel>
#include <QPushButton>

namespace {

constexpr int kDockHeight = 38;
constexpr int kTableTop = 44;
// Used as the tab bar height when there is no tab bar, and added back to the table when m_isTaskIn
// hides the tab bar.
constexpr int kTabBarHeight = 50;

// With no navigation controller the new screen has no owner to show it, so it is disposed at once.
void push(ViewController *from, ViewController *screen)
{
    if (NavigationController *nav = from->navigationController())
        nav->pushViewController(screen, true);
    else
        screen->dispose();
}

} // namespace

PelmoForumViewController::PelmoForumViewController(QObject *parent) : BVBaseViewController(parent)
{
    setTitle(QStringLiteral("Pelmo"));
}

void PelmoForumViewController::viewDidLoad()
{
    BVBaseViewController::viewDidLoad();
    QWidget *root = view();
    const int w = Device::screenWidth();
    // The feed lays out its own views.
    if (ScrollView *content = contentView()) {
        content->hide();
        // Detaching before deleteLater takes the old content view out of the root at once; the
        // object itself is freed later from the event loop.
        content->setParent(nullptr);
        content->deleteLater();
        setContentView(nullptr);
    }
    m_dataAry.clear();
    m_pqArray.clear();
    m_isRefresh = true;
    // Segment numbers start at 1, the newest posts; requestDataWithPageNum turns the number into a
    // request.
    m_selectItemIndex = 1;
    // The number of the last page that came; none yet.
    setPageNum(0);

    auto *right = new QPushButton;
    right->setObjectName(QStringLiteral("rightNavButton"));
    right->setAccessibleName(QStringLiteral("我的Pelmo"));
    right->setFlat(true);
    right->setFocusPolicy(Qt::NoFocus);
    right->setFixedSize(43, 43);
    right->setIcon(Pictures::icon(QStringLiteral("nav_r")));
    right->setIconSize(QSize(23, 23));
    right->setStyleSheet(
        QStringLiteral("QPushButton{border:none;background:transparent;padding:10px 0px 10px 20px;}"));
    connect(right, &QPushButton::clicked, this, [this] { rightNavItemClick(); });
    setRightBarButton(right);

    m_dock = new PQSegmentDock(QRect(0, 0, w, kDockHeight), root);
    m_dock->setPQitems({QStringLiteral("最新"), QStringLiteral("最热"), QStringLiteral("约会"),
                        QStringLiteral("私语"), QStringLiteral("好友")});
    m_dock->setMydelegate(this);
    m_dock->show();

    // Example: with no tab bar and a root 667 high, tabTop is 617 and the table is 617 - 44 = 573
    // high. With m_isTaskIn it is 623, covering the tab bar that is hidden below.
    const int tabTop = tabBar() ? tabBar()->y() : root->height() - kTabBarHeight;
    const int tableHeight = tabTop - kTableTop + (m_isTaskIn ? kTabBarHeight : 0);
    m_tableView = new TableView(QRect(0, kTableTop, w, tableHeight), TableView::Style::Plain, root);
    m_tableView->setObjectName(QStringLiteral("tableView"));
    m_tableView->setShowsVerticalScrollIndicator(false);
    m_tableView->setRowHeight(ForumCell::kHeight);
    m_tableView->setDataSource(this);
    m_tableView->setDelegate(this);
    m_tableView->addHeaderWithCallback([this] { pullDownToRefresh(); });
    m_tableView->addFooterWithCallback([this] { pullUpToAddMore(); });
    m_tableView->show();

    m_publishButton = new QPushButton(root);
    m_publishButton->setObjectName(QStringLiteral("publishButton"));
    m_publishButton->setAccessibleName(QStringLiteral("发Pelmo"));
    m_publishButton->setFocusPolicy(Qt::NoFocus);
    // The button sits 10 px in from the right edge and 10 px above tabTop; on a screen 375 wide it
    // lands at x = 312 and y = tabTop - 72.
    m_publishButton->setGeometry(w - 10 - 53, tabTop - 10 - 62, 53, 62);
    m_publishButton->setIcon(Pictures::icon(QStringLiteral("publish")));
    m_publishButton->setIconSize(QSize(53, 62));
    m_publishButton->setStyleSheet(QStringLiteral("QPushButton{border:none;background:transparent;}"));
    connect(m_publishButton, &QPushButton::clicked, this, [this] { publishClick(); });
    m_publishButton->show();

    // m_isTaskIn hides the tab bar, which matches the extra table height above. Otherwise the left
    // button is hidden and removed.
    if (m_isTaskIn) {
        tabBar()->hide();
    } else {
        leftButton()->hide();
        setLeftBarButton(nullptr);
    }
    // raise() puts the tab bar in front of its sibling widgets.
    if (tabBar())
        tabBar()->raise();
    // The first page of the newest posts loads at once.
    m_tableView->headerBeginRefreshing();
}

void PelmoForumViewController::viewWillAppear(bool animated)
{
    BVBaseViewController::viewWillAppear(animated);
    // m_popToClass is cleared before the refresh, so the reload runs once for each time it is set.
    if (m_popToClass && m_tableView) {
        m_popToClass = nullptr;
        // A refresh already under way would swallow the new one; this one must run.
        m_tableView->headerEndRefreshing();
        m_tableView->headerBeginRefreshing();
    }
}

void PelmoForumViewController::segmentDockValueChanged(int tag)
{
    // The rows and the records they open go together, so a tap always opens
    // the post its row shows.
    m_dataAry.clear();
    m_pqArray.clear();
    if (m_tableView)
        m_tableView->reloadData();
    // Example: the dock's first tag maps to segment 1, and the next tag maps to segment 2, the
    // reply list.
    m_selectItemIndex = tag - PQSegmentDock::kFirstTag + 1;
    // No page of the new segment has come yet.
    m_pages.startOver();
    // The page number shown follows the ticket counter, here back to none.
    setPageNum(m_pages.page());
    pullDownToRefresh();
}

void PelmoForumViewController::pullDownToRefresh()
{
    // m_isRefresh tells requestDataWithPageNum whether the answer replaces or extends the rows.
    m_isRefresh = true;
    // The rows shown stay until the first page replaces them.
    requestDataWithPageNum(m_pages.reload(), m_selectItemIndex);
}

void PelmoForumViewController::pullUpToAddMore()
{
    m_isRefresh = false;
    // The page counter moves only when the page has come (a failed page is asked again).
    requestDataWithPageNum(m_pages.next(), m_selectItemIndex);
}

void PelmoForumViewController::requestDataWithPageNum(const PageTicket &page, int selectItem)
{
    // Copied now and bound into the reply, so each answer keeps the mode it was asked with, even
    // if another pull changes m_isRefresh before it arrives.
    const bool refresh = m_isRefresh;
    switch (selectItem) {
    case 1:
        requestForumDataWithPage(page, refresh);
        break;
    case 2:
        requestGetFroumListOfReply(page, refresh);
        break;
    case 3:
    case 4:
    case 5:
        showHUDWithString(kClosedSegment);
        // Nothing will answer: the pull ends now, or the list could never be pulled again.
        endTableViewRefresh();
        if (m_tableView)
            m_tableView->reloadData();
        break;
    default:
        break;
    }
}

void PelmoForumViewController::requestForumDataWithPage(const PageTicket &page, bool refresh)
{
    // Both numbers go to the server as strings. The reply carries the page ticket and the refresh
    // flag into listDone, and a failure goes to listFailed.
    BVNetwokAPI::achieveMessageWithPageNo(QString::number(page.page), QString::number(kPageSize),
                                          reply(&PelmoForumViewController::listDone, page, refresh),
                                          onFailure(&PelmoForumViewController::listFailed), true);
}

void PelmoForumViewController::requestGetFroumListOfReply(const PageTicket &page, bool refresh)
{
    BVNetwokAPI::getFristMessagewithpageNo(QString::number(page.page), QString::number(kPageSize),
                                           reply(&PelmoForumViewController::listDone, page, refresh),
                                           onFailure(&PelmoForumViewController::listFailed), true);
}

void PelmoForumViewController::requestAnonmousList(const PageTicket &page, bool refresh)
{
    BVNetwokAPI::achieveAnonymousWithpage(QString::number(page.page), QString::number(kPageSize),
                                          reply(&PelmoForumViewController::listDone, page, refresh),
                                          onFailure(&PelmoForumViewController::listFailed), true);
}

void PelmoForumViewController::requestAppointmentWithpageNO(const PageTicket &page, bool refresh)
{
    BVNetwokAPI::achieveappointmentsWithpage(QString::number(page.page), QStringLiteral("10"),
                                             reply(&PelmoForumViewController::listDone, page, refresh),
                                             onFailure(&PelmoForumViewController::listFailed), true);
}

void PelmoForumViewController::requestFriendsWithpageNO(const PageTicket &page, bool refresh)
{
    BVNetwokAPI::achieveFriendsWithpage(QString::number(page.page), QStringLiteral("10"), CurrentMember::id(),
                                        reply(&PelmoForumViewController::listDone, page, refresh),
                                        onFailure(&PelmoForumViewController::listFailed), true);
}

void PelmoForumViewController::listDone(const QVariant &answer, const PageTicket &page, bool refresh)
{
    // Runs before any early return, so a bad envelope or a stale ticket still stops the pull
    // indicator.
    endTableViewRefresh();
    const Envelope envelope(answer);
    if (!envelope.ok())
        return;
    // An answer for a segment the member has left, or from before the rows
    // started again, belongs to no row on screen.
    if (!m_pages.take(page))
        return;
    // The rows sit under data → fromuList → rows. A missing map or a value that is not a list
    // gives an empty list; on a refresh that empties the table.
    const QVariantMap fromuList = envelope.dataMap().value(QStringLiteral("fromuList")).toMap();
    const QVariant rowsValue = fromuList.value(QStringLiteral("rows"));
    const QVariantList rows =
        rowsValue.typeId() == QMetaType::QVariantList ? rowsValue.toList() : QVariantList();
    // Each answer knows whether it was a reload: a first page that arrives after
    // a pull-up began still replaces the rows.
    if (refresh) {
        m_dataAry.clear();
        m_pqArray.clear();
    }
    // m_pages.take has just accepted the ticket, so its page is now the last page that came.
    setPageNum(m_pages.page());
    // Raw rows and parsed records are appended in the same order, one record per row.
    m_dataAry.append(rows);
    for (const QVariant &row : rows)
        m_pqArray.append(PQModel::pqModel(row));
    if (m_tableView)
        m_tableView->reloadData();
}

void PelmoForumViewController::listFailed()
{
    // Only the indicators stop. The rows and the page counter stay, so the same page is asked for
    // again on the next pull.
    endTableViewRefresh();
}

void PelmoForumViewController::endTableViewRefresh()
{
    if (!m_tableView)
        return;
    m_tableView->headerEndRefreshing();
    m_tableView->footerEndRefreshing();
}

int PelmoForumViewController::tableViewNumberOfRowsInSection(TableView *, int)
{
    // Each raw row is one table row. The table has no per-section split.
    return int(m_dataAry.size());
}

TableViewCell *PelmoForumViewController::tableViewCellForRowAtIndexPath(TableView *tableView,
                                                                        const IndexPath &indexPath)
{
    // Reused cells keep their head-button connection. The connection is made only when a cell is
    // created, so a reused cell never fires the handler twice.
    static const QString kCellId = QStringLiteral("cellID");
    auto *cell = qobject_cast<ForumCell *>(tableView->dequeueReusableCellWithIdentifier(kCellId));
    if (!cell) {
        cell = new ForumCell(kCellId);
        QPushButton *head = cell->headButton();
        // The lambda captures the button, not the row. headButtonClick works out the row at click
        // time.
        connect(head, &QPushButton::clicked, this, [this, head] { headButtonClick(head); });
    }
    // Cells are told the current segment on every use because a cell drawn for one segment can be
    // reused in another. Segment 4 hides the nickname.
    cell->setItemIndex(m_selectItemIndex);
    cell->nickNameLa()->setVisible(m_selectItemIndex != 4);
    // For a row outside m_dataAry, the cell comes back without new data.
    if (indexPath.row >= 0 && indexPath.row < m_dataAry.size())
        cell->updateCellWithData(m_dataAry.at(indexPath.row));
    return cell;
}

void PelmoForumViewController::tableViewDidSelectRowAtIndexPath(TableView *, const IndexPath &indexPath)
{
    openPost(indexPath.row);
}

void PelmoForumViewController::openPost(int row)
{
    // Taps are checked against the parsed records, not the raw rows, because those are what the
    // new screen is built from.
    if (row < 0 || row >= m_pqArray.size())
        return;
    const PQModel &record = m_pqArray.at(row);
    auto *detail = new PQTextViewController;
    detail->setPqItem(record);
    detail->setPqId(record.pqId());
    push(this, detail);
}

void PelmoForumViewController::headButtonClick(QWidget *button)
{
    // The row is the one the button sits in now: cells move between rows.
    QWidget *w = button;
    // Climbs from the button through its parent widgets to the enclosing ForumCell; with none
    // found the click is ignored.
    while (w && !qobject_cast<ForumCell *>(w))
        w = w->parentWidget();
    if (!w || !m_tableView)
        return;
    const int row = m_tableView->indexPathForCell(qobject_cast<ForumCell *>(w)).row;
    if (row < 0 || row >= m_pqArray.size())
        return;
    const PQModel &record = m_pqArray.at(row);
    auto *page = new UserInfoController;
    page->setTitleStr(record.nickname());
    // A post with an empty member id opens the user page with the id "0".
    page->setUserID(record.memberId().isEmpty() ? QStringLiteral("0") : record.memberId());
    push(this, page);
}

void PelmoForumViewController::rightNavItemClick()
{
    auto *posts = new MyPQViewController;
    posts->setPushTitle(QStringLiteral("我的Pelmo"));
    push(this, posts);
}

void PelmoForumViewController::publishClick()
{
    auto *publish = new PublishPelmoViewController;
    // The publish screen starts on the segment the member is viewing, using the same numbering of
    // 1 to 5.
    publish->setSelected(m_selectItemIndex);
    push(this, publish);
}
